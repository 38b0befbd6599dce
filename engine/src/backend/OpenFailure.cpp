/*
 * Keeps two separate reasons for the process, each in a function's static so that it exists before
 * its first use. The getters return references, so a later set or clear shows through them.
 */
#include "backend/OpenFailure.h"

namespace mv {

namespace {

std::string& failure() {
    static std::string reason;
    return reason;
}

std::string& loss() {
    static std::string reason;
    return reason;
}

} // namespace

void setOpenFailure(const std::string& reason) { failure() = reason; }
void clearOpenFailure() { failure().clear(); }
const std::string& openFailure() { return failure(); }
void setDisplayLoss(const std::string& reason) { loss() = reason; }
void clearDisplayLoss() { loss().clear(); }
const std::string& displayLoss() { return loss(); }

} // namespace mv
