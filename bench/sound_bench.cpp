// The sound view's transform of a block of samples against FFTW's single-precision
// real-to-complex transform with a measured plan on aligned buffers (the reference: ours may take
// at most 1.1 times as long), each with the copy of the samples into its input, beside FFTW's
// in-place complex transform; and a tick of a continuous sound run that
// completes a recording of 4096 samples: the block, the spectrum, the fit of its peak and the
// redraw into a 1280 x 960 picture, which must stay well inside the timer's 50 ms.

#include <benchmark/benchmark.h>
#include <fftw3.h>

#include "QtBenchMain.h"

#include <QGuiApplication>
#include <QImage>
#include <cmath>
#include <complex>
#include <numbers>
#include <random>
#include <vector>

#include "core/AppState.h"
#include "graph/GraphView.h"
#include "graph/GraphViewSlots.h"
#include "sound/FitOverlay.h"
#include "sound/FourierTransform.h"
#include "sound/SoundFace.h"
#include "sound/SoundView.h"

namespace {

using namespace velora;

// 16-bit samples of noise, as floats.
std::vector<float> RealSignal(int n) {
    std::mt19937 random(1);
    std::uniform_int_distribution<int> value(-32768, 32767);
    std::vector<float> x(static_cast<std::size_t>(n));
    for (float& v : x)
        v = static_cast<float>(value(random));
    return x;
}

void BM_TransformOurs(benchmark::State& bs) {
    const int n = static_cast<int>(bs.range(0));
    sound::FourierTransform transform;
    const auto input = RealSignal(n);
    for (auto _ : bs) {
        const std::span<float> in = transform.RealInput(n);
        std::copy(input.begin(), input.end(), in.begin());
        benchmark::DoNotOptimize(transform.RealForward(n).data());
    }
}
BENCHMARK(BM_TransformOurs)->Arg(1024)->Arg(8192)->Unit(benchmark::kMicrosecond);

void BM_TransformFftwRealToComplex(benchmark::State& bs) {
    const int n = static_cast<int>(bs.range(0));
    auto* in = static_cast<float*>(fftwf_malloc(sizeof(float) * static_cast<std::size_t>(n)));
    auto* out = static_cast<fftwf_complex*>(
        fftwf_malloc(sizeof(fftwf_complex) * static_cast<std::size_t>(n / 2 + 1)));
    fftwf_plan plan = fftwf_plan_dft_r2c_1d(n, in, out, FFTW_MEASURE);
    const auto input = RealSignal(n);
    for (auto _ : bs) {
        std::copy(input.begin(), input.end(), in);
        fftwf_execute(plan);
        benchmark::DoNotOptimize(out);
    }
    fftwf_destroy_plan(plan);
    fftwf_free(out);
    fftwf_free(in);
}
BENCHMARK(BM_TransformFftwRealToComplex)->Arg(1024)->Arg(8192)->Unit(benchmark::kMicrosecond);

void BM_TransformFftwSingleInPlace(benchmark::State& bs) {
    const int n = static_cast<int>(bs.range(0));
    auto* x = static_cast<fftwf_complex*>(fftwf_malloc(sizeof(fftwf_complex) * n));
    fftwf_plan plan = fftwf_plan_dft_1d(n, x, x, FFTW_FORWARD, FFTW_MEASURE);
    const auto input = RealSignal(n);
    for (auto _ : bs) {
        bs.PauseTiming();
        for (int i = 0; i < n; ++i) {
            x[i][0] = input[static_cast<std::size_t>(i)];
            x[i][1] = 0;
        }
        bs.ResumeTiming();
        fftwf_execute(plan);
        benchmark::DoNotOptimize(x);
    }
    fftwf_destroy_plan(plan);
    fftwf_free(x);
}
BENCHMARK(BM_TransformFftwSingleInPlace)->Arg(1024)->Arg(8192)->Unit(benchmark::kMicrosecond);

// A sound card that has a recording of a 440 Hz tone ready at every poll.
class ReadyInput final : public sound::ISoundIn {
  public:
    sound::SoundCall Init() override { return {}; }
    sound::SoundCall StartCapture(std::uint32_t rate, int count) override {
        m_rate = rate;
        m_count = count;
        return {};
    }
    sound::CaptureResult CaptureDone() override {
        sound::CaptureResult r;
        r.State = sound::CaptureResult::Status::Done;
        r.Samples.resize(static_cast<std::size_t>(m_count));
        for (int i = 0; i < m_count; ++i)
            r.Samples[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(
                std::lround(10000 * std::sin(2 * std::numbers::pi * 440 * i / m_rate)));
        return r;
    }
    void StopCapture() override {}

  private:
    std::uint32_t m_rate = 44100;
    int m_count = 0;
};

void BM_ContinuousTickCompleting4096(benchmark::State& bs) {
    core::AppState state;
    QImage picture(1280, 960, QImage::Format_RGB32);
    graph::GraphView view(state);
    view.SetPicture(&picture, nullptr);
    graph::FillGraphSlots(state, view);
    sound::SoundView soundView(state);
    view.AddOverlay(sound::FitCurveOverlay(soundView));
    sound::FillSoundViewSlots(state, soundView);
    ReadyInput in;
    sound::NoSoundOut out(QString{});
    sound::SoundFace face(state, soundView, in, out);
    face.SetParameterDialog([] { return true; });
    state.Shell.ApparatusNumber = 40;
    face.Enter();
    state.SoundView.RateIndex = 0;
    state.SoundView.SoundRunState = core::SoundContinuous;
    state.SoundView.FourierView = 1;
    state.SoundView.ToneShown = true;
    state.Store.MaxPoints = 4096;
    state.Store.SoundBlockSize = 4096;
    face.Measure();
    for (auto _ : bs) {
        face.CaptureTick();  // starts the recording
        face.CaptureTick();  // completes and shows it
        benchmark::DoNotOptimize(picture.constBits());
    }
    state.ClearSlots();
}
BENCHMARK(BM_ContinuousTickCompleting4096)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return RunQtBenchmarks<QGuiApplication>(argc, argv);
}
