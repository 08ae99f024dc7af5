#pragma once
// Pauses: every pause of the programs goes through sleepMs, which applies
// TUNESCOUT_TIME_SCALE.

namespace platform {

// Every pause lasts at least this long, whatever the time scale, so that no
// loop that pauses can spin when pauses are scaled to nothing.
constexpr long kPauseFloorMs = 20;

// Sleeps for ms milliseconds times TUNESCOUT_TIME_SCALE, and at least
// kPauseFloorMs; a pause of 0 ms or less returns at once.
void sleepMs(long ms);

}  // namespace platform
