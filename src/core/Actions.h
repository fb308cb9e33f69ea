#pragma once
// Every command of the main window, as one enum. Each has one entry in the action table (caption,
// hint, key, whether it has a ticked/down state); menus, pop-ups and panel buttons refer to these,
// so that a menu tick and a button's down state are the same state.

#include <QString>
#include <cstdint>
#include <span>

namespace velora::core {

enum class Act : std::uint16_t {
    // Filer
    OpenTask,
    SaveData,
    SaveDataAs,
    SaveTable,
    SaveTableAs,
    GraphFont,
    PrintGraph,
    PrintData,
    PrintTable,
    Exit,
    // Rediger
    Paste,
    CopyBitmap,
    CopyMetafile,
    ClearGraph,
    ClearAll,
    GraphToTable,
    Graph1,
    Graph2,
    Graph3,
    Graph4,
    Graph5,
    Graph6,
    Graph7,
    Graph8,
    Graph9,
    Graph10,
    Settings,
    // Apparat
    ChooseApparatus,
    Terminal,
    Mathematics,
    TwoApparatus,
    SeveralApparatus,
    TitrationCurves,
    SimulationToggle,
    HalfLife,
    Poisson,
    // Menu for apparat
    Measure,
    ViewContinuous,
    MultiTable,
    TYGraph,
    XYGraph,
    AbuControl,
    BioOrbitControl,
    InstrumentTerminal,
    // Vis, Hjælp
    ShowTable,
    ShowMemo,
    About,
    WebManual,
    // Tools shared by the faces
    Autoscale,
    ScaleAxes,
    Format,
    GraphSize,
    ModelFunction,
    Fit,
    LinearRegression,
    RegressionOnOff,
    DiffLn,
    Maximum,
    Minimum,
    ZeroPoint,
    Tangent,
    Integral,
    Mean,
    Spectrum,
    ToPicture,
    // Measuring
    StartRun,
    StopRun,
    NewTime,
    Meter,
    XAxisScale,
    YAxisScale,
    ResetAxes,
    Pause,
    Indicator,
    DynamicAutoscale,
    // Sound
    SoundSettings,
    SoundStart,
    SoundStop,
    Fourier,
    SoundData,
    BlockSize,
    FrequencyFit,
    Play,
    Tone,
    // Gamma spectrometer
    GammaSettings,
    GammaStart,
    GammaStop,
    // Titration
    Equivalence,
    TitrationModel,
    PopulationToTable,
    // Spectrum picture
    PictureBasis,
    PictureScan,
    PictureGraph,
    PictureManual,
    PictureScale,
    Zoom1,
    Zoom2,
    Zoom3,
    // Common panel
    RectangleTool,
    LineTool,
    Count
};

inline constexpr int ActionCount = static_cast<int>(Act::Count);

inline constexpr int Index(Act a) {
    return static_cast<int>(a);
}

struct ActionDef {
    Act Id;
    const char16_t* Caption;  // with "&" mnemonic
    const char16_t* Hint;     // a leading blank marks a button hint
    const char* Shortcut;     // QKeySequence text, or nullptr
    bool Checkable;
};

std::span<const ActionDef> AllActions();
const ActionDef& ActionInfo(Act a);

// Graf 1..Graf 10.
Act GraphSlotAction(int k);

}  // namespace velora::core
