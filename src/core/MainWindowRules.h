#pragma once
// The main window's rules that need no widgets: its size at start, the graph's size after a
// resize, the question asked at shutdown, the start hint, and the face chosen after a task file
// was opened.

#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>

namespace velora::core {

class AppState;

struct InitialGeometry {
    QSize Size;
    bool Maximised = false;
};
InitialGeometry InitialWindowSize(QSize screen);

// The graph picture's size for a client area; nothing when either side would be below 60.
std::optional<QSize> GraphSizeForClient(QSize client, int panelWidth, int statusBarHeight);

// A marked rectangle after the graph changed size: each corner scaled by new / old, rounded.
QRect ScaleRectangle(const QRect& rect, QSize oldSize, QSize newSize);

// "Afslut Velora?" with the lines for an unsaved memo listing and an unsaved task.
QString ShutdownQuestion(const AppState& state);

// The lines of the start hint, drawn in bold at x = 150 from y = 20 (a blank line after the first).
QStringList StartHintLines();

// What a task file is, from its extension (any case).
enum class TaskKind { Graph, Table, Sound, Picture, Unknown };
TaskKind TaskKindOfPath(const QString& path);

// The face after a task file was opened: the table is shown in front for table files, pictures
// get the spectrum-picture face, graph files the analysis or (pH) titration face, sound files
// the sound face.
void ChooseModeAfterOpening(AppState& state, TaskKind kind);

}  // namespace velora::core
