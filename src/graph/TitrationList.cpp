/*
 * Parses, builds and loads the acid and base lists of the titration model. ParseListEntry is the
 * one test of an entry: ListFileEntries keeps only the lines it accepts, and ApplyListEntry turns
 * an accepted entry into pK places. LoadTitrationList starts from a built-in list, merges in the
 * first readable list file through MergeEntries, and FindListEntry then looks an entry up by name
 * in the result.
 */
#include "graph/TitrationList.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/IntegerText.h"
#include "core/text/FileRead.h"
#include "core/text/SharedDataFiles.h"
#include "core/text/TextLines.h"
#include "core/text/Windows1252.h"

namespace velora::graph {

namespace {

// Accepts one pK value only when the whole text is a number from 0 to 15, with a comma or a point
// as the decimal sign: "7,63" becomes 7.63, while "7.6x", "" and "16" fail.
bool ReadValue(QStringView text, double& value) {
    QByteArray ascii = text.toLatin1();
    ascii.replace(',', '.');
    const char* end = ascii.constData() + ascii.size();
    const auto [ptr, ec] = std::from_chars(ascii.constData(), end, value);
    return !ascii.isEmpty() && ec == std::errc() && ptr == end && value >= 0.0 && value <= 15.0;
}

}  // namespace

// Every early return gives an entry with Valid false, though Name may already be set; callers go
// by Valid alone.
ListEntry ParseListEntry(QStringView text) {
    ListEntry e;
    const qsizetype slash = text.indexOf(u'/');
    if (slash < 0)
        return e;
    e.Name = text.first(slash).trimmed().toString();
    if (e.Name.isEmpty())
        return e;
    const QList<QStringView> segments = text.sliced(slash + 1).split(u'/');
    int stars = 0;
    int valuesBeforeStar = 0;
    bool starBefore = false;  // "*" written before its value
    bool starAlone = false;   // "*" in a segment of its own: the form after the values before it
    for (QStringView segment : segments) {
        segment = segment.trimmed();
        const qsizetype count = segment.count(u'*');
        // A "*" may stand only at the start or end of its segment, so "4*17" or "**4.17" rejects
        // the whole entry.
        if (count > 1 || (count == 1 && !segment.startsWith(u'*') && !segment.endsWith(u'*')))
            return e;
        if (count == 1) {
            ++stars;
            valuesBeforeStar = static_cast<int>(e.Values.size());
            // A lone "*" has size 1 and so counts as trailing, which chops it to an empty segment.
            starBefore = segment.size() > 1 && segment.startsWith(u'*');
            segment = (starBefore ? segment.sliced(1) : segment.chopped(1)).trimmed();
            starAlone = segment.isEmpty();
            if (starAlone)
                continue;  // "Carbonat/3.68/7.63/*"
        }
        double v = 0.0;
        // A fifth value rejects the entry rather than being dropped.
        if (!ReadValue(segment, v) || e.Values.size() >= ListValueLimit)
            return e;
        e.Values.push_back(v);
    }
    if (e.Values.empty() || stars > 1)
        return e;
    if (stars == 1) {
        // Counted from the segment that holds the "*": its value counts when the "*" stands
        // before it, and every later value counts.
        const int size = static_cast<int>(e.Values.size());
        if (starAlone)
            e.NeutralCount = size - valuesBeforeStar;
        else
            e.NeutralCount = size - valuesBeforeStar - 1 + (starBefore ? 1 : 0);
    }
    e.Valid = true;
    return e;
}

// The first line has no "/", so it never parses as an entry, and MergeEntries keeps it at the top;
// the lines after it need not be in order because loading sorts them.
QStringList BuiltInAcidList() {
    return {
        QStringLiteral("---- Vælg syre -----"),
        QStringLiteral("Ascorbinsyre/*4.17/11.57"),
        QStringLiteral("Alanin/2.35/*9.87"),
        QStringLiteral("Ammoniak/9.24*"),
        QStringLiteral("Benzoesyre/*4.20"),
        QStringLiteral("Borsyre/*9.24"),
        QStringLiteral("Butansyre/*4.82"),
        QStringLiteral("Carbonsyre/*6.36/10.33"),
        QStringLiteral("Citronsyre/*3.13/4.76/6.40"),
        QStringLiteral("Eddikesyre/*4.76"),
        QStringLiteral("Ethylamin/10.64*"),
        QStringLiteral("Fumarsyre/*3.05/4.49"),
        QStringLiteral("Flussyre/*3.17"),
        QStringLiteral("Glycin/2.35/*9.78"),
        QStringLiteral("L-mælkesyre/*3.86"),
        QStringLiteral("Maleinsyre/*1.91/6.33"),
        QStringLiteral("Malonsyre (propandisyre)/*2.83/5.70"),
        QStringLiteral("Methansyre/*3.75"),
        QStringLiteral("Oxalsyre (ethandisyre)/*1.27/4.27"),
        QStringLiteral("Phosphorsyre/*2.15/7.20/12.15"),
        QStringLiteral("Propansyre/*4.87"),
        QStringLiteral("Pyridin/5.23*"),
        QStringLiteral("Svovlsyrling/*1.89/7.25"),
        QStringLiteral("Trimetylamin/9.80*"),
        QStringLiteral("Vinsyre/*3.04/4.37"),
    };
}

QStringList BuiltInBaseList() {
    return {
        QStringLiteral("-----Vælg base ------"),
        QStringLiteral("Ammoniak/*4.75"),
        QStringLiteral("Benzenamin(anilin)/*9.40"),
        QStringLiteral("Benzidin/*6.16/10.96"),
        QStringLiteral("Carbonat/3.68/7.63/*"),
        QStringLiteral("D,L-nicotin/*6.16/10.96"),
        QStringLiteral("Ethanamin/*3.38"),
        QStringLiteral("Ethanoat/9.24/*"),
        QStringLiteral("Flourid/10.83*"),
        QStringLiteral("Mathanamin/*3.38"),
        QStringLiteral("Nitrit/10.65*"),
        QStringLiteral("Pyridin/*8.83"),
        QStringLiteral("Sulfit/6.75/12.11/*"),
    };
}

QStringList ListFileEntries(QByteArrayView bytes, int* cut) {
    bool utf8 = false;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        bytes = bytes.sliced(3);
        utf8 = true;
    }
    QStringList entries;
    int past = 0;
    for (const QByteArray& raw : core::text::SplitLines(bytes)) {
        const QString line =
            (utf8 ? QString::fromUtf8(raw) : core::text::DecodeWindows1252(raw)).trimmed();
        if (line.isEmpty() || !ParseListEntry(line).Valid)
            continue;
        // Lines past the limit are still parsed, so cut counts only the valid entries that were
        // dropped.
        if (entries.size() < ListEntryLimit)
            entries.append(line);
        else
            ++past;
    }
    if (cut)
        *cut = past;
    return entries;
}

