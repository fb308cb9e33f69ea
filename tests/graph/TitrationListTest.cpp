// The acid and base lists: entries with their "*" mark, bad lines, the merge order of a list
// file, its encodings, and the shipped list files.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "core/text/SharedDataFiles.h"
#include "files/TextFile.h"
#include "graph/TitrationList.h"

namespace velora::graph {
namespace {

// Each case pairs a list line with whether it parses and, if it does, its values and neutral
// count. In these cases the neutral count is the number of values at or after the "*", so
// "*2.15/7.20/12.15" gives 3 and "9.24*" gives 0; with no mark it is -1. A line is refused if a
// value is not a number, has trailing text, lies outside 0 to 15, or exceeds four values, and also
// for a missing name, two marks, a mark inside a number, or no value.
TEST(TitrationListTest, EntriesGiveValuesAndTheNeutralCount) {
    struct Case {
        const char* Text;
        bool Valid;
        std::vector<double> Values;
        int Neutral;
    } cases[] = {
        {"Ammoniak/9.24*", true, {9.24}, 0},
        {"Phosphorsyre/*2.15/7.20/12.15", true, {2.15, 7.20, 12.15}, 3},
        {"Alanin/2.35/*9.87", true, {2.35, 9.87}, 1},
        {"Carbonat/3.68/7.63/*", true, {3.68, 7.63}, 0},
        {"Eddikesyre/4.76", true, {4.76}, -1},
        {"Syre/0/15", true, {0, 15}, -1},
        {"---- Vælg syre -----", false, {}, -1},
        {"Syre/abc", false, {}, -1},
        {"Syre/4.7x", false, {}, -1},
        {"Syre/1/2/3/4/5", false, {}, -1},
        {"Syre/-1", false, {}, -1},
        {"Syre/15.5", false, {}, -1},
        {"/4.2", false, {}, -1},
        {"Syre/*4/*5", false, {}, -1},
        {"Syre/4*2", false, {}, -1},
        {"Syre/", false, {}, -1},
    };
    for (const Case& c : cases) {
        const ListEntry e = ParseListEntry(QString::fromUtf8(c.Text));
        EXPECT_EQ(e.Valid, c.Valid) << c.Text;
        // A refused entry's values and neutral count are left unchecked.
        if (!c.Valid)
            continue;
        EXPECT_EQ(e.Values, c.Values) << c.Text;
        EXPECT_EQ(e.NeutralCount, c.Neutral) << c.Text;
    }
}

TEST(TitrationListTest, ApplyingAnEntryTurnsTheOtherValuesOff) {
    core::PkValues pk{0, 1, 2, 3, 4};
    // The two values fill pk from slot 1 and are rounded to two decimals (6.334 becomes 6.33);
    // slots 3 and 4 are set to PkOff even though they held 3 and 4.
    ApplyListEntry(ParseListEntry(u"Maleinsyre/*1.91/6.334"), pk);
    EXPECT_EQ(pk, (core::PkValues{0, 1.91, 6.33, core::PkOff, core::PkOff}));
}

TEST(TitrationListTest, FileEntriesAreSortedInAfterThePrompt) {
    // Windows-1252 "Blåsyre", a blank line, a bad line, LF and CR line ends.
    const QStringList entries = ListFileEntries("Bl\xE5syre/*9.21\r\n\r\nnix\nAaa/1\r!/2");
    ASSERT_EQ(entries, (QStringList{QStringLiteral("Blåsyre/*9.21"), QStringLiteral("Aaa/1"),
                                    QStringLiteral("!/2")}));
    QStringList list = BuiltInAcidList();
    // The prompt stays first and everything after it is sorted, so "!" comes before letters and
    // "Blåsyre" lands directly before "Borsyre".
    MergeEntries(list, entries);
    EXPECT_EQ(list[0], QStringLiteral("---- Vælg syre -----"));
    EXPECT_EQ(list[1], QStringLiteral("!/2"));
    EXPECT_EQ(list[2], QStringLiteral("Aaa/1"));  // before "Ascorbinsyre"
    EXPECT_EQ(list.indexOf(QStringLiteral("Blåsyre/*9.21")) + 1,
              list.indexOf(QStringLiteral("Borsyre/*9.24")));
    // The built-in entries are sorted with the rest.
    EXPECT_LT(list.indexOf(QStringLiteral("Alanin/2.35/*9.87")),
              list.indexOf(QStringLiteral("Ascorbinsyre/*4.17/11.57")));
    EXPECT_LT(list.indexOf(QStringLiteral("Flussyre/*3.17")),
              list.indexOf(QStringLiteral("Fumarsyre/*3.05/4.49")));
}

TEST(TitrationListTest, Utf8FileWithByteOrderMark) {
    // The byte order mark is dropped and the bytes C3 A5 are read as UTF-8 "å".
    EXPECT_EQ(ListFileEntries("\xEF\xBB\xBF"
                              "Bl\xC3\xA5syre/*9.21\n"),
              QStringList{QStringLiteral("Blåsyre/*9.21")});
}

TEST(TitrationListTest, FindsEntriesByNameIgnoringCase) {
    EXPECT_EQ(FindListEntry(BuiltInAcidList(), QStringLiteral("eddikesyre")),
              QStringLiteral("Eddikesyre/*4.76"));
    // Only the whole name before "/" matches, so the prefix "Eddike" returns an empty string.
    EXPECT_TRUE(FindListEntry(BuiltInAcidList(), QStringLiteral("Eddike")).isEmpty());
}

// A list file in the start folder that is cut at the limit, or cannot be read at all, is said
// with its path; the entries kept are merged all the same.
TEST(TitrationListTest, AListFileCutOrUnreadableIsSaid) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("syredata.ini"));
    // Neither of these first two lines has a value, so neither becomes an entry.
    QByteArray many = "Syrer\r\nikke et stof\r\n";
    for (int i = 0; i < ListEntryLimit + 10; ++i)
        many += "Stof " + QByteArray::number(i) + "/*4.5\r\n";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(many), many.size());
    file.close();
    QString notice;
    QStringList acids = LoadTitrationList(dir.path(), true, notice);
    // None of the kept names duplicates a built-in one, because the list grows by exactly the
    // limit.
    EXPECT_EQ(acids.size(), BuiltInAcidList().size() + ListEntryLimit);
    // The entries are numbered from 0, so the 500 kept end at "Stof 499".
    EXPECT_FALSE(FindListEntry(acids, QStringLiteral("Stof 499")).isEmpty());
    EXPECT_TRUE(FindListEntry(acids, QStringLiteral("Stof 500")).isEmpty());
    EXPECT_EQ(notice, path + QStringLiteral(": kun de første 500 stoffer er læst, 10 flere er "
                                            "udeladt"));

    // Sparse: over the size cap without using the disk.
    ASSERT_TRUE(QFile::resize(path, files::MaxDataFileBytes + 1));
    // The notice is overwritten on each load. The oversized file adds no entries at all.
    acids = LoadTitrationList(dir.path(), true, notice);
    EXPECT_EQ(acids.size(), BuiltInAcidList().size());
    EXPECT_EQ(notice, path + QStringLiteral(" kan ikke læses: filen er for stor"));
}

TEST(TitrationListTest, ShippedFilesParseAndAddNewNames) {
    for (const bool acids : {true, false}) {
        const QString path = core::text::FindShippedFile(acids ? QStringLiteral("syredata.ini")
                                                               : QStringLiteral("basedata.ini"));
        ASSERT_FALSE(path.isEmpty());
        const files::TextFileRead read = files::ReadTextFile(path);
        ASSERT_EQ(read.ErrorCode, 0);
        EXPECT_LT(read.Bytes.size(), 2048);
        const QStringList entries = ListFileEntries(read.Bytes);
        // Blank or bad lines would be dropped, so equal counts mean every CRLF-ended line parsed
        // as an entry.
        EXPECT_EQ(entries.size(), read.Bytes.count("\r\n")) << "every line is an entry";
        const QStringList builtIn = acids ? BuiltInAcidList() : BuiltInBaseList();
        for (const QString& entry : entries) {
            const ListEntry e = ParseListEntry(entry);
            // A shipped file may only add names that are not already in the built-in list.
            EXPECT_TRUE(FindListEntry(builtIn, e.Name).isEmpty()) << entry.toStdString();
        }
    }
}

}  // namespace
}  // namespace velora::graph
