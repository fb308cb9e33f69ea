/*
 * Checks that ApplyReadingDefaults empties the store, marks the task saved and disconnected, then
 * sets query, axis names, intervals and display name from the instrument's row. Without a row, the
 * caption is taken from the list line. It also checks CaptionFromListLine, which turns a list line
 * into a caption with an & accelerator. Every case starts from LeaveAPreviousSession, whose values
 * all differ from the defaults, so any field left unreset fails an expectation.
 */
#include <gtest/gtest.h>

#include "acquisition/ReadingDefaults.h"
#include "support/StateFixture.h"

namespace velora::acquisition {
namespace {

class ReadingDefaultsTest : public test::StateFixture {
  protected:
    // What the previous instrument and an unsaved run left behind.
    void LeaveAPreviousSession() {
        state.Store.PointCount = 57;
        state.Store.TableRowCount = 57;
        state.Store.MaxPoints = 500;
        state.Store.RangeFirst = 12;
        state.Store.FileExtension = QStringLiteral(".LYD");
        state.Store.XName = QStringLiteral("t/min");
        state.Store.YName = QStringLiteral("U/V");
        state.Shell.TaskSaved = false;
        state.Shell.InstrumentConnected = 1;
        state.Shell.FileName = QStringLiteral("/home/elev/maaling.DAT");
        state.Run.ChangeThreshold = 0.5;
        state.Run.XFactor = 60.0;
        state.Run.Interval = 7.0;
        state.Serial.Apparatus.queryCommand = "val1?";
        state.Serial.Apparatus.minInterval = 3.0;
        state.Serial.Apparatus.displayName = QStringLiteral("&Fluke 8845A");
    }
};

TEST_F(ReadingDefaultsTest, EmptiesTheStoreMarksItSavedAndAppliesTheRow) {
    LeaveAPreviousSession();
    ApplyReadingDefaults(state, 33, QStringLiteral("65: Keithley 2000 multimeter"));

    EXPECT_EQ(state.Store.PointCount, 0u);
    EXPECT_EQ(state.Store.TableRowCount, 0u);
    EXPECT_EQ(state.Store.MaxPoints, 100);
    EXPECT_EQ(state.Store.RangeFirst, 1u);
    EXPECT_EQ(state.Store.FileExtension, QStringLiteral(".DAT"));
    EXPECT_TRUE(state.Shell.TaskSaved);
    EXPECT_EQ(state.Shell.InstrumentConnected, 0);
    EXPECT_TRUE(state.Shell.FileName.isEmpty());
    EXPECT_EQ(state.Run.ChangeThreshold, 0.0);
    EXPECT_EQ(state.Run.XFactor, 1.0);

    // Number 33's row supplies the display name as well, which is why it lacks the list line's
    // trailing word.
    EXPECT_EQ(state.Serial.Apparatus.queryCommand, QByteArray(":READ?"));
    EXPECT_EQ(state.Store.XName, QStringLiteral("t/s"));
    EXPECT_TRUE(state.Store.YName.isEmpty());  // the row gives none: the old one must go
    EXPECT_EQ(state.Serial.Apparatus.minInterval, 0.2);
    EXPECT_EQ(state.Run.Interval, 0.2);
    EXPECT_EQ(state.Serial.Apparatus.displayName, QStringLiteral("&Keithley 2000"));
}

TEST_F(ReadingDefaultsTest, QueryOfTheNewNumberOnlyNeverThePreviousOne) {
    struct Case {
        int number;
        QByteArray query;
    };
    // Any number without a usable row empties the query instead of keeping "val1?"; byte queries
    // holding NULs are built with an explicit length.
    const std::vector<Case> cases = {
        {8, ""},    // a row with no query
        {132, ""},  // a profile without a row
        {0, ""},    // no instrument
        {139, ""},  // beyond the table
        {13, "\x1bP"},
        {125, QByteArray("\x02"
                         "A\0\0\0\0\0\x03",
                         8)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        LeaveAPreviousSession();
        ApplyReadingDefaults(state, c.number, QStringLiteral(" 1: Et apparat"));
        EXPECT_EQ(state.Serial.Apparatus.queryCommand, c.query);
    }
}

TEST_F(ReadingDefaultsTest, IntervalsOnlyWhenGivenAndNamesOnlyFromARow) {
    struct Case {
        int number;
        double minInterval;
        double interval;
        QString xName;
        QString yName;
        QString displayName;
    };
    // Intervals change only where the row gives them. Names come from a row, and 88's row has no
    // display name, so its caption comes from the list line.
    const std::vector<Case> cases = {
        // 87 gives no intervals: the previous ones stay.
        {87, 3.0, 7.0, QStringLiteral("t/s"), QString(), QStringLiteral("&cNT Counter")},
        // Zero is an interval like any other.
        {50, 0.0, 0.0, QStringLiteral("t/s"), QStringLiteral("s/m"),
         QStringLiteral("to-&vejs pulley")},
        // Without a row: emptied names, the name the dialog gave is kept.
        {150, 3.0, 7.0, QString(), QString(), QStringLiteral("&Fluke 8845A")},
        {88, 1.0, 1.0, QStringLiteral("t/s"), QStringLiteral("t/°C"),
         QStringLiteral(" &Et apparat")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        LeaveAPreviousSession();
        ApplyReadingDefaults(state, c.number, QStringLiteral(" 1: Et apparat"));
        EXPECT_EQ(state.Serial.Apparatus.minInterval, c.minInterval);
        EXPECT_EQ(state.Run.Interval, c.interval);
        EXPECT_EQ(state.Store.XName, c.xName);
        EXPECT_EQ(state.Store.YName, c.yName);
        EXPECT_EQ(state.Serial.Apparatus.displayName, c.displayName);
        EXPECT_TRUE(state.Shell.TaskSaved);
    }
}

TEST_F(ReadingDefaultsTest, CaptionFromTheListLine) {
    struct Case {
        const char16_t* line;
        const char16_t* caption;
    };
    // The "NN: " prefix is dropped and a space is put first, with & before the first character.
    // Where that character is one of the capitals shown here (A, F, H, R, V, Æ), the & moves one
    // place on; for a lone "A" it ends up last.
    const std::vector<Case> cases = {
        {u"12: Metex multimeter", u" &Metex multimeter"},
        {u" 3: Anemometer, AM-4204", u" A&nemometer, AM-4204"},
        {u" 4: FD4 funktionsgenerator", u" F&D4 funktionsgenerator"},
        {u" 5: Hameg HM407 oscilloskop", u" H&ameg HM407 oscilloskop"},
        {u" 6: Radioactivity Meter", u" R&adioactivity Meter"},
        {u" 7: Voltcraft VC506", u" V&oltcraft VC506"},
        {u" 8: Ægte måler", u" Æ&gte måler"},
        {u" 9: acculab", u" &acculab"},  // only capitals collide with the menu bar
        {u"10: Light Meter: RS 180-7133", u" &Light Meter: RS 180-7133"},
        {u"Lydkort", u" &Lydkort"},
        {u"11: A", u" A&"},
    };
    for (const auto& c : cases) {
        const QString line = QString::fromUtf16(c.line);
        EXPECT_EQ(CaptionFromListLine(line), QString::fromUtf16(c.caption)) << line.toStdString();
    }
}

TEST_F(ReadingDefaultsTest, ACaptionMadeFromALongListLineIsCutTo80Characters) {
    // " &" plus 100 characters makes 102, which is cut to 80.
    const QString line = QStringLiteral("99: ") + QString(100, u'x');
    ApplyReadingDefaults(state, 1, line);
    EXPECT_EQ(state.Serial.Apparatus.displayName,
              (QStringLiteral(" &") + QString(100, u'x')).left(80));
}

}  // namespace
}  // namespace velora::acquisition
