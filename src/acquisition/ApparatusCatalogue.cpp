// The instrument catalogue in the order the choice dialog lists it.
//
// The supplier mask, the subject and the two-instrument flag are derived, not given per row: the
// supplier from who sells the meter (Radiometer's pH and conductivity meters, IMPO's own
// instruments, everything else "Andre apparater"), the subject from what the instrument
// measures, and the two-instrument flag from the instruments the two-instrument dialog offers.

#include "acquisition/ApparatusCatalogue.h"
#include "acquisition/ApparatusNumbers.h"

#include <string>

namespace velora::acquisition {

namespace {

// Supplier filter value f selects the rows whose mask has bit f.
constexpr std::uint16_t kImpo = 1u << 4;
// Filter value f is combo index f - 1, so bit 6 lists a row under the sixth supplier entry (index
// 5), and bit 4 likewise matches index 3. Every row carries exactly one of the three masks, and no
// row sets bits 0, 1, 2, 3, 5 or 7.
constexpr std::uint16_t kRadiometer = 1u << 6;
// Bit 8 is filter value 8, the last supplier entry (index 7), so every row not under bit 4 or bit
// 6 lands in that last entry.
constexpr std::uint16_t kOthers = 1u << 8;

// Subject filter values (entry value - 1 of SubjectFilterNames).
constexpr std::uint8_t kAnemometers = 2;
// As with the supplier bits, each subject value is its combo index plus one: kBurettes 3 picks
// index 2 and kAnemometers 2 picks index 1. Value 1 (index 0) has no constant, and no row uses it.
constexpr std::uint8_t kBurettes = 3;
constexpr std::uint8_t kEnergyMeters = 4;
constexpr std::uint8_t kFieldMeters = 5;
// None of the rows with this value has the two-instrument flag set.
constexpr std::uint8_t kFunctionGenerators = 6;
constexpr std::uint8_t kHygrometers = 7;
constexpr std::uint8_t kOxygenMeters = 8;
// None of the rows with this value has the two-instrument flag set either.
constexpr std::uint8_t kInterfaces = 9;
// Only two rows carry this value; the combined pH and conductivity row is filed under kPhMeters
// instead, because a row has one subject only.
constexpr std::uint8_t kConductivityMeters = 10;
constexpr std::uint8_t kSoundMeters = 11;
constexpr std::uint8_t kLightMeters = 12;
// The sigrok row is filed here although its name also lists thermometers and balances.
constexpr std::uint8_t kMultimeters = 13;
constexpr std::uint8_t kOscilloscopes = 14;
// Combined meters get one value only: the pH/conductivity row and the pH/ORP/temperature row carry
// this one, so the conductivity and thermometer values do not list them.
constexpr std::uint8_t kPhMeters = 15;
constexpr std::uint8_t kPolarimeters = 16;
constexpr std::uint8_t kRatemeters = 17;
constexpr std::uint8_t kSpectrophotometers = 18;
// Four rows carry this value; the row that measures pressure and temperature is under
// kPressureMeters instead.
constexpr std::uint8_t kThermometers = 19;
constexpr std::uint8_t kTimers = 20;
constexpr std::uint8_t kPressureMeters = 21;
constexpr std::uint8_t kTurbidity = 22;
constexpr std::uint8_t kCounters = 23;
// This is the last value, index 23, so values 2..24 span every entry past index 0. Every row with
// this subject has its two-instrument flag set.
constexpr std::uint8_t kBalances = 24;

}  // namespace

// The header's extern declaration gives this constexpr array external linkage. A namespace-scope
// const defined on its own would be internal to this file, and the header's references would not
// resolve. Each text carries its own two-column number, with a leading space for one digit, so the
// entries line up.
constexpr std::array<std::string_view, SupplierFilterCount> SupplierFilterNames = {
    " 0: Alle apparater",    " 1: Atimco",          " 2: Buch & Holm",
    " 3: IMPO Electronic",   " 4: Müller+Sørensen", " 5: Radiometer Danmark",
    " 6: Søren Frederiksen", " 7: Andre apparater"};

// Entry index i is subject value i + 1, the value CatalogueRow::Subject holds, so a row's entry is
// SubjectFilterNames[Subject - 1]; 24 entries give values 1..24.
constexpr std::array<std::string_view, SubjectFilterCount> SubjectFilterNames = {
    " 0: Alle apparater",     " 1: Anemometre",    " 2: Buretter",
    " 3: Energimetre",        " 4: Feltmålere",    " 5: Funktionsgeneratorer",
    " 6: Hygrometre",         " 7: Iltmålere",     " 8: Interface",
    " 9: Ledningsevnemålere", "10: Lydmålere",     "11: Lysmålere, luminometre",
    "12: Multimetre",         "13: Oscilloskoper", "14: pH-metre",
    "15: Polarimetre",        "16: Ratemetre",     "17: Spektrofotometre",
    "18: Termometre",         "19: Timere",        "20: Trykmålere",
    "21: Turbiditet",         "22: Tællere",       "23: Vægte"};

// Name, number, suppliers (derived), subject (derived), two-instrument (derived).
constexpr std::array<CatalogueRow, CatalogueRowCount> ApparatusCatalogue = {{
    {"2001 Scaler-Timer", 37, kOthers, kTimers, false},
    {"2002 Scaler-Timer", 98, kOthers, kTimers, false},
    {"ABU 93 autoburette", 85, kOthers, kBurettes, false},
    {"Acculab LA, LT vægte", 105, kOthers, kBalances, true},
    {"A&D: HF vægte", 69, kOthers, kBalances, true},
    {"A&D: EK+EW vægte", 27, kOthers, kBalances, true},
    {"ADP220 polarimeter", 119, kOthers, kPolarimeters, false},
    {"Anemometer, AM-4204", 65, kOthers, kAnemometers, true},
    {"AC7E Counter", 39, kOthers, kCounters, false},
    {"Bell 5080 teslameter", 77, kOthers, kFieldMeters, true},
    {"BioOrbit luminometer", 29, kOthers, kLightMeters, false},
    {"Bosch vægte", 9, kOthers, kBalances, true},
    {"Bosch SAE200", 36, kOthers, kBalances, true},
    {"Brymen 202 multimeter", 89, kOthers, kMultimeters, true},
    {"CBL (logger)", 93, kOthers, kInterfaces, false},
    {"CBL 2", 103, kOthers, kInterfaces, false},
    {"CBR (ranger)", 94, kOthers, kInterfaces, false},
    {"CDM 210 Conductivity", 47, kRadiometer, kConductivityMeters, true},
    {"Cecil 1000 spektrofotometer", 80, kOthers, kSpectrophotometers, false},
    {"Cecil 2000/3000 spektrofotometer", 83, kOthers, kSpectrophotometers, false},
    {"CNT counter", 87, kOthers, kCounters, false},
    {"Conductivity-meter", 67, kImpo, kConductivityMeters, false},
    {"Consort P601, vers 3.0", 20, kOthers, kPhMeters, false},
    {"Consort C831", 123, kOthers, kPhMeters, false},
    {"Datalogger 755", 61, kOthers, kInterfaces, false},
    {"Digital meter", 17, kOthers, kMultimeters, true},
    {"Digital multimeter", 136, kOthers, kMultimeters, false},
    {"DiVA spektrofotometer", 111, kOthers, kSpectrophotometers, false},
    {"DM450 Multimeter", 95, kOthers, kMultimeters, false},
    {"DMG digitalmultimeter", 73, kOthers, kMultimeters, true},
    {"DMI4 multimeter", 136, kOthers, kMultimeters, false},
    {"DMI-24 multimeter", 2, kOthers, kMultimeters, true},
    {"DT4 Temperature Meter", 35, kOthers, kThermometers, false},
    {"Ecolog", 86, kOthers, kInterfaces, false},
    {"elma 2730 multimeter", 22, kOthers, kMultimeters, true},
    {"elma 2732 multimeter med log", 25, kOthers, kMultimeters, false},
    {"elma 1352 Sound Level Meter", 56, kOthers, kSoundMeters, false},
    {"EM1 energimeter", 4, kImpo, kEnergyMeters, false},
    {"ENG110 energi Meter", 72, kOthers, kEnergyMeters, false},
    {"Extech termometer", 88, kOthers, kThermometers, false},
    {"FD4 funktionsgenerator", 24, kOthers, kFunctionGenerators, false},
    {"FD4E funktionsgenerator", 6, kImpo, kFunctionGenerators, false},
    {"Fluke 867B multimeter", 64, kOthers, kMultimeters, false},
    {"Fluke 8845A multimeter", 3, kOthers, kMultimeters, false},
    {"FNG120 Funktion generator", 81, kOthers, kFunctionGenerators, false},
    {"Funktion generator, SF", 15, kImpo, kFunctionGenerators, false},
    {"G-M counter", 14, kImpo, kRatemeters, false},
    {"Geiger-Müller Counter", 100, kOthers, kRatemeters, false},
    {"Genesys 6 UV/Vis", 127, kOthers, kSpectrophotometers, false},
    {"Genesys 10 UV og UV/Vis", 126, kOthers, kSpectrophotometers, false},
    {"Hameg 8130 Func. generator", 63, kOthers, kFunctionGenerators, false},
    {"Hameg HM205-3 oscilloskop", 117, kOthers, kOscilloscopes, false},
    {"Hameg HM407 oscilloskop", 66, kOthers, kOscilloscopes, false},
    {"Hameg HM1507-2 oscilloskop", 82, kOthers, kOscilloscopes, false},
    {"Helios e", 104, kOthers, kSpectrophotometers, false},
    {"Hitachi U-1100 spektrofotometer", 114, kOthers, kSpectrophotometers, false},
    {"Hitachi U-2001 spektrofotometer", 44, kOthers, kSpectrophotometers, false},
    {"Jenway 6300 spektrofotometer", 79, kOthers, kSpectrophotometers, false},
    {"Jenway 6305 spektrofotometer", 113, kOthers, kSpectrophotometers, false},
    {"Jenway 6405 (6400)", 59, kOthers, kSpectrophotometers, false},
    {"Jenway DO2 Meter", 78, kOthers, kOxygenMeters, false},
    {"Jenway pH Meter", 70, kOthers, kPhMeters, true},
    {"Kern 440, 572 vægte", 99, kOthers, kBalances, true},
    {"Kern EG", 134, kOthers, kBalances, true},
    {"Kern EW vægte", 92, kOthers, kBalances, true},
    {"Kern PB vægte", 21, kOthers, kBalances, true},
    {"Keithley 2000 multimeter", 33, kOthers, kMultimeters, true},
    {"LabPro", 102, kOthers, kInterfaces, false},
    {"Lambda 2 spektrofotometer", 28, kOthers, kSpectrophotometers, false},
    {"Light Meter: RS 180-7133", 58, kOthers, kLightMeters, true},
    {"Lux-meter 1540-10", 128, kImpo, kLightMeters, false},
    {"Lux-meter 3876", 138, kImpo, kLightMeters, false},
    {"Lydkort", 40, kOthers, kInterfaces, false},
    {"Manometer/Barometer", 96, kImpo, kPressureMeters, false},
    {"Mastech MAS-345 multimeter", 106, kOthers, kMultimeters, true},
    {"MC24 counter vers. 2.3", 23, kOthers, kCounters, false},
    {"MC24E counter vers. 4.x", 8, kImpo, kCounters, false},
    {"ME-31 (roline)", 97, kOthers, kMultimeters, true},
    {"Metex multimeter", 12, kOthers, kMultimeters, true},
    {"MetraHIT 22-26", 101, kOthers, kMultimeters, true},
    {"Mettler BD 202...", 43, kOthers, kBalances, true},
    {"Mettler College, PM vægte", 10, kOthers, kBalances, true},
    {"Mettler PB 303...", 30, kOthers, kBalances, true},
    {"MI-Multiinterface", 5, kOthers, kInterfaces, false},
    {"Multilog DB-526", 84, kOthers, kInterfaces, false},
    {"MP230 pH Meter", 115, kOthers, kPhMeters, false},
    {"MPC227 pH/Conductivity Meter", 116, kOthers, kPhMeters, false},
    {"mVolt Meter", 32, kOthers, kMultimeters, false},
    {"Oxygen meter DO-5510", 31, kOthers, kOxygenMeters, true},
    {"O2-meter", 129, kImpo, kOxygenMeters, false},
    {"pH/mV-meter", 68, kImpo, kPhMeters, false},
    {"pH1000 pHmeter", 7, kOthers, kPhMeters, true},
    {"pHM 210 standard pH meter", 48, kRadiometer, kPhMeters, true},
    {"pHM 220 Lab pH Meter", 45, kRadiometer, kPhMeters, true},
    {"pHM 240 pH/ion meter", 42, kRadiometer, kPhMeters, true},
    {"pHM 250 ION analyzer", 46, kRadiometer, kPhMeters, true},
    {"pHM 92 pH meter", 11, kRadiometer, kPhMeters, true},
    {"pHM 93 pH meter", 41, kRadiometer, kPhMeters, true},
    {"pHTM105 pHmeter", 55, kOthers, kPhMeters, false},
    {"Phywe spektrofotometer", 60, kOthers, kSpectrophotometers, false},
    {"Prema multimeter 5017", 74, kOthers, kMultimeters, true},
    {"Protek 506 multimeter", 120, kOthers, kMultimeters, true},
    {"PT-200 termometer", 1, kOthers, kThermometers, true},
    {"PTM100 tryk og temp", 49, kOthers, kPressureMeters, false},
    {"Radioactivity Meter", 137, kImpo, kRatemeters, false},
    {"RM2 ratemeter", 19, kOthers, kRatemeters, false},
    {"RM3 ratemeter", 18, kImpo, kRatemeters, false},
    {"RM400 counter", 51, kOthers, kCounters, false},
    {"Sartorius vægte", 13, kOthers, kBalances, true},
    {"Shimadzu UV 1201", 34, kOthers, kSpectrophotometers, false},
    {"Shimadzu UVmini 1240", 91, kOthers, kSpectrophotometers, false},
    {"Shinko Vibra vægt", 38, kOthers, kBalances, true},
    {"sigrok-enhed (USB-multimeter, -termometer, -vægt ...)", apparatus::SigrokDevice, kOthers,
     kMultimeters, false},
    {"Spectronic 8 Genesys", 90, kOthers, kSpectrophotometers, false},
    {"Spectronic 20 Genesys", 54, kOthers, kSpectrophotometers, false},
    {"Spectronic 301", 53, kOthers, kSpectrophotometers, false},
    {"Temperature-Meter", 62, kImpo, kThermometers, false},
    {"TECPEL 331 Sound Level Meter", 125, kOthers, kSoundMeters, true},
    {"TES 1336 Lysmåler", 108, kOthers, kLightMeters, false},
    {"TES 1352 Sound Level Meter", 76, kOthers, kSoundMeters, false},
    {"TES 1353 Sound Level Meter", 109, kOthers, kSoundMeters, false},
    {"TES 1361 RF-fugtighed", 107, kOthers, kHygrometers, false},
    {"TES 1380 pH/ORP/temp", 110, kOthers, kPhMeters, false},
    {"TES 2730 multimeter", 75, kOthers, kMultimeters, true},
    {"TES 2732 multimeter med log", 26, kOthers, kMultimeters, false},
    {"TI-83 Plus", 122, kOthers, kInterfaces, false},
    {"Tritronic basic", 135, kOthers, kBurettes, false},
    {"TitroLine 96", 124, kOthers, kBurettes, false},
    {"Turbiditet kit", 133, kOthers, kTurbidity, false},
    {"Ultrospec 3000 spektrofotometer", 57, kOthers, kSpectrophotometers, false},
    {"UltrospecII spektrofotometer", 52, kOthers, kSpectrophotometers, false},
    {"UV Spectrophotometer", 131, kOthers, kSpectrophotometers, false},
    {"Voltcraft VC506", 118, kOthers, kMultimeters, true},
    {"Voltcraft VC 820, 840", 89, kOthers, kMultimeters, true},
    {"Watt- og energimeter", 16, kOthers, kEnergyMeters, false},
    {"WPA lightwave spektrofotometer", 71, kOthers, kSpectrophotometers, false},
}};

// Scans all rows in list order and keeps pointers into the static catalogue, so they stay valid
// for the whole run. Number 136 has two rows and yields Count 2 in catalogue order. A number with
// no row yields Count 0 and two null pointers from the {} initialiser.
CatalogueRows RowsOfNumber(int number) {
    CatalogueRows found;
    for (const CatalogueRow& row : ApparatusCatalogue) {
        // The Count check caps the result at the two slots of Rows: a third row with the same
        // number would be skipped, not written past the array.
        if (row.Number == number && found.Count < static_cast<int>(found.Rows.size()))
            found.Rows[static_cast<std::size_t>(found.Count++)] = &row;
    }
    return found;
}

// Builds on RowsOfNumber, so at most two names appear. Rows named A and B give "A / B", one row
// gives its name alone, and no row gives an empty string.
std::string NamesOfNumber(int number) {
    const CatalogueRows rows = RowsOfNumber(number);
    std::string names;
    // The separator goes only before the second and later names, so the text never starts or ends
    // with " / ".
    for (int i = 0; i < rows.Count; ++i) {
        if (i > 0)
            names += " / ";
        names += rows.Rows[static_cast<std::size_t>(i)]->Name;
    }
    return names;
}

// Only numbers 1..apparatus::Highest can need a port, less four exceptions. Zero, negative numbers
// and numbers past Highest give false, so an unset or unknown number is treated as needing no
// port.
bool NeedsPort(int number) {
    // The meter on its own interface, the sound card, the pulley and the sigrok devices.
    return number >= 1 && number <= apparatus::Highest && number != apparatus::Fluke8845 &&
           number != apparatus::SoundCard && number != apparatus::Pulley &&
           number != apparatus::SigrokDevice;
}

}  // namespace velora::acquisition
