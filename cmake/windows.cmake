# The Windows build's own parts (configured by scripts/windows.sh with the
# toolchain file cmake/mingw-w64.cmake):
# - SDL2, libxmp, libpng and zlib built for Windows as static libraries in
#   VSHOOT_WIN_PREFIX, so vshoot.exe needs no DLL but Windows' own;
# - the 8x8 font converter of a desktop build: VSHOOT_HOST_BUILD holds
#   psf_to_table (a cross build cannot run what it compiles), and the data
#   pack is made by its mkdata;
# - vshoot.exe: a program of the windows subsystem (no console window of
#   its own; it uses the one it was started from), linked statically with
#   the C++ runtime and winpthreads.
set(VSHOOT_HOST_BUILD "" CACHE PATH "a desktop build directory holding psf_to_table")
if(NOT EXISTS "${VSHOOT_HOST_BUILD}/psf_to_table")
  message(FATAL_ERROR "VSHOOT_HOST_BUILD must name a desktop build holding psf_to_table")
endif()
if(NOT EXISTS "${VSHOOT_WIN_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "VSHOOT_WIN_PREFIX must name SDL2, libxmp, libpng and zlib built for Windows (scripts/windows.sh builds them)")
endif()
set(VSHOOT_PSF_TO_TABLE "${VSHOOT_HOST_BUILD}/psf_to_table")
set(VSHOOT_TESTS OFF CACHE BOOL "" FORCE)
set(VSHOOT_BENCH OFF CACHE BOOL "" FORCE)

find_package(SDL2 CONFIG REQUIRED)
set(VSHOOT_SDL2 SDL2::SDL2-static)
add_library(vshoot_xmp STATIC IMPORTED)
set_target_properties(vshoot_xmp PROPERTIES
  IMPORTED_LOCATION "${VSHOOT_WIN_PREFIX}/lib/libxmp.a"
  INTERFACE_INCLUDE_DIRECTORIES "${VSHOOT_WIN_PREFIX}/include"
  # The static library's symbols, not a DLL's imports.
  INTERFACE_COMPILE_DEFINITIONS BUILDING_STATIC)
set(VSHOOT_XMP vshoot_xmp)
set(ZLIB_ROOT "${VSHOOT_WIN_PREFIX}")
set(ZLIB_USE_STATIC_LIBS ON)
find_package(PNG REQUIRED)
# SDL's own main is not used: the game's main() runs as it is (mingw's
# start-up calls it also in a windows-subsystem program).
add_compile_definitions(SDL_MAIN_HANDLED _WIN32_WINNT=0x0601 UNICODE _UNICODE)

function(vshoot_windows_program)
  set_target_properties(vshoot PROPERTIES WIN32_EXECUTABLE ON)
  target_sources(vshoot PRIVATE ${PROJECT_SOURCE_DIR}/dist/windows/vshoot.rc)
  target_link_options(vshoot PRIVATE -static -static-libgcc -static-libstdc++)
  target_link_libraries(vshoot PRIVATE shell32 ole32 winmm)
  # The free pack travels in data\ beside vshoot.exe.
  target_compile_definitions(vshoot PRIVATE VSHOOT_PACK_FROM_BIN="data" VSHOOT_BUILD_DIR="${PROJECT_BINARY_DIR}")
  vshoot_layer(vshoot ${VSHOOT_SHELL_VIEW})
endfunction()
