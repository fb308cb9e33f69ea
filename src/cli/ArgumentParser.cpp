/*
 * Turns the words after a verb into ParsedArgs by the verb's VerbSpec. Parse registers each
 * declared option with QCommandLineParser and first moves single-dash expression words behind
 * "--". It then rebuilds the options in typed order, checks each value with ValueProblem, and
 * checks the positionals and the required options, with every failure going through UsageError.
 * The usage and help texts come from the same spec: Synopsis wraps entries at kUsageWidth and
 * HelpText aligns one row per positional and option. Option names are compared without their
 * dashes, since QCommandLineParser knows them that way.
 */
#include "cli/ArgumentParser.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

#include "core/IntegerText.h"
#include "expr/ModelText.h"

namespace velora::cli {

namespace {

// The line width shared by Wrapped and Synopsis.
constexpr std::size_t kUsageWidth = 96;

// "--count" and "-o" are "count" and "o" to QCommandLineParser.
QString BareName(const char* name) {
    const QString typed = QString::fromLatin1(name);
    return typed.mid(typed.startsWith(QLatin1String("--")) ? 2 : 1);
}

const OptionSpec* FindOption(const VerbSpec& spec, QStringView bare) {
    for (const OptionSpec& o : spec.Options) {
        if (BareName(o.Name) == bare)
            return &o;
    }
    return nullptr;
}

// The option a typed word names ("--t", "--t=3"), if the verb declares it. QCommandLineParser
// takes "-t" for "--t" too; exact asks for the dashes as declared.
const OptionSpec* OptionOfWord(const VerbSpec& spec, const QString& word, bool exact = false) {
    if (!word.startsWith(u'-') || word == QLatin1String("-") || word == QLatin1String("--"))
        return nullptr;
    const qsizetype dashes = word.startsWith(QLatin1String("--")) ? 2 : 1;
    QStringView name = QStringView(word).mid(dashes);
    const qsizetype equals = name.indexOf(u'=');
    // "--t=3" is looked up as "t". Without exact, "-t" and "--t" find the same option, as
    // QCommandLineParser reads them in long-option mode.
    const OptionSpec* option = FindOption(spec, equals < 0 ? name : name.left(equals));
    if (option == nullptr || !exact)
        return option;
    const bool declaredLong = std::strncmp(option->Name, "--", 2) == 0;
    // With exact, an option declared "--t" but typed "-t" gives null, so WithDashWordsLast treats
    // "-t" as an expression word, not an option.
    return declaredLong == (dashes == 2) ? option : nullptr;
}

// A word such as "-t/4" meant as an expression is not an option: it moves behind "--", where
// QCommandLineParser reads only words that are not options.
QStringList WithDashWordsLast(const VerbSpec& spec, const QStringList& args) {
    const bool takesDashWords =
        std::any_of(spec.Positionals.begin(), spec.Positionals.end(),
                    [](const PositionalSpec& p) { return p.TakesDashWords; });
    // Nothing moves when no positional takes dash words, or when "--" was already typed, since
    // everything after it is read as positional anyway.
    if (!takesDashWords || args.contains(QLatin1String("--")))
        return args;
    QStringList options;
    QStringList dashWords;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& word = args[i];
        const OptionSpec* option = OptionOfWord(spec, word, true);
        if (option != nullptr) {
            options << word;
            // A value option typed without "=" takes the next word along, so "--from -3" keeps
            // "-3" as its value instead of moving it behind "--". As the last word it stays alone,
            // and the parser then reports the missing value.
            if (option->Kind != ValueKind::Flag && !word.contains(u'=') && i + 1 < args.size())
                options << args[++i];
        } else if (word.startsWith(u'-') && word.size() > 1 &&
                   !word.startsWith(QLatin1String("--"))) {
            dashWords << word;
        } else {
            options << word;
        }
    }
    if (dashWords.isEmpty())
        return args;
    // Example, assuming "--from" is declared as a value option and a positional takes dash words:
    // "-t/4 --from 1" becomes "--from 1 -- -t/4".
    return options << QStringLiteral("--") << dashWords;
}

std::string Quoted(const QString& word) {
    // Built by appending: GCC 12 warns (-Wrestrict, wrongly) on "'" + std::string in a release
    // build.
    const std::string text = word.toStdString();
    std::string out;
    out.reserve(text.size() + 2);
    out += '\'';
    out += text;
    out += '\'';
    return out;
}

std::string NumberText(double v) {
    return expr::ShortestNumberText(v);
}

// The problem with one value, empty when it reads as its kind and lies in range.
std::string ValueProblem(const OptionSpec& o, const QString& value) {
    std::optional<double> v;
    if (o.Kind == ValueKind::Integer) {
        if (const auto n = core::ParseInteger(value))
            v = static_cast<double>(*n);
    } else if (o.Kind == ValueKind::Number) {
        v = expr::ReadNumber(value);
    } else if (o.Accepts == nullptr || o.Accepts(value)) {
        return {};
    }
    // Integer and Number values must read and lie within [Min, Max], and Accepts is applied to
    // every kind. A text value refused by Accepts falls through here with v empty.
    if (v && *v >= o.Min && *v <= o.Max && (o.Accepts == nullptr || o.Accepts(value)))
        return {};
    // A declared Problem text replaces every built message.
    if (o.Problem != nullptr)
        return o.Problem;
    const std::string name = o.Name;
    if (o.Kind == ValueKind::Text)
        return name + " does not take " + Quoted(value);
    if (o.Kind == ValueKind::Integer)
        return name + " needs a whole number from " + NumberText(o.Min) + " to " +
               NumberText(o.Max);
    // A range message is built when either bound is finite; with both bounds infinite, the typed
    // value is quoted instead.
    if (std::isfinite(o.Min) || std::isfinite(o.Max)) {
        return name + " needs a number from " + NumberText(o.Min) + " to " + NumberText(o.Max);
    }
    return name + " needs a number, not " + Quoted(value);
}

// The typed word of the first option QCommandLineParser did not take.
QString FirstUnknownWord(const VerbSpec& spec, const QStringList& args,
                         const QStringList& unknown) {
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& word = args[i];
        if (word == QLatin1String("--"))
            break;
        const OptionSpec* option = OptionOfWord(spec, word);
        if (option != nullptr) {
            // A value option written without "=" consumed the next word, so that word is skipped
            // rather than mistaken for an unknown option.
            if (option->Kind != ValueKind::Flag && !word.contains(u'='))
                ++i;
            else if (option->Kind == ValueKind::Flag && word.contains(u'='))
                return word;  // a value given to a flag
            continue;
        }
        if (word.startsWith(u'-') && word.size() > 1) {
            const QString bare = word.mid(word.startsWith(QLatin1String("--")) ? 2 : 1);
            // With no unknown names reported, the first undeclared dash word is taken. Otherwise
            // only a word is taken whose bare name, before any "=", appears among the names
            // QCommandLineParser listed.
            if (unknown.isEmpty() || unknown.contains(bare.section(u'=', 0, 0)))
                return word;
        }
    }
    // Falls back to the last word. For "--from" typed last, the loop skips past the end, so
    // "--from" is returned and Parse reports that it needs a value. No words give an empty string.
    return args.isEmpty() ? QString() : args.back();
}