void MergeEntries(QStringList& list, const QStringList& entries) {
    list.append(entries);
    // The first line is the list's prompt and stays first; the entries, built in and from the
    // file alike, are shown sorted by name.
    if (list.size() > 2) {
        // With the prompt and at most one entry there is nothing to order. The comparison takes
        // the whole entry text, not only the name, and stable_sort keeps texts that compare equal
        // in the order they were appended.
        std::stable_sort(list.begin() + 1, list.end(), [](const QString& a, const QString& b) {
            return a.compare(b, Qt::CaseInsensitive) < 0;
        });
    }
}

void ApplyListEntry(const ListEntry& e, core::PkValues& pk) {
    for (int m = 1; m <= core::PkCount; ++m)
        pk[m] = core::PkOff;
    for (std::size_t i = 0; i < e.Values.size() && i < core::PkCount; ++i)
        pk[i + 1] = std::round(e.Values[i] * 100.0) / 100.0;
}

QStringList LoadTitrationList(const QString& startFolder, bool acids, QString& notice) {
    QStringList list = acids ? BuiltInAcidList() : BuiltInBaseList();
    const QString stem = acids ? QStringLiteral("syredata") : QStringLiteral("basedata");
    notice.clear();
    bool found = false;
    // ".ini" is tried before ".pks", and the loop returns at the first file that reads, so a
    // ".pks" is used only when the ".ini" is absent or cannot be read.
    for (const QString& extension : {QStringLiteral(".ini"), QStringLiteral(".pks")}) {
        const QString path = core::text::FindListFile(startFolder, stem + extension);
        if (path.isEmpty())
            continue;
        found = true;
        const core::text::TextFileRead read = core::text::ReadTextFile(path);
        // A read error for the ".ini" stays in notice even when the ".pks" then loads, unless that
        // file's limit message replaces it.
        if (read.ErrorCode != 0) {
            // The first file that could not be read is the one the user meant.
            if (notice.isEmpty()) {
                notice = path + QStringLiteral(" kan ikke læses: ") +
                         core::text::IOErrorText(read.ErrorCode);
            }
            continue;
        }
        int cut = 0;
        MergeEntries(list, ListFileEntries(read.Bytes, &cut));
        if (cut > 0) {
            notice = path + QStringLiteral(": kun de første ") + core::IntegerText(ListEntryLimit) +
                     QStringLiteral(" stoffer er læst, ") + core::IntegerText(cut) +
                     QStringLiteral(" flere er udeladt");
        }
        return list;
    }
    // found stays false only when neither file exists; when files exist but none reads, notice
    // already holds the first read error.
    if (!found)
        notice = stem + QStringLiteral(".ini ikke fundet");
    // Merging nothing still sorts the built-in entries, so the list has the same order whether or
    // not a file was loaded.
    MergeEntries(list, {});
    return list;
}

QString FindListEntry(const QStringList& list, const QString& name) {
    for (const QString& entry : list) {
        const qsizetype slash = entry.indexOf(u'/');
        // slash > 0 skips the prompt line and any entry that begins with "/"; both names are
        // trimmed, and the first match in list order wins.
        if (slash > 0 &&
            entry.first(slash).trimmed().compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return entry;
    }
    return {};
}

}  // namespace velora::graph
