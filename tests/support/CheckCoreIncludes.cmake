# Fails when a file of the core (its logic or its windows) includes a header of a subsystem above
# it: the core reaches those only through the slots it declares.
file(GLOB_RECURSE sources ${SOURCE_DIR}/core/*.h ${SOURCE_DIR}/core/*.cpp)
set(bad "")
foreach(f IN LISTS sources)
    file(STRINGS ${f} hits
         REGEX "#include[ \t]*\"(files|graph|expr|table|acquisition|sound|instruments|simulations|app)/")
    if(hits)
        list(APPEND bad ${f})
    endif()
endforeach()
if(bad)
    message(FATAL_ERROR "the core includes subsystems above it: ${bad}")
endif()
