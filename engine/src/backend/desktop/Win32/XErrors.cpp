#include "backend/desktop/XErrors.h"

namespace mv {

// Windows has no X connection to lose: a window that goes away arrives as its closing event.
void catchXErrors() {}

void surviveLostConnection(_XDisplay*) {}

void watchWindow(unsigned long) {}

bool isDisplayLost() { return false; }

} // namespace mv
