/*
 * Strips the mnemonic ampersands from a menu caption; each doubled one becomes a single literal
 * "&".
 */
#include "core/InstrumentName.h"

namespace velora::core {

QString NameWithoutMnemonic(const QString& caption) {
    QString name;
    name.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] != u'&') {
            name += caption[i];
        } else if (i + 1 < caption.size() && caption[i + 1] == u'&') {
            name += u'&';
            ++i;
        }
    }
    return name.trimmed();
}

}  // namespace velora::core
