// The shape of the code, read from its sources: every folder with code has a README whose "May
// use:" line names what its files may include, modules only call downward, no back end reaches
// into another, and public headers need nothing of the platform.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path ROOT = fs::canonical(fs::path(MORVANE_SOURCE_DIR));
const fs::path ENGINE = ROOT / "engine";
const std::vector<std::string> MODULES = {"core",  "backend", "display", "audio",  "resources",
                                          "world", "map",     "input",   "app",     "testing"};
// The folders whose code is checked, and where quoted includes are looked for after the
// including file's own folder, as the build's include folders give them.
const std::vector<std::string> CODE_ROOTS = {"engine", "game", "tests", "bench", "examples", "fuzz"};
const std::vector<std::string> INCLUDE_ROOTS = {"engine/src", "game", "tests/support", "tests/game", "tests/e2e"};
// A folder's variant for one platform lives in a subfolder named for it and keeps to the folder's
// guide.
const std::set<std::string> PLATFORM_FOLDERS = {"Unix", "Win32"};
// The libraries a "May use:" line may name, by the include paths they are reached through.
const std::map<std::string, std::vector<std::string>> LIBRARIES = {
    {"SFML", {"SFML/"}},      {"X11", {"X11/"}},           {"OpenGL", {"GL/", "GLES2/"}},
    {"OpenAL", {"AL/"}},      {"Emscripten", {"emscripten"}}, {"ncurses", {"curses.h", "ncurses"}},
    {"GoogleTest", {"gtest/"}}, {"libtcod", {"libtcod/", "libtcod.h"}},  {"SDL", {"SDL.h", "SDL2/"}},
};
// The back ends proper, each in its folder; the process's audio device (backend/audio) is not
// one, but what every back end that plays sound shares.
const std::vector<std::string> BACK_ENDS = {"backend/desktop", "backend/headless", "backend/terminal", "backend/web"};

bool isModule(const std::string& name) { return std::find(MODULES.begin(), MODULES.end(), name) != MODULES.end(); }
int moduleRank(const std::string& name) {
    return static_cast<int>(std::find(MODULES.begin(), MODULES.end(), name) - MODULES.begin());
}
bool startsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }
bool within(const std::string& id, const std::string& folder) { return id == folder || startsWith(id, folder + "/"); }

