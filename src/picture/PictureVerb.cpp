/*
 * Runs the picture command line. It parses the options, loads the picture into a session local to
 * the call, and scans the basis region to calibrate. It then prints the picture size, the tilt,
 * each found line with its deviation from the fit, the calibration and the largest deviation. With
 * --scan it also scans the spectrum region, draws the graph from table columns and writes the data
 * file named by -o. Option problems give exit 2 with the problem and the usage text in the third
 * field; failures after parsing give exit 1 with both texts empty.
 */
#include "picture/PictureVerb.h"

#include <QFileInfo>
#include <optional>
#include <string>
#include <variant>

#include "core/AppState.h"
#include "core/IntegerText.h"
#include "files/DataFileSave.h"
#include "files/DataFileState.h"
#include "files/DataFileText.h"
#include "files/DataFilesOf.h"
#include "picture/PictureCommands.h"
#include "picture/PictureSession.h"
#include "table/GraphFromTable.h"

namespace velora::picture {

namespace {

constexpr char kPictureUsage[] =
    "usage: velora-cli picture FILE.JPG --lamp Cd|He|Hg --basis X1,Y1,X2,Y2 "
    "[--scan X1,Y1,X2,Y2 -o OUT.DAT]\n";

expr::VerbOutput PictureUsage(const std::string& problem) {
    return {2, std::string(), "velora-cli picture: " + problem + "\n" + kPictureUsage};
}

struct Options {
    QString Path;
    int Lamp = 0;
    PixelRegion Basis;
    std::optional<PixelRegion> Scan;
    QString Out;
};

// The text order X1,Y1,X2,Y2 maps onto the struct's X1, X2, Y1, Y2 fields: "10,20,300,40" gives X1
// 10, X2 300, Y1 20, Y2 40. The corners are left unsorted here.
std::optional<PixelRegion> ReadRegion(const QString& text) {
    const QStringList parts = text.split(u',');
    if (parts.size() != 4)
        return std::nullopt;
    int v[4];
    for (int i = 0; i < 4; ++i) {
        const auto n = core::ParseInteger(parts[i].trimmed());
        // The ±100000 bound keeps the static_cast to int below within range.
        if (!n || *n < -100000 || *n > 100000)
            return std::nullopt;
        v[i] = static_cast<int>(*n);
    }
    return PixelRegion{v[0], v[2], v[1], v[3]};
}

std::variant<Options, std::string> ParseOptions(const QStringList& args) {
    Options o;
    bool basis = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // Any word without a leading dash, and a lone "-", is taken as the picture path. A second
        // such word is refused.
        if (!a.startsWith(u'-') || a.size() == 1) {
            if (!o.Path.isEmpty())
                return std::string("one picture expected");
            o.Path = a;
            continue;
        }
        // Every option takes a value, so an option given as the last word is an error.
        if (i + 1 >= args.size())
            return a.toStdString() + " needs a value";
        const QString& value = args[++i];
        if (a == u"--lamp") {
            const int lamp = value == u"Cd"   ? LampCd
                             : value == u"He" ? LampHe
                             : value == u"Hg" ? LampHg
                                              : 0;
            if (lamp == 0)
                return std::string("--lamp takes Cd, He or Hg");
            o.Lamp = lamp;
        } else if (a == u"--basis" || a == u"--scan") {
            const auto region = ReadRegion(value);
            if (!region)
                return a.toStdString() + " takes four whole numbers X1,Y1,X2,Y2";
            if (a == u"--basis") {
                o.Basis = *region;
                basis = true;
            } else {
                o.Scan = region;
            }
        } else if (a == u"-o") {
            o.Out = value;
        } else {
            return "unknown option " + a.toStdString();
        }
    }
    if (o.Path.isEmpty())
        return std::string("a picture expected");
    // A missing --lamp or --basis is refused. Path, lamp and basis are all checked only after
    // every word has been read.
    if (o.Lamp == 0 || !basis)
        return std::string("--lamp and --basis are needed");
    // --scan without -o, or -o without --scan, is refused. An empty -o value counts as absent.
    if (o.Scan.has_value() != !o.Out.isEmpty())
        return std::string("--scan and -o go together");
    return o;
}

std::string Number(double v) {
    return expr::ShortestNumberText(v);
}

}  // namespace

expr::VerbOutput RunPictureVerb(core::AppState& state, const PictureDecoder& decode,
                                const QStringList& args) {
    const auto parsed = ParseOptions(args);
    if (const auto* problem = std::get_if<std::string>(&parsed))
        return PictureUsage(*problem);
    const Options& o = std::get<Options>(parsed);

    PictureSession session;
    // LampIndex is set before any call that receives the session.
    session.LampIndex = o.Lamp;
    // The Danish message has gone to stderr through the message dialog already.
    const auto failed = [] { return expr::VerbOutput{1, std::string(), std::string()}; };
    if (!LoadPicture(state, session, decode, o.Path))
        return failed();
    // c refers into the session, so it shows the values that ScanBasis writes after this line.
    const PictureCalibration& c = session.Calib;
    std::string out = "size: " + std::to_string(session.Pixels.Width()) + " " +
                      std::to_string(session.Pixels.Height()) + "\n";
    if (!ScanBasis(state, session, o.Basis))
        return failed();
    out += "tilt: " + Number(c.Tilt) + "\n";
    double largest = 0;
    // Found line i is paired with value i of the chosen lamp's row; index 0 is unused, as in the
    // table.
    const LampRow& row = session.Lamps[static_cast<std::size_t>(o.Lamp)];
    for (int i = 1; i <= c.FoundLineCount; ++i) {
        const double p = c.FoundLines[static_cast<std::size_t>(i)];
        const double nm = row[static_cast<std::size_t>(i)];
        // The deviation is the table value minus the fitted value. For example, CalibA 0.5, CalibB
        // 300 and p 330 give 465, and a table value of 467.815 gives 2.815.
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
        form.XColumn = 2;
        form.YColumns = {3};
        form.FirstRow = 1;
        // LastRow is the table's row count at this moment, so every row present after ScanSpectrum
        // is drawn.
        form.LastRow = state.TableData.DataRows();
        table::DrawGraphFromTable(state, form);
        files::DataFileState& data = files::DataFilesOf(state);
        if (!files::WriteDataFile(state, data, o.Out, files::SaveSeparator(state.Config)))
            return failed();
        // The points count is read from the store after the graph is drawn and the file is saved.
        out += "points: " + std::to_string(state.Store.PointCount) + "\n";
    }
    return {0, out, std::string()};
}

}  // namespace velora::picture
