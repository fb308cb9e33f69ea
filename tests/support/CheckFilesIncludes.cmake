# Fails when the acquisition or the graph includes a header of files/: the text they share with
# the files (Windows-1252, lines, number reading, the bounded read of a file and the list-file
# look-up) lives in core/text, and what else they need of the files goes through the slots.
include(${CMAKE_CURRENT_LIST_DIR}/IncludeRule.cmake)
foreach(sub IN ITEMS acquisition graph)
    velora_check_includes(${SOURCE_DIR}/${sub} ""
        "#include[ \t]*\"files/"
        "${sub} includes files/ (use core/text or a slot)")
endforeach()
