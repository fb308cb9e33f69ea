#pragma once
// The terminal's notation for control characters in a text field: CR is "^M", LF "^J", in
// general '^' and the character whose code is the control code + 64. Used for the send suffix
// and the reply terminator of the line-settings dialog.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace velora::acquisition {

// Bytes 0..31 as '^' + (code + 64); every other byte stands as itself (Windows-1252).
QString CaretText(QByteArrayView bytes);

// The reverse: '^' followed by '@'..'_' is the code 0..31. A '^' at the end, or before any
// other character, stands as typed, so no text is read past its end.
QByteArray FromCaretText(QStringView text);

// The reply terminator a "ModtagTerm" field holds: its first (decoded) character. An empty
// field keeps the current terminator.
char TerminatorFromCaret(QStringView text, char current);

}  // namespace velora::acquisition
