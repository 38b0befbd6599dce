# Makes a program of a web build a page: <target>.html, titled, with a line of controls under the
# picture (HTML), and the program's files packed into <target>.data at the paths it reads them
# from, each given as SOURCE@/PATH (a file or a folder). EXCLUDE leaves out files of those folders
# by pattern; OUTPUT_DIRECTORY is where the page and its files go.
#   morvane_web_page(sharktank TITLE "Shark Tank" CONTROLS "P plays" FILES ${root}/sounds@/sounds)
function(morvane_web_page target)
    cmake_parse_arguments(PAGE "" "TITLE;CONTROLS;OUTPUT_DIRECTORY" "FILES;EXCLUDE" ${ARGN})
    # CMake splits a text at each ';', so an entity such as &gt; would silently cut the line there.
    if(PAGE_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "morvane_web_page(${target}): not understood: ${PAGE_UNPARSED_ARGUMENTS} "
            "(a ';' in TITLE or CONTROLS splits it: write the character itself, > for &gt;)")
    endif()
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
