#pragma once
// The acid and base lists of the titration model: entries such as "Phosphorsyre/*2.15/7.20/12.15"
// (a name, then up to four pK values, one "*" at the uncharged form), the built-in lists, and
// the merge of a list file ("syredata.ini", "basedata.ini") into them.

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <vector>

#include "core/TitrationSettings.h"

namespace velora::graph {

inline constexpr int ListValueLimit = 4;

struct ListEntry {
    bool Valid = false;          // a name and one to four values from 0 to 15
    QString Name;                // the text before the first "/"
    std::vector<double> Values;  // the pK values in their order
    // The acid list's count of values from the uncharged form on; -1 without a "*".
    int NeutralCount = -1;
};

// One entry of a list. An entry without "/" (the lists' first line) is not valid.
ListEntry ParseListEntry(QStringView text);

QStringList BuiltInAcidList();  // "---- Vælg syre -----" first
QStringList BuiltInBaseList();  // "-----Vælg base ------" first

// A list file is a short hand-written text: more entries than this only make the list unusable.
inline constexpr int ListEntryLimit = 500;

// The lines of a list file (Windows-1252, or UTF-8 after a byte-order mark; CR LF, LF or CR),
// blank and invalid lines left out, at most ListEntryLimit; cut (when given) gets the count of
// the valid entries after those.
QStringList ListFileEntries(QByteArrayView bytes, int* cut = nullptr);

// Adds the entries and sorts the list after its prompt line by name, ignoring case; entries that
// compare equal keep their order (the built-in ones first).
void MergeEntries(QStringList& list, const QStringList& entries);

// The values of an entry as the pK bars take them: the n-th value (to 0.01) to place n, the
// other places off.
void ApplyListEntry(const ListEntry& e, core::PkValues& pk);

// The built-in list with the list file merged in: "syredata.ini", or "syredata.pks" when that
// cannot be read (likewise "basedata"), found by core::text::FindListFile. notice gets what the
// user should know, one line, or is emptied: "syredata.ini ikke fundet" when neither was found (the
// built-in list is returned), a found file that could not be read and why, or the entries a
// file had past the limit.
QStringList LoadTitrationList(const QString& startFolder, bool acids, QString& notice);

// The entry of a list whose name (the text before the first "/") is name, case-insensitively;
// empty when there is none.
QString FindListEntry(const QStringList& list, const QString& name);

}  // namespace velora::graph
