# Fails when the files include a header of print/: printing reads the files (the data file's
# name and number formats, the atomic save of a PDF), never the other way round.
include(${CMAKE_CURRENT_LIST_DIR}/IncludeRule.cmake)
velora_check_includes(${SOURCE_DIR}/files "" "#include[ \t]*\"print/" "files includes print/")
