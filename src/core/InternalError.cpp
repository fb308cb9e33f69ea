/*
 * Logs an internal error to the velora.core category, marks the store's operation as failed and
 * tells the user in the status bar that the operation was stopped.
 */
#include "core/InternalError.h"

#include <QLoggingCategory>

#include "core/AppState.h"

namespace velora::core {

Q_LOGGING_CATEGORY(lcCore, "velora.core")

void ReportInternalError(AppState& state, const QString& operation, const char* what) {
    qCWarning(lcCore) << "internal error in" << operation << ":" << what;
    state.Store.OperationFailed = 1;
    state.Status().ShowMessage(QStringLiteral("Intern fejl i ") + operation +
                               QStringLiteral(": handlingen er afbrudt"));
}

}  // namespace velora::core
