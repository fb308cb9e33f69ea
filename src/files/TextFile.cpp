/*
 * Shows I/O failures as a message and records them in OperationFailed, builds Windows-1252 line
 * buffers ended by CR LF, and turns platform save outcomes into the program's error codes.
 * AppendFile wraps a GrowingFile and keeps only its first error: Create clears the stored code,
 * and every later result from AppendLine or Close passes through Fail, which stores a code only
 * while none is held. After an error is stored, AppendLine returns it without writing anything.
 */
#include "files/TextFile.h"

#include "core/AppState.h"
#include "core/MessageDialog.h"
#include "core/text/Windows1252.h"
#include "platform/RegularFile.h"

namespace velora::files {

// Returns true when the caller should stop, so a call reads as "if (CheckIO(state, code))
// return;".
bool CheckIO(core::AppState& state, int code) {
    if (code == 0)
        return false;
    core::MessageDialog(state, IOErrorText(code), core::KindInformation, core::BtnOK);
    state.Store.OperationFailed = 1;
    return true;
}

bool CheckSave(core::AppState& state, int code) {
    if (code == 0)
        return false;
    core::MessageDialog(
        state,
        IOErrorText(code) + QStringLiteral("\n\rFilen er ikke gemt. En fil med samme navn er "
                                           "uændret."),
        core::KindInformation, core::BtnOK);
    state.Store.OperationFailed = 1;
    return true;
}

void LineWriter::Add(QStringView line) {
    m_bytes.append(core::text::EncodeWindows1252(line));
    m_bytes.append("\r\n", 2);
}

void LineWriter::AddAscii(QByteArrayView line) {
    m_bytes.append(line);
    m_bytes.append("\r\n", 2);
}

namespace {

// A named FileProblem wins and is mapped with errno 0; only when there is no problem is the system
// errno mapped instead.
int CodeOfOutcome(const platform::SaveOutcome& out) {
    if (out.Problem != platform::FileProblem::None)
        return CodeOfProblem(out.Problem, 0);
    return ErrnoToIOCode(out.Errno);
}

}  // namespace

int SaveFileAtomically(const QString& path, QByteArrayView bytes, qsizetype blockSize,
                       const platform::SaveFault& fault) {
    return CodeOfOutcome(platform::SaveAtomically(path, bytes, blockSize, fault));
}

int AppendFile::Fail(const platform::SaveOutcome& outcome) {
    // Keeps the first failure only, so a failed append followed by a failed close still reports
    // the append's code.
    if (m_error == 0 && !outcome.Ok())
        m_error = CodeOfOutcome(outcome);
    return m_error;
}

int AppendFile::Create(const QString& path, QByteArrayView header) {
    m_path = path;
    m_error = 0;
    // Opening a FIFO for writing would wait for a reader for ever; a folder is refused. A device
    // is written as it is: appending to /dev/null (or /dev/full) is the caller's choice.
    return Fail(m_file.Create(path, header));
}

int AppendFile::AppendLine(QStringView line, bool syncEachLine) {
    if (m_error != 0)
        return m_error;
    // The stored-error check comes first, so a failed Create keeps returning its own code rather
    // than IONotOpen.
    if (!m_file.IsOpen()) {
        m_error = IONotOpen;
        return m_error;
    }
    QByteArray bytes = core::text::EncodeWindows1252(line);
    bytes.append("\r\n", 2);
    return Fail(m_file.Append(bytes, syncEachLine));
}

int AppendFile::Close() {
    return Fail(m_file.Close());
}

}  // namespace velora::files
