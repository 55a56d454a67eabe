# Compiles the catalogue and its pictures into one source with wxrc, as the build's
# Trelliq_wxresource: memory-file names "XRC_resource/Trelliq_wxresource.h$...". Icon files are
# registered without a MIME type.
#   cmake -DWXRC=... -DFOLDER=<folder holding GUI/Resources> -DOUTPUT=<source> -P CompilePictures.cmake
execute_process(COMMAND ${WXRC} -c -o Trelliq_wxresource.h ./GUI/Resources/wxTrelliq.xrc
  WORKING_DIRECTORY ${FOLDER} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "wxrc could not compile the pictures")
endif()
file(READ ${FOLDER}/Trelliq_wxresource.h text)
string(REPLACE "wxT(\"image/vnd.microsoft.icon\")" "wxT(\"\")" text "${text}")
string(REPLACE "wxT(\"image/x-icon\")" "wxT(\"\")" text "${text}")
file(WRITE ${OUTPUT} "${text}")
