/*
 * Holds the defaulted, out-of-line destructors of Backend and AudioDevice.
 */
#include "backend/AudioDevice.h"
#include "backend/Backend.h"

namespace mv {

Backend::~Backend() = default;
AudioDevice::~AudioDevice() = default;

} // namespace mv
