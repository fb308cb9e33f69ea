#pragma once
// The open and save dialogs as a seam: the program shows Qt's dialogs, the command line and the
// tests answer with names of their own. An empty name is the cancel answer, which is also what
// the default gives, so a state without dialogs never writes where nobody chose.

#include <QString>
#include <QStringList>

namespace velora::core {

struct FileDialogRequest {
    QString Title;
    QString Directory;    // the folder to start in, or a proposed file name in it
    QString Filter;       // "Name (*.A *.B);;Other (*.C)"
    int FilterIndex = 0;  // the entry shown first; the dialog puts the chosen entry back
};

class IFileDialogs {
  public:
    virtual ~IFileDialogs() = default;
    // The chosen existing file, or empty when cancelled.
    virtual QString OpenFileName(FileDialogRequest&) { return {}; }
    // Several existing files chosen together (the picture series), or none when cancelled.
    virtual QStringList OpenFileNames(FileDialogRequest&) { return {}; }
    // The chosen name to write; the dialog itself asks before replacing that file. Empty when
    // cancelled.
    virtual QString SaveFileName(FileDialogRequest&) { return {}; }
};

}  // namespace velora::core
