#include "acquisition/DecoderTable.h"

#include <algorithm>
#include <array>

#include "acquisition/DecodeText.h"
#include "acquisition/DecoderFunctions.h"

namespace velora::acquisition {

namespace {

using namespace decoders;

struct Row {
    int Number;
    Decoder Decode;
};

// Sorted by number.
constexpr Row kRows[] = {
    {3, DeletePrompt},
    {5, NoSpaces},
    {9, Bosch},
    {10, Numeric},
    {11, PhMeterText},
    {12, MetexText},
    {13, Sartorius},
    {20, TabField},
    {21, Numeric},
    {22, MultimeterFrame},
    {24, MilliScaled},
    {25, MultimeterFrame},
    {26, MultimeterFrame},
    {27, AndBalance},
    {28, Lambda2},
    {29, Luminometer},
    {30, Numeric},
    {31, FramedMeterText},
    {33, Keithley},
    {34, Numeric},
    {35, Thermometer4},
    {36, FirstTen},
    {38, ShinkoKern},
    {41, PhMeterTexts},
    {42, PhMeterTexts},
    {43, Numeric},
    {45, PhMeterTexts},
    {46, PhMeterTexts},
    {47, Conductivity},
    {48, Ph240Texts},
    {49, ProtocolFrame},
    {51, ProtocolFrame},
    {52, UltrospecII},
    {53, Spectro53},
    {54, DeleteSnd},
    {55, ProtocolFrame},
    {56, SoundLevelFrame},
    {57, Ultrospec3000},
    {58, FramedMeterText},
    {59, NoSpaces},
    {62, HandHeld62},
    {63, Hameg8130},
    {64, Fluke867},
    {65, FramedMeterText},
    {67, HandHeldChannel},
    {68, HandHeldChannel},
    {69, AndBalance},
    {70, JenwayPh},
    {72, ProtocolFrame},
    {73, Numeric},
    {74, Prema},
    {75, MultimeterFrame},
    {76, SoundLevelFrame},
    {77, Teslameter},
    {79, CutAtTab},
    {80, Cecil},
    {81, ProtocolFrame},
    {83, Cecil},
    {85, Burette},
    {86, EcologFrame},
    {88, ThermometerFrame},
    {89, SegmentFrame},
    {90, Genesys},
    {91, Numeric},
    {92, KernEw},
    {95, ProtocolFrame},
    {97, MetexText},
    {99, Numeric},
    {101, MetraHit},
    {102, Braces},
    {104, DeleteSnd},
    {105, Sartorius},
    {106, MetexText},
    {107, TesFrame},
    {108, TesFrame},
    {109, TesFrame},
    {110, TesFrame},
    {113, CutAtTab},
    {115, CommaMeters},
    {116, CommaMeters},
    {118, WordMeters},
    {119, Polarimeter},
    {120, WordMeters},
    {121, Genesys},
    {123, ConsortC831},
    {125, Tecpel},
    {126, Sample},
    {127, Sample},
    {128, HandHeldChannel},
    {129, HandHeldChannel},
    {131, Intensity},
    {133, Turbidity},
    {134, ShinkoKern},
    {135, Numeric},
    {136, ActiveFunction},
    {137, Counts},
    {138, HandHeldChannel},
};

constexpr std::array<int, std::size(kRows)> kNumbers = [] {
    std::array<int, std::size(kRows)> n{};
    for (std::size_t i = 0; i < n.size(); ++i)
        n[i] = kRows[i].Number;
    return n;
}();

static_assert(std::is_sorted(kNumbers.begin(), kNumbers.end()));

const Row* Find(int number) {
    const auto* it = std::lower_bound(std::begin(kRows), std::end(kRows), number,
                                      [](const Row& r, int n) { return r.Number < n; });
    return it != std::end(kRows) && it->Number == number ? it : nullptr;
}

}  // namespace

bool HasDecoder(int number) {
    return Find(number) != nullptr;
}

std::span<const int> DecodedNumbers() {
    return kNumbers;
}

Decoded DecodeReply(int number, const DecodeInput& in) {
    Decoded out;
    if (const Row* row = Find(number))
        row->Decode(number, in, out);
    else
        out.Text = in.Reply.toByteArray();
    if (out.YName && in.Menus.SensorChosen)
        out.YName = in.Menus.SensorYText;
    return out;
}

ParsedReading ParseReading(int number, const DecodeInput& in, double pointCount) {
    ParsedReading p;
    p.Decoding = DecodeReply(number, in);
    Decoded& d = p.Decoding;
    if (in.Simulation) {
        p.Value = pointCount;
        d.Second = pointCount + 1.0;
        d.PrefixScale = 1.0;
        d.YName.reset();  // a simulated reply says nothing about the quantity
        return p;
    }
    const std::optional<double> v = ReadStrictNumber(d.Text);
    p.Value = v.value_or(0.0);
    p.Failed = !v || d.Failed;
    return p;
}

}  // namespace velora::acquisition
