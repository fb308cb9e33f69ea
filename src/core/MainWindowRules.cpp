/*
 * Window rules that need no widgets, computed from plain sizes, paths and the application state.
 * The sizing functions are pure: one picks the start size from the screen, one derives the graph's
 * size from the client area, one rescales a marked rectangle. ChooseModeAfterOpening is the one
 * that changes state: it resets the picture and analysis state, redraws the graph and enters the
 * mode that suits the opened file.
 */
#include "core/MainWindowRules.h"

#include <cmath>

#include "core/AppState.h"
#include "core/AxisLabels.h"
#include "core/ModeTable.h"
#include "core/StoreOperations.h"

namespace velora::core {

namespace {
constexpr int kMinimumGraphSide = 60;
}

// For example, a 1024x768 screen gets 720x540 unmaximised, an 800x480 screen 640x480 unmaximised,
// and any screen up to 500 wide is maximised.
InitialGeometry InitialWindowSize(QSize screen) {
    if (screen.width() <= 500)
        return {QSize(640, 480), true};
    if (screen.width() >= 800 && screen.height() >= 600)
        return {QSize(720, 540), false};
    return {QSize(640, 480), false};
}

std::optional<QSize> GraphSizeForClient(QSize client, int panelWidth, int statusBarHeight) {
    // Both sides keep an 8-pixel margin, so an 800x600 client with a 200 panel and a 20 status bar
    // gives 592x572.
    const int w = client.width() - panelWidth - 8;
    const int h = client.height() - statusBarHeight - 8;
    if (w < kMinimumGraphSide || h < kMinimumGraphSide)
        return std::nullopt;
    return QSize(w, h);
}

QRect ScaleRectangle(const QRect& rect, QSize oldSize, QSize newSize) {
    // An empty old size returns the rectangle unchanged, which also avoids dividing by a zero
    // side.
    if (oldSize.isEmpty())
        return rect;
    auto scale = [](int v, int from, int to) {
        return static_cast<int>(std::lround(static_cast<double>(v) * to / from));
    };
    const QPoint topLeft(scale(rect.left(), oldSize.width(), newSize.width()),
                         scale(rect.top(), oldSize.height(), newSize.height()));
    // The far edge is scaled on its own and the width taken as the difference, so rectangles that
    // touch still touch after rounding: left 10, width 30, 100 to 150 gives left 15, edge 60,
    // width 45.
    const QPoint corner(scale(rect.left() + rect.width(), oldSize.width(), newSize.width()),
                        scale(rect.top() + rect.height(), oldSize.height(), newSize.height()));
    return QRect(topLeft, QSize(corner.x() - topLeft.x(), corner.y() - topLeft.y()));
}

QString ShutdownQuestion(const AppState& state) {
    QString q = QStringLiteral("Afslut Velora?");
    if (state.Shell.LoggerListingInMemo)
        q += QStringLiteral("\r\nuden at gemme memo?");
    if (HoldsUnsavedData(state))
        q += QStringLiteral("\r\nuden at gemme opgave?");
    return q;
}

QStringList StartHintLines() {
    return {QStringLiteral("Dataopsamling, vælg:"), QString(), QStringLiteral("1: apparat"),
            QStringLiteral("2: punkt i menu for apparat"), QStringLiteral("3: start måling")};
}

TaskKind TaskKindOfPath(const QString& path) {
    const QString ext = path.section(QLatin1Char('.'), -1).toUpper();
    // Without a dot, section() returns the whole path, so that case is settled here before the
    // extension is compared.
    if (!path.contains(QLatin1Char('.')))
        return TaskKind::Unknown;
    if (ext == QStringLiteral("DAT") || ext == QStringLiteral("MUS") ||
        ext == QStringLiteral("PDB")) {
        return TaskKind::Graph;
    }
    if (ext == QStringLiteral("TXT") || ext == QStringLiteral("CSV"))
        return TaskKind::Table;
    if (ext == QStringLiteral("LYD") || ext == QStringLiteral("WAV"))
        return TaskKind::Sound;
    if (ext == QStringLiteral("JPG") || ext == QStringLiteral("JPE") ||
        ext == QStringLiteral("JPEG")) {
        return TaskKind::Picture;
    }
    return TaskKind::Unknown;
}

void ChooseModeAfterOpening(AppState& state, TaskKind kind) {
    auto& s = state.Store;
    switch (kind) {
        case TaskKind::Table:
            // A table file changes no state here at all.
            return;  // the window brings the table to the front
        case TaskKind::Picture:
            EnterMode(state, ModeSpectrumPicture);
            return;
        default:
            break;
    }
    // Any other file shows a graph, no longer the photograph, and the mouse works 1:1 on it.
    state.Shell.PictureShown = 0;
    state.Tools.PictureZoom = 1;
    ResetAnalysisState(state);
    RebuildAxisLabels(state);
    // A file that brings its own axis frame (or a loaded single point) keeps that frame.
    if (state.Run.AutoscaleOnStart && s.RangeFirst < s.RangeLast && s.PointCount > 0) {
        state.Graph().AutoscaleSavedRangeAndRedraw();
    } else {
        s.RangeFirst = 1;
        state.Graph().Redraw();
    }
    SetPointCountText(state, s.PointCount);
    state.Shell.TaskSaved = true;
    if (kind == TaskKind::Sound) {
        state.Run.AutoscaleOnStart = false;
        EnterMode(state, ModeSound);
    } else if (kind == TaskKind::Graph) {
        // Any y name containing "pH" selects the titration mode.
        EnterMode(state, s.YName.contains(QStringLiteral("pH")) ? ModeTitration : ModeAnalysis);
    }
}

}  // namespace velora::core
