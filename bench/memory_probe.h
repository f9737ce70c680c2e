// The process's resident set as the kernel counts it: now (VmRSS) and at its highest (VmHWM).
#pragma once

#include <cstdio>
#include <cstring>

struct ResidentSet
{
    long nowKiB = -1;
    long peakKiB = -1;
};

inline ResidentSet residentSet()
{
    ResidentSet set;
    if (std::FILE *status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, status)) {
            if (std::strncmp(line, "VmRSS:", 6) == 0)
                std::sscanf(line + 6, "%ld", &set.nowKiB);
            else if (std::strncmp(line, "VmHWM:", 6) == 0)
                std::sscanf(line + 6, "%ld", &set.peakKiB);
        }
        std::fclose(status);
    }
    return set;
}

/** One line on stdout: "VmRSS <KiB> VmHWM <KiB>". */
inline void printResidentSet()
{
    const ResidentSet set = residentSet();
    std::printf("VmRSS %ld VmHWM %ld\n", set.nowKiB, set.peakKiB);
    std::fflush(stdout);
}
