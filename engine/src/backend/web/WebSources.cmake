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
    "--pre-js=${MORVANE_WEB_PAGE_SCRIPT}"
    -sENVIRONMENT=web
    -sMIN_WEBGL_VERSION=1
    -sMAX_WEBGL_VERSION=1
    -sALLOW_MEMORY_GROWTH=1
    -sMINIFY_HTML=0)

# Makes a program of a web build a page: <target>.html, titled, with a line of controls under the
# picture (HTML), and the program's files packed into <target>.data at the paths it reads them
# from, each given as SOURCE@/PATH (a file or a folder). EXCLUDE leaves out files of those folders
# by pattern; OUTPUT_DIRECTORY is where the page and its files go.
#   morvane_web_page(sharktank TITLE "Shark Tank" CONTROLS "P plays" FILES ${root}/sounds@/sounds)
function(morvane_web_page target)
    cmake_parse_arguments(PAGE "" "TITLE;CONTROLS;OUTPUT_DIRECTORY" "FILES;EXCLUDE" ${ARGN})
    set(MORVANE_WEB_TITLE "${PAGE_TITLE}")
    set(MORVANE_WEB_CONTROLS "${PAGE_CONTROLS}")
    set(shell ${CMAKE_CURRENT_BINARY_DIR}/${target}-page.html)
    # The page a program's .html is made from.
    configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/shell.html.in ${shell} @ONLY)
    target_link_options(${target} PRIVATE "--shell-file=${shell}")
    foreach(file ${PAGE_FILES})
        target_link_options(${target} PRIVATE "SHELL:--preload-file ${file}")
    endforeach()
    foreach(pattern ${PAGE_EXCLUDE})
        target_link_options(${target} PRIVATE "SHELL:--exclude-file ${pattern}")
    endforeach()
    set_target_properties(${target} PROPERTIES SUFFIX ".html")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${shell} ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/page.js)
    if(PAGE_OUTPUT_DIRECTORY)
        set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PAGE_OUTPUT_DIRECTORY})
    endif()
endfunction()
