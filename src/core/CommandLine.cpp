#include "core/CommandLine.h"

#include <array>

#include "core/IntegerText.h"
#include "core/Settings.h"

namespace velora::core {

namespace {

// .CSV and .WAV too: the desktop entry offers the program for them ("Open with"), and "Hent
// Opgave" opens them.
constexpr std::array kTaskExtensions = {u".DAT", u".TXT", u".LYD", u".JPG",
                                        u".JPE", u".CSV", u".WAV"};

// Only a..z are upper-cased, and only to recognise the argument; the path stays as typed.
QString AsciiUpper(const QString& s) {
    QString u = s;
    for (QChar& c : u) {
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    }
    return u;
}

}  // namespace

std::vector<StartArgument> ParseCommandLine(const QStringList& args) {
    std::vector<StartArgument> result;
    for (qsizetype i = 0; i < args.size() && i < 2; ++i) {
        const QString& arg = args[i];
        const QString upper = AsciiUpper(arg);
        bool isTask = false;
        for (const char16_t* ext : kTaskExtensions) {
            isTask = isTask || upper.contains(QString::fromUtf16(ext));
        }
        if (isTask) {
            result.push_back({StartArgument::Kind::TaskFile, arg, 0});
        } else if (upper.contains(QStringLiteral("APPARAT:"))) {
            const auto number = ParseInteger(QStringView(arg).mid(8));
            if (number && *number >= 1 && *number <= ApparatusNumberLimit) {
                result.push_back(
                    {StartArgument::Kind::Apparatus, QString(), static_cast<int>(*number)});
            }
        }
    }
    return result;
}

}  // namespace velora::core
