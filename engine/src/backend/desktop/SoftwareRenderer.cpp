/*
 * Looks for known software renderer names anywhere in the given string, case-sensitively; a null
 * name counts as no match.
 */
#include "backend/desktop/DisplayServer.h"

#include <string>

namespace mv {

bool isSoftwareRenderer(const char* rendererName) {
    if (!rendererName)
        return false;
    const std::string name(rendererName);
    for (const char* software : {"llvmpipe", "softpipe", "Software Rasterizer", "SwiftShader", "swrast"})
        if (name.find(software) != std::string::npos)
            return true;
    return false;
}

} // namespace mv
