#include "core/Slot.h"

#include "core/CycleHooks.h"
#include "core/ShellHooks.h"
#include "core/StoreHooks.h"

namespace velora::core {

// Debug lines of empty slots are off unless asked for (QT_LOGGING_RULES="velora.*.debug=true"):
// the command line leaves the window's slots empty on purpose.
Q_LOGGING_CATEGORY(lcGraphSlots, "velora.graph", QtInfoMsg)
Q_LOGGING_CATEGORY(lcAnalysisSlots, "velora.analysis", QtInfoMsg)
Q_LOGGING_CATEGORY(lcTableSlots, "velora.table", QtInfoMsg)
Q_LOGGING_CATEGORY(lcSoundSlots, "velora.sound", QtInfoMsg)
Q_LOGGING_CATEGORY(lcShellSlots, "velora.shell", QtInfoMsg)
Q_LOGGING_CATEGORY(lcRunSlots, "velora.measure", QtInfoMsg)
Q_LOGGING_CATEGORY(lcTaskSlots, "velora.tasks", QtInfoMsg)
Q_LOGGING_CATEGORY(lcCycleSlots, "velora.cycle", QtInfoMsg)

void SlotBase::ReportSecondFill() const {
    qCCritical(m_category()) << "slot" << m_name << "filled twice; the second owner is refused";
    Q_ASSERT_X(false, m_name, "a slot has exactly one owner");
}

void SlotBase::ReportEmptyCall() const {
    qCDebug(m_category()) << "slot" << m_name << "is empty: nothing done";
}

}  // namespace velora::core
