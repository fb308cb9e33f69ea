// COM port to device path, and the natural order of device names.

#include "acquisition/ComPortMapping.h"

#include <algorithm>

namespace velora::acquisition {

namespace {

// Splits "ttyUSB12" into "ttyUSB" and 12 (-1 when there is no trailing number).
std::pair<QString, long long> NameAndNumber(const QString& name) {
    qsizetype cut = name.size();
    while (cut > 0 && name[cut - 1].isDigit() && name[cut - 1].unicode() < 0x80)
        --cut;
    if (cut == name.size() || name.size() - cut > 9)
        return {name, -1};
    long long n = 0;
    for (qsizetype i = cut; i < name.size(); ++i)
        n = n * 10 + (name[i].unicode() - u'0');
    return {name.left(cut), n};
}

}  // namespace

QString ResolveComPath(int comNumber, const QString& configured, const QString& environment,
                       const QStringList& existing) {
    if (!configured.trimmed().isEmpty())
        return configured.trimmed();
    if (!environment.trimmed().isEmpty())
        return environment.trimmed();
    if (comNumber >= 1 && comNumber <= existing.size())
        return existing[comNumber - 1];
    return {};
}

void SortDeviceNames(QStringList& names) {
    std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const auto [pa, na] = NameAndNumber(a);
        const auto [pb, nb] = NameAndNumber(b);
        if (pa != pb)
            return pa < pb;
        return na < nb;
    });
}

}  // namespace velora::acquisition
