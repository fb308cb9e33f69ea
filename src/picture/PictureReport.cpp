/*
 * Runs the picture steps without a window and reports them as text. The picture is loaded into a
 * fresh session, the basis is scanned over the requested rows, and the size, tilt, each found line
 * with its deviation, the calibration and the largest deviation are written out. With a scan
 * region it also scans the spectrum, draws the graph, saves the data file and adds the point
 * count. Any failing step returns exit code 1 with no output.
 */
#include "picture/PictureReport.h"

#include <QFileInfo>
#include <optional>
#include <string>

#include "core/AppState.h"
#include "core/IntegerText.h"
#include "expr/ModelText.h"
#include "files/DataFileSave.h"
#include "files/DataFileState.h"
#include "files/DataFileText.h"
#include "files/DataFilesOf.h"
#include "picture/PictureCommands.h"
#include "picture/PictureSession.h"
#include "table/GraphFromTable.h"

namespace velora::picture {

namespace {

std::string Number(double v) {
    return expr::ShortestNumberText(v);
}

}  // namespace

// Reads "x1,y1,x2,y2" into the region's X1, X2, Y1, Y2 order: "10,20,30,40" gives columns 10 to 30
// and rows 20 to 40. Fewer or more than four parts, or a value outside ±100000, gives nullopt.
std::optional<PixelRegion> ReadPixelRegion(const QString& text) {
    const QStringList parts = text.split(u',');
    if (parts.size() != 4)
        return std::nullopt;
    int v[4];
    for (int i = 0; i < 4; ++i) {
        const auto n = core::ParseInteger(parts[i].trimmed());
        if (!n || *n < -100000 || *n > 100000)
            return std::nullopt;
        v[i] = static_cast<int>(*n);
    }
    return PixelRegion{v[0], v[2], v[1], v[3]};
}

// Any other name gives 0.
int LampOfName(const QString& name) {
    return name == u"Cd" ? LampCd : name == u"He" ? LampHe : name == u"Hg" ? LampHg : 0;
}

expr::VerbOutput ReportPicture(core::AppState& state, const PictureDecoder& decode,
                               const PictureRequest& o) {
    PictureSession session;
    session.LampIndex = o.Lamp;
    // The Danish message has gone to stderr through the message dialog already.
    const auto failed = [] { return expr::VerbOutput{1, std::string(), std::string()}; };
    if (!LoadPicture(state, session, decode, o.Path))
        return failed();
    const PictureCalibration& c = session.Calib;
    std::string out = "size: " + std::to_string(session.Pixels.Width()) + " " +
                      std::to_string(session.Pixels.Height()) + "\n";
    if (!ScanBasis(state, session, o.Basis))
        return failed();
    out += "tilt: " + Number(c.Tilt) + "\n";
    double largest = 0;
    const LampRow& row = session.Lamps[static_cast<std::size_t>(o.Lamp)];
    for (int i = 1; i <= c.FoundLineCount; ++i) {
        const double p = c.FoundLines[static_cast<std::size_t>(i)];
        const double nm = row[static_cast<std::size_t>(i)];
        // The lamp value minus the fitted one: A 0.5, B 400, pixel 100 and a table value of 451
        // give 1.
        const double deviation = nm - (c.CalibA * p + c.CalibB);
        largest = std::max(largest, std::abs(deviation));
        out += "line: " + Number(p) + " " + Number(nm) + " " + Number(deviation) + "\n";
    }
    out += "calibration: " + Number(c.CalibA) + " " + Number(c.CalibB) + "\n";
    out += "deviation: " + Number(largest) + "\n";
    if (o.Scan) {
        if (!ScanSpectrum(state, session, *o.Scan))
            return failed();
        // The spectrum as " Graf" draws it: x the wavelength (B), y the sum of the colours (C).
        table::GraphColumnsForm form;
        // Every data row, with column B as x and column C as y.
        form.XColumn = 2;
        form.YColumns = {3};
        form.FirstRow = 1;
        form.LastRow = state.TableData.DataRows();
        table::DrawGraphFromTable(state, form);
        files::DataFileState& data = files::DataFilesOf(state);
        if (!files::WriteDataFile(state, data, o.Out, files::SaveSeparator(state.Config)))
            return failed();
        out += "points: " + std::to_string(state.Store.PointCount) + "\n";
    }
    return {0, out, std::string()};
}

}  // namespace velora::picture
