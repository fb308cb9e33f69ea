// Each tick of these modes blocks for a recording or a tone, as the measurement itself does;
// the waits are on the injected clock, bounded by the recording's own length.

#include "sound/ToneRuns.h"

#include <algorithm>
#include <cmath>

#include "core/AppState.h"
#include "core/AxisLabels.h"
#include "core/MeasurementCycle.h"
#include "core/StoreOperations.h"
#include "graph/Scaling.h"
#include "sound/MeasurementTones.h"
#include "sound/ToneBuffers.h"

namespace velora::sound {

namespace {

// Samples analysed per amplitude reading: 512 while the measurement tone plays and 1024 without
// it. Each recording also takes SettlingSamples first, and those are discarded.
constexpr int kAmplitudeWithTone = 512;
constexpr int kAmplitudeWithoutTone = 1024;
// Added to a recording's own duration to give the deadline after which Record gives up.
constexpr std::int64_t kRecordingSlackMs = 500;
// Frame preset numbers handed to graph::PresetFrame for the sweep by frequency, the sweep by time
// and the amplitude run.
constexpr int kFrequencyPreset = 18;
constexpr int kTimePreset = 6;
constexpr int kAmplitudePreset = 12;

void ShowOutputFailure(core::AppState& state) {
    core::MessageDialog(state, state.SoundView.SoundOutMessage, core::KindInformation, core::BtnOK);
}

}  // namespace

// The devices are held by pointer so that InstallDevices can replace them; both must outlive this
// object.
ToneRuns::ToneRuns(core::AppState& state, ISoundIn& in, ISoundOut& out)
    : m_state(state), m_in(&in), m_out(&out) {}

void ToneRuns::InstallDevices(ISoundIn& in, ISoundOut& out) {
    m_in = &in;
    m_out = &out;
    // The new output device has not been asked for yet, so the next EnsureOutput asks again.
    m_outReady = false;
}

bool ToneRuns::EnsureOutput() {
    auto& v = m_state.SoundView;
    return AskOutputOnce(*m_out, m_outReady, v.SoundOutOK, v.SoundOutMessage);
}

void ToneRuns::ReleaseOutput() {
    StopPlaying();
    m_outReady = false;
    // Forgetting the answer makes the next ShowGeneratedIfAllowed ask MayReplaceData again.
    m_mayShow.reset();
}

void ToneRuns::ShowGeneratedIfAllowed(std::span<const double> values) {
    // The permission is asked for once and cached until ReleaseOutput.
    if (!m_mayShow)
        m_mayShow = core::MayReplaceData(m_state);
    if (*m_mayShow)
        ShowGenerated(m_state, values);
}

bool ToneRuns::PlayLoop(std::span<const std::int16_t> values, int loops, int channels) {
    auto& v = m_state.SoundView;
    if (!EnsureOutput())
        return false;
    // Any tone already playing is stopped before the new one starts.
    StopPlaying();
    const SoundCall r = m_out->Play(values, loops, channels, ToneRate);
    v.SoundOutOK = r.Ok;
    if (!r.Ok)
        v.SoundOutMessage = r.Message;
    // Playing mirrors the outcome of the last Play call. The message is replaced only on failure,
    // so the last failure text remains after a success.
    v.Playing = r.Ok;
    return r.Ok;
}

void ToneRuns::StopPlaying() {
    // StopPlay is called only while something plays, but the flag is cleared either way.
    if (m_state.SoundView.Playing)
        m_out->StopPlay();
    m_state.SoundView.Playing = false;
}

// Unlike PlayLoop, this does not call EnsureOutput; PrepareAmplitude and StartSweep do that before
// any tick gets here. It plays mono, once, at ToneRate.
void ToneRuns::PlayOnce(const std::vector<std::int16_t>& tone) {
    auto& v = m_state.SoundView;
    if (v.Playing)
        m_out->StopPlay();
    const SoundCall r = m_out->Play(tone, 1, 1, ToneRate);
    v.SoundOutOK = r.Ok;
    if (!r.Ok)
        v.SoundOutMessage = r.Message;
    v.Playing = r.Ok;
}

std::optional<std::vector<std::int16_t>> ToneRuns::Record(int count) {
    auto& clock = m_state.Clock();
    if (!m_in->StartCapture(ToneRate, count).Ok)
        return std::nullopt;
    // The deadline is the recording's length in ms plus 500 ms, so 22050 samples give 1000 + 500 =
    // 1500 ms after the start.
    const std::int64_t limit = clock.NowMs() + count * 1000LL / ToneRate + kRecordingSlackMs;
    while (true) {
        // Polls every millisecond on the injected clock until the capture is done or has failed.
        // If it runs past the deadline, the capture is stopped and nothing is returned.
        clock.BusyWaitMs(1);
        CaptureResult r = m_in->CaptureDone();
        if (r.State == CaptureResult::Status::Done)
            return std::move(r.Samples);
        if (r.State == CaptureResult::Status::Failed)
            return std::nullopt;
        if (clock.NowMs() > limit) {
            m_in->StopCapture();
            return std::nullopt;
        }
    }
}

bool ToneRuns::PrepareAmplitude(core::MeasurementCycle& cycle) {
    auto& store = m_state.Store;
    auto& v = m_state.SoundView;
    auto& run = m_state.Run;
    store.FileExtension = QStringLiteral(".DAT");
    store.SoundCount = 0;
    run.AcquisitionKind = core::AcquireSoundReading;
    v.CaptureRate = ToneRate;
    v.RateIndex = 1;
    store.XName = Tones.XInCm ? QStringLiteral("x/cm") : QStringLiteral("t/s");
    store.YName = QStringLiteral("amp/%");
    if (run.AutoscaleOnStart)
        m_state.Graphics.Frame = graph::PresetFrame(kAmplitudePreset);
    // PrepareRun may change MaxPoints, so a manual run gets the form's count back afterwards.
    const std::int32_t maxPoints = store.MaxPoints;
    if (!cycle.PrepareRun(m_state))
        return false;
    if (!run.Continuous)
        store.MaxPoints = maxPoints;
    // Readings are due every IntervalTicks × 50 ms, with at least one tick. An interval of 0.1 s
    // gives 2 ticks (100 ms), and 1.23 s gives 25 ticks (1250 ms).
    run.IntervalTicks = std::max(1, static_cast<int>(std::lround(20 * run.Interval)));
    v.CaptureBusy = false;
    if (Tones.ToneOn) {
        if (!EnsureOutput()) {
            ShowOutputFailure(m_state);
            return false;
        }
        v.PlayRate = ToneRate;
        // The tone lasts the sweep step time at ToneRate, capped at the play buffer, so 0.5 s
        // gives 11025 samples. It is built once here and replayed on each tick.
        Tones.ToneLength = std::min(static_cast<int>(std::lround(ToneRate * Tones.SweepStepTime)),
                                    PlayBufferLength);
        m_tone = MeasurementTone(Tones.ToneFrequency, Tones.ToneLength);
    }
    return true;
}

void ToneRuns::AmplitudeTick(core::MeasurementCycle& cycle) {
    auto& run = m_state.Run;
    auto& store = m_state.Store;
    auto& v = m_state.SoundView;
    const std::int64_t now = m_state.Clock().NowMs();
    // CaptureBusy keeps a reading from starting while another is in progress.
    if (v.CaptureBusy || now < run.NextDueMs)
        return;
    v.CaptureBusy = true;
    // The next due time advances from the previous one, not from now, so readings keep their
    // spacing; after a long reading the next one may already be due.
    run.NextDueMs += 50 * static_cast<std::int64_t>(std::max(1, run.IntervalTicks));
    int n = kAmplitudeWithoutTone;
    if (Tones.ToneOn) {
        n = kAmplitudeWithTone;
        PlayOnce(m_tone);
    }
    // TimeOrigin is the seconds since the run started, taken when the reading begins.
    run.TimeOrigin = static_cast<double>(now - run.RunStartMs) / 1000.0;
    const auto recorded = Record(SettlingSamples + n);
    // A manual run stops its timer after every reading, whether it succeeded or failed.
    if (!run.Continuous)
        run.TimerEnabled = false;
    // A failed, timed-out or short recording adds no point.
    if (!recorded || static_cast<int>(recorded->size()) < SettlingSamples + n) {
        v.CaptureBusy = false;
        return;
    }
    // The settling samples are skipped, and only the n samples that follow are measured.
    const double y = SmoothedAmplitude(std::span(*recorded).subspan(SettlingSamples, n));
    const std::uint32_t k = store.PointCount + 1;
    if (k <= static_cast<std::uint32_t>(core::LastPointIndex)) {
        // In cm mode, x counts from XStart by XStep per point, so XStart 2 and XStep 0.5 put the
        // third point at 3; otherwise x is the time of the reading. Points beyond LastPointIndex
        // are dropped, but the meter still shows the value.
        store.XData[k] =
            Tones.XInCm ? store.PointCount * Tones.XStepCm + Tones.XStartCm : run.TimeOrigin;
        store.YData[1][k] = y;
        store.PointCount = k;
    }
    if (run.MeterOn && cycle.Hooks().ShowMeterValue)
        cycle.Hooks().ShowMeterValue(m_state, y);
    v.CaptureBusy = false;
}

bool ToneRuns::StartSweep(core::MeasurementCycle& cycle) {
    auto& store = m_state.Store;
    auto& run = m_state.Run;
    auto& v = m_state.SoundView;
    auto& t = Tones;
    if (!EnsureOutput()) {
        ShowOutputFailure(m_state);
        return false;
    }
    // Ticks count steps in SweepSteps and advance ToneFrequency, so both restart here.
    t.SweepSteps = 0;
    run.Interval = t.SweepStepTime;
    const int count = SweepCount(t.SweepStart, t.SweepStop, t.SweepStep);
    core::AxisFrame frame;
    if (t.SweepMeasure) {
        v.RateIndex = 1;
        v.CaptureRate = ToneRate;
        store.SoundInterval = 1.0 / ToneRate;
        frame = graph::PresetFrame(kFrequencyPreset);
        // Measuring plots amplitude against frequency, with the x axis running 10 past the stop
        // frequency.
        frame.xmax = t.SweepStop + 10.0;
        store.XName = QStringLiteral("f/Hz");
        store.YName = QStringLiteral("amp/%");
    } else {
        store.XName = QStringLiteral("t/s");
        store.YName = QStringLiteral("f/Hz");
        frame = graph::PresetFrame(kTimePreset);
        // Otherwise the run plots frequency against time. Each axis gets a 5% margin at its top,
        // the x axis, and extends below zero by a twentieth of its maximum. yunit becomes 100 when
        // the sweep spans more than 500.
        frame.xmax = count * t.SweepStepTime * 1.05;
        frame.xmin = -frame.xmax / 20;
        frame.ymax = t.SweepStop + 10.0;
        frame.ymin = -frame.ymax / 20;
        if (t.SweepStop - t.SweepStart > 500)
            frame.yunit = 100;
    }
    run.Continuous = true;
    run.AcquisitionKind = AcquireFrequencySweep;
    store.FileExtension = QStringLiteral(".dat");
    store.MaxPoints = count;
    if (!cycle.PrepareRun(m_state))
        return false;
    // The frame is set after PrepareRun, so it is the one in place when StartRun begins.
    m_state.Graphics.Frame = frame;
    run.AutoscaleOnStart = true;
    // Starts one step below the start because each tick adds the step before playing: start 100
    // and step 10 begin at 90, so the first tick plays 100.
    t.ToneFrequency = t.SweepStart - t.SweepStep;
    cycle.StartRun(m_state);
    return true;
}

void ToneRuns::SweepTick(core::MeasurementCycle& cycle) {
    auto& store = m_state.Store;
    auto& run = m_state.Run;
    auto& t = Tones;
    // Busy keeps a tick from running while the previous one is still waiting for its tone.
    if (run.Busy)
        return;
    run.Busy = true;
    t.ToneFrequency += t.SweepStep;
    t.SweepSteps += 1;
    // Every step plays a fresh tone, as long as the step time, at the new frequency.
    const int e = SweepToneLength(t.SweepStepTime);
    const std::vector<std::int16_t> tone = MeasurementTone(t.ToneFrequency, e);
    const std::int64_t started = m_state.Clock().NowMs();
    PlayOnce(tone);
    double x = 0.0;
    double y = 0.0;
    bool point = true;
    if (t.SweepMeasure) {
        // Recording runs after the tone has been started, and its settling samples are skipped.
        const auto recorded = Record(SettlingSamples + e);
        point = recorded && static_cast<int>(recorded->size()) >= SettlingSamples + e;
        if (point) {
            x = t.ToneFrequency;
            y = SweepAmplitude(std::span(*recorded).subspan(SettlingSamples, e));
        }
    } else {
        // Without measuring, each point is the time since the run started against the frequency
        // played.
        x = static_cast<double>(m_state.Clock().NowMs() - run.RunStartMs) / 1000.0;
        y = t.ToneFrequency;
    }
    const std::uint32_t n = store.PointCount + 1;
    // Each stored point is drawn at once and, if a hook is installed, written to the table.
    if (point && n <= static_cast<std::uint32_t>(core::LastPointIndex)) {
        store.XData[n] = x;
        store.YData[1][n] = y;
        store.PointCount = n;
        store.ShownCount = static_cast<std::uint16_t>(n);
        store.RangeLast = n;
        core::SetPointCountText(m_state, n);
        m_state.Graph().DrawNewPoint(n, false);
        if (cycle.Hooks().WriteTableRow)
            cycle.Hooks().WriteTableRow(m_state, n);
    }
    // The tone is played out before the next step.
    const std::int64_t toneMs = e * 1000LL / ToneRate;
    // Only what remains of the tone is waited out: e = 11025 gives 500 ms, less the time already
    // spent.
    const std::int64_t left = started + toneMs - m_state.Clock().NowMs();
    if (left > 0)
        m_state.Clock().BusyWaitMs(left);
    run.Busy = false;
    // The sweep ends after the tick that reaches the stop frequency, so start 100, stop 150 and
    // step 10 play 100, 110, ..., 150 in six ticks.
    if (t.ToneFrequency >= t.SweepStop)
        run.TimerEnabled = false;
    // A timer switched off elsewhere also ends the run here, followed by an autoscaled redraw.
    if (!run.TimerEnabled) {
        cycle.EndRun(m_state);
        m_state.Graph().AutoscaleSavedRangeAndRedraw();
    }
}

void ToneRuns::EndSweep() {
    // Installed as the sweep's End step, so a tone still playing is cut off when the run ends.
    StopPlaying();
}

void ShowGenerated(core::AppState& state, std::span<const double> values) {
    auto& store = state.Store;
    const auto n = static_cast<std::uint32_t>(
        std::min<std::size_t>(values.size(), static_cast<std::size_t>(core::LastPointIndex)));
    store.XName = QStringLiteral("t/s");
    core::RebuildAxisLabels(state);
    for (std::uint32_t i = 1; i <= n; ++i) {
        store.XData[i] = static_cast<double>(i) / ToneRate;
        store.YData[1][i] = values[i - 1];
    }
    store.PointCount = n;
    store.ShownCount = static_cast<std::uint16_t>(n);
    store.RangeFirst = 1;
    store.RangeLast = n;
    // Column 1 is switched on with marker type 5, and the plotted range covers every point before
    // the autoscaled redraw.
    store.ColumnOn[1] = 1;
    state.Graphics.Styles.MarkerType[1] = 5;
    state.Graphics.Styles.UpdateShown(1);
    state.Graphics.PlotFirst = 1;
    state.Graphics.PlotLast = static_cast<std::uint16_t>(n);
    core::SetPointCountText(state, n);
    state.Graph().AutoscaleSavedRangeAndRedraw();
}

void InstallToneKinds(core::AppState& state, core::MeasurementCycle& cycle, ToneRuns& runs) {
    // The measurement tone, the x scale and the sweep start over from the card's defaults; the
    // overtone amplitudes belong to the sound view and stay.
    state.Sound().SoundCardAccepted.Fill([&runs] { runs.Tones = ToneState{}; });
    core::RunKindSteps amplitude;
    // The cycle and runs are captured by reference, so both must outlive the installed run kinds.
    amplitude.Tick = [&cycle, &runs](core::AppState&) { runs.AmplitudeTick(cycle); };
    amplitude.Displayed = true;
    cycle.InstallRunKind(core::AcquireSoundReading, std::move(amplitude));
    core::RunKindSteps sweep;
    sweep.Tick = [&cycle, &runs](core::AppState&) { runs.SweepTick(cycle); };
    // Only the sweep gets an End step, which stops playback; the amplitude run has none here.
    sweep.End = [&runs](core::AppState&) { runs.EndSweep(); };
    cycle.InstallRunKind(AcquireFrequencySweep, std::move(sweep));
}

}  // namespace velora::sound