// text over lines of at most kUsageWidth characters, broken at blanks.
std::string Wrapped(const std::string& text) {
    std::string out;
    std::size_t lineStart = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string word = text.substr(start, end - start);
        // A break happens only when the line already holds text, so a word longer than kUsageWidth
        // stays whole on its own line. Example: on a 90-character line, a 6-letter word needs 90 +
        // 1 + 6 = 97 > 96 and starts a new line.
        if (out.size() > lineStart && out.size() - lineStart + 1 + word.size() > kUsageWidth) {
            out += '\n';
            lineStart = out.size();
        } else if (out.size() > lineStart) {
            out += ' ';
        }
        out += word;
        // Steps past the blank; after the last word, start passes the size and the loop ends.
        start = end + 1;
    }
    return out + "\n";
}

std::string Entry(const OptionSpec& o) {
    std::string entry = o.Name;
    if (o.Kind != ValueKind::Flag)
        entry += std::string(" ") + o.ValueName;
    // Optional entries are bracketed, as "[--simpson]"; value options show their ValueName after
    // the name.
    return o.Required ? entry : "[" + entry + "]";
}

}  // namespace

bool ParsedArgs::Has(const char* name) const {
    const QString typed = QString::fromLatin1(name);
    // Compares against the declared names kept in Sequence_, so an option typed "-t" but declared
    // "--t" is found as "--t".
    return std::any_of(Sequence_.begin(), Sequence_.end(),
                       [&typed](const auto& use) { return use.first == typed; });
}

