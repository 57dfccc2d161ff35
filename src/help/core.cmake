# The help text and its print layout, without widgets.
add_library(vorello_help_core STATIC
    help/HelpDocument.cpp
)
qt_add_resources(vorello_help_core helptext PREFIX "/help" BASE help FILES help/HelpText.txt)
target_link_libraries(vorello_help_core PUBLIC vorello_printing)
list(APPEND VORELLO_GUI_CORE_LIBS vorello_help_core)
