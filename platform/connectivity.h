#pragma once
// "An internet connection": what the workers wait for before they start.

namespace platform {

// Establishes "an internet connection": a TCP connection to the host and port
// of any service address in use within timeoutMs. Returns 0 on success, otherwise
// the last error (an errno value, never 0).
int connectToInternet(int timeoutMs);

}  // namespace platform