std::string readFile(const fs::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string pathOf(const fs::path& path) { return fs::relative(path, ROOT).generic_string(); }

// A folder's guide: the README in it, or for a module's private folder engine/src/M, the one
// beside its public headers. A code folder without one belongs to the nearest folder with one.
fs::path guideOf(const fs::path& folder) {
    if (PLATFORM_FOLDERS.count(folder.filename().string()))
        return guideOf(folder.parent_path());
    const std::string path = pathOf(folder);
    static const std::regex privateModule(R"(engine/src/([a-z]+))");
    std::smatch match;
    if (std::regex_match(path, match, privateModule) && match[1].str() != "backend")
        return ENGINE / "morvane" / match[1].str() / "README.md";
    return folder / "README.md";
}

bool hasMayUse(const fs::path& readme) { return readFile(readme).find("May use:") != std::string::npos; }

// The unit a file belongs to: a module ("world", both its public and its private folder), the
// back-end contract ("backend") or one back end ("backend/desktop/software"), the public include
// root ("morvane"), or another guided folder by its path ("game/screens", "tests/support").
std::string unitOf(const fs::path& file) {
    for (fs::path folder = file.parent_path(); pathOf(folder) != "." && !startsWith(pathOf(folder), "..");
         folder = folder.parent_path()) {
        if (PLATFORM_FOLDERS.count(folder.filename().string()) || !(fs::exists(guideOf(folder)) && hasMayUse(guideOf(folder))))
            continue;
        const std::string path = pathOf(folder);
        static const std::regex moduleFolder(R"(engine/(morvane|src)/([a-z]+)(/.*)?)");
        std::smatch match;
        if (path == "engine/morvane")
            return "morvane";
        if (std::regex_match(path, match, moduleFolder)) {
            if (match[2].str() == "backend")
                return path.substr(std::string("engine/src/").size());
            return match[2].str();
        }
        return path;
    }
    return "";
}

// What a "May use:" line names: every word in backquotes, up to the end of its paragraph.
std::vector<std::string> mayUseTokens(const fs::path& readme) {
    const std::string text = readFile(readme);
    const std::size_t start = text.find("May use:");
    std::vector<std::string> tokens;
    if (start == std::string::npos)
        return tokens;
    const std::size_t end = text.find("\n\n", start);
    const std::string sentence = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    static const std::regex quoted("`([^`]+)`");
    for (std::sregex_iterator it(sentence.begin(), sentence.end(), quoted), last; it != last; ++it)
        tokens.push_back((*it)[1].str());
    return tokens;
}

fs::path readmeOfUnit(const std::string& unit) {
    if (unit == "morvane")
        return ENGINE / "morvane" / "README.md";
    if (isModule(unit) && unit != "backend")
        return ENGINE / "morvane" / unit / "README.md";
    if (startsWith(unit, "backend"))
        return ENGINE / "src" / unit / "README.md";
    return ROOT / unit / "README.md";
}

bool inEngine(const std::string& unit) { return isModule(unit) || startsWith(unit, "backend/") || unit == "morvane"; }

// What an include reaches: a unit of the project (with whether it is a private header of the
// engine), a library, or nothing the rules speak of (the standard and the system's headers).
struct Target {
    std::string unit;
    bool isPrivate = false;
    std::string library;
    fs::path file;
};

std::vector<std::pair<std::string, std::string>> includesOf(const fs::path& file) {
    static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<std::pair<std::string, std::string>> found;
    std::istringstream text(readFile(file));
    std::string line;
    std::smatch match;
    while (std::getline(text, line))
        if (std::regex_search(line, match, include))
            found.emplace_back(match[1].str(), match[2].str());
    return found;
}

Target resolve(const fs::path& from, const std::string& bracket, const std::string& path) {
    Target target;
    std::vector<fs::path> candidates;
    if (bracket == "\"")
        candidates.push_back(from.parent_path() / path);
    if (startsWith(path, "morvane/"))
        candidates.push_back(ENGINE / path);
    if (bracket == "\"")
        for (const std::string& root : INCLUDE_ROOTS)
            candidates.push_back(ROOT / root / path);
    for (const fs::path& candidate : candidates)
        if (fs::is_regular_file(candidate)) {
            target.file = fs::canonical(candidate);
            target.unit = unitOf(target.file);
            target.isPrivate = within(pathOf(target.file), "engine/src");
            return target;
        }
    for (const auto& [library, prefixes] : LIBRARIES)
        for (const std::string& prefix : prefixes)
            if (startsWith(path, prefix))
                target.library = library;
    return target;
}

// Whether a reader's line lets it reach the target. A module named lets the engine's own folders
// use all of it and everyone else its public headers; a folder named ("backend/web", "game",
// "engine/src", "engine" for all of it) lets them use everything in it.
bool allows(const std::string& reader, const std::vector<std::string>& tokens, const Target& target) {
    if (!target.library.empty())
        return std::find(tokens.begin(), tokens.end(), target.library) != tokens.end();
    if (target.unit == reader)
        return true;
    const std::string path = target.file.empty() ? "" : pathOf(target.file);
    for (const std::string& token : tokens) {
        if (isModule(token) && token == target.unit && (!target.isPrivate || inEngine(reader)))
            return true;
        if (startsWith(token, "backend/") && target.unit == token)
            return true;
        if (!isModule(token) && !startsWith(token, "backend/") && LIBRARIES.count(token) == 0 && within(path, token))
            return true;
    }
    // The one include of the whole engine is as much as the modules it includes.
    if (target.unit == "morvane") {
        for (const std::string& module : mayUseTokens(readmeOfUnit("morvane"))) {
            Target part;
            part.unit = module;
            part.file = ENGINE / "morvane" / module;
            if (!allows(reader, tokens, part))
                return false;
        }
        return true;
    }
    return false;
}

std::vector<fs::path> codeFiles(const std::string& root) {
    std::vector<fs::path> files;
    for (auto it = fs::recursive_directory_iterator(ROOT / root); it != fs::recursive_directory_iterator(); ++it) {
        const fs::directory_entry& entry = *it;
        // What npm installs for the browser test is not the project's code.
        if (entry.is_directory() && entry.path().filename() == "node_modules") {
            it.disable_recursion_pending();
            continue;
        }
        const std::string extension = entry.path().extension().string();
        if (entry.is_regular_file() && (extension == ".h" || extension == ".cpp"))
            files.push_back(fs::canonical(entry.path()));
    }
    return files;
}

std::vector<fs::path> allCodeFiles() {
    std::vector<fs::path> files;
    for (const std::string& root : CODE_ROOTS)
        for (const fs::path& file : codeFiles(root))
            files.push_back(file);
    return files;
}

// The module a unit counts as in the engine's order: each back end as the contract.
std::string moduleOfUnit(const std::string& unit) { return startsWith(unit, "backend") ? "backend" : unit; }

// The modules a module's line names, each back end counting as the contract.
std::set<std::string> mayUse(const std::string& module) {
    std::set<std::string> named;
    for (const std::string& token : mayUseTokens(readmeOfUnit(module)))
        if (isModule(moduleOfUnit(token)))
            named.insert(moduleOfUnit(token));
    return named;
}

std::string backEndOf(const std::string& unit) {
    for (const std::string& backEnd : BACK_ENDS)
        if (within(unit, backEnd))
            return backEnd;
    return "";
}

} // namespace

