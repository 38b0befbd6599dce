#include "backend/OpenFailure.h"

namespace mv {

namespace {

std::string& failure() {
    static std::string reason;
    return reason;
}

} // namespace

void setOpenFailure(const std::string& reason) { failure() = reason; }
void clearOpenFailure() { failure().clear(); }
const std::string& openFailure() { return failure(); }

} // namespace mv
