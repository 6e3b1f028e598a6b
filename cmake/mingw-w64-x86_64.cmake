# Cross-compiling for 64-bit Windows with Debian's MinGW-w64, posix thread model (std::thread,
# std::mutex and the rest of the standard library's threading need it).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(KELMORA_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${KELMORA_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KELMORA_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${KELMORA_MINGW_TRIPLE}-windres)
set(CMAKE_AR ${KELMORA_MINGW_TRIPLE}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB ${KELMORA_MINGW_TRIPLE}-ranlib CACHE FILEPATH "")

# Headers, libraries and packages come from the MinGW root (and whatever a package's own
# toolchain file adds to it); programs run during the build are the host's.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${KELMORA_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_STRIP ${KELMORA_MINGW_TRIPLE}-strip CACHE FILEPATH "")
set(CMAKE_OBJDUMP ${KELMORA_MINGW_TRIPLE}-objdump CACHE FILEPATH "")
