# The browser build's own parts (configured by scripts/web.sh):
# - libxmp compiled with emcc from Debian's source package: VSHOOT_XMP_PREFIX
#   holds its include/ and lib/libxmp.a;
# - the 8x8 font converter of a desktop build: VSHOOT_HOST_BUILD holds
#   psf_to_table (a cross build cannot run what it compiles);
# - the site: build-web/site/ with index.html, its style sheet, the page's
#   scripts, the web app manifest, vshoot.js and vshoot.wasm (scripts/web.sh
#   adds the data pack, the icons, the service worker and compressed copies).
set(VSHOOT_XMP_PREFIX "" CACHE PATH "libxmp built for the browser (include/, lib/libxmp.a)")
if(NOT EXISTS "${VSHOOT_XMP_PREFIX}/lib/libxmp.a")
  message(FATAL_ERROR "VSHOOT_XMP_PREFIX must name libxmp built with emcc (scripts/web.sh builds it)")
endif()

add_library(vshoot_xmp STATIC IMPORTED)
set_target_properties(vshoot_xmp PROPERTIES
  IMPORTED_LOCATION "${VSHOOT_XMP_PREFIX}/lib/libxmp.a"
  INTERFACE_INCLUDE_DIRECTORIES "${VSHOOT_XMP_PREFIX}/include"
  # xmp.h would include emscripten.h inside its extern "C" block, which C++
  # cannot take; with this it marks its symbols the way it does elsewhere.
  INTERFACE_COMPILE_DEFINITIONS XMP_SYM_VISIBILITY)

function(vshoot_web_site)
  set(site ${PROJECT_BINARY_DIR}/site)
  add_executable(vshoot shell/web_main.cpp)
  target_link_libraries(vshoot PRIVATE vshoot_shell)
  vshoot_layer(vshoot ${VSHOOT_SHELL_VIEW})
  set_target_properties(vshoot PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${site})
  # The page feeds the data files into the virtual file system before main
  # runs (FS), and main hands over to the page's animation frames and
  # returns, so the runtime stays alive after it.
  target_link_options(vshoot PRIVATE
    -sENVIRONMENT=web -sFORCE_FILESYSTEM=1 -sEXPORTED_RUNTIME_METHODS=FS,addRunDependency,removeRunDependency
    -sINITIAL_MEMORY=33554432 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=0)
  set(page ${PROJECT_SOURCE_DIR}/platform/web)
  set(copies)
  foreach(f index.html style.css page.js touch.js audio.js manifest.webmanifest)
    add_custom_command(OUTPUT ${site}/${f}
      COMMAND ${CMAKE_COMMAND} -E copy ${page}/${f} ${site}/${f}
      DEPENDS ${page}/${f} VERBATIM)
    list(APPEND copies ${site}/${f})
  endforeach()
  add_custom_target(vshoot_page ALL DEPENDS ${copies})
endfunction()
