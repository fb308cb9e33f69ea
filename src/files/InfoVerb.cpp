/*
 * Runs the info verb. It checks that there is one file argument with a readable extension, reads
 * the file into the given state, and resets the analysis state. When the run settings ask for it,
 * it autoscales as opening does, then returns "name: value" lines. LabelMeasure supplies text
 * widths for the autoscale, while Number and AddLine format the output. A status text from the
 * read goes to the error stream while the exit code stays 0.
 */
#include "files/InfoVerb.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>

#include "core/AppState.h"
#include "core/IntegerText.h"
#include "core/StoreOperations.h"
#include "files/DataFileSave.h"
#include "files/DataFileState.h"
#include "graph/Scaling.h"

namespace velora::files {

namespace {

constexpr char kUsage[] = "usage: velora-cli info FILE\n";

// The graph font's sizes when there are fonts (a GUI application), else fixed sizes close to
// those of the default font.
graph::TextMeasure LabelMeasure(const core::AppState& state) {
    // Without a GUI application there is no font, so each character counts 6 wide; a 5-character
    // label measures 30.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        return graph::TextMeasure::ForFont(state.Graphics.Font);
    }
    graph::TextMeasure m;
    m.Width = [](const QString& text) { return 6.0 * static_cast<double>(text.size()); };
    return m;
}

std::string Number(double v) {
    return expr::ShortestNumberText(v);
}

void AddLine(std::string& out, const char* name, const std::string& value) {
    out += name;
    out += ": ";
    out += value;
    out += '\n';
}

}  // namespace

expr::VerbOutput RunInfoVerb(core::AppState& state, const QStringList& args) {
    // A lone word starting with '-' is taken as an option rather than a file and gives exit code
    // 2.
    if (args.size() != 1 || args[0].startsWith(u'-')) {
        return {2, std::string(),
                std::string("velora-cli info: one file name expected\n") + kUsage};
    }
    const QString& path = args[0];
    // The extension is compared in upper case, so "x.dat" and "x.DAT" both pass. LYD marks a sound
    // file, and DAT and MUS mark graph files.
    const QString ext = QFileInfo(path).suffix().toUpper();
    const bool sound = ext == QStringLiteral("LYD");
    if (!sound && ext != QStringLiteral("DAT") && ext != QStringLiteral("MUS")) {
        return {1, std::string(),
                "velora-cli info: cannot read '." + ext.toStdString() + "' files yet\n"};
    }
    DataFileState files;
    const ReadOutcome r = ReadDataFile(state, files, path);
    if (!r.Ok)
        return {1, std::string(), "velora-cli info: cannot read " + path.toStdString() + "\n"};

    // As after opening: the analysis state reset, the graph autoscaled when the file had no frame.
    core::ResetAnalysisState(state);
    auto& store = state.Store;
    // Autoscales only when the run settings ask for it and the range spans more than one index. A
    // refused autoscale leaves the frame as read.
    if (state.Run.AutoscaleOnStart && store.RangeFirst < store.RangeLast) {
        const graph::AutoscaleResult scaled = graph::ComputeAutoscale(
            state, {store.RangeFirst, store.RangeLast, store.GraphStyle, graph::ScaleBothAxes},
            LabelMeasure(state));
        if (!scaled.Refused)
            state.Graphics.Frame = scaled.Frame;
    }

    std::string out;
    AddLine(out, "kind", sound ? "sound" : "graph");
    // Sound files report SoundCount and graph files report PointCount.
    AddLine(out, "points",
            core::IntegerText(sound ? store.SoundCount : static_cast<long long>(store.PointCount))
                .toStdString());
    std::string columns;
    // Lists the numbers of the columns that are on, space-separated (e.g. "1 3"), and stays empty
    // when none is on.
    for (int k = 1; k <= core::ColumnCount; ++k) {
        if (!store.ColumnOn[k])
            continue;
        if (!columns.empty())
            columns += ' ';
        columns += core::IntegerText(k).toStdString();
    }
    AddLine(out, "columns", columns);
    AddLine(out, "x", store.XName.toStdString());
    AddLine(out, "y", store.YName.toStdString());
    AddLine(out, "title", store.Title.toStdString());
    const core::AxisFrame& f = state.Graphics.Frame;
    std::string frame;
    for (double v : {f.xmin, f.xmax, f.xorigin, f.xunit, f.ymin, f.ymax, f.yorigin, f.yunit}) {
        if (!frame.empty())
            frame += ' ';
        frame += Number(v);
    }
    AddLine(out, "frame", frame);
    if (sound)
        AddLine(out, "interval", Number(store.SoundInterval));
    std::string err;
    // A read can succeed with a status text, which goes to err with a newline while the exit code
    // stays 0.
    if (!r.StatusText.isEmpty())
        err = r.StatusText.toStdString() + "\n";
    return {0, out, err};
}

}  // namespace velora::files
