#include "core/Names.h"

#include <unordered_set>

namespace mv {

namespace {

// Built on first use, so that names may be taken while other statics are being built; its nodes
// never move, so the pointers handed out stay valid.
std::unordered_set<std::string>& namePool() {
    static std::unordered_set<std::string>* pool = new std::unordered_set<std::string>();
    return *pool;
}

} // namespace

const std::string* internName(const std::string& name) { return &*namePool().insert(name).first; }

const std::string* emptyName() {
    static const std::string* empty = internName(std::string());
    return empty;
}

} // namespace mv
