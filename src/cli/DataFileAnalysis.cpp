/*
 * Loads a data file into a fresh files::DataFileState, then runs the requested analysis through
 * graph::AnalyseLoadedGraph. The file name is checked before reading, so a wrong ending gets its
 * own message instead of a read failure.
 */
#include "cli/DataFileAnalysis.h"

#include "core/AppState.h"
#include "files/DataFileSave.h"
#include "files/DataFileState.h"

namespace velora::cli {

expr::VerbOutput AnalyseDataFile(core::AppState& state, const graph::AnalysisRequest& request,
                                 const char* verb) {
    if (!files::IsDataFileName(request.File))
        return expr::VerbFailure(verb, files::DataFileNameProblem(request.File).toStdString());
    files::DataFileState data;
    const files::ReadOutcome read = files::ReadDataFile(state, data, request.File);
    if (!read.Ok)
        return expr::VerbFailure(verb, "cannot read '" + request.File.toStdString() + "'");
    expr::VerbOutput out = graph::AnalyseLoadedGraph(state, request, verb);
    // The reader's note goes before the analysis's own error text.
    out.Err = files::ReaderNoteLine(verb, read.StatusText) + out.Err;
    return out;
}

}  // namespace velora::cli
