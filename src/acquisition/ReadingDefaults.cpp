// What connecting an instrument sets before the probe: an empty store, and the instrument's
// query, names, intervals and menu caption from one row per catalogue number.

#include "acquisition/ReadingDefaults.h"
#include "acquisition/TableValues.h"

#include <algorithm>

#include "core/AppState.h"

namespace velora::acquisition {

using namespace std::string_view_literals;

namespace {

constexpr int kDisplayNameLimit = 80;

}  // namespace

// Number, menu caption, query, x name, y name, smallest and default interval. An empty caption
// is made from the list line; 87 leaves both intervals as they are.
constexpr std::array<ReadingDefaultsRow, ReadingDefaultsCount> ReadingDefaultsTable = {{
    {1, "", "t1", "t/s", "T/C", 5, 5},
    {2, "", "m", "t/s", "", 0.5, 1},
    {3, "", "val1?", "t/s", "", 0.2, 0.2},
    {4, "", "D1", "t/s", "", 2, 2},
    {5, "", "n1", "n1", "T/C", 5, 5},
    {6, "", "f", "t/s", "f/Hz", 1, 1},
    {7, "", "r2", "t/s", "pH", 1, 1},
    {8, "&MC24E counter", "", "t/s", "", 1, 1},
    {9, "&BOSCH", "w", "t/s", "m/g", 2, 2},
    {10, "&Mettler", "SI", "t/s", "m/g", 1, 1},
    {11, "", "}O", "t/s", "pH", 2, 2},
    {12, "", "D", "t/s", "", 1, 1},
    {13, "&Sartorius", "\x1bP", "t/s", "m/g", 2, 2},
    {14, "", "", "t/s", "A/Bq", 1, 1},
    {15, "F&unction generator", "f", "t/s", "f/Hz", 1, 1},
    {16, "", "", "t/s", "", 2, 2},
    {17, "", "V", "t/s", "", 0.5, 1},
    {18, "", "", "t/s", "A/Bq", 1, 1},
    {19, "", "", "t/s", "A/Bq", 1, 1},
    {20, "&consort P601", "?", "t/s", "pH", 2, 2},
    {21, "&Kern PB", "#", "t/s", "m/g", 1, 1},
    {22, "&elma 2730", " ", "t/s", "", 0.5, 0.5},
    {23, "&MC24 Counter", "", "t/s", "", 1, 1},
    {24, "", "F", "t/s", "f/Hz", 5, 5},
    {25, "&elma 2732", " ", "t/s", "", 0.5, 0.5},
    {26, "&tES 2732", " ", "t/s", "", 0.5, 0.5},
    {27, "A&&&D vægte", "Q", "t/s", "m/g", 1, 1},
    {28, "&lambda 2", "$RD", "t/s", "ABS", 0.2, 0.2},
    {29, "&bioOrbit", "S", "t/s", "RLU", 2, 2},
    {30, "&Mettler", "SI", "t/s", "m/g", 1, 1},
    {31, "&DO-5510", "", "t/s", "%O2", 1, 1},
    {32, "", "", "t/s", "U/mV", 1, 1},
    {33, "&Keithley 2000", ":READ?", "t/s", "", 0.2, 0.2},
    {34, "", "D", "t/s", "", 2, 2},
    {35, "", "D", "t/s", "T/C", 1, 1},
    {36, "&BOSCH SAE", "\x1bP", "t/s", "m/g", 2, 2},
    {37, "&2001 timer", "", "t/s", "", 1, 1},
    {38, "&Shenko Vibra", "O8", "t/s", "m/g", 2, 2},
    {39, "", "", "t/s", "", 1, 1},
    {40, "", "", "t/s", "", 1, 1},
    {41, "", "}P", "t/s", "pH", 2, 2},
    {42, "", "}P", "t/s", "pH", 2, 2},
    {43, "&Mettler", "SI", "t/s", "m/g", 1, 1},
    {44, "", "", "t/s", "", 1, 1},
    {45, "", "}P", "t/s", "pH", 2, 2},
    {46, "", "}P", "t/s", "pH", 2, 2},
    {47, "", "}O", "t/s", "uS/cm", 2, 2},
    {48, "", "}O", "t/s", "pH", 2, 2},
    {49, "&pTM100", "\x8c", "t/s", "P/kPa", 1, 1},
    {50, "to-&vejs pulley", "", "t/s", "s/m", 0, 0},
    {51, "RM400 &counter", "", "t/s", "A/Bq", 1, 1},
    {52, "&ultrospec II", "STATUS", "t/s", "", 1, 1},
    {53, "", "SND", "t/s", "", 1, 1},
    {54, "", "SND", "t/s", "", 1, 1},
    {55, "", "", "t/s", "pH", 2, 2},
    {56, "", " ", "t/s", "dB", 0.5, 0.5},
    {57, "&ultrospec 3000", "read?", "t/s", "", 1, 1},
    {58, "&Light Meter", "", "t/s", "", 1, 1},
    {59, "&jenway", "W", "t/s", "", 1, 1},
    {60, "", "", "wave/nm", "", 1, 1},
    {61, "", "", "t/s", "", 1, 1},
    {62, "", "d", "t/s", "T/°C", 1, 1},
    {63, "&hameg 8130", "FRQ? xmt", "t/s", "Hz", 1, 1},
    {64, "fl&uke 867", "QM", "t/s", "", 1, 1},
    {65, "A&M-4204", "", "t/s", "", 2, 2},
    {66, "&hameg HM407", "", "", "", 1, 1},
    {67, "", "d", "t/s", "uS", 1, 1},
    {68, "", "d", "t/s", "pH", 1, 1},
    {69, "A&&&D vægte", "SI", "t/s", "m/g", 1, 1},
    {70, "", "D", "t/s", "pH", 1, 1},
    {71, "wpa lightwave", "ingen", "t/s", "abs", 1, 1},
    {72, "&eNG110", "", "t/s", "", 1, 1},
    {73, "&DMG multimeter", "U", "t/s", "", 0.2, 0.2},
    {74, "&Prema 5017", "RD?", "t/s", "", 0.5, 0.5},
    {75, "", " ", "t/s", "", 0.5, 0.5},
    {76, "&TES-1352", " ", "t/s", "dB", 0.5, 0.5},
    {77, "&Bell 5080", "*opc?;:meas:flux?", "t/s", "B/G", 1, 1},
    {78, "", "P", "t/s", "mg/L", 1, 1},
    {79, "&jenway 6300", "D", "t/s", "abs", 1, 1},
    {80, "&cecil 1000", "?RPTA", "t/s", "abs", 0.5, 0.5},
    {81, "f&NG120", "", "t/s", "f/Hz", 1, 1},
    {82, "&hameg HM1507", "", "", "", 1, 1},
    {83, "&cecil 2000/3000", "?RPTA", "t/s", "abs", 0.5, 0.5},
    {84, "&multilog", "", "t/s", "", 0.1, 0.1},
    {85, "&abu 93", "Bg", "t/s", "V/mL", 1, 1},
    {86, "&ecolog", "\xeb\x92\xfa", "t/s", "", 1, 1},
    {87, "&cNT Counter", "", "t/s", "", -1, -1},
    {88, "", " ", "t/s", "t/°C", 1, 1},
    {89, "", " ", "t/s", "U/V", 1, 1},
    {90, "", "RUN", "t/s", "", 1, 1},
    {91, "&UV mini1240", "\x05", "t/s", "", 1, 1},
    {92, "&Kern EW", "O8", "t/s", "m/g", 1, 1},
    {93, "&cbl", "", "t/s", "", 0.2, 0.2},
    {94, "&cbr", "", "t/s", "", 0.25, 1},
    {95, "", "", "t/s", "", 1, 1},
    {96, "", "d", "t/s", "P/pPa", 1, 1},
    {97, "", "d", "t/s", "", 1, 1},
    {98, "&2002 timer", "", "t/s", "", 1, 1},
    {99, "&Kern 440", "w", "t/s", "m/g", 1, 1},
    {100, "", "S0", "t/s", "A/Bq", 1, 1},
    {101, "", "", "t/s", "", 0.25, 0.5},
    {102, "", "", "t/s", "", 0.02, 0.02},
    {103, "", "", "t/s", "", 0.2, 0.2},
    {104, "", "SND", "t/s", "", 2, 2},
    {105, "A&cculab", "\x1bP", "t/s", "m/g", 2, 2},
    {106, "&MAS-345", "d", "t/s", "", 1, 1},
    {107, "&TES-1361 Hygrometer", " ", "t/s", "RF/%", 1, 1},
    {108, "&TES-1336 Lysmåler", "  ", "t/s", "lux", 1, 1},
    {109, "&TES-1353 lydmåler", "s", "t/s", "dB", 0.5, 0.5},
    {110, "&TES-1380 pH-meter", " ", "t/s", "pH", 1, 1},
    {111, "", "", "wave/nm", "", 1, 1},
    {112, "&IONcheck", "", "", "", 1, 1},
    {113, "&jenway 6305", "D", "t/s", "abs", 1, 1},
    {114, "&Hitachi u-1100", "", "t/s", "", 2, 2},
    {115, "", "", "t/s", "pH", 2, 2},
    {116, "", "", "t/s", "pH", 2, 2},
    {117, "&hameg HM205-3", "", "t/s", "", 1, 1},
    {118, "V&C506", " ", "t/s", "", 2, 2},
    {119, "A&DP 220", "", "t/s", "", 2, 2},
    {120, "&Protek 506", " ", "t/s", "", 2, 2},
    {121, "", "RUN", "t/s", "", 1, 1},
    {122, "", "", "", "", 1, 1},
    {123, "&consort C831", "8", "t/s", "pH", 2, 2},
    {124, "", "M", "", "", 1, 2},
    {125, "TECPEL 331",
     "\x02"
     "A\0\0\0\0\0\x03"sv,
     "t/s", "dB", 0.2, 1},
    {126, "", "SAMPLE", "t/s", "abs", 1, 1},
    {127, "", "SAMPLE", "t/s", "abs", 2, 2},
    {128, "", "d", "t/s", "Lx", 1, 1},
    {129, "", "d", "t/s", "mg/L", 1, 1},
    {130, "", "S", "Kanal", "Counts", 1, 1},
    {131, "", "P", "t/s", "abs", 1, 1},
    {133, "", "P\x01\xaf", "t/s", "°C", 1, 1},
    {134, "&Kern EG", "O8", "t/s", "m/g", 1, 1},
    {135, "", "O", "t/s", "V/ml", 1, 1},
    {136, "", "D", "t/s", "U/V", 1, 1},
    {137, "", "r", "t/s", "Counts/s", 1, 1},
    {138, "", "d", "t/s", "Lx", 1, 1},
}};

const ReadingDefaultsRow* ReadingDefaultsOf(int number) {
    const auto at =
        std::lower_bound(ReadingDefaultsTable.begin(), ReadingDefaultsTable.end(), number,
                         [](const ReadingDefaultsRow& row, int n) { return row.Number < n; });
    return at != ReadingDefaultsTable.end() && at->Number == number ? &*at : nullptr;
}

QString CaptionFromListLine(const QString& listLine) {
    const qsizetype colon = listLine.indexOf(QStringLiteral(": "));
    const QString name = colon < 0 ? listLine : listLine.mid(colon + 2);
    // These initials are the keys of the menu bar's own menus, so the instrument's menu takes
    // its key from the name's second letter.
    static constexpr char16_t kTakenInitials[] = u"AFHRVÆ";
    if (!name.isEmpty() && QStringView(kTakenInitials).contains(name.front()))
        return QLatin1Char(' ') + name.left(1) + QLatin1Char('&') + name.mid(1);
    return QStringLiteral(" &") + name;
}

void ApplyReadingDefaults(core::AppState& state, int number, const QString& listLine) {
    auto& store = state.Store;
    store.PointCount = 0;
    store.TableRowCount = 0;
    store.FileExtension = QStringLiteral(".DAT");
    store.MaxPoints = 100;
    store.RangeFirst = 1;
    store.XName.clear();
    store.YName.clear();
    state.Shell.TaskSaved = true;
    state.Shell.InstrumentConnected = 0;
    state.Shell.FileName.clear();
    state.Run.ChangeThreshold = 0.0;
    state.Run.XFactor = 1.0;

    auto& apparatus = state.Serial.Apparatus;
    // A number without a row must not go on asking with the previous instrument's query.
    apparatus.queryCommand.clear();
    const ReadingDefaultsRow* row = ReadingDefaultsOf(number);
    if (row == nullptr)
        return;
    apparatus.queryCommand =
        QByteArray(row->Query.data(), static_cast<qsizetype>(row->Query.size()));
    store.XName = Utf8Text(row->XName);
    store.YName = Utf8Text(row->YName);
    if (row->MinInterval >= 0.0)
        apparatus.minInterval = row->MinInterval;
    if (row->DefaultInterval >= 0.0)
        state.Run.Interval = row->DefaultInterval;
    const QString caption =
        row->Caption.empty() ? CaptionFromListLine(listLine) : Utf8Text(row->Caption);
    apparatus.displayName = caption.left(kDisplayNameLimit);
}

}  // namespace velora::acquisition
