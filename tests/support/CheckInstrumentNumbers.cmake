# Fails when code outside src/instruments/ treats a catalogue number by its value: a comparison of
# a catalogue-number variable with a literal, or a switch on one. What an instrument does is a
# field of its row in the instrument table (or code in its family's file), not a test of its
# number elsewhere. 0, "no instrument", may be compared.
include(${CMAKE_CURRENT_LIST_DIR}/IncludeRule.cmake)
set(names "(number|apparatus|apparatusNumber|instrument|ApparatusNumber|Number)")
set(compared "(^|[^A-Za-z0-9_])${names}[ \t]*[!=]=[ \t]*[1-9][0-9]*([^0-9.]|$)")
set(switched "switch[ \t]*\\(([A-Za-z_][A-Za-z0-9_]*(\\.|->))*${names}[ \t]*\\)")
velora_check_includes(${SOURCE_DIR} "/instruments/" "${compared}|${switched}"
    "catalogue numbers compared outside the instrument table")
