// Reads the settings the way every program does at start; exits 0 when they are good.
#include "platform/settings.h"

int main() {
    platform::settings();
    return 0;
}
