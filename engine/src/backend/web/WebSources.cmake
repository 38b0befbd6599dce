# The web back end's files, for the builds that take them.
#
# The logic that needs no browser (the page's keys and buttons as the engine's, the letterbox
# fit, which animation frames step, which cells hold ink, WAV reading) is plain C++: every build of the engine compiles
# it, so that the unit tests check it natively. The rest needs Emscripten: WebGL, the page's
# events (html5.h), and OpenAL over Web Audio.
set(MORVANE_WEB_LOGIC_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/WebFrameSchedule.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WebInkGrid.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WebInputMapping.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WebLetterbox.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WebWaveFile.cpp)
set(MORVANE_WEB_BROWSER_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/WebAudioDevice.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WebBackend.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WebCellRenderer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WebFrameLoop.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WebGlyphAtlas.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WebPage.cpp)
# Emscripten's clang reads InputEvent's kinds KEY_PRESSED and KEY_RELEASED as shadowing
# Keyboard.h's actions of the same names, which gcc does not; gcc's native build still checks
# shadowing in every file here but the browser's.
set(MORVANE_WEB_COMPILE_OPTIONS -Wno-shadow)
# The page a program's .html is made from.
set(MORVANE_WEB_SHELL ${CMAKE_CURRENT_LIST_DIR}/shell.html)
# How a program with the web back end links: WebGL 1, OpenAL, html5.h, a heap that grows, the
# page's own HTML kept as written. Emscripten's ports are never needed.
set(MORVANE_WEB_LINK_OPTIONS
    -lopenal
    -sENVIRONMENT=web
    -sMIN_WEBGL_VERSION=1
    -sMAX_WEBGL_VERSION=1
    -sALLOW_MEMORY_GROWTH=1
    -sMINIFY_HTML=0
    "--shell-file=${MORVANE_WEB_SHELL}")

# Packs the game's files into the program's .data, at the paths the program reads them from:
# the sprites, the sounds (WAV files only) and the font, as in the repository's root.
function(morvane_web_pack_game_files target root)
    target_link_options(${target} PRIVATE
        "SHELL:--preload-file ${root}/sprites-simple@/sprites-simple"
        "SHELL:--preload-file ${root}/sounds@/sounds"
        "SHELL:--exclude-file ${root}/sounds/*.sh"
        "SHELL:--preload-file ${root}/mv-font.ttf@/mv-font.ttf")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${MORVANE_WEB_SHELL})
endfunction()
