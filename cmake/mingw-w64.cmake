# Cross-compiling for 64-bit Windows with Debian's mingw-w64, the POSIX
# threads variant (std::thread and std::mutex need it):
#   cmake -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake
# VSHOOT_WIN_PREFIX names the folder holding the libraries built for
# Windows (scripts/windows.sh builds SDL2, libxmp, libpng and zlib there);
# only it is searched for them, never the Linux system's folders.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(VSHOOT_MINGW x86_64-w64-mingw32)

set(CMAKE_C_COMPILER ${VSHOOT_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VSHOOT_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${VSHOOT_MINGW}-windres)
set(CMAKE_AR ${VSHOOT_MINGW}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${VSHOOT_MINGW}-gcc-ranlib-posix CACHE FILEPATH "")

set(CMAKE_FIND_ROOT_PATH /usr/${VSHOOT_MINGW})
if(DEFINED ENV{VSHOOT_WIN_PREFIX})
  set(VSHOOT_WIN_PREFIX $ENV{VSHOOT_WIN_PREFIX})
endif()
if(VSHOOT_WIN_PREFIX)
  list(PREPEND CMAKE_FIND_ROOT_PATH ${VSHOOT_WIN_PREFIX})
  set(CMAKE_PREFIX_PATH ${VSHOOT_WIN_PREFIX})
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
