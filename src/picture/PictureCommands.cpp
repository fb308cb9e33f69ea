/*
 * Carries out the picture face's commands on the shared program state: showing a decoded picture,
 * the calibration scan, the spectrum scan, the manual basis and the manual marks. Both scans go
 * through RunScan, which scans the calibration's region and writes the columns into the store and
 * the table through WriteScan. The basis then fits through Calibrate, which stores A, B and the
 * found lines and fills column B only once the fit is accepted. The session's calibration is the
 * shared state: ShowPicture resets it, and AddManualMark builds the band and marks that ScanBasis
 * or ManualBasis later use and clear.
 */
#include "picture/PictureCommands.h"

#include <QFileInfo>
#include <cmath>

#include "core/AppState.h"
#include "core/IntegerText.h"
#include "core/MessageDialog.h"
#include "core/NumberText.h"
#include "expr/ModelText.h"
#include "picture/AutoBasis.h"
#include "picture/LineSearch.h"

namespace velora::picture {

namespace {

// The configured separator, used for every number written to the memo or a message.
QChar Decimal(const core::AppState& state) {
    return state.Config.DecimalSeparator;
}

// Lines are dropped unless the session's memo log is on.
void Memo(core::AppState& state, const PictureSession& session, const QString& line) {
    if (session.MemoLog)
        state.Memo().Append(line);
}

void Warn(core::AppState& state, const QString& text, int kind = core::KindWarning) {
    core::MessageDialog(state, text, kind, core::BtnOK);
}

// Row 1 of columns 1 to 6 holds the headings; ColCount is raised to at least 7 but never lowered.
void WriteHeadings(core::TableColumns& t, int lamp) {
    static constexpr const char16_t* kNames[] = {u"pixelnr", u"wave/nm", u"alle",
                                                 u"rød",     u"grøn",    u"blå"};
    for (int c = 1; c <= 6; ++c)
        t.Cells[c][1] = QString::fromUtf16(kNames[c - 1]);
    if (lamp == LampMeter)
        t.Cells[2][1] = QStringLiteral("meter");
    t.ColCount = std::max(t.ColCount, 7);
}

// Column B of every scanned row from column A and the calibration.
void FillWavelengths(core::AppState& state, const PictureCalibration& calib) {
    core::TableColumns& t = state.TableData;
    // Capped to the table's capacity so the loop stays inside the column arrays; e.g. A = 0.5 and
    // B = 400 turn pixel 100 into 450.
    const int rows = std::min(t.DataRows(), core::TableDataRowCapacity);
    for (int r = 1; r <= rows; ++r)
        t.ColumnValues[2][r] = calib.CalibA * t.ColumnValues[1][r] + calib.CalibB;
    state.TableData.View().RefreshTable();
}

// Runs the scan over the calibration's region; false (with the message) when it is too wide.
std::optional<ScanColumns> RunScan(core::AppState& state, PictureSession& session, ScanKind kind) {
    PictureCalibration& c = session.Calib;
    // Records which scan last ran: 1 for a basis, 2 for a spectrum.
    c.ScanMode = kind == ScanKind::Basis ? 1 : 2;
    WriteHeadings(state.TableData, session.LampIndex);
    auto scan = ScanRegion(session.Pixels, c.ScanRegion, kind, c.BaseRow, c.Tilt);
    // An empty result means the region was too wide to scan; the warning is shown and nothing is
    // written.
    if (!scan) {
        Warn(state, ScanTooWideText());
        return std::nullopt;
    }
    WriteScan(state, *scan, session.LampIndex, c);
    // The tilt is logged with its sign reversed, to five decimals.
    Memo(state, session,
         QStringLiteral("tilt dx/dy: ") + core::FixedText(-c.Tilt, 5, Decimal(state)));
    if (kind == ScanKind::Spectrum)
        Memo(state, session,
             QStringLiteral("Scannede y-værdier: [") + core::IntegerText(c.ScanRegion.Y1) +
                 QStringLiteral(",") + core::IntegerText(c.ScanRegion.Y2) + QStringLiteral("]"));
    return scan;
}

// The fit, its report and the acceptance; on success the calibration is kept and column B
// filled. A failed basis forgets the found lines but never half-changes the calibration.
bool Calibrate(core::AppState& state, PictureSession& session,
               const std::vector<CalibrationLine>& lines, double amplitudeLimit,
               const QString& name, bool manual) {
    PictureCalibration& c = session.Calib;
    const CalibrationFitResult fit = FitCalibration(lines);
    // A failed fit forgets the found lines so none are drawn, but A and B stay as they were.
    if (!fit.Ok) {
        c.FoundLineCount = 0;
        Warn(state, CannotComputeText(), core::KindInformation);
        return false;
    }
    const QChar d = Decimal(state);
    Memo(state, session, CalibrationLineText(fit, c.BaseRow, d));
    const CalibrationReport report = ReportCalibration(lines, fit, name, d);
    for (const QString& line : report.Lines)
        Memo(state, session, line);
    // A manual basis is judged only by its largest deviation; an automatic one goes through
    // AcceptCalibration with the lamp's amplitude limit.
    if (manual) {
        if (report.LargestDeviation > LargestAcceptedDeviation) {
            c.FoundLineCount = 0;
            Warn(state, QStringLiteral("Basisafvigelse for stor:") +
                            core::FixedText(report.LargestDeviation, 1, d));
            return false;
        }
    } else if (const Acceptance a = AcceptCalibration(report, amplitudeLimit, d); !a.Ok) {
        c.FoundLineCount = 0;
        Warn(state, a.Message);
        return false;
    }
    // Reached only after acceptance, so A, B and the lines are replaced together.
    c.CalibA = fit.A;
    c.CalibB = fit.B;
    // Lines beyond MaxLines are not kept; the arrays are 1-based, entry i holding lines[i-1], so
    // three lines fill entries 1 to 3.
    c.FoundLineCount = std::min<int>(static_cast<int>(lines.size()), MaxLines);
    for (int i = 1; i <= c.FoundLineCount; ++i) {
        c.FoundLines[static_cast<std::size_t>(i)] = lines[static_cast<std::size_t>(i - 1)].Pixel;
        c.LineAmplitudes[static_cast<std::size_t>(i)] =
            lines[static_cast<std::size_t>(i - 1)].Amplitude;
    }
    c.LinesShown = true;
    FillWavelengths(state, c);
    return true;
}

void SetBand(PictureCalibration& c, int top, int bottom, int width) {
    // The band spans the whole width; with a zero width it still stays at column 0.
    c.Band = {0, std::max(0, width - 1), top, bottom};
    c.BandShown = true;
}

}  // namespace

QString PictureUnreadableText() {
    return QStringLiteral("billede kunne ikke åbnes");
}

bool ShowPicture(core::AppState& state, PictureSession& session, const QImage& image,
                 const QString& path) {
    // A null decode and a side over 0xFFFF are refused alike, before anything in the session or
    // the state is touched.
    if (image.isNull() || image.width() > 0xFFFF || image.height() > 0xFFFF) {
        Warn(state, PictureUnreadableText());
        return false;
    }
    session.Pixels = PixelSource(image);
    session.Path = path;
    session.Loaded = true;
    session.Calib = PictureCalibration{};
    state.Shell.PictureShown = 1;
    // The task is a picture now: "->Billede" comes back to it from its graph.
    state.Store.FileExtension = QFileInfo(path).suffix().toUpper() == QStringLiteral("JPE")
                                    ? QStringLiteral(".JPE")
                                    : QStringLiteral(".JPG");
    state.Tools.PictureZoom = 1;
    state.Marked.RectMarked = false;
    state.Table().ClearTable();
    // Shows the width less two, e.g. "N: 642" for a picture 644 pixels wide.
    state.Store.StatusText = QStringLiteral("N: ") + core::IntegerText(image.width() - 2);
    return true;
}

std::optional<PixelRegion> MarkedRegion(const core::AppState& state,
                                        const PictureSession& session) {
    // No drag yet: callers answer this with the "mark a line" message.
    if (!state.Marked.RectMarked)
        return std::nullopt;
    // Normalized so that a drag made right to left or upward still gives left <= right and top <=
    // bottom before clamping.
    const QRect r = state.Marked.PixelRect.normalized();
    return ClampRegion(r.left(), r.top(), r.right(), r.bottom(), session.Pixels.Width(),
                       session.Pixels.Height());
}

bool ScanBasis(core::AppState& state, PictureSession& session, std::optional<PixelRegion> marked) {
    PictureCalibration& c = session.Calib;
    const int w = session.Pixels.Width();
    const int h = session.Pixels.Height();
    // The manual path needs both the "Manuel" button down and a band already set by the first
    // manual drag; otherwise a marked region is required.
    const bool manual = session.ManualDown && c.ManualBandSet;
    if (manual) {
        // Tilt, base row and band are kept as AddManualMark set them; only the scanned rows are
        // taken from the band.
        c.ScanRegion = ClampRegion(0, c.Band.Y1, w - 1, c.Band.Y2, w, h);
    } else {
        if (!marked) {
            Warn(state, QStringLiteral("Afmærk en linie med musen"), core::KindInformation);
            return false;
        }
        const PixelRegion region = ClampRegion(*marked, w, h);
        // A new automatic basis hides the scale and forgets old lines; the base row is the marked
        // rows' middle, e.g. rows 100 to 120 give 110.
        c.ScaleShown = false;
        c.Tilt = EstimateTilt(session.Pixels, region);
        c.FoundLineCount = 0;
        c.ScanRegion = ClampRegion(0, region.Y1, w - 1, region.Y2, w, h);
        c.BaseRow = (region.Y1 + region.Y2) / 2;
        SetBand(c, region.Y1, region.Y2, w);
    }
    if (session.MemoLog) {
        state.Memo().Append(QString());
        state.Memo().Append(QStringLiteral("Basis:") + QFileInfo(session.Path).fileName());
    }
    // The scan is written to the table before any fit, so it stays there even when the fit below
    // fails.
    const auto scan = RunScan(state, session, ScanKind::Basis);
    if (!scan)
        return false;
    bool ok = true;
    const int lamp = session.LampIndex;
    if (manual) {
        // The manual dialog's own "Basis" fits the grid (ManualBasis); the marks alone give the
        // rows in the order they were clicked, against the lamp row's values.
        std::vector<CalibrationLine> lines;
        // Mark i is paired with value i of the lamp row, both counted from 1, in the order the
        // marks were clicked.
        const LampRow& row = session.Lamps[static_cast<std::size_t>(lamp)];
        for (int i = 1; i <= c.ManualMarkCount; ++i)
            lines.push_back({c.ManualMarks[static_cast<std::size_t>(i)].Position,
                             row[static_cast<std::size_t>(i)],
                             c.ManualMarks[static_cast<std::size_t>(i)].Amplitude});
        ok = Calibrate(state, session, lines, 0, LampName(lamp), true);
    } else if (AutomaticLineCount(lamp) > 0) {
        const LineSearchResult found = FindLampLines(session.Pixels, c.ScanRegion, *scan, lamp,
                                                     session.Lamps[static_cast<std::size_t>(lamp)]);
        if (!found.Ok) {
            // The search's own memo lines are appended whether or not the memo log is on.
            if (!found.MemoLines.isEmpty())
                state.Memo().Append(found.MemoLines);
            c.FoundLineCount = 0;
            Warn(state, found.Message);
            ok = false;
        } else {
            ok =
                Calibrate(state, session, found.Lines, AmplitudeLimit(lamp), LampName(lamp), false);
        }
    }
    // " --" and "meter" without the manual basis keep the calibration they have.
    if (ok && c.CalibA != 0)
        FillWavelengths(state, c);
    // Runs after every scan, whether the fit succeeded or not: manual mode ends and its marks and
    // band are forgotten; the early returns above leave them as they were.
    c.SpectrumScanned = false;
    session.ManualDown = false;
    c.ManualMarkCount = 0;
    c.ManualBandSet = false;
    return ok;
}

bool ScanSpectrum(core::AppState& state, PictureSession& session,
                  std::optional<PixelRegion> marked) {
    PictureCalibration& c = session.Calib;
    const int w = session.Pixels.Width();
    const int h = session.Pixels.Height();
    if (!marked) {
        Warn(state, QStringLiteral("Afmærk en linie med musen"), core::KindInformation);
        return false;
    }
    PixelRegion region = ClampRegion(*marked, w, h);
    // While "Manuel" is down with a band set, the band's rows replace the marked rows and the
    // marked columns are kept.
    if (session.ManualDown && c.ManualBandSet)
        region = ClampRegion(region.X1, c.Band.Y1, region.X2, c.Band.Y2, w, h);
    c.ScaleShown = false;
    // Clearing the mark means the next spectrum needs a new drag.
    state.Marked.RectMarked = false;
    // The tilt is taken from this region and replaces the one the basis used; the base row is not
    // changed.
    c.Tilt = EstimateTilt(session.Pixels, region);
    c.ScanRegion = ClampRegion(0, region.Y1, w - 1, region.Y2, w, h);
    SetBand(c, region.Y1, region.Y2, w);
    if (session.MemoLog) {
        state.Memo().Append(QString());
        state.Memo().Append(QStringLiteral("Scan:"));
    }
    if (!RunScan(state, session, ScanKind::Spectrum))
        return false;
    // With no calibration (A zero), column B keeps what WriteScan wrote.
    if (c.CalibA != 0)
        FillWavelengths(state, c);
    // Marks the table as holding a spectrum; ScanBasis clears this flag.
    c.SpectrumScanned = true;
    return true;
}

void WriteScan(core::AppState& state, const ScanColumns& scan, int lamp,
               const PictureCalibration& calib) {
    core::TableColumns& t = state.TableData;
    auto& s = state.Store;
    // Capped to the table's capacity; store and table are both 1-based, with YData 1 to 4 holding
    // sum, red, green and blue.
    const int count = std::min(scan.Count(), core::TableDataRowCapacity);
    WriteHeadings(t, lamp);
    for (int k = 1; k <= count; ++k) {
        const auto i = static_cast<std::size_t>(k - 1);
        s.XData[k] = scan.Pixel[i];
        s.YData[1][k] = scan.Sum[i];
        s.YData[2][k] = scan.Red[i];
        s.YData[3][k] = scan.Green[i];
        s.YData[4][k] = scan.Blue[i];
        t.ColumnValues[1][k] = scan.Pixel[i];
        t.ColumnValues[2][k] = calib.CalibA * scan.Pixel[i] + calib.CalibB;
        t.ColumnValues[3][k] = scan.Sum[i];
        t.ColumnValues[4][k] = scan.Red[i];
        t.ColumnValues[5][k] = scan.Green[i];
        t.ColumnValues[6][k] = scan.Blue[i];
    }
    // Wavelengths get four decimals for the meter lamp and two otherwise; the colours get one and
    // the pixel numbers none.
    t.ColumnDecimals[2] = lamp == LampMeter ? 4 : 2;
    for (int col = 3; col <= 6; ++col)
        t.ColumnDecimals[col] = 1;
    t.ColumnDecimals[1] = 0;
    // Two more than the data rows, e.g. 640 scanned columns give 642.
    t.RowCount = count + 2;
    s.PointCount = static_cast<std::uint32_t>(count);
    t.View().RefreshTable();
}

// Reading stops at the first row where either cell is not a number; later rows are ignored even
// when readable, and every amplitude starts at 0.
std::vector<CalibrationLine> ReadManualRows(const std::vector<ManualRow>& rows) {
    std::vector<CalibrationLine> lines;
    for (const ManualRow& r : rows) {
        const auto p = expr::ReadNumber(r.Pixel);
        const auto v = expr::ReadNumber(r.Value);
        if (!p || !v)
            break;
        lines.push_back({*p, *v, 0});
    }
    return lines;
}

bool ManualBasis(core::AppState& state, PictureSession& session,
                 const std::vector<ManualRow>& rows) {
    PictureCalibration& c = session.Calib;
    std::vector<CalibrationLine> lines = ReadManualRows(rows);
    // True when every row read, or when every row after the first unreadable one is blank in both
    // cells; rows (100, 400), (blank, blank), (200, 500) give one line and false.
    const bool allRead =
        lines.size() == rows.size() ||
        std::all_of(rows.begin() + static_cast<long>(lines.size()), rows.end(),
                    [](const ManualRow& r) {
                        return r.Pixel.trimmed().isEmpty() && r.Value.trimmed().isEmpty();
                    });
    const QChar d = Decimal(state);
    // The memo shows what was read before the checks, so refused input is still logged.
    Memo(state, session,
         QStringLiteral("Manuelt: ") + core::IntegerText(static_cast<int>(lines.size())));
    for (const CalibrationLine& l : lines)
        Memo(state, session,
             core::FixedText(l.Pixel, 3, d).rightJustified(10) +
                 core::FixedText(l.Nm, 3, d).rightJustified(10));
    // At least two lines, no unread non-blank row and at most MaxLines are needed.
    if (lines.size() < 2 || !allRead || lines.size() > MaxLines) {
        Warn(state, CannotComputeText(), core::KindInformation);
        return false;
    }
    // The typed values are what is fitted, for a known lamp too; they stay as the manual row.
    LampRow& manualRow = session.Lamps[LampUnknown];
    // The manual row is cleared first, so values from a longer earlier entry do not survive; it is
    // filled from index 1.
    manualRow.fill(0);
    for (std::size_t i = 0; i < lines.size(); ++i)
        manualRow[i + 1] = lines[i].Nm;
    // With the meter lamp the typed values also become the meter row.
    if (session.LampIndex == LampMeter)
        session.Lamps[LampMeter] = manualRow;
    // A row of a mark whose cell was left as shown is fitted at the mark's column followed back
    // to the base row; a cell the user edited is taken as typed.
    for (std::size_t i = 0; i < lines.size() && i < MaxLines; ++i) {
        if (static_cast<int>(i) >= c.ManualMarkCount)
            break;
        const ManualMark& mark = c.ManualMarks[i + 1];
        // The amplitude comes from the mark even when its pixel was edited.
        lines[i].Amplitude = mark.Amplitude;
        if (rows[i].Pixel.trimmed() == core::FixedText(mark.Centre, 2, d))
            lines[i].Pixel = mark.Position;
    }
    if (session.MemoLog) {
        state.Memo().Append(QString());
        state.Memo().Append(QStringLiteral("Basis:") + QFileInfo(session.Path).fileName());
    }
    // With a band the basis rows are scanned again; a failed scan returns before the manual state
    // is cleared.
    if (c.ManualBandSet) {
        const int w = session.Pixels.Width();
        c.ScanRegion = ClampRegion(0, c.Band.Y1, w - 1, c.Band.Y2, w, session.Pixels.Height());
        if (!RunScan(state, session, ScanKind::Basis))
            return false;
    }
    // Judged as manual, so the amplitude limit of 0 is not used.
    const bool ok = Calibrate(state, session, lines, 0, LampName(session.LampIndex), true);
    // Manual mode ends whatever the fit gave.
    session.ManualDown = false;
    c.ManualMarkCount = 0;
    c.ManualBandSet = false;
    return ok;
}

std::optional<ManualMark> AddManualMark(core::AppState& state, PictureSession& session,
                                        PixelRegion dragged) {
    PictureCalibration& c = session.Calib;
    const int w = session.Pixels.Width();
    const int h = session.Pixels.Height();
    const PixelRegion region = ClampRegion(dragged, w, h);
    // On the first drag the band starts one row above it, e.g. rows 50 to 70 give band 49 to 70
    // and base row 59; the same drag then goes on to add the first mark.
    if (!c.ManualBandSet) {
        // The first drag gives the band; the rows are taken one wider at the top so that the
        // dragged top row itself is measured.
        const int top = std::max(0, region.Y1 - 1);
        SetBand(c, top, region.Y2, w);
        c.BaseRow = (top + region.Y2) / 2;
        c.ManualBandSet = true;
        c.Tilt = EstimateTilt(session.Pixels, region);
        Memo(state, session, QStringLiteral("basislinie:") + core::IntegerText(c.BaseRow));
    }
    // Up to eight marks for the meter lamp, four otherwise; further drags give nullopt without a
    // message.
    const int limit = session.LampIndex == LampMeter ? 8 : 4;
    if (c.ManualMarkCount >= limit)
        return std::nullopt;
    // The line is looked for across the full width within the band rows, with the drag choosing
    // the place: the darkest column for the meter, a line centre otherwise.
    const PixelRegion scanned{0, std::max(0, w - 1), c.Band.Y1, c.Band.Y2};
    const LineFound found = session.LampIndex == LampMeter
                                ? DarkestColumn(session.Pixels, scanned, region)
                                : LineCentre(session.Pixels, scanned, region);
    if (!found.Ok) {
        if (!found.MemoLines.isEmpty())
            state.Memo().Append(found.MemoLines);
        Warn(state, found.Message);
        return std::nullopt;
    }
    const int middle = (region.Y1 + region.Y2) / 2;
    // The position is the centre followed back to the base row: centre 300 at middle row 70, base
    // row 59 and tilt 0.1 give 300 - 11 * 0.1 = 298.9.
    ManualMark mark{found.Centre, found.Centre - (middle - c.BaseRow) * c.Tilt, found.Amplitude};
    // The count is raised first, so marks are stored from index 1.
    c.ManualMarks[static_cast<std::size_t>(++c.ManualMarkCount)] = mark;
    return mark;
}

// E.g. zoom 2, mouse (100, 50) on a 600-row picture gives x 200 and y 500.
QString PositionLogLine(int pictureNumber, int mouseX, int mouseY, int pictureHeight, int zoom) {
    // In picture pixels whatever the zoom: the picture's height stays what it is, the mouse
    // position on a shrunk picture is scaled up.
    return core::IntegerText(pictureNumber) + QStringLiteral("\t") +
           core::IntegerText(mouseX * zoom) + QStringLiteral("\t") +
           core::IntegerText(pictureHeight - mouseY * zoom);
}

}  // namespace velora::picture
