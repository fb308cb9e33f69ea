#include "sound/SoundFace.h"

#include <algorithm>
#include <cmath>

#include "acquisition/ApparatusNumbers.h"
#include "core/AppState.h"
#include "core/IntegerText.h"
#include "core/MessageDialog.h"
#include "core/ModeTable.h"
#include "files/WaveFile.h"
#include "sound/SoundView.h"
#include "sound/TestSignals.h"

namespace velora::sound {

namespace {

constexpr std::uint16_t kSlowEvery = 3;  // RateIndex: 11025/s with every second sample kept
constexpr int kPlayLoops = 256;
constexpr int kShortestLoop = 512;  // samples between the ends of a loop worth playing

std::uint32_t RateOfIndex(std::uint16_t rateIndex, std::uint32_t otherwise) {
    switch (rateIndex) {
        case 0:
            return 44100;
        case 1:
            return 22050;
        case 2:
        case kSlowEvery:
            return 11025;
        default:
            return otherwise;
    }
}

}  // namespace

int RecordedSampleCount(int maxPoints, int skip, int rateIndex) {
    // At every second sample the device records twice the skipped and the kept ones.
    return (skip + maxPoints) * (rateIndex == kSlowEvery ? 2 : 1);
}

int LargestSoundCount(int skip, int rateIndex) {
    // A recording, skipped samples included, fits the samples' block.
    return rateIndex == kSlowEvery ? core::SoundCapacity / 2 - skip : core::SoundCapacity - skip;
}

SoundFace::SoundFace(core::AppState& state, SoundView& view, ISoundIn& in, ISoundOut& out)
    : m_state(state), m_view(view), m_in(&in), m_out(&out) {}

void SoundFace::InstallDevices(ISoundIn& in, ISoundOut& out) {
    m_in = &in;
    m_out = &out;
    m_outReady = false;
}

void SoundFace::InitSoundIn() {
    const SoundCall r = m_in->Init();
    m_state.SoundView.SoundInOK = r.Ok;
    m_state.SoundView.SoundInMessage = r.Message;
}

void SoundFace::Enter() {
    auto& s = m_state.Store;
    auto& v = m_state.SoundView;
    core::EnterMode(m_state, core::ModeSound);
    s.SpectrumShown = 0;
    s.SoundCount = 0;
    v.SoundParametersSet = false;
    s.DataKind = 0;
    m_state.AnalysisHooks().TitrationModelOff();
    m_state.Graphics.Styles.MarkerType[1] = 6;
    m_state.Graphics.Styles.UpdateShown(1);
    s.FileExtension = QStringLiteral(".LYD");
    v.FourierBlockSize = 4096;
    s.SoundBlockSize = 128;
    v.RateIndex = 1;
    for (int k = 2; k <= core::ColumnCount; ++k)
        s.ColumnOn[k] = 0;
    s.ActiveGraph = 1;
    m_state.Run.AcquisitionKind = core::AcquireSoundCapture;
}

void SoundFace::Settings() {
    auto& v = m_state.SoundView;
    const bool continuousRun = v.SoundRunState == core::SoundContinuous && m_state.Run.TimerEnabled;
    if (m_state.Shell.ApparatusNumber == 0 || continuousRun)
        return;
    v.SoundParametersSet = m_dialog ? m_dialog() : false;
}

void SoundFace::Measure() {
    auto& v = m_state.SoundView;
    auto& s = m_state.Store;
    // A second "Mål" while a recording runs is ignored: the first one is shown as asked.
    if (m_state.Run.TimerEnabled)
        return;
    if (v.Playing)
        StopPlaying();
    if (m_state.Shell.ApparatusNumber == 0)
        return;
    if (!v.SoundParametersSet) {
        Settings();
        if (!v.SoundParametersSet) {
            core::MessageDialog(m_state, QStringLiteral("Der kan ikke måles lyd"),
                                core::KindInformation, core::BtnOK);
            return;
        }
    }
    s.GraphStyle = core::GraphStylePoints;
    if (m_state.Shell.ApparatusNumber != acquisition::apparatus::SoundCard)
        return;

    const int largest = LargestSoundCount(v.SkipSamples, v.RateIndex);
    if (s.MaxPoints > largest) {
        s.MaxPoints = largest;
        m_state.Status().ShowMessage(QStringLiteral("Antal målinger sat ned til ") +
                                     core::IntegerText(largest) +
                                     QStringLiteral(", så optagelsen kan være i lagret"));
    }
    s.MaxPoints = std::max(s.MaxPoints, 1);
    s.SoundCount = s.MaxPoints;
    v.CaptureRate = static_cast<std::uint16_t>(RateOfIndex(v.RateIndex, v.CaptureRate));
    s.SoundInterval = v.RateIndex == kSlowEvery ? 2.0 / 11025 : 1.0 / v.CaptureRate;
    m_state.Run.WaitingForTrigger = false;

    if (v.SoundRunState == core::SoundContinuous) {
        v.CaptureBusy = false;
        m_state.Run.RunStartMs = m_state.Clock().NowMs();
        m_state.Run.TimerEnabled = true;
        return;
    }
    if (v.TestSignal != SignalNone && !StartTestSignal())
        return;
    v.SoundRunState = core::SoundLastRecording;
    StartCapture();
    m_state.Run.TimerEnabled = true;
}

bool SoundFace::StartTestSignal() {
    auto& v = m_state.SoundView;
    if (!EnsureSoundOut()) {
        m_state.Status().ShowMessage(v.SoundOutMessage);
        return false;
    }
    v.PlayRate = v.CaptureRate;
    const double lead = SignalLeadSeconds(v.TestSignal);
    const std::vector<std::int16_t> signal = MakeTestSignal(
        v.TestSignal, v.PlayRate, lead,
        RecordedSampleCount(m_state.Store.MaxPoints, v.SkipSamples, v.RateIndex), m_state.Random());
    const SoundCall r = m_out->Play(signal, 1, 1, v.PlayRate);
    v.SoundOutOK = r.Ok;
    v.SoundOutMessage = r.Message;
    v.Playing = r.Ok;
    m_state.Clock().BusyWaitMs(static_cast<std::int64_t>(std::lround(lead * 1000)));
    return true;
}

void SoundFace::StartCapture() {
    auto& v = m_state.SoundView;
    v.CaptureBusy = true;
    const SoundCall r = m_in->StartCapture(
        v.CaptureRate, RecordedSampleCount(m_state.Store.MaxPoints, v.SkipSamples, v.RateIndex));
    v.SoundInOK = r.Ok;
    if (!r.Ok) {
        v.SoundInMessage = r.Message;
        m_in->StopCapture();
    }
}

void SoundFace::Stop() {
    auto& v = m_state.SoundView;
    if (v.SoundRunState != core::SoundIdle)
        v.SoundRunState = core::SoundLastRecording;
}

void SoundFace::EndRun() {
    m_state.SoundView.SoundRunState = core::SoundIdle;
    m_state.SoundView.CaptureBusy = false;
    m_state.Run.TimerEnabled = false;
}

void SoundFace::CaptureTick() {
    auto& v = m_state.SoundView;
    if (!v.CaptureBusy) {
        if (v.SoundRunState != core::SoundContinuous) {
            // A continuous run stopped between two recordings.
            EndRun();
            return;
        }
        v.CaptureStartMs = m_state.Clock().NowMs();
        StartCapture();
    }
    v.CaptureBusy = true;
    if (v.SoundInOK) {
        CaptureResult r = m_in->CaptureDone();
        if (r.State == CaptureResult::Status::Busy)
            return;
        if (r.State == CaptureResult::Status::Done) {
            ShowRecording(r.Samples);
            if (v.SoundRunState == core::SoundLastRecording)
                EndRun();
            v.CaptureBusy = false;
            return;
        }
        v.SoundInOK = false;
        v.SoundInMessage = r.Message;
    }
    // A failed call ends the run in both modes; the user reads why in the status bar, and a
    // continuous run also says it in a message.
    const bool continuous = v.SoundRunState == core::SoundContinuous;
    EndRun();
    m_state.Status().ShowMessage(v.SoundInMessage);
    if (continuous)
        core::MessageDialog(m_state, v.SoundInMessage, core::KindInformation, core::BtnOK);
}

void SoundFace::ShowRecording(const std::vector<std::int16_t>& recorded) {
    auto& v = m_state.SoundView;
    auto& s = m_state.Store;
    const int stride = v.RateIndex == kSlowEvery ? 2 : 1;
    const int count = std::min(s.MaxPoints, core::SoundCapacity - 2);
    for (int k = 1; k <= count; ++k) {
        const auto index = static_cast<std::size_t>(v.SkipSamples + stride * (k - 1));
        s.SoundSamples[k] = index < recorded.size() ? recorded[index] : std::int16_t{0};
    }
    s.SoundCount = count;
    // The recording is in no file until it is saved: closing the program or opening a file
    // asks first, as after a run.
    m_state.Shell.TaskSaved = false;
    m_view.ShowSoundBlock();
    if (v.FourierView == 1 && m_view.ShowSpectrum(s.SoundBlockStart, v.FourierBlockSize))
        m_view.FrequencyFit(v.PeakIndex);
}

bool SoundFace::EnsureSoundOut() {
    auto& v = m_state.SoundView;
    return AskOutputOnce(*m_out, m_outReady, v.SoundOutOK, v.SoundOutMessage);
}

void SoundFace::StopPlaying() {
    const SoundCall r = m_out->StopPlay();
    if (!r.Ok) {
        m_state.SoundView.SoundOutOK = false;
        m_state.SoundView.SoundOutMessage = r.Message;
    }
    m_state.SoundView.Playing = false;
}

void SoundFace::Play() {
    auto& v = m_state.SoundView;
    auto& s = m_state.Store;
    if (s.SoundCount <= 0) {
        core::MessageDialog(m_state, QStringLiteral("Der er ingen data"), core::KindInformation,
                            core::BtnOK);
        return;
    }
    // Samples are played at the rate they were taken with, so a recording keeps its pitch.
    v.PlayRate = files::SampleRate(s.SoundInterval).value_or(22050);
    const bool wave = s.FileExtension.toUpper() == QStringLiteral(".WAV");
    if (wave && v.WaveSampleRate != 0)
        v.PlayRate = v.WaveSampleRate;
    if (v.Playing) {
        StopPlaying();
        return;
    }
    if (!EnsureSoundOut()) {
        core::MessageDialog(m_state, v.SoundOutMessage, core::KindInformation, core::BtnOK);
        return;
    }
    const int count = std::min(s.SoundCount, core::SoundCapacity - 2);
    const std::span<const std::int16_t> samples(s.SoundSamples.data() + 1,
                                                static_cast<std::size_t>(count));
    Stretch stretch{1, count - 1};
    if (!wave)
        stretch = LoopStretch(samples);
    if (stretch.Last - stretch.First < kShortestLoop)
        return;
    const auto part = samples.subspan(
        static_cast<std::size_t>(stretch.First - 1),
        static_cast<std::size_t>(std::min(stretch.Last - stretch.First + 1, PlayBufferLimit)));
    const SoundCall r = m_out->Play(part, wave ? 1 : kPlayLoops, 1, v.PlayRate);
    v.SoundOutOK = r.Ok;
    v.SoundOutMessage = r.Message;
    v.Playing = r.Ok;
    if (!r.Ok) {
        core::MessageDialog(m_state, v.SoundOutMessage, core::KindInformation, core::BtnOK);
        return;
    }
    if (!wave)
        return;
    // A file is played once and the window waits for it, but never longer than the file lasts
    // and a second more: a device that never reports the end does not hang the program.
    const std::int64_t deadline = m_state.Clock().NowMs() +
                                  static_cast<std::int64_t>(std::ceil(
                                      1000.0 * static_cast<double>(part.size()) / v.PlayRate)) +
                                  1000;
    while (!m_out->PlayDone() && m_state.Clock().NowMs() < deadline)
        m_state.Clock().BusyWaitMs(10);
    StopPlaying();
}

}  // namespace velora::sound