TEST(ModuleStructureTest, EveryCodeFolderHasAGuideThatNamesOnlyWhatExists) {
    std::set<fs::path> folders;
    for (const fs::path& file : allCodeFiles())
        folders.insert(file.parent_path());
    for (const fs::path& folder : folders) {
        const fs::path guide = guideOf(folder);
        EXPECT_TRUE(fs::exists(guide) && hasMayUse(guide))
            << pathOf(folder) << " holds code but no README with a \"May use:\" line";
        for (const std::string& token : mayUseTokens(guide)) {
            const bool known = isModule(token) || LIBRARIES.count(token) || fs::is_directory(ENGINE / "src" / token) ||
                               fs::is_directory(ROOT / token);
            EXPECT_TRUE(known) << pathOf(guide) << " names " << token
                               << ", which is neither a module, a folder nor a library this test knows";
        }
    }
}

TEST(ModuleStructureTest, EveryFileIncludesOnlyWhatItsFoldersGuideAllows) {
    for (const fs::path& file : allCodeFiles()) {
        const std::string reader = unitOf(file);
        ASSERT_FALSE(reader.empty()) << pathOf(file) << " is in no guided folder";
        const std::vector<std::string> tokens = mayUseTokens(readmeOfUnit(reader));
        for (const auto& [bracket, path] : includesOf(file)) {
            const Target target = resolve(file, bracket, path);
            if (bracket == "\"" && target.file.empty()) {
                ADD_FAILURE() << pathOf(file) << " includes \"" << path << "\", which no include folder holds";
                continue;
            }
            if (target.unit.empty() && target.library.empty())
                continue;
            EXPECT_TRUE(allows(reader, tokens, target))
                << pathOf(file) << " includes " << bracket << path << (bracket == "<" ? ">" : "\"") << ", but " << pathOf(readmeOfUnit(reader))
                << " does not let " << reader << " use " << (target.library.empty() ? target.unit : target.library)
                << (target.isPrivate && !inEngine(reader) ? "'s private headers" : "");
        }
    }
}

TEST(ModuleStructureTest, ModulesUseOnlyWhatTheirReadmeAllowsAndNeverEachOtherInACircle) {
    std::map<std::string, std::set<std::string>> uses;
    for (const fs::path& file : codeFiles("engine")) {
        const std::string from = moduleOfUnit(unitOf(file));
        if (!isModule(from))
            continue;
        for (const auto& [bracket, path] : includesOf(file)) {
            const std::string to = moduleOfUnit(resolve(file, bracket, path).unit);
            if (isModule(to) && to != from)
                uses[from].insert(to);
            EXPECT_TRUE(!isModule(to) || to == from || mayUse(from).count(to))
                << pathOf(file) << " includes " << path << ", but " << from << "'s README does not let it use " << to;
        }
    }
    // Each module may use only modules before it in the engine's order, so there is no circle.
    for (const auto& [module, used] : uses)
        for (const std::string& other : used)
            EXPECT_LT(moduleRank(other), moduleRank(module)) << module << " uses " << other << ", which comes after it";
    for (const std::string& module : MODULES)
        for (const std::string& allowed : mayUse(module))
            EXPECT_LT(moduleRank(allowed), moduleRank(module))
                << module << "'s README lets it use " << allowed << ", which comes after it";
    EXPECT_TRUE(mayUse("core").empty());
    EXPECT_EQ(mayUse("app").size(), MODULES.size() - 2) << "the frame loop drives everything below it";
}

