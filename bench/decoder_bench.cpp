// One reply through its decoder and the number reader, for a frame of each family: the binary
// word, the display segments, a meter text with unit and temperature, fields, a plain number.

#include <benchmark/benchmark.h>

#include <QByteArray>

#include "acquisition/DecoderTable.h"

namespace {

using namespace velora::acquisition;

struct Frame {
    int Number;
    QByteArray Reply;
};

const Frame kFrames[] = {
    {22, QByteArray("\x00\x00\x21\xb1\x03", 5)},
    {89, QByteArray("\x1a\x20\x35\x4d\x5b\x61\x7f\x82\x97\xa0\xb0\xc0\xd4\xe0", 14)},
    {11, QByteArray("{ONo.25  7.78 pH 25\xf8"
                    "C")},
    {12, QByteArray("DC  12.50  mV")},
    {33, QByteArray("+1.234E-03")},
    {64, QByteArray("0\r1.234 mV\r25.0 C\r")},
    {110, QByteArray("\x00\x00\x70\x00\x25\x00\x01\x00", 8)},
    {123, QByteArray("X\t7.01\tpH\t25.0")},
};

void BM_Decode(benchmark::State& st) {
    const Frame& f = kFrames[st.range(0)];
    const InstrumentMenuValues menus;
    for (auto _ : st) {
        const ParsedReading p = ParseReading(f.Number, {f.Reply, menus, false});
        benchmark::DoNotOptimize(p.Value);
    }
    st.SetLabel(std::to_string(f.Number));
}
BENCHMARK(BM_Decode)->DenseRange(0, std::size(kFrames) - 1)->Repetitions(5)->ReportAggregatesOnly();

}  // namespace
