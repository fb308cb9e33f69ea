# Fails when a file of the core (its logic or its windows) includes a header of a subsystem above
# it: the core reaches those only through the slots it declares.
include(${CMAKE_CURRENT_LIST_DIR}/IncludeRule.cmake)
velora_check_includes(${SOURCE_DIR}/core ""
    "#include[ \t]*\"(files|graph|expr|table|acquisition|sound|instruments|simulations|app)/"
    "the core includes subsystems above it")