// Each back end stands alone on the contract, so that one can be left out of a build or
// replaced without touching another; none may even be allowed another in its guide.
TEST(ModuleStructureTest, NoBackEndIncludesAnother) {
    for (const fs::path& file : codeFiles("engine")) {
        const std::string from = backEndOf(unitOf(file));
        if (from.empty())
            continue;
        for (const auto& [bracket, path] : includesOf(file)) {
            const std::string to = backEndOf(resolve(file, bracket, path).unit);
            EXPECT_TRUE(to.empty() || to == from) << pathOf(file) << " (" << from << ") includes " << path << " (" << to << ")";
        }
    }
    for (const std::string& backEnd : BACK_ENDS)
        for (const std::string& token : mayUseTokens(readmeOfUnit(backEnd)))
            EXPECT_TRUE(backEndOf(token).empty() || backEndOf(token) == backEnd)
                << backEnd << "'s README lets it use " << token;
}

// The software-rasteriser ways are one choice of the desktop back end: it alone picks them, and
// they draw with its pieces without reaching back to the back end itself.
TEST(ModuleStructureTest, TheSoftwareWaysAreReachedOnlyThroughTheDesktopBackEnd) {
    const std::string software = "backend/desktop/software";
    for (const fs::path& file : codeFiles("engine")) {
        const std::string from = unitOf(file);
        for (const auto& [bracket, path] : includesOf(file)) {
            const Target target = resolve(file, bracket, path);
            if (from != software && target.unit == software) {
                EXPECT_EQ(pathOf(file), "engine/src/backend/desktop/DesktopBackend.cpp") << "includes " << path;
            }
            if (from == software) {
                EXPECT_NE(target.file.filename(), "DesktopBackend.h") << pathOf(file);
            }
        }
    }
}

// A game's every source file includes the public headers, so they stay cheap and portable:
// nothing of the platform, and of the standard library only what declares without defining, and
// <string>, since the type strings and every name the engine takes are strings a caller must be
// able to build and compare. The testing kit, which only test programs include, may use the
// standard library freely.
TEST(ModuleStructureTest, PublicHeadersIncludeNoPlatformAndNoHeavyStandardHeaders) {
    const std::set<std::string> allowed = {"<cstddef>", "<cstdint>", "<iosfwd>", "<string>"};
    for (const fs::path& file : codeFiles("engine/morvane")) {
        if (file.extension() != ".h" || unitOf(file) == "testing")
            continue;
        for (const auto& [bracket, path] : includesOf(file)) {
            if (startsWith(path, "morvane/"))
                continue;
            EXPECT_TRUE(allowed.count(bracket + path + ">")) << pathOf(file) << " includes " << bracket << path << ">";
        }
    }
}

// The public headers name one thing of SFML: the window the display gives a game that asks for it.
TEST(ModuleStructureTest, PublicHeadersNameNothingOfSfmlButTheDisplaysWindow) {
    static const std::regex sfml(R"(sf::(\w+))");
    for (const fs::path& file : codeFiles("engine/morvane")) {
        const std::string text = readFile(file);
        for (std::sregex_iterator it(text.begin(), text.end(), sfml), last; it != last; ++it)
            EXPECT_TRUE(file.filename() == "DisplayManager.h" && (*it)[1].str() == "RenderWindow")
                << pathOf(file) << " names " << it->str();
    }
}

TEST(ModuleStructureTest, PrivateIncludeGuardsFollowTheHeadersPath) {
    static const std::regex guard(R"(#ifndef (\w+)\s+#define (\w+))");
    for (const fs::path& file : codeFiles("engine/src")) {
        if (file.extension() != ".h")
            continue;
        std::string expected = "MORVANE_" + fs::relative(file, ENGINE / "src").replace_extension("").generic_string() + "_H";
        std::transform(expected.begin(), expected.end(), expected.begin(),
                       [](char c) { return c == '/' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c))); });
        const std::string text = readFile(file);
        std::smatch match;
        ASSERT_TRUE(std::regex_search(text, match, guard)) << pathOf(file) << " has no include guard";
        EXPECT_EQ(match[1].str(), expected) << pathOf(file);
        EXPECT_EQ(match[2].str(), expected) << pathOf(file);
    }
}
