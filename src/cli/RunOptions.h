#pragma once
// Options that several verbs declare alike.

#include "cli/VerbSpec.h"

namespace velora::cli {

// -o OUT.DAT: the graph file a run is saved to, ending in .DAT.
OptionSpec GraphFileOption();

// A number option without a range of its own (a parameter, a start value); problem, when
// given, replaces the generated line for a value that does not read.
OptionSpec NumberOption(const char* name, const char* valueName, const char* help,
                        const char* problem = nullptr);

// --interval S: seconds above 0, "," or "." as the decimal point; missing the line when absent.
OptionSpec IntervalOption(const char* missing);

// --port COMn|PATH (a path stands for COM1's device) and --apparatus N (a catalogue number)
// of the verbs that talk to an instrument.
OptionSpec PortOption(bool required, const char* missing);
OptionSpec ApparatusOption(const char* missing);

// --from X1, --to X2 and --transform T of the graph's analysis verbs.
OptionSpec FromOption();
OptionSpec ToOption();
OptionSpec TransformOption();

}  // namespace velora::cli
