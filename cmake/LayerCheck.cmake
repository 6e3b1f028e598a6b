# The layers of CONTRIBUTING.md ("Layers: who may include whom"), checked when the build is
# configured (CI configures afresh): a file includes only headers of its own library and of the
# libraries its library links, directly or through them; Qt stays out of the layer, the text code
# and the store; and no file outside platform/ includes a header of the operating system or of a
# window system.

# Each folder's library and the folders whose headers it may include beside its own.
set(kelmora_layer_platform "")
set(kelmora_layer_platform/text platform)
set(kelmora_layer_platform/qt platform)
set(kelmora_layer_platform/x11 platform)
set(kelmora_layer_platform/win32 platform)
set(kelmora_layer_platform/desktop platform platform/qt platform/x11 platform/win32)
set(kelmora_layer_store platform/text platform)
set(kelmora_layer_icons "")
set(kelmora_layer_ui store platform/text platform platform/qt icons)
set(kelmora_layer_app ui store platform/text platform platform/qt icons)
set(kelmora_layer_launcher platform/text platform platform/desktop)
set(kelmora_layer_updprobe updprobe/start platform/text platform platform/qt platform/desktop)
set(kelmora_layer_updprobe/start platform)
set(kelmora_layer_tools store ui platform/text platform platform/qt icons)
set(kelmora_layer_folders platform/text platform/qt platform/x11 platform/win32 platform/desktop platform store icons ui app
                          launcher updprobe updprobe/start tools)
set(kelmora_without_qt platform platform/text platform/x11 platform/win32 store updprobe/start)

# The headers of the operating system and of the window systems, which only platform/ includes.
set(kelmora_os_header_pattern
    "^(windows|winioctl|shellapi|aclapi|sddl|shlobj|io|unistd|fcntl|dirent|pwd|grp|signal|poll|spawn|dlfcn|pthread|termios|iconv)\\.h$|^(sys|X11|xcb|netinet|arpa)/")
# The one file outside platform/ that may include one anyway: tools/gen_cp932_tables.cpp writes
# the codec's tables from glibc's converter, on Linux and only when asked for.
set(kelmora_os_header_exceptions tools/gen_cp932_tables.cpp)

# The folder of the table that holds the project-relative path, or "" for none.
function(kelmora_layer_folder relative result)
  foreach(folder IN LISTS kelmora_layer_folders)
    if(relative MATCHES "^${folder}/[^/]+$")
      set(${result} ${folder} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${result} "" PARENT_SCOPE)
endfunction()

function(kelmora_check_layers)
  set(problems "")
  foreach(top IN ITEMS platform store icons ui app launcher updprobe tools)
    file(GLOB_RECURSE files LIST_DIRECTORIES false ${PROJECT_SOURCE_DIR}/${top}/*.h ${PROJECT_SOURCE_DIR}/${top}/*.cpp
         ${PROJECT_SOURCE_DIR}/${top}/*.inc)
    foreach(file IN LISTS files)
      file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${file})
      kelmora_layer_folder(${relative} folder)
      if(folder STREQUAL "")
        continue()
      endif()
      get_filename_component(directory ${file} DIRECTORY)
      file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
      foreach(line IN LISTS lines)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*$" "\\1" included "${line}")
        # Ours: found beside the file or from the top of the project.
        set(target "")
        if(EXISTS ${directory}/${included})
          get_filename_component(target ${directory}/${included} ABSOLUTE)
        elseif(EXISTS ${PROJECT_SOURCE_DIR}/${included})
          set(target ${PROJECT_SOURCE_DIR}/${included})
        endif()
        if(target)
          file(RELATIVE_PATH target ${PROJECT_SOURCE_DIR} ${target})
          kelmora_layer_folder(${target} other)
          if(NOT other STREQUAL folder AND NOT other IN_LIST kelmora_layer_${folder})
            string(APPEND problems "\n  ${relative} (${folder}/) includes ${target}")
          endif()
        elseif(included MATCHES "^Q" AND folder IN_LIST kelmora_without_qt)
          string(APPEND problems "\n  ${relative} (${folder}/, built without Qt) includes <${included}>")
        elseif(included MATCHES "${kelmora_os_header_pattern}" AND NOT folder MATCHES "^platform"
               AND NOT relative IN_LIST kelmora_os_header_exceptions)
          string(APPEND problems "\n  ${relative} includes <${included}>, a system header that only platform/ includes")
        elseif(included MATCHES "^(X11|xcb)/" AND NOT folder STREQUAL "platform/x11" AND folder MATCHES "^platform")
          string(APPEND problems "\n  ${relative} includes <${included}>, which only platform/x11/ includes")
        endif()
      endforeach()
    endforeach()
  endforeach()
  if(problems)
    message(FATAL_ERROR "Includes that cross the layers of CONTRIBUTING.md:${problems}")
  endif()
endfunction()

kelmora_check_layers()
