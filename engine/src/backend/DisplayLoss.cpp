/*
 * Keeps one reason for the whole process, in a function's static so that it exists before its
 * first use.
 */
#include "backend/DisplayLoss.h"

namespace mv {

namespace {

std::string& loss() {
    static std::string reason;
    return reason;
}

} // namespace

void setDisplayLoss(const std::string& reason) { loss() = reason; }
void clearDisplayLoss() { loss().clear(); }
const std::string& displayLoss() { return loss(); }

} // namespace mv
