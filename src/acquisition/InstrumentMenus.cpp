#include "acquisition/InstrumentMenus.h"
#include "acquisition/TableValues.h"

#include <algorithm>
#include <array>

namespace velora::acquisition {

namespace {

using F = MenuFamily;

// clang-format off
// Each number that brings a menu of its own: its family, which of the family's menus, and the
// caption of the family menu's item where the number renames it.
constexpr std::array<MenuFormRow, 82> kMenuForms = {{
    {4, F::EnergyMeter, 1, nullptr}, {16, F::EnergyMeter, 1, nullptr},
    {5, F::MultiInterface, 1, nullptr},
    {6, F::FunctionGenerator, 1, nullptr}, {15, F::FunctionGenerator, 1, nullptr},
    {24, F::FunctionGenerator, 1, nullptr},
    {8, F::Counter, 1, nullptr}, {23, F::Counter, 1, nullptr}, {37, F::Counter, 2, nullptr},
    {39, F::Counter, 3, nullptr}, {87, F::Counter, 4, nullptr}, {98, F::Counter, 5, nullptr},
    {14, F::Ratemeter, 1, nullptr}, {18, F::Ratemeter, 1, nullptr},
    {19, F::Ratemeter, 1, nullptr}, {100, F::Ratemeter, 1, nullptr},
    {130, F::Ratemeter, 1, nullptr},
    {20, F::ConsortMeter, 1, nullptr},
    {25, F::SoundLevelMeter, 2, u"&Elma 2732"}, {26, F::SoundLevelMeter, 2, u"&TES 2732"},
    {56, F::SoundLevelMeter, 1, u"&elma Sound Level Meter"},
    {76, F::SoundLevelMeter, 1, u"&TES Sound Level Meter"},
    {88, F::SoundLevelMeter, 3, nullptr}, {107, F::SoundLevelMeter, 4, nullptr},
    {108, F::SoundLevelMeter, 5, nullptr}, {109, F::SoundLevelMeter, 6, nullptr},
    {110, F::SoundLevelMeter, 7, nullptr},
    {28, F::Spectrophotometer, 1, u"&Lambda 2"},
    {34, F::Spectrophotometer, 2, nullptr},
    {52, F::Spectrophotometer, 1, u"&UltroSpecII"},
    {53, F::Spectrophotometer, 1, u"&Spectronic 301"},
    {54, F::Spectrophotometer, 1, u"&Spectronic 20 Genesys"},
    {57, F::Spectrophotometer, 1, u"&Ultrospec 3000"},
    {59, F::Spectrophotometer, 1, u"&Jenway"},
    {79, F::Spectrophotometer, 1, u"&Jenway 6300"},
    {80, F::Spectrophotometer, 1, u"&Cecil 10xx"},
    {83, F::Spectrophotometer, 1, u"&Cecil 2000/3000"},
    {90, F::Spectrophotometer, 1, u"&Spectronic 8 Genesys"},
    {91, F::Spectrophotometer, 4, nullptr},
    {104, F::Spectrophotometer, 1, u"&Unicam Helios e"},
    {113, F::Spectrophotometer, 1, u"&Jenway 6305"},
    {114, F::Spectrophotometer, 1, u"&Hitachi U-1100"},
    {121, F::Spectrophotometer, 1, u"&Helios Gamma"},
    {126, F::Spectrophotometer, 1, u"&Genesys 10"},
    {127, F::Spectrophotometer, 1, u"&Genesys 6"},
    {131, F::Spectrophotometer, 1, u"UV spectrofotometer"},
    {29, F::Logger, 1, nullptr}, {84, F::Logger, 1, nullptr}, {85, F::Logger, 1, nullptr},
    {86, F::Logger, 1, nullptr}, {124, F::Logger, 1, nullptr},
    {35, F::TemperatureMeter, 1, nullptr}, {136, F::TemperatureMeter, 2, nullptr},
    {40, F::SoundCard, 1, nullptr},
    {49, F::PressureMeter, 1, nullptr},
    {51, F::RM400Counter, 1, nullptr},
    {55, F::PhMeter, 1, nullptr},
    {60, F::PhyweMeter, 1, nullptr}, {111, F::PhyweMeter, 2, nullptr},
    {61, F::Datalogger755, 1, nullptr},
    {62, F::HandHeldMeter, 1, nullptr}, {67, F::HandHeldMeter, 2, nullptr},
    {68, F::HandHeldMeter, 3, nullptr}, {96, F::HandHeldMeter, 4, nullptr},
    {128, F::HandHeldMeter, 5, nullptr}, {129, F::HandHeldMeter, 6, nullptr},
    {137, F::HandHeldMeter, 7, nullptr}, {138, F::HandHeldMeter, 8, nullptr},
    {63, F::Oscilloscope, 1, nullptr}, {66, F::Oscilloscope, 1, nullptr},
    {82, F::Oscilloscope, 1, u"&Hameg HM 1507-2"}, {117, F::Oscilloscope, 1, nullptr},
    {64, F::Fluke860, 1, nullptr},
    {72, F::EnergyGenerator, 1, nullptr}, {81, F::EnergyGenerator, 2, nullptr},
    {95, F::EnergyGenerator, 3, nullptr},
    {78, F::JenwayOxygen, 1, nullptr},
    {93, F::CalculatorLab, 1, nullptr}, {94, F::CalculatorLab, 1, u"CBR"},
    {102, F::CalculatorLab, 1, nullptr}, {103, F::CalculatorLab, 1, nullptr},
    {122, F::CalculatorLab, 1, nullptr},
}};

// "&Vis (t,f(t))..." is offered for these (they also serve in the two-instrument dialog).
constexpr int kViewContinuous[] = {
    1, 2, 7, 9, 10, 11, 12, 13, 17, 21, 22, 27, 30, 31, 33, 36, 38, 41, 42, 43, 45, 46,
    47, 48, 58, 65, 69, 70, 73, 74, 75, 77, 89, 92, 97, 99, 101, 105, 106, 118, 120,
    125, 134};

// The item changes of the numbers without a menu of their own.
constexpr int kNoMultiTable[] = {
    2, 3, 9, 10, 11, 12, 13, 17, 21, 22, 27, 30, 31, 36, 38, 43, 58, 65, 69, 74, 75, 77, 89, 92,
    97, 99, 105, 106, 115, 118, 119, 120, 123, 125, 134, 135};
constexpr int kTerminalMeters[] = {41, 42, 45, 46, 47, 48};
constexpr int kNoMeasuring[] = {44, 116};
constexpr int kTerminalOnly[] = {71, 112};  // neither measuring nor the multi-table
constexpr int kJenwayPh = 70;
constexpr int kLeftAlone[] = {1, 7, 32, 73, 101};
// Counters that keep their own time: no new time base during a run.
constexpr int kOwnClock[] = {14, 18, 19, 51, 100};
// clang-format on

}  // namespace

bool ViewsContinuously(int number) {
    return In(kViewContinuous, number);
}

int MenuFormRowCount() {
    return static_cast<int>(kMenuForms.size());
}

const MenuFormRow& MenuFormRowAt(int i) {
    return kMenuForms.at(static_cast<std::size_t>(i));
}

InstrumentMenuSetup MenuSetupOf(int number) {
    InstrumentMenuSetup setup;
    core::InstrumentMenuItems& items = setup.Items;
    items.ViewContinuousVisible = ViewsContinuously(number);
    items.NewTimeHidden = In(kOwnClock, number);
    const auto form = std::find_if(kMenuForms.begin(), kMenuForms.end(),
                                   [number](const MenuFormRow& r) { return r.Number == number; });
    if (form != kMenuForms.end()) {
        setup.Family = form->Family;
        setup.MenuIndex = form->MenuIndex;
        if (form->Caption != nullptr)
            setup.ItemCaption = QString::fromUtf16(form->Caption);
        setup.Merged = form->Family != MenuFamily::MultiInterface;
        return setup;
    }
    if (In(kNoMultiTable, number)) {
        items.MultiTableEnabled = false;
    } else if (In(kTerminalMeters, number)) {
        items.TerminalVisible = true;
        items.TerminalEnabled = true;
    } else if (number == kJenwayPh) {
        items.MultiTableEnabled = false;
        items.TerminalVisible = true;
    } else if (In(kNoMeasuring, number)) {
        items.MeasureEnabled = false;
    } else if (In(kTerminalOnly, number)) {
        items.MeasureEnabled = false;
        items.MultiTableEnabled = false;
        items.TerminalVisible = true;
    } else if (!In(kLeftAlone, number)) {
        setup.PanelShown = true;
    }
    return setup;
}

}  // namespace velora::acquisition
