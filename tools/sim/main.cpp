// velora-instrument-sim: answers like an instrument on a pseudo-terminal, so the program can be
// tried without hardware. Prints the device to use, then runs until Ctrl+C.
//
//   velora-instrument-sim SCRIPT [--link PATH] [--fault NAME [SIZE [GAP_MS]]]

#include <signal.h>
#include <unistd.h>

#include <QFileInfo>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "sim/InstrumentSimulator.h"
#include "sim/SimFiles.h"
#include "sim/SimScriptReader.h"

namespace {

// Printed to stderr on a usage error, or to stdout for --help.
constexpr char kUsage[] =
    "usage: velora-instrument-sim SCRIPT [--link PATH] [--fault NAME [SIZE [GAP_MS]]]\n"
    "       velora-instrument-sim --help\n"
    "faults: none silence echo wrong-id garbage split no-terminator burst hang-up\n"
    "script lines (escapes \\r \\n \\t \\\\ \\xHH; '#' starts a comment):\n"
    "  name TEXT                    baud RATE...        pace baud|fast\n"
    "  line RATE N|E|O DATA STOP    (answers only at these; may repeat)\n"
    "  switch REQUEST => line RATE N|E|O DATA STOP\n"
    "  request-end BYTES|none       exact|prefix|regex REQUEST => REPLY\n"
    "  then MS REPLY                (another reply to the rule above, MS later)\n"
    "  from FILE                    (the rule above answers with the file's bytes, read from\n"
    "                               the script's folder)\n"
    "  every MS FRAME [| FRAME...]  (sent unasked every MS ms, the frames in turn)\n"
    "  every MS after REQUEST FRAME (the same, from the first time REQUEST is heard)\n"
    "  fault NAME [SIZE [GAP_MS]]\n"
    "  protocol link                (a calculator-lab interface on the calculator link)\n"
    "  link-data NUMBER...          link-fault no-ack|wrong-command|short-reply|short-list|"
    "more-data\n";

// Usage errors exit with 2; main returns 1 when the script, the pseudo-terminal or the link fails.
int Usage() {
    std::fputs(kUsage, stderr);
    return 2;
}

// The text is copied into a std::string to get its end pointer. An empty text, trailing
// characters, a negative value or overflow all fail.
bool ParseNumber(const char* text, int& value) {
    const std::string s(text);
    const auto r = std::from_chars(s.data(), s.data() + s.size(), value);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && value >= 0;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace velora::sim;
    if (argc < 2)
        return Usage();
    if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    QString error;
    // The script passes through the same regular-file check and 1 MiB cap as reply files.
    const std::optional<QByteArray> text = ReadSimFile(path, error);
    if (!text) {
        std::fprintf(stderr, "velora-instrument-sim: cannot read %s: %s\n", argv[1],
                     qPrintable(error));
        return 1;
    }
    // The absolute folder of the script is where "from" lines find their files.
    auto script = ReadSimScript(*text, error, QFileInfo(path).absolutePath());
    if (!script) {
        std::fprintf(stderr, "velora-instrument-sim: %s: %s\n", argv[1], qPrintable(error));
        return 1;
    }
    QString link;
    // Options may come in any order. A --fault replaces the script's fault, and a repeated --link
    // keeps the last path.
    for (int i = 2; i < argc; ++i) {
        const std::string arg(argv[i]);
        if (arg == "--link" && i + 1 < argc) {
            link = QString::fromLocal8Bit(argv[++i]);
        } else if (arg == "--fault" && i + 1 < argc) {
            if (!FaultFromName(QString::fromLocal8Bit(argv[++i]), script->fault.fault)) {
                return Usage();
            }
            // The next argument counts as the size only when it does not start with '-', so
            // "--fault split --link x" keeps the size the script gave. An empty argument is taken
            // and then refused.
            if (i + 1 < argc && argv[i + 1][0] != '-' &&
                (!ParseNumber(argv[++i], script->fault.size) ||
                 script->fault.size > MaxFaultSize)) {
                return Usage();
            }
            if (i + 1 < argc && argv[i + 1][0] != '-' &&
                (!ParseNumber(argv[++i], script->fault.gapMs) ||
                 script->fault.gapMs > MaxFaultGapMs)) {
                return Usage();
            }
        } else {
            // Reached for an unknown option, or for --link or --fault with nothing after it.
            return Usage();
        }
    }

    // Ctrl+C and kill end the simulator through sigwait, not in the middle of a write.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // The signals are blocked before the simulator exists, so any thread it starts inherits the
    // mask and only sigwait below receives them.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    InstrumentSimulator simulator(std::move(*script));
    if (!simulator.IsReady()) {
        std::fputs("velora-instrument-sim: cannot make a pseudo-terminal\n", stderr);
        return 1;
    }
    const QByteArray slave = simulator.SlavePath().toLocal8Bit();
    if (!link.isEmpty()) {
        const QByteArray target = link.toLocal8Bit();
        ::unlink(target.constData());
        if (::symlink(slave.constData(), target.constData()) != 0) {
            std::fprintf(stderr, "velora-instrument-sim: cannot link %s\n", target.constData());
            return 1;
        }
    }
    // Started before the path is printed, so a caller that waits for the line finds the simulator
    // running.
    simulator.Start();
    std::printf("%s\n", slave.constData());
    std::fflush(stdout);

    int signal = 0;
    // Blocks until SIGINT or SIGTERM arrives.
    sigwait(&stopSignals, &signal);
    simulator.Stop();
    // The link is removed only on this path; the earlier error returns never made one.
    if (!link.isEmpty())
        ::unlink(link.toLocal8Bit().constData());
    return 0;
}
