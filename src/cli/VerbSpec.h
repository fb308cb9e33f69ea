#pragma once
// What a verb of velora-cli takes, declared once: its words after the verb, each option with the
// kind and range of its value, whether it must be given and its line of help. The parser reads
// the arguments from it, and the usage and the help are written from it.

#include <QString>
#include <limits>
#include <vector>

namespace velora::cli {

enum class ValueKind {
    Flag,     // no value
    Text,     // a word, any unless Accepts says otherwise
    Integer,  // a whole number within Min..Max
    Number,   // a finite number, "," or "." as the decimal point, within Min..Max
};

struct OptionSpec {
    const char* Name = "";  // as typed: "--count", "-o"
    ValueKind Kind = ValueKind::Flag;
    const char* ValueName = "";  // the value in the usage: "N", "OUT.DAT"
    const char* Help = "";
    double Min = -std::numeric_limits<double>::infinity();
    double Max = std::numeric_limits<double>::infinity();
    bool Required = false;
    bool Repeats = false;           // every value is kept (in order); else the last one counts
    const char* Problem = nullptr;  // the line for a value that does not read or is out of range
    const char* Missing = nullptr;  // the line when a required option is absent
    // A further check of the value (a form such as "WxH", a set of codes); with Problem.
    bool (*Accepts)(const QString& value) = nullptr;
};

// A word that is not an option (a file, an expression), in the order they come.
struct PositionalSpec {
    const char* Name = "";  // in the usage: "FILE"
    const char* Help = "";
    bool Required = true;
    bool TakesDashWords = false;    // may start with "-" ("-t/4"), unless it is an option's name
    const char* Missing = nullptr;  // the line when it is absent
};

struct VerbSpec {
    const char* Name = "";
    const char* Summary = "";  // what the verb does, one line for the help
    std::vector<PositionalSpec> Positionals = {};
    std::vector<OptionSpec> Options = {};
};

}  // namespace velora::cli
