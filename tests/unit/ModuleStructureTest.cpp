// The engine's shape, read from its sources: modules that only call downward, each as its
// folder's README says, and public headers that need nothing of the platform.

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

const fs::path ENGINE = fs::path(MORVANE_SOURCE_DIR) / "engine";
const std::vector<std::string> MODULES = {"core",  "backend", "display", "audio",  "resources",
                                          "world", "map",     "input",   "app",     "testing"};

bool isModule(const std::string& name) { return std::find(MODULES.begin(), MODULES.end(), name) != MODULES.end(); }

std::string readFile(const fs::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The module a source or header belongs to: its folder under engine/morvane or engine/src, every
// back end counting as backend.
std::string moduleOf(const fs::path& file) {
    const fs::path relative = fs::relative(file, ENGINE);
    auto part = relative.begin();
    if (part == relative.end() || ++part == relative.end())
        return "";
    return part->string();
}

std::vector<fs::path> engineFiles() {
    std::vector<fs::path> files;
    for (const char* root : {"morvane", "src"})
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(ENGINE / root)) {
            const std::string extension = entry.path().extension().string();
            if (entry.is_regular_file() && (extension == ".h" || extension == ".cpp"))
                files.push_back(entry.path());
        }
    return files;
}

std::vector<std::string> includes(const fs::path& file) {
    static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<std::string> found;
    std::istringstream text(readFile(file));
    std::string line;
    std::smatch match;
    while (std::getline(text, line))
        if (std::regex_search(line, match, include))
            found.push_back(match[1].str() + match[2].str());
    return found;
}

// The module an include names: <morvane/world/Object.h> or "world/WorldState.h".
std::string moduleNamed(const std::string& include) {
    std::string path = include.substr(1);
    if (include[0] == '<') {
        if (path.rfind("morvane/", 0) != 0)
            return "";
        path = path.substr(8);
    }
    const std::size_t slash = path.find('/');
    const std::string module = slash == std::string::npos ? "" : path.substr(0, slash);
    return isModule(module) ? module : "";
}

// The modules a README's "May use:" sentence names.
std::set<std::string> mayUse(const std::string& module) {
    const fs::path readme = module == "backend" ? ENGINE / "src" / "backend" / "README.md"
                                                : ENGINE / "morvane" / module / "README.md";
    const std::string text = readFile(readme);
    const std::size_t start = text.find("May use:");
    std::set<std::string> named;
    if (start == std::string::npos)
        return named;
    const std::size_t end = text.find("\n\n", start);
    const std::string sentence = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    static const std::regex word("[a-z]+");
    for (std::sregex_iterator it(sentence.begin(), sentence.end(), word), last; it != last; ++it)
        if (isModule(it->str()))
            named.insert(it->str());
    return named;
}

} // namespace

TEST(ModuleStructureTest, ModulesUseOnlyWhatTheirReadmeAllowsAndNeverEachOtherInACircle) {
    std::map<std::string, std::set<std::string>> uses;
    for (const fs::path& file : engineFiles()) {
        const std::string from = moduleOf(file);
        if (!isModule(from))
            continue;
        for (const std::string& include : includes(file)) {
            const std::string to = moduleNamed(include);
            if (!to.empty() && to != from)
                uses[from].insert(to);
            EXPECT_TRUE(to.empty() || to == from || mayUse(from).count(to))
                << fs::relative(file, ENGINE) << " includes " << include << ", but " << from << "'s README does not let it use "
                << to;
        }
    }
    // Each module may use only modules before it in the engine's order, so there is no circle.
    for (const auto& [module, used] : uses)
        for (const std::string& other : used)
            EXPECT_LT(std::find(MODULES.begin(), MODULES.end(), other), std::find(MODULES.begin(), MODULES.end(), module))
                << module << " uses " << other << ", which comes after it";
    for (const std::string& module : MODULES)
        for (const std::string& allowed : mayUse(module))
            EXPECT_LT(std::find(MODULES.begin(), MODULES.end(), allowed), std::find(MODULES.begin(), MODULES.end(), module))
                << module << "'s README lets it use " << allowed << ", which comes after it";
    EXPECT_TRUE(mayUse("core").empty());
    EXPECT_EQ(mayUse("app").size(), MODULES.size() - 2) << "the frame loop drives everything below it";
}

// A game's every source file includes the public headers, so they stay cheap and portable:
// nothing of the platform, and of the standard library only what declares without defining, and
// <string>, since the type strings and every name the engine takes are strings a caller must be
// able to build and compare. The testing kit, which only test programs include, may use the
// standard library freely.
TEST(ModuleStructureTest, PublicHeadersIncludeNoPlatformAndNoHeavyStandardHeaders) {
    const std::set<std::string> allowed = {"<cstddef>", "<cstdint>", "<iosfwd>", "<string>"};
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(ENGINE / "morvane")) {
        if (entry.path().extension() != ".h" || moduleOf(entry.path()) == "testing")
            continue;
        for (const std::string& include : includes(entry.path())) {
            if (include.rfind("<morvane/", 0) == 0)
                continue;
            EXPECT_TRUE(allowed.count(include + ">")) << fs::relative(entry.path(), ENGINE) << " includes " << include << ">";
        }
    }
}
