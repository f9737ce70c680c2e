// Times exec until the first window is painted, for Ohmworks and for a minimal Qt Widgets
// program side by side in one run, alternating, and prints the medians and their ratio on one
// line: "startup rounds N ohmworks_ms A minimal_ms B ratio R".
//   startup PROBE_OHMWORKS PROBE_MINIMAL [ROUNDS]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

double runOnce(const char *program)
{
    int fds[2];
    if (pipe(fds) != 0)
        std::exit(1);
    const auto begin = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        dup2(fds[1], STDOUT_FILENO);
        close(fds[0]);
        close(fds[1]);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        execl(program, program, static_cast<char *>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    char buffer[16];
    const ssize_t got = read(fds[0], buffer, sizeof buffer);
    const auto end = std::chrono::steady_clock::now();
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (got <= 0) {
        std::fprintf(stderr, "%s did not report a paint\n", program);
        std::exit(1);
    }
    return std::chrono::duration<double, std::milli>(end - begin).count();
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s PROBE_OHMWORKS PROBE_MINIMAL [ROUNDS]\n", argv[0]);
        return 2;
    }
    const int rounds = argc > 3 ? std::atoi(argv[3]) : 21;
    runOnce(argv[1]); // warm the page cache for both
    runOnce(argv[2]);
    std::vector<double> ours, floor;
    for (int i = 0; i < rounds; ++i) {
        ours.push_back(runOnce(argv[1]));
        floor.push_back(runOnce(argv[2]));
    }
    const double a = median(ours), b = median(floor);
    std::printf(
        "startup rounds %d ohmworks_ms %.2f minimal_ms %.2f ratio %.3f\n", rounds, a, b, a / b);
    return 0;
}
