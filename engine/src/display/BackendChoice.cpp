/*
 * Settles which back end to use and builds it. chooseBackend turns a request into a concrete kind,
 * and createBackend then makes the object for that kind. Both the match against the environment
 * variable and the log text go through backendName, so a kind has one spelling everywhere. Kinds
 * left out of the build are still accepted by name; their absence shows only when createBackend
 * returns null.
 */
#include <morvane/core/LogManager.h>

#include "backend/headless/HeadlessBackend.h"
#include "core/VisibleText.h"
#include "display/BackendChoice.h"

#if MORVANE_HAVE_DESKTOP
#include "backend/desktop/DesktopBackend.h"
#endif
#if MORVANE_HAVE_TERMINAL
#include "backend/terminal/TerminalBackend.h"
#endif
#if MORVANE_HAVE_WEB
#include "backend/web/WebBackend.h"
#endif

#include <cstdlib>
#include <cstring>
#include <string>

namespace mv {

namespace {

const BackendKind ALL_KINDS[] = {DESKTOP_BACKEND, HEADLESS_BACKEND, TERMINAL_BACKEND, WEB_BACKEND};

// Outside web builds this is the desktop kind even when MORVANE_HAVE_DESKTOP is off; createBackend
// then returns null for it.
BackendKind platformBackend() {
#if MORVANE_HAVE_WEB
    return WEB_BACKEND;
#else
    return DESKTOP_BACKEND;
#endif
}

} // namespace

const char* backendName(BackendKind kind) {
    switch (kind) {
        case DESKTOP_BACKEND: return "desktop";
        case HEADLESS_BACKEND: return "headless";
        case TERMINAL_BACKEND: return "terminal";
        case WEB_BACKEND: return "web";
        default: return "default";
    }
}

BackendKind chooseBackend(BackendKind requested) {
    if (requested != DEFAULT_BACKEND)
        return requested;
    const char* named = std::getenv("MORVANE_BACKEND");
    if (!named || !*named)
        return platformBackend();
    // The match is exact and case-sensitive: "web" gives WEB_BACKEND, while "Web" reaches the log
    // message and the platform's own kind.
    for (const BackendKind kind : ALL_KINDS)
        if (std::strcmp(named, backendName(kind)) == 0)
            return kind;
    std::string shown;
    appendVisibleText(shown, named, std::strlen(named), 100);
    LogManager::getInstance().logMessage(
        "DisplayManager::startUp(): MORVANE_BACKEND names no back end: \"%s\" (desktop, headless, terminal or web); "
        "using %s.",
        shown.c_str(), backendName(platformBackend()));
    return platformBackend();
}

std::unique_ptr<Backend> createBackend(BackendKind kind) {
    switch (kind) {
        case HEADLESS_BACKEND: return std::unique_ptr<Backend>(new HeadlessBackend());
#if MORVANE_HAVE_DESKTOP
        case DESKTOP_BACKEND: return std::unique_ptr<Backend>(createDesktopBackend());
#endif
#if MORVANE_HAVE_TERMINAL
        case TERMINAL_BACKEND: return std::unique_ptr<Backend>(createTerminalBackend());
#endif
#if MORVANE_HAVE_WEB
        case WEB_BACKEND: return std::unique_ptr<Backend>(createWebBackend());
#endif
        // DEFAULT_BACKEND ends here too, so a request has to pass through chooseBackend first.
        default: return nullptr;
    }
}

} // namespace mv
