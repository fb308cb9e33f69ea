// The action table: caption, hint, key and down state of every command. Menus that show an
// action under another caption say so in the menu tables.

#include <array>
#include <cstdlib>

#include "core/Actions.h"

namespace velora::core {

namespace {

// Fills each entry's Checkable column, the last one in the table. kTick marks a command with a
// ticked or down state, such as a graph slot, a toggle or a tool button. kPlain marks a command
// that only runs. Named constants keep the long rows readable.
constexpr bool kTick = true;
constexpr bool kPlain = false;

constexpr std::array<ActionDef, ActionCount> kActions = {{
    {Act::OpenTask, u"&Hent Opgave ...", u"Hent graf, tabel, lyd eller billede", "Ctrl+O", kPlain},
    {Act::SaveData, u"&Gem data", u"Gem graf", "Ctrl+S", kPlain},
    {Act::SaveDataAs, u"Gem data &som ...", u"Gem graf under nyt navn", nullptr, kPlain},
    {Act::SaveTable, u"Gem ta&bel", u"Gem tabellen", nullptr, kPlain},
    {Act::SaveTableAs, u"Gem tabel s&om ...", u"Gem tabellen under nyt navn", nullptr, kPlain},
    {Act::GraphFont, u"&Skrifttype for graf ...", u"Vælg skrifttype for grafen", nullptr, kPlain},
    {Act::PrintGraph, u"&Udskriv graf ...", u"Udskriv grafen", "Ctrl+P", kPlain},
    {Act::PrintData, u"Udskriv &data ...", u"Udskriv målte punkter", nullptr, kPlain},
    {Act::PrintTable, u"Udskriv &tabel...", u"Udskriv tabellen", nullptr, kPlain},
    {Act::Exit, u"&Afslut Velora", u"Afslut programmet", nullptr, kPlain},

    {Act::Paste, u"&Indsæt", u"Indsæt billede fra udklipsholderen", "Ctrl+V", kPlain},
    {Act::CopyBitmap, u"&Kopi som bitmap", u"Kopier grafen som billede", "Ctrl+C", kPlain},
    {Act::CopyMetafile, u"Kopi som &metafile", u"Kopier grafen som vektorgrafik", nullptr, kPlain},
    {Act::ClearGraph, u"&Slet graf", u"Slet graf eller markeret interval", nullptr, kPlain},
    {Act::ClearAll, u"Slet &Alt", u"Slet graf, tabel og memo", nullptr, kPlain},
    {Act::GraphToTable, u"&Graf til Tabel", u"Skriv grafens punkter i tabellen", nullptr, kPlain},
    {Act::Graph1, u"Graf 1", u"Vælg aktiv graf", nullptr, kTick},
    {Act::Graph2, u"Graf 2", u"Vælg aktiv graf", nullptr, kTick},
    {Act::Graph3, u"Graf 3", u"Vælg aktiv graf", nullptr, kTick},
    {Act::Graph4, u"Graf 4", u"Vælg aktiv graf", nullptr, kTick},
    {Act::Graph5, u"Graf 5", u"Vælg aktiv graf", nullptr, kTick},
    {Act::Graph6, u"Graf 6", u"Vælg aktiv graf", nullptr, kTick},
    {Act::Graph7, u"Graf 7", u"Vælg aktiv graf", nullptr, kTick},
    {Act::Graph8, u"Graf 8", u"Vælg aktiv graf", nullptr, kTick},
    {Act::Graph9, u"Graf 9", u"Vælg aktiv graf", nullptr, kTick},
    {Act::Graph10, u"Graf 10", u"Vælg aktiv graf", nullptr, kTick},
    {Act::Settings, u"Indstillinger...", u"Rediger »Velora.ini«", nullptr, kPlain},

    {Act::ChooseApparatus, u"&Vælg  Apparat ...", u"Vælg og tilslut apparat", nullptr, kPlain},
    {Act::Terminal, u"&Terminal ...", u"Send kommandoer til apparatet", nullptr, kPlain},
    {Act::Mathematics, u"&Matematik", u"Tegn og undersøg en funktion f(t)", nullptr, kPlain},
    {Act::TwoApparatus, u"T&o Apparater ...", u"Mål med to apparater", nullptr, kPlain},
    {Act::SeveralApparatus, u"&Flere Apparater ...", u"Mål med op til 8 apparater", nullptr,
     kPlain},
    {Act::TitrationCurves, u"&Titrerkurver", u"Model af titrerkurver", nullptr, kPlain},
    {Act::SimulationToggle, u"&Datafangst uden apparat", u"Simulerede målinger uden apparat",
     nullptr, kTick},
    {Act::HalfLife, u"&Halveringstid", u"»Kast« med 20000 terninger", nullptr, kPlain},
    {Act::Poisson, u"&Poisson",
     u"Poissonfordeling for radioaktivt henfald (simuleret: 100 forsøg med p = 0,1)", nullptr,
     kPlain},

    {Act::Measure, u"M&ål  ( t,f(t) ) ...", u"Måling af (t,f(t)) med valgt interval", nullptr,
     kPlain},
    {Act::ViewContinuous, u"&Vis (t,f(t))...", u"Løbende visning af målinger", nullptr, kPlain},
    {Act::MultiTable, u"&Multitabel...", u"Målinger skrives i tabellen", nullptr, kPlain},
    {Act::TYGraph, u"(t, &y)- Graf ...", u"Graf af to apparaters målinger mod tiden", nullptr,
     kPlain},
    {Act::XYGraph, u"(&x, y)- Graf ...", u"Graf af to apparaters målinger mod hinanden", nullptr,
     kPlain},
    {Act::AbuControl, u"ABU kontrol...", u"Styring af buretten", nullptr, kPlain},
    {Act::BioOrbitControl, u"BioOrbit kontrol...", u"Styring af fotometeret", nullptr, kPlain},
    {Act::InstrumentTerminal, u"&Terminal ...", u"Send kommandoer til apparatet", nullptr, kPlain},

    {Act::ShowTable, u"Vis &Tabel", u"Vis eller skjul tabellen", nullptr, kTick},
    {Act::ShowMemo, u"Vis &Memo", u"Vis eller skjul memo", nullptr, kTick},
    {Act::About, u"&Om Velora", u"Version og kort beskrivelse", nullptr, kPlain},
    {Act::WebManual, u"&Vejledning", u"Vis vejledningen", "F1", kPlain},

    {Act::Autoscale, u"&Autoscale", u" Autoskalering af akser", nullptr, kPlain},
    {Act::ScaleAxes, u"&Skalering af akser ...", u" Skalering af akser", nullptr, kPlain},
    {Act::Format, u"&Formatering ...", u" Typer: linie, mærke...", nullptr, kPlain},
    {Act::GraphSize, u"Grafstørrelse...", u" Vælg grafstørrelse", nullptr, kPlain},
    {Act::ModelFunction, u"&Modelfunktion ...", u" Rediger funktion f(t) og konstanter", nullptr,
     kPlain},
    {Act::Fit, u"F&it funktion ...", u" Tilpas konstanter i f(t) til data", nullptr, kTick},
    {Act::LinearRegression, u"&Lineær regression ...", u" Lineær regression", nullptr, kPlain},
    {Act::RegressionOnOff, u"Data &ON/OFF ved regression ...",
     u" Punkter med eller uden i regression", nullptr, kPlain},
    {Act::DiffLn, u"&Differentiation / logaritmiske akser ...",
     u" Differentiation, ln og logaritmiske akser", nullptr, kPlain},
    {Act::Maximum, u"Ma&ximum", u" Find maksimum", nullptr, kPlain},
    {Act::Minimum, u"&Minimum", u" Find minimum", nullptr, kPlain},
    {Act::ZeroPoint, u"N&ulpunkt", u" Find nulpunkt", nullptr, kPlain},
    {Act::Tangent, u"&Tangent ...", u" Tegn tangent", nullptr, kPlain},
    {Act::Integral, u"&Numerisk Integration ...", u" Numerisk integration", nullptr, kPlain},
    {Act::Mean, u"Middel", u" Middelværdi af data", nullptr, kPlain},
    {Act::Spectrum, u"Spektrum", u" Farvespektrum på aksen", nullptr, kTick},
    {Act::ToPicture, u"->Billede", u" Skift til \"Vis billede\"", nullptr, kPlain},

    {Act::StartRun, u"Start &måling", u" Start måling", "F2", kPlain},
    {Act::StopRun, u"St&op måling", u" Stop måling", "F3", kPlain},
    {Act::NewTime, u"&Ny tid »on the fly«", u" Nyt måleinterval under målingen", nullptr, kPlain},
    {Act::Meter, u"&Meter", u" Vis målingerne i meter", nullptr, kTick},
    {Act::XAxisScale, u"&X-akse skalering", u" Skaler x-aksen", nullptr, kPlain},
    {Act::YAxisScale, u"&Y-akse skalering", u" Skaler y-aksen", nullptr, kPlain},
    {Act::ResetAxes, u"&Reset koordinatsystem", u" Koordinatsystemet fra målingens start", nullptr,
     kPlain},
    {Act::Pause, u"Pause", u" Pause i målingen", nullptr, kTick},
    {Act::Indicator, u"Indika", u" Vælg indikator", nullptr, kTick},
    {Act::DynamicAutoscale, u"Dyn.", u" Dynamisk autoskalering under målingen", nullptr, kTick},

    {Act::SoundSettings, u"&Indstil parametre ...", u" Indstil lydparametre", nullptr, kPlain},
    {Act::SoundStart, u"Start &måling", u" Start lydmåling", nullptr, kPlain},
    {Act::SoundStop, u"Sto&p måling", u" Stop lydmåling", nullptr, kPlain},
    {Act::Fourier, u"F&ourieranalyse ...", u" Fourierspektrum af lyden", nullptr, kTick},
    {Act::SoundData, u"&Vis lyddata", u" Vis lydsignalet", nullptr, kTick},
    {Act::BlockSize, u"&Blokstørrelse ...", u" Vælg blokstørrelse", nullptr, kPlain},
    {Act::FrequencyFit, u"Fi&t , dvs. beregn frekvenser", u" Beregn frekvenser", nullptr, kPlain},
    {Act::Play, u"Afspil &lyddata", u" Afspil lyden", nullptr, kTick},
    {Act::Tone, u"Tone", u" Viser tone og afvigelse i statuslinien ", nullptr, kTick},

    {Act::GammaSettings, u"&Indstil parametre ...", u" Indstil gammaspektrometeret", nullptr,
     kPlain},
    {Act::GammaStart, u"Start &måling", u" Start gammamåling", nullptr, kPlain},
    {Act::GammaStop, u"Sto&p måling", u" Stop gammamåling", nullptr, kPlain},

    {Act::Equivalence, u"&Ækvivalenspunkter", u" Vis ækvivalenspunkter", nullptr, kTick},
    {Act::TitrationModel, u"&Model af titrerfunktion ...", u" Model af titrerkurven", nullptr,
     kTick},
    {Act::PopulationToTable, u"Population -> tabel", u" Populationer til tabellen", nullptr,
     kPlain},

    {Act::PictureBasis, u"Basis", u" Scan basis, afmærk linie med musen", nullptr, kPlain},
    {Act::PictureScan, u"Scan", u" Scan spektrum, afmærk først én linie", nullptr, kPlain},
    {Act::PictureGraph, u"Graf", u" tegn graf / vis billede", nullptr, kPlain},
    {Act::PictureManual, u"Manuel", u" manuel basis ", nullptr, kTick},
    {Act::PictureScale, u"Skala", u" Tegn skala ", nullptr, kTick},
    {Act::Zoom1, u"1:1", u" Billedet i fuld størrelse", nullptr, kTick},
    {Act::Zoom2, u"1:2", u" Billedet i halv størrelse", nullptr, kTick},
    {Act::Zoom3, u"1:3", u" Billedet i en tredjedel størrelse", nullptr, kTick},

    {Act::RectangleTool, u"Rektangel", u" Muserektangel, Dblklik: menu", nullptr, kTick},
    {Act::LineTool, u"Linie", u" Tegn ret linie, Dblklik: menu", nullptr, kTick},
}};

}  // namespace

// Gives the whole table in Act order, so element i describes the command with Index i and the span
// is ActionCount long. The table has static storage, so the span stays valid for the life of the
// program and can be kept or iterated at any time.
std::span<const ActionDef> AllActions() {
    return kActions;
}

const ActionDef& ActionInfo(Act a) {
    // Index is only the enumerator's underlying number, so a real command always lands inside the
    // table.
    const int i = Index(a);
    // Catches a value that was cast from an integer outside 0..ActionCount-1. This includes
    // Act::Count itself, whose Index equals ActionCount. The program stops here rather than read
    // past the end of the table.
    if (i < 0 || i >= ActionCount)
        std::abort();
    // The returned reference points into the static table, so it never dangles and the row can be
    // read without copying it.
    return kActions[static_cast<std::size_t>(i)];
}

// Turns a slot number into its command by counting from Graph1. With k = 1 it gives Graph1, and
// with k = 10 it gives Graph1 + 9 = Graph10. ComputeWindowStates calls it for k =
// 1..GraphSlotCount to set each slot's visibility and tick.
Act GraphSlotAction(int k) {
    // There is no range check: the result is Graph1's index plus k minus one, cast back to Act.
    // With k = 0 it gives GraphToTable, the enumerator just before Graph1, and with k = 11 it
    // gives Settings. So the result is a graph slot only for k in 1..10, and only while those ten
    // enumerators stay next to one another in Act.
    return static_cast<Act>(Index(Act::Graph1) + k - 1);
}

}  // namespace velora::core
