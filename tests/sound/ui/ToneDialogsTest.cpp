// The sound generators' dialogs: the overtone table's two messages, the tone generator's
// "Overtoner ON" and its graph, and the beats' result line.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTableWidget>

#include "core/AppState.h"
#include "sound/ToneRuns.h"
#include "sound/ui/BeatsDialog.h"
#include "sound/ui/OvertoneDialog.h"
#include "sound/ui/ToneGeneratorDialog.h"
#include "support/ScriptedSound.h"
#include "support/StateFixture.h"

namespace velora::sound::ui {
namespace {

class ToneDialogsTest : public test::StateFixture {
  protected:
    test::ScriptedSoundIn in;
    test::ScriptedSoundOut out;
    ToneRuns runs{state, in, out};
};

// Each case writes 40 into row 0 and a bad value into row 2. Accept must then show the case's
// message, leave the dialog open, and keep the 40 already stored in OvertoneAmplitudes[1].
TEST_F(ToneDialogsTest, OvertoneTableRefusesBadValuesWithItsMessages) {
    struct Case {
        const char* value;
        const char* message;
    };
    // "501" is just above the 500 limit. "1,5" is refused as a number and gets the table's general
    // message instead of the range message.
    for (const Case c : {Case{"501", "0 <= data <= 500"}, Case{"1,5", "fejl i tabel"}}) {
        // A fresh dialog for each case keeps the first case's edits out of the second.
        OvertoneDialog d(state, nullptr);
        d.Grid()->item(0, 1)->setText(QStringLiteral("40"));
        d.Grid()->item(2, 1)->setText(QString::fromUtf8(c.value));
        d.Accept();
        EXPECT_EQ(dialog.Texts().back(), QString::fromUtf8(c.message));
        EXPECT_EQ(d.result(), QDialog::Rejected);              // still open
        EXPECT_EQ(state.SoundView.OvertoneAmplitudes[1], 40);  // read before the bad value
        // Checks that the heading column is left as it was, with row 1 labelled " overtone  1".
        EXPECT_EQ(d.Grid()->item(1, 0)->text(), QStringLiteral(" overtone  1"));
    }
}

TEST_F(ToneDialogsTest, GeneratorPlaysAndShowsItsFirstSamples) {
    ToneGeneratorDialog d(state, runs, nullptr);
    // The overtone box starts disabled in a new generator dialog.
    EXPECT_FALSE(d.Overtones()->isEnabled());
    d.Play();
    ASSERT_EQ(out.Plays.size(), 1u);
    // The sample count and loop count are the ones expected for the dialog's default settings.
    EXPECT_EQ(out.Plays[0].Values.size(), 99977u);
    EXPECT_EQ(out.Plays[0].Loops, 256);
    // Playing also fills the graph with 256 points and a time axis named t/s.
    EXPECT_EQ(state.Store.PointCount, 256u);
    EXPECT_EQ(state.Store.XName, QStringLiteral("t/s"));
    EXPECT_TRUE(d.Message()->text().isEmpty());

    // When the output refuses to play, its text appears in the dialog's message label.
    out.PlayAnswer = {false, QStringLiteral("Lydkortet »x« findes ikke")};
    d.Play();
    EXPECT_EQ(d.Message()->text(), QStringLiteral("Lydkortet »x« findes ikke"));
}

// Finds a push button by its exact text, including any "&" mnemonic marker. If none matches, it
// records a test failure and returns nullptr.
QPushButton* Button(QDialog& d, const char* text) {
    for (QPushButton* b : d.findChildren<QPushButton*>()) {
        if (b->text() == QString::fromUtf8(text))
            return b;
    }
    ADD_FAILURE() << "no button " << text;
    return nullptr;
}

// A recorded block that has not been saved is asked about before a generator's graph replaces
// it, once while the dialog is open; a refusal keeps it, and the tone still plays.
TEST_F(ToneDialogsTest, GeneratorsAskBeforeTheirGraphReplacesUnsavedData) {
    // 128 points in an unsaved task make the graph replacement ask first.
    state.Store.PointCount = 128;
    state.Shell.TaskSaved = false;
    const QString question = QStringLiteral("Ønskes alle data slettet?");
    {
        ToneGeneratorDialog d(state, runs, nullptr);
        // One Cancel is queued. The second click asks nothing, since the texts hold the question
        // only once, yet both clicks still play.
        dialog.Answer(core::ResultCancel);
        Button(d, "Afspil")->click();
        Button(d, "Afspil")->click();
        EXPECT_EQ(dialog.Texts(), QStringList{question});
        EXPECT_EQ(state.Store.PointCount, 128u);
        EXPECT_EQ(out.Plays.size(), 2u);
        Button(d, "&Luk")->click();
    }
    {
        BeatsDialog d(state, runs, nullptr);
        // OK lets the beats graph of 3000 points replace the data. The texts keep growing across
        // both dialogs because they share the fixture's dialog.
        dialog.Answer(core::ResultOK);
        Button(d, "Afspil")->click();
        EXPECT_EQ(dialog.Texts(), (QStringList{question, question}));
        EXPECT_EQ(state.Store.PointCount, 3000u);
        Button(d, "&Luk")->click();
    }
}

TEST_F(ToneDialogsTest, BeatsShowTheBeatFrequency) {
    BeatsDialog d(state, runs, nullptr);
    d.Play();
    // The beat frequency is shown with a comma as decimal separator.
    EXPECT_EQ(d.Result()->text(), QStringLiteral("fstød: 3,97"));
    ASSERT_EQ(out.Plays.size(), 1u);
    // Beats play in two channels, so the interleaved values must come in pairs.
    EXPECT_EQ(out.Plays[0].Channels, 2);
    EXPECT_EQ(out.Plays[0].Values.size() % 2, 0u);
}

}  // namespace
}  // namespace velora::sound::ui
