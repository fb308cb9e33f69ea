// Feeds arbitrary words to the command line's argument parser, with the declarations of every
// verb: it must never crash, a call is either read or refused with exit 2 and a line, and every
// value it reads is of its declared kind, within its range, and a required option is there.

#include <QStringList>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "cli/AnalyseVerb.h"
#include "cli/ApparatusVerb.h"
#include "cli/ArgumentParser.h"
#include "cli/ConvertVerb.h"
#include "cli/DecodeVerb.h"
#include "cli/EvalVerb.h"
#include "cli/FitVerb.h"
#include "cli/InfoVerb.h"
#include "cli/LinkVerb.h"
#include "cli/LogVerb.h"
#include "cli/LoggerVerb.h"
#include "cli/MeasureVerb.h"
#include "cli/PictureVerb.h"
#include "cli/PlotVerb.h"
#include "cli/PrintVerb.h"
#include "cli/ProbeVerb.h"
#include "cli/RegressVerb.h"
#include "cli/SigrokVerb.h"
#include "cli/SimulateVerb.h"
#include "cli/SpectrumVerb.h"
#include "cli/TableVerb.h"
#include "cli/TitrateVerb.h"

namespace {

using velora::cli::VerbSpec;

const VerbSpec& SpecAt(std::uint8_t index) {
    using namespace velora::cli;
    static const std::array<const VerbSpec* (*)(), 21> specs = {
        [] { return &AnalyseSpec(); },  [] { return &ApparatusSpec(); },
        [] { return &ConvertSpec(); },  [] { return &DecodeSpec(); },
        [] { return &EvalSpec(); },     [] { return &FitSpec(); },
        [] { return &InfoSpec(); },     [] { return &LinkSpec(); },
        [] { return &LogSpec(); },      [] { return &LoggerSpec(); },
        [] { return &MeasureSpec(); },  [] { return &PictureSpec(); },
        [] { return &PlotSpec(); },     [] { return &PrintSpec(); },
        [] { return &ProbeSpec(); },    [] { return &RegressSpec(); },
        [] { return &SimulateSpec(); }, [] { return &SpectrumSpec(); },
        [] { return &TableSpec(); },    [] { return &TitrateSpec(); },
        [] { return &SigrokSpec(); },
    };
    return *specs[index % specs.size()]();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const VerbSpec& spec = SpecAt(data[0]);
    // The words after the verb, split at NUL bytes as the kernel hands them over.
    QStringList args;
    const auto* text = reinterpret_cast<const char*>(data + 1);
    const auto count = static_cast<qsizetype>(size - 1);
    qsizetype start = 0;
    for (qsizetype i = 0; i <= count; ++i) {
        if (i == count || text[i] == '\0') {
            args << QString::fromUtf8(text + start, i - start);
            start = i + 1;
        }
    }
    const velora::cli::ParseResult r = velora::cli::Parse(spec, args);
    if (!r.Args) {
        if (r.Error.ExitCode != 2 || r.Error.Err.empty())
            std::abort();
        return 0;
    }
    for (const velora::cli::OptionSpec& o : spec.Options) {
        if (o.Required && !r.Args->Has(o.Name))
            std::abort();
        if (!r.Args->Has(o.Name))
            continue;
        if (o.Kind == velora::cli::ValueKind::Integer) {
            const auto v = r.Args->Integer(o.Name);
            if (!v || static_cast<double>(*v) < o.Min || static_cast<double>(*v) > o.Max)
                std::abort();
        } else if (o.Kind == velora::cli::ValueKind::Number) {
            const auto v = r.Args->Number(o.Name);
            if (!v || !(*v >= o.Min && *v <= o.Max))
                std::abort();
        }
    }
    return 0;
}
