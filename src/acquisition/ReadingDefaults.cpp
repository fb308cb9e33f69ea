// What connecting an instrument sets before the probe: an empty store, and the instrument's
// query, names, intervals and menu caption from its row of the instrument table.

#include "acquisition/ReadingDefaults.h"
#include "acquisition/TableValues.h"

#include "core/AppState.h"
#include "instruments/InstrumentTable.h"

namespace velora::acquisition {

namespace {

constexpr int kDisplayNameLimit = 80;

}  // namespace

const instruments::ReadingRow* ReadingDefaultsOf(int number) {
    const instruments::ReadingRow& reading = instruments::Instrument(number).Reading;
    return reading.Given ? &reading : nullptr;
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
    const instruments::ReadingRow* row = ReadingDefaultsOf(number);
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
