#pragma once
// The entries of the instruments' function lists, by family; a row of the instrument table points
// at its list. Only the row files include this.

#include <cstdint>
#include <string_view>

#include "acquisition/FunctionEntry.h"

namespace velora::instruments::functions {

using acquisition::FunctionEntry;
using namespace std::string_view_literals;

constexpr acquisition::SetupStep Send(std::string_view bytes) {
    return {acquisition::SetupKind::Send, bytes, 0, 0};
}
constexpr acquisition::SetupStep Pause(int ms) {
    return {acquisition::SetupKind::Pause, {}, ms, 0};
}
constexpr acquisition::SetupStep Frame(std::uint8_t command) {
    return {acquisition::SetupKind::Frame, {}, 0, command};
}
constexpr acquisition::SetupStep EnqGreeting() {
    return {acquisition::SetupKind::EnqHandshake, {}, 0, 0};
}
constexpr acquisition::SetupStep Wavelength() {
    return {acquisition::SetupKind::UvMiniWavelength, {}, 0, 0};
}

// Balances: a fast reading, and a stable one that the balance holds until the load settles.
inline constexpr FunctionEntry Bosch[] = {{u"Hurtig vejning", "w", 2.0, u"m/g"},
                                          {u"Stabil vejning", "s", 10.0, u"m/g"}};
// The fast weighing keeps the balance's own smallest interval; only the stable weighing, which
// waits for the load to settle, needs longer.
inline constexpr FunctionEntry Mettler[] = {{u"Hurtig vejning", "SI", -1.0, u"m/g"},
                                            {u"Stabil vejning", "S", 10.0, u"m/g"}};
inline constexpr FunctionEntry MettlerBD[] = {{u"Hurtig vejning", "si", -1.0, u"m/g"},
                                              {u"Stabil vejning", "s", 5.0, u"m/g"}};
inline constexpr FunctionEntry KernPB[] = {{u"Hurtig vejning", "#", 1.0, u"m/g"},
                                           {u"Stabil vejning", "p", 5.0, u"m/g"}};
inline constexpr FunctionEntry Shinko[] = {{u"Hurtig vejning", "O8", 2.0, u"m/g"},
                                           {u"Stabil vejning", "O9", 10.0, u"m/g"}};
inline constexpr FunctionEntry KernO8[] = {{u"Hurtig vejning", "O8", 1.0, u"m/g"}};
inline constexpr FunctionEntry Kern440[] = {{u"Hurtig vejning", "w", 1.0, u"m/g"}};

// Channel instruments: the query is the command letter and the channel digit.
inline constexpr FunctionEntry ChannelsD[] = {
    {u"Kanal 1", "D1"}, {u"Kanal 2", "D2"}, {u"Kanal 3", "D3"}, {u"Kanal 4", "D4"}};
inline constexpr FunctionEntry ChannelsN[] = {
    {u"Kanal 1", "n1"}, {u"Kanal 2", "n2"}, {u"Kanal 3", "n3"}, {u"Kanal 4", "n4"}};
inline constexpr FunctionEntry ChannelsI[] = {
    {u"Kanal 1", "I1"}, {u"Kanal 2", "I2"}, {u"Kanal 3", "I3"}, {u"Kanal 4", "I4"}};
inline constexpr FunctionEntry Ph1000[] = {{u"pH/mV", "r1", -1.0, u"pH/mV"},
                                           {u"pH", "r2", -1.0, u"pH"},
                                           {u"Temperatur", "r3", -1.0, u"T/C"}};
// The DT4 answers every channel to one query; the decoder picks the channel.
inline constexpr FunctionEntry Dt4[] = {{u"Kanal 1", {}, -1.0, nullptr, 1},
                                        {u"Kanal 2", {}, -1.0, nullptr, 2},
                                        {u"Kanal 3", {}, -1.0, nullptr, 3},
                                        {u"Kanal 4", {}, -1.0, nullptr, 4}};

// The Keithley is stopped, switched, and its range set to automatic, with a pause for each
// command: it drops a command that arrives while it is still switching.
inline constexpr std::string_view KeithleyStop = "INIT:CONT OFF;:ABORT";
inline constexpr FunctionEntry Keithley[] = {
    {u"strømstyrke:AC",
     ":READ?",
     0.2,
     u"I/A",
     0,
     -1,
     {Send(KeithleyStop), Pause(100), Send("SENS:FUNC 'CURR:AC'"), Pause(100),
      Send("CURR:AC:RANG:AUTO ON")}},
    {u"strømstyrke:DC",
     ":READ?",
     0.2,
     u"I/A",
     0,
     -1,
     {Send(KeithleyStop), Pause(100), Send("SENS:FUNC 'CURR:DC'"), Pause(100),
      Send("CURR:DC:RANG:AUTO ON")}},
    {u"spænding: AC",
     ":READ?",
     0.2,
     u"U/V",
     0,
     -1,
     {Send(KeithleyStop), Pause(100), Send("SENS:FUNC 'VOLT:AC'"), Pause(100),
      Send("VOLT:AC:RANG:AUTO ON")}},
    {u"spænding: DC",
     ":READ?",
     0.2,
     u"U/V",
     0,
     -1,
     {Send(KeithleyStop), Pause(100), Send("SENS:FUNC 'VOLT:DC'"), Pause(100),
      Send("VOLT:DC:RANG:AUTO ON")}},
    {u"modstand: 2 wire",
     ":READ?",
     0.2,
     u"R/ohm",
     0,
     -1,
     {Send(KeithleyStop), Pause(100), Send("SENS:FUNC 'RES'"), Pause(100),
      Send("RES:RANG:AUTO ON")}},
    {u"modstand: 4 wire",
     ":READ?",
     0.2,
     u"R/ohm",
     0,
     -1,
     {Send(KeithleyStop), Pause(100), Send("SENS:FUNC 'FRES'"), Pause(100),
      Send("FRES:RANG:AUTO ON")}},
    {u"periode:",
     ":READ?",
     2.0,
     u"t/s",
     0,
     -1,
     {Send(KeithleyStop), Pause(100), Send("SENS:FUNC 'PER'"), Pause(100)}},
    {u"frekvens",
     ":READ?",
     2.0,
     u"f/Hz",
     0,
     -1,
     {Send(KeithleyStop), Pause(100), Send("SENS:FUNC 'FREQ'"), Pause(100)}},
    {u"temperatur",
     ":READ?",
     0.2,
     u"t/°C",
     0,
     -1,
     {Send(KeithleyStop), Pause(100), Send("SENS:FUNC 'TEMP'"), Pause(100)}},
};

inline constexpr FunctionEntry Uv1201[] = {
    {u"Absorbans", "V1", -1.0, u"Abs", 0, -1, {EnqGreeting()}},
    {u"Transmittans", "V2", -1.0, u"T/%", 0, -1, {EnqGreeting()}}};
inline constexpr FunctionEntry UvMiniFunctions[] = {
    {u"Absorbans", "v1", -1.0, u"Abs", 0, -1, {Wavelength()}},
    {u"Transmittans", "v2", -1.0, u"T/%", 0, -1, {Wavelength()}}};
// The Cecil's range command also chooses what its report query returns.
inline constexpr FunctionEntry Cecil[] = {
    {u"Absorbans", "?RPTA", -1.0, u"ABS", 0, -1, {Send("?RNGA   ")}},
    {u"Transmittans", "?RPTA", -1.0, u"TRANS", 0, -1, {Send("?RNG%T  ")}},
    {u"Koncentration", "?RPTA", -1.0, u"CONC", 0, -1, {Send("?RNGCONC")}}};
inline constexpr FunctionEntry Ptm100[] = {
    {u"tryk P/kPa", {}, -1.0, u"P/kPa", 0, 0, {Frame(148)}},
    {u"temperatur T/K", {}, -1.0, u"T/K", 0, 1, {Frame(150)}},
    {u"temperatur t/°C", {}, -1.0, u"t/°C", 0, 2, {Frame(149)}}};
// The ENG110 sends every quantity in one frame; the channel is the value's place in it.
inline constexpr FunctionEntry Eng110[] = {
    {u"Spænding", {}, -1.0, u"U/V", 1},      {u"Strømstyrke", {}, -1.0, u"I/A", 2},
    {u"Effekt", {}, -1.0, u"P/W", 5},        {u"Effekt, aktiv", {}, -1.0, u"P/W", 3},
    {u"Fasevinkel", {}, -1.0, u"phi/°", 9},  {u"Frekvens", {}, -1.0, u"f/Hz", 8},
    {u"Energi", {}, -1.0, u"E/J", 6},        {u"Temperatur 1", {}, -1.0, u"t/°C", 12},
    {u"Temperatur 2", {}, -1.0, u"t/°C", 13}};
inline constexpr FunctionEntry Ecolog[] = {{u"Indgang 1: spænding", {}, -1.0, u"U/V", 0, 0},
                                           {u"Indgang 2: spænding", {}, -1.0, u"U/V", 0, 1},
                                           {u"Indgang 3: belysning", {}, -1.0, u"E/lux", 0, 2},
                                           {u"Indgang 4: temperatur", {}, -1.0, u"t/°C", 0, 3},
                                           {u"Indgang 5: fugtighed", {}, -1.0, u"RF/%", 0, 4},
                                           {u"Indgang 6: tryk", {}, -1.0, u"P/mbar", 0, 5},
                                           {u"Indgang 7: lydniveau", {}, -1.0, u"L/dB", 0, 6}};
// The turbidity kit's three functions are asked with 'P', a function byte and its check byte.
inline constexpr FunctionEntry Turbidity[] = {
    {u"Funktion 1", "P\x03\xad"}, {u"Funktion 2", "P\x00\xb0"sv}, {u"Funktion 3", "P\x01\xaf"}};
// Instruments with one function: the entry the reading defaults give.
inline constexpr FunctionEntry Conductivity[] = {{u"Ledningsevne", "}O", -1.0, u"uS/cm"}};
inline constexpr FunctionEntry Phm210[] = {{u"pH", "}O", -1.0, u"pH"}};
inline constexpr FunctionEntry Dmg[] = {{u"Spænding", "U"}};
inline constexpr FunctionEntry Bell[] = {{u"Flux", "*opc?;:meas:flux?", -1.0, u"B/G"}};

}  // namespace velora::instruments::functions
