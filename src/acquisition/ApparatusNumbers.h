#pragma once
// Catalogue numbers that code (rather than a table) treats specially, by name.

#include "core/Codes.h"

namespace velora::acquisition::apparatus {

inline constexpr int None = 0;
inline constexpr int PT200 = 1;
inline constexpr int Fluke8845 = 3;
inline constexpr int EnergyMeterEM1 = 4;
inline constexpr int CounterMC24E = 8;
inline constexpr int MettlerCollege = 10;
inline constexpr int PHM92 = 11;
inline constexpr int Metex = 12;
inline constexpr int DigitalMeter = 17;
inline constexpr int Lambda2 = 28;
inline constexpr int BioOrbit = core::LuminometerNumber;
inline constexpr int Keithley2000 = 33;
inline constexpr int ShimadzuUV1201 = 34;
inline constexpr int ScalerTimer2001 = 37;
inline constexpr int ShinkoVibra = 38;
inline constexpr int SoundCard = core::SoundCardNumber;
inline constexpr int PHM240 = 42;
inline constexpr int PHM250 = 46;
inline constexpr int CDM210 = 47;
inline constexpr int PTM100 = 49;
inline constexpr int Pulley = 50;
inline constexpr int RM400 = 51;
inline constexpr int UltrospecII = 52;
inline constexpr int PHTM105 = 55;
inline constexpr int Ultrospec3000 = 57;
inline constexpr int Datalogger755 = 61;
inline constexpr int HamegHM407 = 66;
inline constexpr int JenwayPh = 70;
inline constexpr int WpaLightwave = 71;
inline constexpr int BellTeslameter = 77;
inline constexpr int Cecil1000 = 80;
inline constexpr int HamegHM1507 = 82;
inline constexpr int Cecil2000 = 83;
inline constexpr int ABU93 = core::AutoburetteNumber;
inline constexpr int Brymen202 = 89;
inline constexpr int ShimadzuUVmini = 91;
inline constexpr int KernEW = 92;
inline constexpr int DM450 = 95;
inline constexpr int GeigerMuller = 100;  // also the plain number read by "Mål graf"
inline constexpr int MetraHit = 101;
inline constexpr int Tes1353 = 109;  // the sound-level meter with a logger
inline constexpr int DiVA = 111;
inline constexpr int IONcheck = 112;
inline constexpr int HitachiU1100 = 114;
inline constexpr int ADP220 = 119;
inline constexpr int ConsortC831 = 123;
inline constexpr int TitroLine96 = 124;
inline constexpr int AlwaysConnected = 132;
inline constexpr int Turbidity = 133;
// Any device libsigrok reads: the first number after the catalogue's, inside the range the
// settings file may show, hide and make the default instrument.
inline constexpr int SigrokDevice = 139;
inline constexpr int Highest = 198;  // numbers above have no catalogue entry

}  // namespace velora::acquisition::apparatus
