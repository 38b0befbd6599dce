/*
 * Holds the process's single RunState, created on the first call.
 */
#include "core/RunState.h"

namespace mv {

RunState& runState() {
    static RunState state;
    return state;
}

} // namespace mv
