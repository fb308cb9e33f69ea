// Feeds arbitrary bytes through the terminal's receive splitting for every instrument number,
// and arbitrary text through the caret notation: nothing may read past its input, the caret
// text of any bytes without a caret must read back as those bytes, and a field never yields more
// bytes than it has characters.
//
// Input: the number (1 byte), the listing flag (1 byte), then the bytes.

#include <QByteArrayView>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "acquisition/CaretText.h"
#include "acquisition/TerminalText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace velora::acquisition;
    if (size < 2)
        return 0;
    const int number = data[0];
    const bool list = (data[1] & 1) != 0;
    const QByteArrayView bytes(reinterpret_cast<const char*>(data + 2),
                               static_cast<qsizetype>(size - 2));
    SplitReceived(number, bytes, u',', list);
    CopyText(QString::fromLatin1(bytes), data[1], number, number, u';');

    // A typed caret before '@'..'_' reads as a control code (the notation has no escape for it),
    // so only bytes without a caret must come back unchanged.
    if (!bytes.contains('^') && FromCaretText(CaretText(bytes)) != bytes.toByteArray())
        std::abort();
    const QString field = QString::fromUtf8(bytes);
    if (FromCaretText(field).size() > field.size())
        std::abort();
    TerminatorFromCaret(field, '\r');
    return 0;
}
