# Compiles every installed engine header alone, as the first line of a file of a game's own, with
# only the installed include folders on the path: each must bring what its declarations use. What
# a header names from the standard library must be complete after it (a std::string it takes or
# returns can be built and compared), not merely declared.
#
#   cmake -DCXX=... -DHEADERS=<engine/morvane> -DGENERATED=<build/include> -DWORK=<dir> -P CompileEachHeader.cmake

file(GLOB_RECURSE headers RELATIVE ${HEADERS}/.. ${HEADERS}/*.h)
list(APPEND headers morvane/Version.h)
list(SORT headers)
file(MAKE_DIRECTORY ${WORK})

# What the standard library gives a header's declarations, each with a use that needs it complete.
function(uses_of text out)
    set(body "")
    if(text MATCHES "std::string")
        string(APPEND body "    const std::string text(\"ball\");\n    if (text != std::string(\"ball\")) return 1;\n")
    endif()
    if(text MATCHES "std::vector")
        string(APPEND body "    const std::vector<int> list(1);\n    if (list.size() != 1) return 1;\n")
    endif()
    if(text MATCHES "std::function")
        string(APPEND body "    const std::function<int()> call = [] { return 0; };\n    if (call() != 0) return 1;\n")
    endif()
    if(text MATCHES "std::size_t")
        string(APPEND body "    const std::size_t size = sizeof(int);\n    if (size == 0) return 1;\n")
    endif()
    set(${out} "${body}" PARENT_SCOPE)
endfunction()

set(failed "")
foreach(header IN LISTS headers)
    if(header STREQUAL "morvane/Version.h")
        file(READ ${GENERATED}/${header} text)
    else()
        file(READ ${HEADERS}/../${header} text)
    endif()
    # Names in comments are not used.
    string(REGEX REPLACE "//[^\n]*" "" code "${text}")
    uses_of("${code}" body)
    # A game's first file: events compared by type and a type set from a literal, with nothing
    # else included; a test's first file: the kit's calls with the colours they compare against.
    if(header STREQUAL "morvane/Morvane.h")
        string(APPEND body "    const mv::EventStep step;\n    if (!(step.getType() == mv::STEP_EVENT_TYPE)) return 1;\n")
        string(APPEND body "    mv::Object ball;\n    ball.setType(\"ball\");\n    if (ball.getType() != \"ball\") return 1;\n")
    elseif(header STREQUAL "morvane/testing/HeadlessGame.h")
        string(APPEND body "    const mv::HeadlessGame* game = nullptr;\n")
        string(APPEND body "    if (game && game->getColor(0, 0) == mv::RED && game->findText(\"Score\")) return 1;\n")
    endif()
    string(MAKE_C_IDENTIFIER "${header}" stem)
    set(source ${WORK}/${stem}.cpp)
    file(WRITE ${source} "#include <${header}>\n\nint main() {\n${body}    return 0;\n}\n")
    execute_process(
        COMMAND ${CXX} -std=c++17 -fsyntax-only -Wall -Wextra -Wpedantic -Werror -I${HEADERS}/.. -I${GENERATED} ${source}
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(result EQUAL 0)
        message(STATUS "alone: ${header}")
    else()
        message("${header} does not compile alone:\n${output}")
        list(APPEND failed ${header})
    endif()
endforeach()

list(LENGTH headers count)
if(failed)
    message(FATAL_ERROR "Headers that do not compile alone: ${failed}")
endif()
message(STATUS "Each of the ${count} installed headers compiles alone.")
