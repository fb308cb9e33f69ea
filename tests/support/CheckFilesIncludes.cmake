# Fails when the acquisition or the graph includes a header of files/: the text they share with
# the files (Windows-1252, lines, number reading) lives in core/text. The four sources skipped
# still reach file machinery of their own (list-file look-up, reading a data file for the
# command line's report, continuous saving of a multi-instrument run) and are to leave it.
include(${CMAKE_CURRENT_LIST_DIR}/IncludeRule.cmake)
set(pending "(acquisition/ui/MultiWiring|acquisition/ui/MeasureParameterDialog|graph/TitrationList|graph/AnalysisReport)\\.cpp$")
foreach(sub IN ITEMS acquisition graph)
    velora_check_includes(${SOURCE_DIR}/${sub} "${pending}"
        "#include[ \t]*\"files/"
        "${sub} includes files/ (use core/text)")
endforeach()
