#pragma once
// An index outside a fixed block is an internal error: the operation that ran into it stops,
// reports it, and the program goes on with the data as far as the operation had got.

#include <QString>

#include "core/CheckedArray.h"

namespace velora::core {

class AppState;

// Sets OperationFailed and tells the user that the operation was stopped.
void ReportInternalError(AppState& state, const QString& operation, const char* what);

// Runs op; an IndexError inside it is reported instead of escaping. Returns false after one.
template <typename Op>
bool RunChecked(AppState& state, const QString& operation, Op&& op) {
    try {
        op();
        return true;
    } catch (const IndexError& e) {
        ReportInternalError(state, operation, e.what());
        return false;
    }
}

}  // namespace velora::core
