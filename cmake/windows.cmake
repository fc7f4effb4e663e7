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
if(NOT EXISTS "${VSHOOT_WIN_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "VSHOOT_WIN_PREFIX must name SDL2, libxmp, libpng and zlib built for Windows (scripts/windows.sh builds them)")
endif()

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
  # Explorer's icon: the ship that the desktop's icons show, drawn by the
  # host's mkdata at four sizes and put into one .ico by ImageMagick.
  set(icons ${PROJECT_BINARY_DIR}/dist/icons)
  set(ico ${PROJECT_BINARY_DIR}/dist/vshoot.ico)
  set(pngs)
  set(draw)
  foreach(n 16 32 48 256)
    list(APPEND pngs ${icons}/${n}.png)
    list(APPEND draw COMMAND ${VSHOOT_HOST_BUILD}/mkdata --icon ${n} ${icons}/${n}.png)
  endforeach()
  add_custom_command(OUTPUT ${ico}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${icons}
    ${draw}
    COMMAND convert ${pngs} ${ico}
    DEPENDS ${VSHOOT_HOST_BUILD}/mkdata
    COMMENT "The program's icon"
    VERBATIM)
  set(rc ${PROJECT_SOURCE_DIR}/dist/windows/vshoot.rc)
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS ${ico})
  target_sources(vshoot PRIVATE ${rc} ${ico})
  target_include_directories(vshoot PRIVATE ${PROJECT_BINARY_DIR}/dist)  # for the .rc's icon
  target_link_options(vshoot PRIVATE -static -static-libgcc -static-libstdc++)
  target_link_libraries(vshoot PRIVATE shell32 ole32 winmm)
  # The free pack travels in data\ beside vshoot.exe.
  target_compile_definitions(vshoot PRIVATE VSHOOT_PACK_FROM_BIN="data" VSHOOT_BUILD_DIR="${PROJECT_BINARY_DIR}")
  vshoot_layer(vshoot ${VSHOOT_SHELL_VIEW})
endfunction()
