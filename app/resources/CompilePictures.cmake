# Compiles a catalogue and its pictures into one source with wxrc. The memory-file names are
# "XRC_resource/<NAME>$<file>" (Trelliq_wxresource.h for the application's catalogue unless NAME and
# CATALOGUE say otherwise). Icon files are registered without a MIME type.
#   cmake -DWXRC=... -DFOLDER=<folder holding the catalogue> -DOUTPUT=<source>
#         [-DCATALOGUE=<catalogue path in FOLDER, from ./>] [-DNAME=<wxrc's output name>] -P CompilePictures.cmake
if(NOT CATALOGUE)
  set(CATALOGUE ./GUI/Resources/wxTrelliq.xrc)
endif()
if(NOT NAME)
  set(NAME Trelliq_wxresource.h)
endif()
execute_process(COMMAND ${WXRC} -c -o ${NAME} ${CATALOGUE}
  WORKING_DIRECTORY ${FOLDER} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "wxrc could not compile the pictures")
endif()
file(READ ${FOLDER}/${NAME} text)
string(REPLACE "wxT(\"image/vnd.microsoft.icon\")" "wxT(\"\")" text "${text}")
string(REPLACE "wxT(\"image/x-icon\")" "wxT(\"\")" text "${text}")
file(WRITE ${OUTPUT} "${text}")
