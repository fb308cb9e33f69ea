/*
 * Reads a sensor list, one sensor per non-blank Windows-1252 line with its fields split at double
 * quotes, and stops once SensorListLimit sensors are kept.
 */
#include "acquisition/SensorList.h"

#include <QStringList>

#include "core/text/TextLines.h"
#include "core/text/Windows1252.h"
#include "expr/ModelText.h"

namespace velora::acquisition {

std::vector<Sensor> ParseSensorList(QByteArrayView bytes) {
    std::vector<Sensor> sensors;
    for (const QByteArray& raw : core::text::SplitLines(bytes)) {
        // Blank lines do not count toward the limit.
        if (static_cast<int>(sensors.size()) >= SensorListLimit)
            break;
        const QString line = core::text::DecodeWindows1252(raw);
        if (line.trimmed().isEmpty())
            continue;
        // Label "y text "factor "offset: everything after the third quote is the offset.
        const QStringList parts = line.split(QLatin1Char('"'));
        Sensor s;
        s.Label = parts.value(0).trimmed();
        s.YName = parts.value(1).trimmed();
        s.Factor = expr::ReadNumber(parts.value(2)).value_or(1.0);
        // Example: Temp "T/C "2 "-10 gives factor 2 and offset -10; missing or unreadable parts
        // give 1 and 0.
        s.Offset = expr::ReadNumber(parts.mid(3).join(QLatin1Char('"'))).value_or(0.0);
        if (s.Label.isEmpty())
            s.Label = s.YName;
        sensors.push_back(s);
    }
    return sensors;
}

}  // namespace velora::acquisition
