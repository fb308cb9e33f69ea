#pragma once
// The sensor list "vernier.ini": one sensor a line with a label, then the y-axis text, the factor
// and the offset, each introduced by a double quote. Choosing a sensor calibrates the y axis.

#include <QByteArrayView>
#include <QString>
#include <vector>

namespace velora::acquisition {

struct Sensor {
    QString Label;
    QString YName;
    double Factor = 1.0;
    double Offset = 0.0;
    bool operator==(const Sensor&) const = default;
};

inline constexpr char SensorListFileName[] = "vernier.ini";
inline constexpr int SensorListLimit = 500;  // lines beyond this are not offered

// The sensors of a list file (Windows-1252 bytes). Empty lines are skipped; an unreadable factor
// gives 1, an unreadable offset 0 (',' or '.' as the decimal point).
std::vector<Sensor> ParseSensorList(QByteArrayView bytes);

}  // namespace velora::acquisition
