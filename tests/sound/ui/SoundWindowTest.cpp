// The sound face in the window program on scripted devices: the buttons after entering it, a
// recording through "Mål" and the parameter dialog, its spectrum through "Fourier" and the
// block dialog, and the two dialogs' own rules.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <cmath>
#include <numbers>

#include "app/ui/ProgramFixture.h"
#include "sound/SoundWiring.h"
#include "sound/ui/BlockDialog.h"
#include "sound/ui/SoundParameterDialog.h"
#include "support/ScriptedSound.h"

namespace velora::test {
namespace {

using core::Act;

class SoundWindowTest : public ProgramFixture {
  protected:
    SoundWindowTest() {
        // The scripted devices are installed before the face is entered, so its first recording
        // uses them.
        program->Logic().Sound->Face.InstallDevices(in, out);
        // The input is a 440 Hz sine of amplitude 8000 at 22050 per second.
        in.Sample = [](int i) {
            return static_cast<std::int16_t>(
                std::lround(8000 * std::sin(2 * std::numbers::pi * 440 * i / 22050.0)));
        };
        state.Shell.ApparatusNumber = 40;
        program->Logic().Sound->Face.Enter();
        window().ShowFace();
    }

    ScriptedSoundIn in;
    ScriptedSoundOut out;
};

TEST_F(SoundWindowTest, RecordingAndItsSpectrumThroughTheButtons) {
    EXPECT_TRUE(Action(Act::SoundStart)->isEnabled());
    EXPECT_TRUE(Action(Act::SoundSettings)->isEnabled());
    EXPECT_FALSE(Action(Act::SoundStop)->isEnabled());
    EXPECT_FALSE(Action(Act::FrequencyFit)->isEnabled());
    EXPECT_FALSE(Action(Act::Tone)->isEnabled());
    EXPECT_FALSE(Action(Act::Fourier)->isChecked());

    // The handler is set up before the trigger that opens the dialog.
    WhenUp<sound::ui::SoundParameterDialog>([](auto& d) {
        d.CountList()->setCurrentIndex(3);  // 1024
        d.RateList()->setCurrentIndex(1);   // 22050/s
        d.OkButton()->click();
    });
    Action(Act::SoundStart)->trigger();
    // The recording is over once the run's timer is off.
    ASSERT_TRUE(WaitFor([this] { return !state.Run.TimerEnabled; }));
    EXPECT_EQ(state.Store.SoundCount, 1024);
    ASSERT_EQ(in.Starts.size(), 1u);
    EXPECT_EQ(in.Starts[0].Rate, 22050u);

    WhenUp<sound::ui::BlockDialog>([](auto& d) {
        // The spectrum's block dialog hides the size edit, and the length comes from the Fourier
        // list instead.
        EXPECT_TRUE(d.SizeEdit()->isHidden());
        d.FourierList()->setCurrentIndex(4);  // 1024
        d.OkButton()->click();
    });
    Action(Act::Fourier)->trigger();
    EXPECT_EQ(state.Store.SpectrumShown, 1);
    EXPECT_TRUE(Action(Act::FrequencyFit)->isEnabled());
    EXPECT_TRUE(Action(Act::Tone)->isEnabled());
    Action(Act::Tone)->trigger();
    EXPECT_TRUE(Action(Act::Tone)->isChecked());
    // 440 Hz lies at 20.43 bins of 22050 / 1024, off the grid, so any deviation after the A is
    // accepted.
    Action(Act::FrequencyFit)->trigger();
    const QStringList memo = state.Memo().Lines();
    ASSERT_GE(memo.size(), 2);
    EXPECT_EQ(memo[memo.size() - 2], QStringLiteral(" frekvens\t amplitude\t forhold\t tone"));
    EXPECT_TRUE(memo.last().endsWith(QStringLiteral("\tA   0,00")) ||
                memo.last().contains(QStringLiteral("\tA ")))
        << memo.last().toStdString();
}

// A recording is the pupil's measurement: closing the program warns that it is not saved.
TEST_F(SoundWindowTest, ClosingAfterARecordingSaysItIsNotSaved) {
    WhenUp<sound::ui::SoundParameterDialog>([](auto& d) { d.OkButton()->click(); });
    Action(Act::SoundStart)->trigger();
    ASSERT_TRUE(WaitFor([this] { return !state.Run.TimerEnabled; }));
    ASSERT_GT(state.Store.SoundCount, 0);
    // Answering no to the unsaved warning keeps the window open.
    dialog.Answer(core::ResultNo);
    window().close();
    ASSERT_FALSE(dialog.Texts().isEmpty());
    EXPECT_EQ(dialog.Texts().back(), QStringLiteral("Afslut Velora?\r\nuden at gemme opgave?"));
    EXPECT_TRUE(window().isVisible());
}

TEST_F(SoundWindowTest, ParameterDialogKeepsContinuousRunsSilent) {
    sound::ui::SoundParameterDialog d(state, &window());
    // Checking samples resets the signal choice to the first entry, checking spectrum unchecks
    // samples, and activating signal 2 unchecks spectrum.
    d.SignalList()->setCurrentIndex(1);
    Q_EMIT d.SignalList()->activated(1);
    d.SamplesBox()->click();
    EXPECT_TRUE(d.SamplesBox()->isChecked());
    EXPECT_EQ(d.SignalList()->currentIndex(), 0);
    d.SpectrumBox()->click();
    EXPECT_TRUE(d.SpectrumBox()->isChecked());
    EXPECT_FALSE(d.SamplesBox()->isChecked());
    Q_EMIT d.SignalList()->activated(2);
    EXPECT_FALSE(d.SpectrumBox()->isChecked());

    // A count that is not a number keeps the dialog open with focus on the count list. Making the
    // dialog the active window lets focus move into it.
    d.CountList()->setEditText(QStringLiteral("mange"));
    d.show();
    QApplication::setActiveWindow(&d);
    d.OkButton()->click();
    EXPECT_TRUE(d.isVisible());
    EXPECT_TRUE(d.CountList()->hasFocus() || QApplication::focusWidget() == d.CountList() ||
                d.CountList()->isAncestorOf(QApplication::focusWidget()));
}

// A 16-bit mono WAV of a tone: 4096 samples at 22050/s.
QByteArray ToneWave(double hz) {
    constexpr int kRate = 22050;
    constexpr int kCount = 4096;
    QByteArray b;
    // Writes the low `bytes` bytes of v, least significant first.
    const auto le = [&b](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            b.append(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    // A 44-byte header: a fmt chunk of 16 bytes with format 1 and one channel, the rate, 2 × rate
    // bytes per second, 2-byte frames and 16 bits, then 2 × 4096 data bytes.
    b.append("RIFF");
    // The RIFF size excludes its first 8 bytes: 36 + 8192 = 8228.
    le(36 + 2 * kCount, 4);
    b.append("WAVEfmt ");
    le(16, 4);
    le(1, 2);
    le(1, 2);
    le(kRate, 4);
    le(2 * kRate, 4);
    le(2, 2);
    le(16, 2);
    b.append("data");
    le(2 * kCount, 4);
    for (int i = 0; i < kCount; ++i) {
        const auto v = static_cast<std::int16_t>(
            std::lround(8000 * std::sin(2 * std::numbers::pi * hz * i / kRate)));
        // Negative samples pass through uint16, so their two's-complement bits are written.
        le(static_cast<std::uint16_t>(v), 2);
    }
    return b;
}

// With the Fourier view on, a second WAV shows its samples; its spectrum is then scaled for
// itself, not drawn on the time axes of the samples.
TEST_F(SoundWindowTest, SpectrumOfASecondWaveIsScaledForItself) {
    QTemporaryDir dir;
    // The second file opens while the first file's spectrum is still shown.
    for (const double hz : {440.0, 1000.0}) {
        const QString path = dir.filePath(QStringLiteral("tone%1.wav").arg(hz));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ToneWave(hz));
        f.close();
        // The scripted file dialog answers OpenTask with this path.
        fileDialogs.Answer(path);
        Action(Act::OpenTask)->trigger();
        ASSERT_EQ(state.Store.SoundCount, 4096);
        WhenUp<sound::ui::BlockDialog>([](auto& d) { d.OkButton()->click(); });
        Action(Act::Fourier)->trigger();
        ASSERT_EQ(state.Store.SpectrumShown, 1);
        EXPECT_EQ(state.Store.XName, QStringLiteral("f/Hz"));
        // The peak lies inside the frame, which spans kHz, not ms.
        EXPECT_GT(state.Graphics.Frame.xmax, hz) << hz;
        // A y limit above 50 shows the spectrum's own amplitude scale.
        EXPECT_GT(state.Graphics.Frame.ymax, 50.0) << hz;
    }
}

TEST_F(SoundWindowTest, BlockDialogRefusesBlocksOutsideTheSamples) {
    state.Store.SoundCount = 6000;
    state.Store.SoundInterval = 1.0 / 44100;
    {
        sound::ui::BlockDialog block(state, false, &window());
        EXPECT_TRUE(block.FourierList()->isHidden());
        EXPECT_TRUE(block.ScanBox()->isHidden());
        block.show();
        // Zero, negative, 4397 and text sizes are each refused, which leaves the dialog open.
        for (const char* size : {"0", "-5", "4397", "x"}) {
            block.SizeEdit()->setText(QString::fromLatin1(size));
            block.OkButton()->click();
            EXPECT_TRUE(block.isVisible()) << size;
        }
        block.SizeEdit()->setText(QStringLiteral("2000"));
        // A start past the 6000th sample is refused even with a valid size. Start 10 is then
        // accepted and stored together with the size.
        block.StartEdit()->setText(QStringLiteral("6001"));
        block.OkButton()->click();
        EXPECT_TRUE(block.isVisible());
        block.StartEdit()->setText(QStringLiteral("10"));
        block.OkButton()->click();
        EXPECT_FALSE(block.isVisible());
        EXPECT_EQ(state.Store.SoundBlockSize, 2000);
        EXPECT_EQ(state.Store.SoundBlockStart, 10);
    }
    // The spectrum variant shows the scan box and hides the size edit.
    sound::ui::BlockDialog spectrum(state, true, &window());
    EXPECT_FALSE(spectrum.ScanBox()->isHidden());
    EXPECT_TRUE(spectrum.SizeEdit()->isHidden());
}

}  // namespace
}  // namespace velora::test