QString ParsedArgs::Text(const char* name) const {
    const QStringList all = Texts(name);
    // With "--x 1 --x 2", Text gives "2".
    return all.isEmpty() ? QString() : all.back();
}

QStringList ParsedArgs::Texts(const char* name) const {
    const QString typed = QString::fromLatin1(name);
    QStringList out;
    for (const auto& [option, value] : Sequence_) {
        if (option == typed)
            out << value;
    }
    return out;
}

std::optional<long long> ParsedArgs::Integer(const char* name) const {
    // A value that is present but does not read also gives empty. For options declared Integer,
    // Parse has already rejected such values.
    return Has(name) ? core::ParseInteger(Text(name)) : std::nullopt;
}

std::optional<double> ParsedArgs::Number(const char* name) const {
    return Has(name) ? expr::ReadNumber(Text(name)) : std::nullopt;
}

QString ParsedArgs::Positional(int index) const {
    // QStringList::value gives an empty QString for an index past the end.
    return Positionals_.value(index);
}

ParseResult Parse(const VerbSpec& spec, const QStringList& args) {
    QCommandLineParser parser;
    // So "-from" is read as the long option "from", not as the single letters f, r, o and m.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const OptionSpec& o : spec.Options) {
        QCommandLineOption option(BareName(o.Name), QString::fromUtf8(o.Help));
        if (o.Kind != ValueKind::Flag)
            option.setValueName(QString::fromLatin1(o.ValueName));
        parser.addOption(option);
    }
    const QStringList words = WithDashWordsLast(spec, args);
    const auto fail = [&spec](const std::string& problem) {
        return ParseResult{std::nullopt, UsageError(spec, problem)};
    };
    // The program name goes first because QCommandLineParser::parse treats the first word as the
    // program and skips it.
    if (!parser.parse(QStringList{QStringLiteral("velora-cli")} + words)) {
        const QString unknown = FirstUnknownWord(spec, words, parser.unknownOptionNames());
        const OptionSpec* option = OptionOfWord(spec, unknown);
        // A value option as the last word with nothing after it, such as "--from", gives "needs a
        // value". Every other failure is "unexpected" with the word quoted.
        if (option != nullptr && option->Kind != ValueKind::Flag && unknown == words.back())
            return fail(unknown.toStdString() + " needs a value");
        return fail("unexpected " + Quoted(unknown));
    }

    ParsedArgs parsed;
    // QCommandLineParser keeps the values of each option apart; the names come in typed order.
    std::map<QString, qsizetype> used;
    for (const QString& bare : parser.optionNames()) {
        // The parser reports only names added from spec.Options above, so the lookup finds the
        // declared option.
        const OptionSpec* o = FindOption(spec, bare);
        const QString value =
            o->Kind == ValueKind::Flag ? QString() : parser.values(bare).value(used[bare]++);
        // The first bad value stops the parse, so later values and positionals are not checked.
        if (const std::string problem = ValueProblem(*o, value); !problem.empty())
            return fail(problem);
        parsed.Sequence_.emplace_back(QString::fromLatin1(o->Name), value);
    }
    parsed.Positionals_ = parser.positionalArguments();
    const auto count = static_cast<qsizetype>(spec.Positionals.size());
    if (parsed.Positionals_.size() > count)
        return fail("unexpected " + Quoted(parsed.Positionals_[count]));
    for (qsizetype k = 0; k < count; ++k) {
        const PositionalSpec& p = spec.Positionals[static_cast<std::size_t>(k)];
        if (k < parsed.Positionals_.size()) {
            const QString& word = parsed.Positionals_[k];
            // A dash word can only reach here after "--", and it is refused unless its positional
            // takes dash words.
            if (word.startsWith(u'-') && !p.TakesDashWords)
                return fail("unexpected " + Quoted(word));
        } else if (p.Required) {
            return fail(p.Missing != nullptr ? p.Missing : std::string(p.Name) + " is missing");
        }
    }
    for (const OptionSpec& o : spec.Options) {
        // Required options are checked last, so a bad value or an extra word is reported before a
        // missing option.
        if (o.Required && !parsed.Has(o.Name))
            return fail(o.Missing != nullptr ? o.Missing : std::string(o.Name) + " is missing");
    }
    return {std::move(parsed), {}};
}

