/*
 * Scales a requested pause and sleeps for the result.
 */
#include "platform/pause.h"

#include "platform/settings.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace platform {

void sleepMs(long ms) {
    if (ms <= 0)
        return;
    // At scale 0.01, 5000 ms becomes 50, but 1000 ms is raised from 10 to 20.
    double scaled = std::max(static_cast<double>(ms) * settings().timeScale, static_cast<double>(kPauseFloorMs));
    std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(scaled));
}

}  // namespace platform
