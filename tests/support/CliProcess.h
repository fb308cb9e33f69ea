#pragma once
// Runs the command line program as a user does, in its own process, and keeps what it wrote.
// For test programs built with VELORA_CLI_PATH.

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <optional>

namespace velora::test {

struct CliRun {
    bool Finished = false;  // it ended within the limit (else it was killed)
    int ExitCode = -1;      // -1 when it crashed or was killed
    QByteArray Out, Err;
};

inline CliRun RunCli(const QStringList& args, int limitMs = 20000,
                     const std::optional<QProcessEnvironment>& environment = std::nullopt) {
    QProcess p;
    if (environment)
        p.setProcessEnvironment(*environment);
    p.start(QStringLiteral(VELORA_CLI_PATH), args);
    CliRun r;
    r.Finished = p.waitForFinished(limitMs);
    if (!r.Finished) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.ExitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.Out = p.readAllStandardOutput();
    r.Err = p.readAllStandardError();
    return r;
}

}  // namespace velora::test