expr::VerbOutput UsageError(const VerbSpec& spec, const std::string& problem) {
    // Standard output stays empty; the error text is the one-line problem, then the usage.
    return {2, std::string(),
            std::string("velora-cli ") + spec.Name + ": " + problem + "\n" + UsageText(spec)};
}

std::string Synopsis(const VerbSpec& spec, int indent) {
    std::vector<std::string> entries;
    for (const PositionalSpec& p : spec.Positionals)
        entries.push_back(p.Required ? p.Name : std::string("[") + p.Name + "]");
    for (const OptionSpec& o : spec.Options) {
        entries.push_back(Entry(o));
        if (o.Repeats)
            entries.back() += "...";
    }
    std::string head = std::string("velora-cli ") + spec.Name;
    // The continuation margin lines up under the first entry. For "analyse" with indent 7, the
    // head is 18 characters, so the margin is 7 + 18 + 1 = 26 blanks.
    const std::string margin(static_cast<std::size_t>(indent) + head.size() + 1, ' ');
    std::string out = head;
    std::size_t lineStart = 0;
    // The first line follows the indent's text ("usage: "); the others hold their margin.
    std::size_t prefix = static_cast<std::size_t>(indent);
    for (const std::string& e : entries) {
        // On the first line the indent's text counts as prefix. After a break the prefix is 0,
        // because the margin already sits in out past lineStart.
        if (prefix + out.size() - lineStart + 1 + e.size() > kUsageWidth) {
            prefix = 0;
            out += "\n";
            lineStart = out.size();
            out += margin + e;
        } else {
            out += " " + e;
        }
    }
    return out + "\n";
}

std::string UsageText(const VerbSpec& spec) {
    // 7 is the length of "usage: ", which the synopsis's first line follows.
    return "usage: " + Synopsis(spec, 7);
}

std::string HelpText(const VerbSpec& spec) {
    std::vector<std::pair<std::string, std::string>> rows;
    for (const PositionalSpec& p : spec.Positionals)
        rows.emplace_back(p.Name, p.Help);
    for (const OptionSpec& o : spec.Options) {
        std::string entry = o.Name;
        if (o.Kind != ValueKind::Flag)
            entry += std::string(" ") + o.ValueName;
        rows.emplace_back(entry, std::string(o.Help) + (o.Required ? " (needed)" : ""));
    }
    std::size_t width = 0;
    for (const auto& row : rows)
        width = std::max(width, row.first.size());
    // Only the summary is wrapped at kUsageWidth; the entry rows are not.
    std::string out = UsageText(spec) + "\n" + Wrapped(spec.Summary) + "\n";
    for (const auto& [entry, help] : rows)
        out += "  " + entry + std::string(width - entry.size() + 2, ' ') + help + "\n";
    return out;
}

}  // namespace velora::cli
