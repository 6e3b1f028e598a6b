# Makes the setup program from the laid-out program folder:
#   cmake -DSTAGE=DIR -DMAKENSIS=... -DVERSION=1.2.3 -DICON=kelmora.ico -DOUTFILE=...setup.exe
#         -DWORK=DIR -P MakeSetup.cmake
# It writes WORK/files.nsh, the two lists setup.nsi takes from the folder: what setup installs
# (File, folder by folder) and what the uninstaller deletes (each of those files, then each
# folder, the deepest first), so that the uninstaller removes exactly what setup made.
cmake_minimum_required(VERSION 3.25)
file(GLOB_RECURSE files RELATIVE ${STAGE} ${STAGE}/*)
file(GLOB_RECURSE folders RELATIVE ${STAGE} LIST_DIRECTORIES true ${STAGE}/*)
list(REMOVE_ITEM folders ${files})
list(SORT files)
list(SORT folders)
list(REVERSE folders)
if(NOT "Kelmora.exe" IN_LIST files)
  message(FATAL_ERROR "no Kelmora.exe in ${STAGE}")
endif()

set(install "!macro KelmoraInstallFiles\n")
set(delete "!macro KelmoraDeleteFiles\n")
set(current_folder "-")
# In the paths on the Windows side NSIS reads $ as the start of a variable: a $ there stands
# doubled. File's source path is taken as it is.
foreach(file IN LISTS files)
  get_filename_component(folder ${file} DIRECTORY)
  string(REPLACE "$" "$$" windows_file "${file}")
  string(REPLACE "$" "$$" windows_folder "${folder}")
  string(REPLACE "/" "\\" windows_file "${windows_file}")
  string(REPLACE "/" "\\" windows_folder "${windows_folder}")
  if(NOT folder STREQUAL current_folder)
    if(folder STREQUAL "")
      string(APPEND install "  SetOutPath \"$INSTDIR\"\n")
    else()
      string(APPEND install "  SetOutPath \"$INSTDIR\\${windows_folder}\"\n")
    endif()
    set(current_folder "${folder}")
  endif()
  string(APPEND install "  File \"${STAGE}/${file}\"\n")
  string(APPEND delete "  Delete \"$INSTDIR\\${windows_file}\"\n")
endforeach()
# The shortcuts start Kelmora in its own folder.
string(APPEND install "  SetOutPath \"$INSTDIR\"\n!macroend\n")
foreach(folder IN LISTS folders)
  string(REPLACE "$" "$$" folder "${folder}")
  string(REPLACE "/" "\\" windows_folder "${folder}")
  string(APPEND delete "  RMDir \"$INSTDIR\\${windows_folder}\"\n")
endforeach()
string(APPEND delete "!macroend\n")
file(WRITE ${WORK}/files.nsh "${install}${delete}")

string(REGEX MATCH "^[0-9]+\\.[0-9]+\\.[0-9]+" version3 "${VERSION}")
execute_process(
  COMMAND ${MAKENSIS} -V2 -DVERSION=${VERSION} -DVERSION4=${version3}.0 -DICON=${ICON} -DOUTFILE=${OUTFILE}
          -DFILES=${WORK}/files.nsh ${CMAKE_CURRENT_LIST_DIR}/setup.nsi
  COMMAND_ERROR_IS_FATAL ANY)
