# Fails when a mode code is written as a bare number where core/Codes.h names it: the trigger
# kinds, the alarm actions, the key modifiers and the face a file or run ends on.
include(${CMAKE_CURRENT_LIST_DIR}/IncludeRule.cmake)
velora_check_includes(${SOURCE_DIR} ""
    "(TriggerKind|ModifierState|AlarmAction|modifier) *(==|!=|<=|>=|<|>) *[0-9]|ModifierState = [1-9]|CheckAlarms\\([^)]*\\) *(==|!=) *[0-9]|EnterMode\\([^;]*\\? *[0-9]+ *: *[0-9]+"
    "a mode code is written as a number; name it in core/Codes.h")
