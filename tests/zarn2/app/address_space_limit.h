#ifndef ZARN_TESTS_ZARN2_APP_ADDRESS_SPACE_LIMIT_H
#define ZARN_TESTS_ZARN2_APP_ADDRESS_SPACE_LIMIT_H

// Holds the process's address space to its present size plus a headroom, so
// that a read too large for that headroom fails for want of memory, and puts
// the limit back on restore() or when the object goes.

#include <sys/resource.h>

#include <fstream>
#include <string>

class t_address_space_limit
{
  public:
    explicit t_address_space_limit(rlim_t headroom_bytes)
    {
        if (getrlimit(RLIMIT_AS, &before) != 0)
            return;
        std::ifstream status("/proc/self/status");
        long size_kib = -1;
        for (std::string line; std::getline(status, line);)
            if (line.compare(0, 7, "VmSize:") == 0)
                size_kib = std::stol(line.substr(7));
        if (size_kib <= 0)
            return;
        struct rlimit lowered = before;
        lowered.rlim_cur = static_cast<rlim_t>(size_kib) * 1024 + headroom_bytes;
        held = setrlimit(RLIMIT_AS, &lowered) == 0;
    }
    ~t_address_space_limit() { restore(); }
    t_address_space_limit(const t_address_space_limit&) = delete;
    t_address_space_limit& operator=(const t_address_space_limit&) = delete;

    // Whether the limit is in force.
    bool held_now() const { return held; }

    // Puts the limit back; true when it is back (or was never lowered).
    bool restore()
    {
        if (held)
            held = setrlimit(RLIMIT_AS, &before) != 0;
        return !held;
    }

  private:
    struct rlimit before = {};
    bool held = false;
};

#endif
