#pragma once
// The one argument parser of velora-cli: Qt's QCommandLineParser reads the words after the verb
// by the verb's declaration; the values are then checked against their kind and range, and every
// problem becomes the verb's usage error (exit 2) in one line, followed by its usage.

#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cli/VerbSpec.h"
#include "expr/VerbOutput.h"

namespace velora::cli {

struct ParseResult;

// The values of one call. Names are the options' names as declared ("--count", "-o").
class ParsedArgs {
  public:
    bool Has(const char* name) const;
    // The last value given; empty when the option is absent.
    QString Text(const char* name) const;
    // Every value given, in order.
    QStringList Texts(const char* name) const;
    // The value read as its kind; empty when the option is absent.
    std::optional<long long> Integer(const char* name) const;
    std::optional<double> Number(const char* name) const;
    // The words that are not options; a word not given is empty.
    QString Positional(int index) const;
    // The options in the order they were typed, with their values (empty for a flag).
    const std::vector<std::pair<QString, QString>>& Sequence() const { return Sequence_; }

  private:
    friend ParseResult Parse(const VerbSpec& spec, const QStringList& args);
    std::vector<std::pair<QString, QString>> Sequence_;
    QStringList Positionals_;
};

struct ParseResult {
    std::optional<ParsedArgs> Args;
    expr::VerbOutput Error;  // exit 2 and the usage when Args is empty
};

// args are the words after the verb.
ParseResult Parse(const VerbSpec& spec, const QStringList& args);

// "velora-cli VERB: problem" and the verb's usage, exit 2.
expr::VerbOutput UsageError(const VerbSpec& spec, const std::string& problem);

// The verb's entry of the usage, "velora-cli VERB ..." over lines of at most 96 characters,
// each line after the first indented by indent more blanks; with a line end.
std::string Synopsis(const VerbSpec& spec, int indent);

// "usage: " and the verb's synopsis.
std::string UsageText(const VerbSpec& spec);

// The usage, the summary and a line for each word and option: "velora-cli help VERB".
std::string HelpText(const VerbSpec& spec);

}  // namespace velora::cli
