// A stand-in for a worker program: it only runs until it is ended, and ends
// with the test that started it.
#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

int main() {
    pid_t parent = getppid();
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent)
        return 0;
    for (;;)
        pause();
}
