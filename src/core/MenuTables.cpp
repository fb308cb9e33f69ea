// The menu, pop-up and panel tables. Reviewed against the window's captions: every caption here
// is shown to the user as it stands.

#include "core/MenuTables.h"

#include <array>

namespace velora::core {

namespace {

// Builds an action item; with no caption given the item's caption stays null, and its submenu span
// is always empty.
constexpr MenuItem A(Act a, const char16_t* caption = nullptr) {
    return {ItemKind::Action, a, caption, {}};
}
// Separators and submenus carry Act::Count in place of an action, so any reader of Action has to
// check Kind first.
constexpr MenuItem Sep() {
    return {ItemKind::Separator, Act::Count, nullptr, {}};
}
// The item keeps only a span onto the given table. That is valid here because every table in this
// file is a constexpr namespace-scope array with static storage. A table also has to be defined
// above the Sub that names it.
constexpr MenuItem Sub(const char16_t* caption, std::span<const MenuItem> items) {
    return {ItemKind::Submenu, Act::Count, caption, items};
}

// ---- Menu bar ----
constexpr std::array kFiler = {A(Act::OpenTask),
                               Sep(),
                               A(Act::SaveData),
                               A(Act::SaveDataAs),
                               A(Act::SaveTable),
                               A(Act::SaveTableAs),
                               Sep(),
                               A(Act::GraphFont),
                               Sep(),
                               A(Act::PrintGraph),
                               A(Act::PrintData),
                               A(Act::PrintTable),
                               Sep(),
                               A(Act::Exit)};
// The ten Graph1..Graph10 actions that form the "&Valg aktiv graf" submenu of kRediger. They are
// defined first so that the Sub in kRediger can refer to them.
constexpr std::array kGraphSlots = {A(Act::Graph1), A(Act::Graph2), A(Act::Graph3), A(Act::Graph4),
                                    A(Act::Graph5), A(Act::Graph6), A(Act::Graph7), A(Act::Graph8),
                                    A(Act::Graph9), A(Act::Graph10)};
// Edit menu: clipboard actions, clearing, the active-graph submenu and, after a separator, the
// settings. Every item except the submenu keeps the action's own caption.
constexpr std::array kRediger = {A(Act::Paste),
                                 A(Act::CopyBitmap),
                                 A(Act::CopyMetafile),
                                 Sep(),
                                 A(Act::ClearGraph),
                                 A(Act::ClearAll),
                                 A(Act::GraphToTable),
                                 Sub(u"&Valg aktiv graf", kGraphSlots),
                                 Sep(),
                                 A(Act::Settings)};
// Items of the "&Simulation" submenu at the end of kApparat.
constexpr std::array kSimulation = {A(Act::TitrationCurves), A(Act::SimulationToggle),
                                    A(Act::HalfLife), A(Act::Poisson)};
// Instrument menu. The only submenu is kSimulation, which is defined above so the span it holds
// points at a complete array.
constexpr std::array kApparat = {A(Act::ChooseApparatus),
                                 A(Act::Terminal),
                                 A(Act::Mathematics),
                                 Sep(),
                                 A(Act::TwoApparatus),
                                 A(Act::SeveralApparatus),
                                 Sep(),
                                 Sub(u"&Simulation", kSimulation)};
// Items for the menu bar entry "&Menu for apparat", which covers the measuring, graph, terminal
// and control actions.
constexpr std::array kMenuForApparat = {A(Act::Measure),
                                        A(Act::ViewContinuous),
                                        A(Act::MultiTable),
                                        A(Act::TYGraph),
                                        A(Act::XYGraph),
                                        Sep(),
                                        A(Act::InstrumentTerminal),
                                        Sep(),
                                        A(Act::AbuControl),
                                        A(Act::BioOrbitControl)};
// View and help menus, two actions each, with their own captions.
constexpr std::array kVis = {A(Act::ShowTable), A(Act::ShowMemo)};
constexpr std::array kHjaelp = {A(Act::About), A(Act::WebManual)};

// The seven entries follow the order of TopMenu (File, Edit, Instrument, InstrumentMenu, Tools,
// View, Help), so a TopMenu value cast to an index selects its entry. Reordering either one breaks
// that match. The tools entry "v&ærktøjer" is given an empty item span.
constexpr std::array kMenuBar = {
    MenuDef{"Filer1", u"&Filer", kFiler},
    MenuDef{"Rediger1", u"&Rediger", kRediger},
    MenuDef{"Apparat1", u"&Apparat", kApparat},
    MenuDef{"MenuForApparat1", u"&Menu for apparat", kMenuForApparat},
    MenuDef{"Vaerktoejer1", u"v&ærktøjer", {}},
    MenuDef{"Vis1", u"&Vis", kVis},
    MenuDef{"Hjaelp1", u"&Hjælp", kHjaelp},
};

// ---- Tools menus ----
constexpr std::array kMain2 = {A(Act::Autoscale),        A(Act::ScaleAxes),
                               A(Act::Format),           Sep(),
                               A(Act::ModelFunction),    A(Act::Fit),
                               A(Act::LinearRegression), A(Act::RegressionOnOff),
                               A(Act::DiffLn),           Sep(),
                               A(Act::Maximum),          A(Act::ZeroPoint),
                               A(Act::Integral)};
// Tools menu for the measuring face. It shares the Autoscale, ScaleAxes and Format head and the
// separator with the other tools menus, followed by run control and axis actions.
constexpr std::array kMain3 = {
    A(Act::Autoscale),  A(Act::ScaleAxes), A(Act::Format), Sep(), A(Act::StartRun),
    A(Act::StopRun),    A(Act::NewTime),   A(Act::Meter),  Sep(), A(Act::XAxisScale),
    A(Act::YAxisScale), A(Act::ResetAxes)};
// Unlike kMain2, this menu gives ModelFunction, ZeroPoint and Integral captions of their own. The
// actions, and anything keyed on them, stay the same.
constexpr std::array kMain4 = {A(Act::Autoscale),
                               A(Act::ScaleAxes),
                               A(Act::Format),
                               Sep(),
                               A(Act::ModelFunction, u"Fun&ktion f(t) ..."),
                               A(Act::Fit),
                               Sep(),
                               A(Act::Maximum),
                               A(Act::Minimum),
                               A(Act::ZeroPoint, u"Nul&punkt"),
                               A(Act::Tangent),
                               A(Act::Integral, u"&Numerisk integration..."),
                               A(Act::LinearRegression),
                               A(Act::DiffLn)};
// Sound tools menu. Here ModelFunction shows "Mo&delfunktion ..." instead of the "Fun&ktion f(t)
// ..." used in kMain4.
constexpr std::array kMain5 = {A(Act::Autoscale),
                               A(Act::ScaleAxes),
                               A(Act::Format),
                               Sep(),
                               A(Act::SoundSettings),
                               A(Act::SoundStart),
                               A(Act::SoundStop),
                               Sep(),
                               A(Act::Fourier),
                               A(Act::SoundData),
                               A(Act::BlockSize),
                               A(Act::FrequencyFit),
                               A(Act::ModelFunction, u"Mo&delfunktion ..."),
                               A(Act::Play)};
// Gamma tools menu: the common head, then settings, start and stop.
constexpr std::array kMain6 = {A(Act::Autoscale),     A(Act::ScaleAxes),  A(Act::Format),   Sep(),
                               A(Act::GammaSettings), A(Act::GammaStart), A(Act::GammaStop)};
// Titration tools menu.
constexpr std::array kMain7 = {
    A(Act::Autoscale), A(Act::ScaleAxes),   A(Act::Format),         Sep(),
    A(Act::DiffLn),    A(Act::Equivalence), A(Act::TitrationModel), A(Act::PopulationToTable)};
// Picture tools menu. It is the only tools menu without the Autoscale, ScaleAxes and Format head,
// and in kToolsMenus it is captioned "&Billede" instead of "v&ærktøjer".
constexpr std::array kMain8 = {A(Act::PictureBasis), A(Act::PictureScan), A(Act::PictureGraph),
                               A(Act::PictureManual), A(Act::PictureScale)};

// Returned by ToolsMenu for any k outside 2..8. It has an empty name and caption and no items, so
// a caller that builds the menu from it gets nothing to add.
constexpr MenuDef kNoMenu{"", u"", {}};
// Entry k - 2 is MainMenu k, for example MainMenu2 at index 0 and MainMenu8 at index 6. ToolsMenu
// relies on this order.
constexpr std::array kToolsMenus = {
    MenuDef{"MainMenu2", u"v&ærktøjer", kMain2}, MenuDef{"MainMenu3", u"v&ærktøjer", kMain3},
    MenuDef{"MainMenu4", u"v&ærktøjer", kMain4}, MenuDef{"MainMenu5", u"v&ærktøjer", kMain5},
    MenuDef{"MainMenu6", u"v&ærktøjer", kMain6}, MenuDef{"MainMenu7", u"v&ærktøjer", kMain7},
    MenuDef{"MainMenu8", u"&Billede", kMain8},
};

// ---- Pop-up menus of the graph ----
constexpr std::array kPopup0 = {A(Act::ScaleAxes, u"Akser..."), A(Act::Format, u"Typer..."),
                                A(Act::GraphSize, u"Grafstørrelse...")};
// Pop-ups use short captions of their own, such as "Regres..." for LinearRegression; the action
// behind each item is unchanged.
constexpr std::array kPopup1 = {A(Act::ScaleAxes, u"Akser..."),
                                A(Act::Format, u"Typer..."),
                                A(Act::GraphSize, u"Grafstørrelse..."),
                                Sep(),
                                A(Act::DiffLn, u"Diff / ln..."),
                                A(Act::ModelFunction, u"f(t)..."),
                                A(Act::Fit, u"Fit..."),
                                A(Act::Integral, u"Integral..."),
                                A(Act::Maximum, u"&Maximum"),
                                A(Act::ZeroPoint, u"Nulpunkt"),
                                A(Act::LinearRegression, u"Regres..."),
                                A(Act::RegressionOnOff, u"Regres on/off ..."),
                                A(Act::Tangent, u"Tangent")};
// Like kPopup1 but without Maximum and ZeroPoint.
constexpr std::array kPopup3 = {A(Act::ScaleAxes, u"Akser..."),
                                A(Act::Format, u"Typer..."),
                                A(Act::GraphSize, u"Grafstørrelse..."),
                                Sep(),
                                A(Act::DiffLn, u"Diff ln..."),
                                A(Act::ModelFunction, u"F(t)..."),
                                A(Act::Fit, u"Fit ..."),
                                A(Act::Integral, u"Integral..."),
                                A(Act::LinearRegression, u"Regres..."),
                                A(Act::RegressionOnOff, u"Regres on/off..."),
                                A(Act::Tangent, u"Tangent...")};
// Sound pop-up: after the common head come the sound actions, and Play is captioned "Afspil
// Lyddata".
constexpr std::array kPopup4 = {
    A(Act::ScaleAxes, u"Akser..."),         A(Act::Format, u"Typer..."),
    A(Act::GraphSize, u"Grafstørrelse..."), Sep(),
    A(Act::BlockSize, u"Blok..."),          A(Act::FrequencyFit, u"Fit..."),
    A(Act::Fourier, u"Fourier..."),         A(Act::SoundSettings, u"Indstil..."),
    A(Act::SoundData, u"Lyddata"),          A(Act::ModelFunction, u"Model..."),
    A(Act::SoundStart, u"Start måling"),    A(Act::SoundStop, u"Stop måling"),
    A(Act::Play, u"Afspil Lyddata")};
// PopulationToTable is the only item in this pop-up without its own caption, so its caption stays
// null.
constexpr std::array kPopup5 = {A(Act::ScaleAxes, u"Akser..."),
                                A(Act::Format, u"Typer..."),
                                A(Act::GraphSize, u"Grafstørrelse..."),
                                Sep(),
                                A(Act::DiffLn, u"Diff/ln..."),
                                A(Act::Equivalence, u"Ækvivalenspunkter"),
                                A(Act::TitrationModel, u"Titrermodel..."),
                                A(Act::PopulationToTable)};
constexpr std::array kPopup6 = {
    A(Act::ScaleAxes, u"Akser..."),          A(Act::Format, u"Typer..."),
    A(Act::GraphSize, u"Graf størrelse..."), Sep(),
    A(Act::GammaStart, u"Start Måling"),     A(Act::GammaStop, u"Stop Måling")};
// Three zoom actions, offered as the "Zoom" submenu at the end of kPopup7.
constexpr std::array kZoom = {A(Act::Zoom1), A(Act::Zoom2), A(Act::Zoom3)};
// The picture pop-up lacks the Akser/Typer/Grafstørrelse head that every other non-empty pop-up
// starts with.
constexpr std::array kPopup7 = {A(Act::PictureBasis),  A(Act::PictureScan),  A(Act::PictureGraph),
                                A(Act::PictureManual), A(Act::PictureScale), Sub(u"Zoom", kZoom)};

// Index k holds PopupMenu k. PopupMenu2 has no items, and PopupMenu falls back to it for any
// out-of-range k.
constexpr std::array kPopups = {
    MenuDef{"PopupMenu0", u"", kPopup0}, MenuDef{"PopupMenu1", u"", kPopup1},
    MenuDef{"PopupMenu2", u"", {}},      MenuDef{"PopupMenu3", u"", kPopup3},
    MenuDef{"PopupMenu4", u"", kPopup4}, MenuDef{"PopupMenu5", u"", kPopup5},
    MenuDef{"PopupMenu6", u"", kPopup6}, MenuDef{"PopupMenu7", u"", kPopup7},
};

// ---- Button panels ----
constexpr auto Check = ButtonKind::Check;
// The array size is written out, so the count must match the entries. More initializers than the
// size fail to compile, while fewer leave trailing buttons with a zero action and null caption and
// name.
constexpr std::array<PanelButton, 12> kPanel1 = {{
    {Act::ModelFunction, u"f(t)", "ftButton"},
    {Act::Fit, u"Fit", "FitButton"},
    {Act::LinearRegression, u"Reg", "RegButton"},
    {Act::RegressionOnOff, u"+/-", "OnOffButton"},
    {Act::DiffLn, u"Diff - ln", "DiffButton"},
    {Act::Integral, u"f(t)dt", "IntegralButton"},
    {Act::ZeroPoint, u"0 ", "ZeroButton"},
    {Act::Maximum, u"Max", "MaxButton"},
    {Act::Mean, u"Middel", "MiddelButton"},
    {Act::Minimum, u"Min", "MinButton"},
    {Act::Spectrum, u"Spektrum", "SpektrumButton"},
    {Act::ToPicture, u"->Billede", "BilledeButton"},
}};
// DynCheckBox is the only entry in this panel that sets Check. Every other button takes the
// default ButtonKind::Push.
constexpr std::array<PanelButton, 10> kPanel2 = {{
    {Act::StartRun, u"Mål", "StartMal2Button"},
    {Act::StopRun, u"Stop", "StopMal2Button"},
    {Act::NewTime, u"Tid", "TidButton"},
    {Act::Meter, u"Meter", "MeterButton"},
    {Act::XAxisScale, u"X ", "XButton"},
    {Act::YAxisScale, u"Y ", "YButton"},
    {Act::ResetAxes, u"Reset XY", "ResetButton"},
    {Act::Pause, u"Pause", "PauseButton"},
    {Act::Indicator, u"Indika", "IndikaButton"},
    {Act::DynamicAutoscale, u"Dyn.", "DynCheckBox", Check},
}};
// Several object names carry a "3" suffix so they differ from the Panel1 names for the same
// actions ("ftButton3" against "ftButton").
constexpr std::array<PanelButton, 9> kPanel3 = {{
    {Act::Minimum, u"Min", "MinButton3"},
    {Act::ModelFunction, u"f(t)", "ftButton3"},
    {Act::Fit, u"Fit", "FitButton3"},
    {Act::Maximum, u"Max", "MaxButton3"},
    {Act::ZeroPoint, u"0 ", "ZeroButton3"},
    {Act::Tangent, u"Tan", "TanButton3"},
    {Act::Integral, u"f(t)dt", "IntegralButton3"},
    {Act::LinearRegression, u"Reg", "RegButton3"},
    {Act::DiffLn, u"Diff - ln", "DiffButton3"},
}};
// Sound panel, with ten buttons including Tone, which appears in no menu of this file.
constexpr std::array<PanelButton, 10> kPanel4 = {{
    {Act::BlockSize, u"Blok", "BlokButton"},
    {Act::SoundStart, u"Mål", "MalLydButton"},
    {Act::SoundStop, u"Stop", "StopLydButton"},
    {Act::SoundSettings, u"Indstil", "IndstilButton"},
    {Act::Fourier, u"Fourier", "FourierButton"},
    {Act::SoundData, u"Lyddata", "LyddataButton"},
    {Act::FrequencyFit, u"Fit", "FitLydButton"},
    {Act::ModelFunction, u"Model", "ModelButton"},
    {Act::Play, u"Spil", "SpilButton"},
    {Act::Tone, u"Tone", "ToneButton"},
}};
// Gamma panel; its three actions match kMain6's items after the separator.
constexpr std::array<PanelButton, 3> kPanel5 = {{
    {Act::GammaStart, u"Mål", "MalGammaButton"},
    {Act::GammaStop, u"Stop", "StopGammaButton"},
    {Act::GammaSettings, u"Indstil", "IndstilGammaButton"},
}};
// Titration panel; "IndikaButton6" is named apart from Panel2's "IndikaButton", although both
// buttons carry Act::Indicator.
constexpr std::array<PanelButton, 5> kPanel6 = {{
    {Act::TitrationModel, u"Model", "TitrModelButton"},
    {Act::Equivalence, u"ækv.", "AekvButton"},
    {Act::DiffLn, u"Diff - ln", "DiffButton6"},
    {Act::PopulationToTable, u"popula", "PopulaButton"},
    {Act::Indicator, u"Indika", "IndikaButton6"},
}};
// Picture panel, matching kMain8 item for item.
constexpr std::array<PanelButton, 5> kPanel7 = {{
    {Act::PictureBasis, u"Basis", "BasisButton"},
    {Act::PictureScan, u"Scan", "ScanButton"},
    {Act::PictureGraph, u" Graf", "GrafButton"},
    {Act::PictureManual, u"Manuel", "ManuelButton"},
    {Act::PictureScale, u"Skala", "SkalaButton"},
}};
// Buttons in this table cover the drawing tools, scaling, format, printing and opening a task.
constexpr std::array<PanelButton, 7> kCommon = {{
    {Act::RectangleTool, u"[ ]", "SpeedButton1"},
    {Act::LineTool, u"/", "SpeedButton2"},
    {Act::Autoscale, u"Auto", "AutoScaleButton"},
    {Act::ScaleAxes, u"x-y", "ScaleButton"},
    {Act::Format, u"type", "FormatButton"},
    {Act::PrintGraph, u"Udskriv", "PrintButton0"},
    {Act::OpenTask, u"Hent", "OpenButton0"},
}};

// Index i here is the value ModeFace::Panel uses, from Panel1 at 0 to QLPanel7 at 6. The names
// keep their spelling as given ("panel3", "QLPanel7").
constexpr std::array kPanels = {
    PanelDef{"Panel1", kPanel1},   PanelDef{"Panel2", kPanel2}, PanelDef{"panel3", kPanel3},
    PanelDef{"Panel4", kPanel4},   PanelDef{"Panel5", kPanel5}, PanelDef{"Panel6", kPanel6},
    PanelDef{"QLPanel7", kPanel7},
};
// Kept out of kPanels, so ModePanels never yields it; it is reached only through CommonPanel.
constexpr PanelDef kCommonPanel{"faellesPanel", kCommon};

}  // namespace

// The array converts to a span over static storage, so the returned span never dangles.
std::span<const MenuDef> MenuBar() {
    return kMenuBar;
}

// For example, k = 5 gives kToolsMenus[3], which is MainMenu5. k = 0 (the ToolsMenu of face 0) or
// k = 9 gives kNoMenu.
const MenuDef& ToolsMenu(int k) {
    return k >= 2 && k <= 8 ? kToolsMenus[static_cast<std::size_t>(k - 2)] : kNoMenu;
}

// For example, k = 4 gives PopupMenu4, while k = -1 or k = 8 gives the empty PopupMenu2 instead of
// reading past the array.
const MenuDef& PopupMenu(int k) {
    return k >= 0 && k <= 7 ? kPopups[static_cast<std::size_t>(k)] : kPopups[2];
}

// Seven panels, in the order of kPanels.
std::span<const PanelDef> ModePanels() {
    return kPanels;
}
const PanelDef& CommonPanel() {
    return kCommonPanel;
}

}  // namespace velora::core
