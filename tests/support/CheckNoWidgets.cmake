# Fails when a logic or platform source (outside ui/ and the two main files) includes a Qt
# Widgets header.
include(${CMAKE_CURRENT_LIST_DIR}/IncludeRule.cmake)
velora_check_includes(${SOURCE_DIR} "/ui/|_main\\.cpp$"
    "#include[ \t]*<(QtWidgets/|QApplication|QWidget|QDialog|QMainWindow|QLabel|QPushButton|QMessageBox)"
    "Qt Widgets headers in logic code")
