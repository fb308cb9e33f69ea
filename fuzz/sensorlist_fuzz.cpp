// Feeds arbitrary bytes to the sensor-list reader and applies every sensor it finds to the
// parameter form: no crash, at most the list's limit of sensors, and finite calibrations only.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "acquisition/RunParameters.h"
#include "acquisition/SensorList.h"
#include "expr/ModelText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace velora::acquisition;
    const auto sensors = ParseSensorList(
        QByteArrayView(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    if (static_cast<int>(sensors.size()) > SensorListLimit)
        std::abort();
    RunParameterForm form;
    for (int i = 0; i <= static_cast<int>(sensors.size()); ++i) {
        ChooseSensor(form, sensors, i, QStringLiteral("U/V"), u',');
        if (!velora::expr::ReadNumber(form.YFactor) || !velora::expr::ReadNumber(form.YOffset))
            std::abort();
    }
    for (const Sensor& s : sensors) {
        if (!std::isfinite(s.Factor) || !std::isfinite(s.Offset))
            std::abort();
    }
    return 0;
}
