# Fails when the acquisition engine includes an instrument header other than the instrument
# table's: the instruments use the engine, and the engine knows them only through their rows.
include(${CMAKE_CURRENT_LIST_DIR}/IncludeRule.cmake)
velora_check_includes(${SOURCE_DIR}/acquisition "" "#include[ \t]*\"instruments/"
    "the acquisition engine includes instrument headers"
    "#include[ \t]*\"instruments/InstrumentTable\\.h\"")
