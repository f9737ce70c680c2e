// Times exec until the first window is painted, for each program given, side by side in one run:
// the programs start in turn, round after round, so that the machine's load falls on all alike.
// Each program reports "painted" on stdout once its first paint is on the display and ends there;
// the peak resident set is the kernel's count for the child until then. A program is given as one
// argument, its path after the variables set for it alone ("XDG_CURRENT_DESKTOP=GNOME
// build/bench/probe_ohmworks"; "NAME=" unsets NAME); the rest of the environment is passed on.
// One line per program: "SPEC rounds N paint_ms MEDIAN peak_kib MEDIAN".
//   startup ROUNDS SPEC...
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct Run
{
    double paintMs;
    long peakKiB;
};

// Sets the variables of a program's spec in this (child) process; returns the program's path.
std::string applySpec(const std::string &spec)
{
    std::string program;
    std::size_t at = 0;
    while (at < spec.size()) {
        std::size_t end = spec.find(' ', at);
        if (end == std::string::npos)
            end = spec.size();
        const std::string word = spec.substr(at, end - at);
        at = end + 1;
        const std::size_t equals = word.find('=');
        if (word.empty())
            continue;
        if (equals == std::string::npos)
            program = word;
        else if (equals + 1 == word.size())
            unsetenv(word.substr(0, equals).c_str());
        else
            setenv(word.substr(0, equals).c_str(), word.substr(equals + 1).c_str(), 1);
    }
    return program;
}

Run runOnce(const std::string &spec)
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
        const std::string program = applySpec(spec);
        execl(program.c_str(), program.c_str(), static_cast<char *>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    char buffer[16];
    const ssize_t got = read(fds[0], buffer, sizeof buffer);
    const auto end = std::chrono::steady_clock::now();
    close(fds[0]);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    if (got <= 0) {
        std::fprintf(stderr, "%s did not report a paint\n", spec.c_str());
        std::exit(1);
    }
    return {std::chrono::duration<double, std::milli>(end - begin).count(), usage.ru_maxrss};
}

template <typename T> T median(std::vector<T> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s ROUNDS SPEC...\n", argv[0]);
        return 2;
    }
    const int rounds = std::max(1, std::atoi(argv[1]));
    const int programs = argc - 2;
    for (int p = 0; p < programs; ++p)
        runOnce(argv[2 + p]); // warms the page cache for each
    std::vector<std::vector<double>> paint(programs);
    std::vector<std::vector<long>> peak(programs);
    for (int i = 0; i < rounds; ++i) {
        for (int p = 0; p < programs; ++p) {
            const Run run = runOnce(argv[2 + p]);
            paint[p].push_back(run.paintMs);
            peak[p].push_back(run.peakKiB);
        }
    }
    for (int p = 0; p < programs; ++p)
        std::printf("%s rounds %d paint_ms %.2f peak_kib %ld\n", argv[2 + p], rounds,
            median(paint[p]), median(peak[p]));
    return 0;
}
