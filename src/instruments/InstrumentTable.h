#pragma once
// One row per catalogue number: how the choice dialogs list the instrument, how the connection
// probe greets it, how a reply of the instrument is collected and read, its decoder and start
// step, what the terminal's "&Send" does for it, the menus it brings, its function list, and the
// few numbers the choice and several-instrument dialogs take from it. A number without a row
// (0, 140..198 and anything outside) reads the empty row: a plain instrument, not listed and not
// probed, asked with its query and answering up to its terminator.

#include <QByteArray>
#include <QByteArrayView>
#include <QChar>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "acquisition/FunctionEntry.h"
#include "acquisition/ProbeProfile.h"

namespace velora::core {
class AppState;
class IMemoSink;
}  // namespace velora::core
namespace velora::acquisition {
struct DecodeInput;
struct Decoded;
struct StartStepContext;
struct TerminalPlan;
struct TerminalSendInput;
}  // namespace velora::acquisition

namespace velora::instruments {

// A family's reply decoder, and its run-start step.
using DecoderFn = void (*)(int number, const acquisition::DecodeInput& in,
                           acquisition::Decoded& out);
using StartStepFn = void (*)(acquisition::StartStepContext& c);
// Reads the range scale out of the instrument's answer to its range query.
using RangeScaleFn = double (*)(QByteArrayView answer);

// How the collector decides that a reply is complete.
enum class Completion : std::uint8_t {
    Terminator,             // the terminator has arrived
    TerminatorAndOver,      // the terminator, and more than Length bytes
    TerminatorAndOverAtCr,  // as TerminatorAndOver, and the last byte is CR
    LineFeeds,              // as many line feeds as the rule expects
    Length,                 // at least Length bytes
    ExpectedLength,         // at least the rule's expected reply length
    KitLength,              // at least the kit's reply length (its dialog's setting)
};

// What a reading sends before the query command.
enum class RequestStep : std::uint8_t {
    None,
    BlankFirst,     // " " and 5 ms
    TakeLateReply,  // a late answer to the previous request is taken off the line
    MetraHit,       // the MetraHIT's request frame in the menu's mode
    EnqHandshake,   // the ENQ/ACK greeting
    PhtmFrame,      // frame 170 from firmware 2.02 on
    BuretteBlock,   // the query, and its one block collected at once
};

// Where a reading's reply comes from.
enum class ReceiveKind : std::uint8_t {
    Waiting,       // the complete reply waiting on the line
    Collected,     // the block collected when the request was sent
    UvMiniBlocks,  // the ENQ/ACK block exchange
};

// What the measurement dialog asks of the instrument before a run.
enum class Preparation : std::uint8_t {
    None,
    ModeNamesQuantity,  // one reading; the meter's mode names the y axis
    ReportedRange,      // one reading; its range goes to the start step
    ActiveFunction,     // "F"; the active function names the y axis
    // Also in simulation, and nothing is asked:
    IntegrationInterval,  // the smallest interval is the integration time and one second
    DoseInterval,         // while dosing, the smallest interval is one second and the pause
};

// What the measurement dialog's threshold field holds for the instrument.
enum class RunField : std::uint8_t {
    Change,      // the smallest change a new point must show
    Wavelength,  // the wavelength the instrument measures at, nm
    Dose,        // the dose per point, mL
};

// What the terminal's "&Send" does with the command field's text.
enum class TerminalSendKind : std::uint8_t {
    Typed,            // the text as it is typed
    EnqThenTyped,     // the ENQ/ACK greeting, then the text
    ProtocolQuery,    // the frame protocol's frame 128
    WakeThenTyped,    // asked " " first, then the text
    ProtocolAll,      // the frame protocol's frame 149
    FlushThenBlank,   // waiting input discarded, then " "
    MultilogRequest,  // the logger's fixed request bytes
    BuretteDose,      // a dose from the burette's settings and its two blocks
    EcologRequest,    // the logger's fixed request bytes
    UvMiniBlocks,     // the query command and the block exchange
    MetraHitRequest,  // the MetraHIT's command 5
    LabReset,         // the calculator lab's reset and sampling packets
    FramedText,       // the text between STX, five zero bytes and ETX
    UvCommand,        // P, Q, or G/T/S and an integer
    KitCommand,       // one of the turbidity kit's lamp commands, or all three
};

// The exchanges and frames the rows' kinds name, in their families' files.
// The UV mini's ENQ/ACK block exchange (ReceiveKind and TerminalStepKind UvMiniBlocks): the
// collected blocks; empty when the instrument did not answer within 100 polls of 10 ms.
QByteArray UvMiniBlocks(core::AppState& state);
// The MetraHIT's request (RequestStep::MetraHit): 14 characters (13 and a check character) each
// sent as three bytes, one per bit pair. Empty for a command the meter does not know.
QByteArray MetraHitRequest(int command, int mode);

// The frame protocol's frame: STX, length, command, data, checksum, ETX. The length counts the
// whole frame, and the checksum makes all its bytes add up to 0 modulo 256. Data beyond 250 bytes
// is not sent.
QByteArray BuildFrame(std::uint8_t command, QByteArrayView data = {});

// The send plan of a kind: it fills plan from the command field's text (its family's file).
using TerminalPlanFn = void (*)(const acquisition::TerminalSendInput& in,
                                acquisition::TerminalPlan& plan);
TerminalPlanFn TerminalPlanOf(TerminalSendKind kind);

// The menu families an instrument may bring.
enum class MenuFamily : std::uint8_t {
    None,
    EnergyMeter,
    MultiInterface,
    FunctionGenerator,
    Counter,
    Ratemeter,
    ConsortMeter,
    SoundLevelMeter,
    Spectrophotometer,
    Logger,
    TemperatureMeter,
    SoundCard,
    PressureMeter,
    RM400Counter,
    PhMeter,
    PhyweMeter,
    Datalogger755,
    HandHeldMeter,
    Oscilloscope,
    Fluke860,
    EnergyGenerator,
    JenwayOxygen,
    CalculatorLab,
};

// How an instrument without a menu family changes the items of "&Menu for apparat".
enum class MenuItems : std::uint8_t {
    Panel,                 // the analysis panel on the empty face
    NoMultiTable,          // no multi-table
    TerminalMeter,         // the terminal shown and enabled
    TerminalNoMultiTable,  // the terminal shown, no multi-table
    NoMeasuring,           // no measuring
    TerminalOnly,          // neither measuring nor the multi-table; the terminal shown
    LeftAlone,             // as they are
};

// ExceedsLimit of an instrument whose limit is its dialog's reply length less one.
inline constexpr std::int8_t kKitLength = -1;

struct ReplyRow {
    bool Flush = false;                 // waiting input is discarded before each request
    bool NoQuery = false;               // the query command is not sent
    bool ArrivalStamp = false;          // the point's time is when the reply is read
    bool ReRead = false;                // a failed conversion gets one more reply
    bool SecondValue = false;           // the reply carries a second value
    bool ThirdValue = false;            // ... and a third
    bool Raw = false;                   // CR, LF and the terminator stay in the reply
    RangeScaleFn RangeScale = nullptr;  // set: the range is asked after each reply
    bool CountDifference = false;       // the reading is the difference of the raw counts
    bool NoAveraging = false;           // readings are never averaged, whatever the interval
    bool Padded = false;                // replies padded with spaces; a busy meter answers "#SY"
    bool FlushUntilQuiet = false;       // flushed only after four quiet polls in a row
    std::uint8_t FlushLateMs = 0;       // after a flush, a late reply this long after is taken off
    std::uint8_t CountPauseMs = 0;      // pause after a counted reply has arrived
    std::uint8_t ReadSettleMs = 0;      // pause between a complete reply and reading it
    std::uint8_t StragglerMs = 0;       // extra wait and one more read after a complete reply
    std::uint8_t PollPauseMs = 50;      // pause before each poll
    std::int8_t ExceedsLimit = 1;       // waiting bytes above this make a reply complete
    Completion Complete = Completion::Terminator;
    std::uint8_t CompleteLength = 0;  // the byte count of the length completions
};

struct MenuRow {
    MenuFamily Family = MenuFamily::None;
    std::uint8_t Index = 1;              // which of the family's menus
    const char16_t* Caption = nullptr;   // the family menu item's caption; null: the family's
    MenuItems Items = MenuItems::Panel;  // for an instrument without a family
    bool ViewContinuous = false;         // "&Vis (t,f(t))..." is shown
    bool OwnClock = false;               // a counter that keeps its own time
};

// Reading the instrument's own log.
struct LogRow {
    std::uint16_t PollMs = 200;  // between the counts of the waiting bytes
    bool GivesUpEmpty = false;   // nothing after 10 s ends the read
};

// What the program's end of a run says, and how a run's axes start.
struct RunRow {
    bool QuietLineLoss = false;  // a time-out at the end is not reported as a lost line
    bool QuietEnd = false;       // no "Målingerne afsluttet"
    bool PulleyAxes = false;     // t/s against s/m before the start step
    RunField Field = RunField::Change;
};

// What connecting the instrument sets before it is probed.
struct ReadingRow {
    bool Given = false;             // false: only the store is emptied and the query cleared
    std::string_view Caption;       // UTF-8 menu caption; empty: made from the list line
    std::string_view Query;         // raw bytes; empty: the instrument is not asked
    std::string_view XName;         // UTF-8; empty: no name
    std::string_view YName;         // UTF-8; empty: no name
    double MinInterval = -1.0;      // seconds; negative: left as it is
    double DefaultInterval = -1.0;  // seconds; negative: left as it is
};

// How the choice dialogs list an instrument.
struct ListRow {
    std::array<std::string_view, 2> Names{};  // UTF-8 list lines; none: the number is not listed
    std::uint16_t Suppliers = 0;              // bit f set: listed under supplier filter f (2..8)
    std::uint8_t Subject = 0;    // subject filter value 2..24 (entry Subject - 1 of the list)
    bool TwoInstrument = false;  // may be chosen in the two-instrument dialog
};

// The supplier masks and subject filter values of the rows.
namespace supplier {
inline constexpr std::uint16_t Impo = 1u << 4;
inline constexpr std::uint16_t Radiometer = 1u << 6;
inline constexpr std::uint16_t Others = 1u << 8;
}  // namespace supplier
namespace subject {
inline constexpr std::uint8_t Anemometers = 2;
inline constexpr std::uint8_t Burettes = 3;
inline constexpr std::uint8_t EnergyMeters = 4;
inline constexpr std::uint8_t FieldMeters = 5;
inline constexpr std::uint8_t FunctionGenerators = 6;
inline constexpr std::uint8_t Hygrometers = 7;
inline constexpr std::uint8_t OxygenMeters = 8;
inline constexpr std::uint8_t Interfaces = 9;
inline constexpr std::uint8_t ConductivityMeters = 10;
inline constexpr std::uint8_t SoundMeters = 11;
inline constexpr std::uint8_t LightMeters = 12;
inline constexpr std::uint8_t Multimeters = 13;
inline constexpr std::uint8_t Oscilloscopes = 14;
inline constexpr std::uint8_t PhMeters = 15;
inline constexpr std::uint8_t Polarimeters = 16;
inline constexpr std::uint8_t Ratemeters = 17;
inline constexpr std::uint8_t Spectrophotometers = 18;
inline constexpr std::uint8_t Thermometers = 19;
inline constexpr std::uint8_t Timers = 20;
inline constexpr std::uint8_t PressureMeters = 21;
inline constexpr std::uint8_t Turbidity = 22;
inline constexpr std::uint8_t Counters = 23;
inline constexpr std::uint8_t Balances = 24;
}  // namespace subject
// Where the terminal's "&Modtag" takes the instrument's bytes from.
enum class TerminalReceiveKind : std::uint8_t {
    Waiting,   // the bytes waiting on the line
    OneReply,  // one reply up to its terminator, shown as it stands
    Listing,   // a streamed listing: taken once the count of waiting bytes stops changing
};

// Tidies one received line for the memo.
using LineTidyFn = QString (*)(const QString& line);
// Memo lines a whole received block gives before its text lines; nothing for other blocks.
using BlockLinesFn = void (*)(QByteArrayView bytes, QChar decimal, QStringList& lines);

// What the terminal window does for the instrument beyond the plain exchange of text lines.
struct TerminalRow {
    TerminalReceiveKind Receive = TerminalReceiveKind::Waiting;
    std::uint8_t ListingPauseMs = 0;  // Listing: the pause between two counts
    LineTidyFn Tidy = nullptr;        // the lines a CR (or LF) ends; null: as they arrive
    LineTidyFn TidyRest = nullptr;    // the text after the last line end; null: as it arrived
    BlockLinesFn Block = nullptr;     // null: no lines for the block as a whole
    bool LineFeedEnds = false;        // LF ends a line as CR does (otherwise LF is skipped)
    bool DialogDecodes = false;       // a "&Dialog" reply is shown as its decoder reads it
    char CopyField = ';';             // the field separator "&Kopi" turns into the list separator
    bool ListingOnly = false;         // neither "&Send" nor "&Dialog": the meter only sends
    std::string_view OpenCommand;     // the command field's text when the terminal opens
    bool DtrBox = false;              // the settings' DTR box drives DTR (others keep the driver's)
};

struct InstrumentRow {
    std::uint8_t Number = 0;
    ListRow List;
    bool NoPort = false;  // needs no serial port (sound card, pulley, own interface, sigrok)
    acquisition::ProbeProfile Probe;  // Kind None: not probed
    ReadingRow Reading;
    ReplyRow Reply;
    RequestStep Request = RequestStep::None;
    ReceiveKind Receive = ReceiveKind::Waiting;
    DecoderFn Decode = nullptr;   // null: the reply as it is
    StartStepFn Start = nullptr;  // null: no start step
    TerminalSendKind Terminal = TerminalSendKind::Typed;
    TerminalRow Term;
    MenuRow Menu;
    Preparation Prepare = Preparation::None;
    LogRow Log;
    RunRow Run;
    const char16_t* LabModel = nullptr;    // a calculator lab's model; its terminal has its own bar
    bool SetOnInstrument = false;          // the function is set on the instrument, not listed
    double SeveralMinInterval = -1.0;      // several instruments; negative: the reading default's
    acquisition::FunctionList Functions;   // the measurement dialogs' list; none: no list
    const char16_t* ChosenText = nullptr;  // the memo's line once chosen; null: the plain one
};

// The row of a number; the empty row for a number without one.
const InstrumentRow& Instrument(int number);

// The choice dialog's list: one line per list name, in the list's order.
struct ListLine {
    std::uint8_t Number;
    std::uint8_t Which;  // which of the row's names
};
inline constexpr int ListLineCount = 136;
std::span<const ListLine> ListOrder();
std::string_view NameOf(ListLine line);
// The names of a number's list lines joined by " / ", empty when it has none.
std::string NamesOf(int number);

// The combo box texts of the choice dialog's two filters, UTF-8, in order (index + 1 is the
// filter value).
inline constexpr int SupplierFilterCount = 8;  // " 0: Alle apparater" .. " 7: Andre apparater"
inline constexpr int SubjectFilterCount = 24;  // " 0: Alle apparater" .. "23: Vægte"
extern const std::array<std::string_view, SupplierFilterCount> SupplierFilterNames;
extern const std::array<std::string_view, SubjectFilterCount> SubjectFilterNames;

// False for the numbers whose rows need no serial port and for numbers outside 1..198.
bool NeedsPort(int number);

// The probe profile of a number, or null for a number without one.
const acquisition::ProbeProfile* ProfileOf(int number);

// The function list of the measurement dialogs.
acquisition::FunctionLabelKind FunctionLabelKindOf(int number);
// The list of an instrument whose label kind is List; nullptr for every other number.
const acquisition::FunctionList* FunctionListOf(int number);
// The entry, or nullptr when the number has no list or the index lies outside it.
const acquisition::FunctionEntry* FunctionEntryOf(int number, int entry);

// What the connection probe asks of the instruments beyond a row: a profile's exchange once its
// line and hints are set, the rewrite of a reply before it is matched, and the firmware version
// in a matched reply.
struct ProbeSide {
    void (*RunProfile)(core::AppState& state, const acquisition::ProbeProfile& profile,
                       core::IMemoSink& memo);
    QByteArray (*NormaliseReply)(core::AppState& state, int number, QByteArray reply,
                                 core::IMemoSink& memo);
    std::optional<double> (*VersionOf)(int number, QByteArrayView reply);
};
const ProbeSide& Probing();

// The numbers 1..HighestRow have rows, in order; the last is the sigrok device, listed only.
inline constexpr int HighestRow = 139;

}  // namespace velora::instruments
