#ifndef ZARN_TESTS_SUPPORT_PROCESS_STATUS_H
#define ZARN_TESTS_SUPPORT_PROCESS_STATUS_H

#include <fstream>
#include <string>

// A field of this process's /proc/self/status in bytes ("VmRSS" the memory
// held now, "VmHWM" its peak, "VmSize" the address space); -1 when the field
// is absent. The kernel gives these in kiB.
inline long status_bytes(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string key = std::string(field) + ":";
    while (std::getline(status, line))
        if (line.compare(0, key.size(), key) == 0)
            return std::stol(line.substr(key.size())) * 1024L;
    return -1;
}

#endif
