# The browser build (emscripten): the libraries come from tools/web-build.sh's cache, found
# through CMAKE_FIND_ROOT_PATH; `tirachinas` becomes the page tirachinas.html/.js/.wasm/.data.

# The static builds of the SDL libraries name their targets "-static".
foreach(lib SDL2::SDL2 SDL2_image::SDL2_image SDL2_ttf::SDL2_ttf SDL2_mixer::SDL2_mixer)
  if(NOT TARGET ${lib} AND TARGET ${lib}-static)
    add_library(${lib} ALIAS ${lib}-static)
  endif()
endforeach()

set(TIRA_WEB_DIR ${CMAKE_CURRENT_LIST_DIR})
# The loading screen shows the project version.
configure_file(${TIRA_WEB_DIR}/shell.html ${CMAKE_BINARY_DIR}/shell.html @ONLY)

# The game throws and catches (bad content, bad options); without this a throw aborts the
# page. Native wasm exceptions: every browser that runs this page has them.
target_compile_options(tira_platform PUBLIC -fwasm-exceptions)

# The page's side of the browser test (Module.tiraScreenOf).
target_sources(tirachinas PRIVATE ${TIRA_WEB_DIR}/probe.cpp)

set_target_properties(tirachinas PROPERTIES SUFFIX ".html")
set(TIRA_WEB_LINK
    -fwasm-exceptions
    -sALLOW_MEMORY_GROWTH=1
    -sENVIRONMENT=web
    # The page reads the data folder (Module.FS) and asks where things are (ccall).
    -sEXPORTED_RUNTIME_METHODS=FS,ccall
    -sMINIFY_HTML=0
    # SDL2's audio calls these JS helpers (read from a file: their names start with "$").
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${TIRA_WEB_DIR}/library_funcs.json
    --pre-js ${TIRA_WEB_DIR}/prerun.js
    # After emscripten's own libraries: its device pixel ratio gives way to ours.
    --js-library ${TIRA_WEB_DIR}/library_pixels.js
    --shell-file ${CMAKE_BINARY_DIR}/shell.html)
# Content: the shipped assets and the font, at the paths the game reads them from. The font
# may be a copy cut down to the game's letters (web-build.sh makes one).
set(TIRA_WEB_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
set(TIRA_WEB_FONT_FILE ${TIRA_WEB_FONT} CACHE FILEPATH "The font file the page ships")
if(EXISTS ${TIRA_WEB_FONT_FILE})
  list(APPEND TIRA_WEB_LINK "SHELL:--preload-file ${TIRA_WEB_FONT_FILE}@${TIRA_WEB_FONT}")
endif()
# paths::AssetsDir() finds /assets beside the program ("/" in the browser).
file(GLOB_RECURSE TIRA_WEB_ASSETS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
if(TIRA_WEB_ASSETS)
  # SHELL: keeps CMake from merging the repeated --preload-file flags.
  list(APPEND TIRA_WEB_LINK "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
       # What only the tests and the authors read.
       "SHELL:--exclude-file */assets/replays*" "SHELL:--exclude-file */assets/README.md")
endif()
target_link_options(tirachinas PRIVATE ${TIRA_WEB_LINK})
set_property(TARGET tirachinas APPEND PROPERTY LINK_DEPENDS
             ${TIRA_WEB_DIR}/prerun.js ${TIRA_WEB_DIR}/shell.html ${TIRA_WEB_DIR}/library_pixels.js
             ${TIRA_WEB_DIR}/library_funcs.json ${TIRA_WEB_ASSETS} ${TIRA_WEB_FONT_FILE})
