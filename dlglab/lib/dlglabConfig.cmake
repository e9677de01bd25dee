# The dialog class library as the imported target dlglab::dlglab.  A program
# that uses it also includes <dlglab/dialogs.rc> in its resource script:
# the library loads its dialogs from the program's resources by name.
include("${CMAKE_CURRENT_LIST_DIR}/dlglabTargets.cmake")
