# The web back end's files, for the builds that take them.
#
# The logic that needs no browser (the page's keys and buttons as the engine's, the letterbox
# fit, which animation frames step, which cells hold ink, WAV reading) is plain C++: every build
# of the engine compiles it, so that the unit tests check it natively. The rest needs Emscripten:
# WebGL, the page's events (html5.h), OpenAL over Web Audio, and the page itself (shell.html.in,
# page.js).
set(MORVANE_WEB_LOGIC_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/WebFrameSchedule.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WebInkGrid.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WebInputMapping.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WebLetterbox.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WebWaveFile.cpp)
set(MORVANE_WEB_BROWSER_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/WebAudioDevice.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WebAudioDevices.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WebBackend.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WebCellRenderer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WebFrameLoop.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WebGlyphAtlas.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WebPage.cpp)
# The page's script, run before the program.
set(MORVANE_WEB_PAGE_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/page.js)
# How a program with the web back end links: WebGL 1, OpenAL, html5.h, IndexedDB for the saved
# files, a heap that grows, the page's own HTML kept as written. Emscripten's ports are never
# needed.
set(MORVANE_WEB_LINK_OPTIONS
    -lopenal
    -lidbfs.js
    "$<BUILD_INTERFACE:--pre-js=${MORVANE_WEB_PAGE_SCRIPT}>"
    "$<INSTALL_INTERFACE:--pre-js=$<INSTALL_PREFIX>/${CMAKE_INSTALL_LIBDIR}/cmake/Morvane/page.js>"
    -sENVIRONMENT=web
    -sMIN_WEBGL_VERSION=1
    -sMAX_WEBGL_VERSION=1
    -sALLOW_MEMORY_GROWTH=1
    -sMINIFY_HTML=0)

# morvane_web_page(), which the installed package gives games too.
include(${CMAKE_CURRENT_LIST_DIR}/MorvaneWebPage.cmake)
