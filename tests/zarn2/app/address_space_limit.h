#ifndef ZARN_TESTS_ZARN2_APP_ADDRESS_SPACE_LIMIT_H
#define ZARN_TESTS_ZARN2_APP_ADDRESS_SPACE_LIMIT_H

// Holds the process's address space to its present size plus a headroom, so
// that a read too large for that headroom fails for want of memory, and puts
// the limit back on restore() or when the object goes.

#include <pugixml.hpp>

#include <sys/resource.h>

#include <cstdlib>
#include <fstream>
#include <memory>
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

// Holds the process's address space to its size plus a headroom only while
// an XML file of at least block_bytes is read: from the parser's allocation
// of the file's block, the first of a file read, to its release with the
// document. A start-up holding the limit throughout also held the toolkit's
// own threads to it: they start as windows are made (the file chooser's
// settings worker, the font matcher's threads), each taking a stack and
// perhaps an allocator heap of 64 MiB, and on a busy machine one of them
// could not start, which ends the process. A read too large for the headroom
// still fails for want of memory, as it would on a machine without more.
// One at a time; the parser's allocation functions are put back at the end.
class t_address_space_limit_while_reading
{
  public:
    t_address_space_limit_while_reading(size_t block_bytes, rlim_t headroom_bytes)
    {
        state() = t_state();
        state().block_bytes = block_bytes;
        state().headroom = headroom_bytes;
        pugi::set_memory_management_functions(allocate, deallocate);
    }
    ~t_address_space_limit_while_reading()
    {
        pugi::set_memory_management_functions(std::malloc, std::free);
        state().limit.reset();
    }
    t_address_space_limit_while_reading(const t_address_space_limit_while_reading&) = delete;
    t_address_space_limit_while_reading& operator=(const t_address_space_limit_while_reading&) = delete;

    // How many reads were held to the limit, and whether the limit was in
    // force for each of them.
    int reads() const { return state().reads; }
    bool held() const { return state().held; }

  private:
    struct t_state
    {
        size_t block_bytes = 0;
        rlim_t headroom = 0;
        void* block = nullptr;
        std::unique_ptr<t_address_space_limit> limit;
        int reads = 0;
        bool held = true;
    };
    static t_state& state()
    {
        static t_state held_state;
        return held_state;
    }
    static void* allocate(size_t size)
    {
        t_state& s = state();
        if (size < s.block_bytes || s.block != nullptr)
            return std::malloc(size);
        s.limit.reset(new t_address_space_limit(s.headroom));
        s.held = s.held && s.limit->held_now();
        ++s.reads;
        s.block = std::malloc(size);
        if (s.block == nullptr)
            s.limit.reset();
        return s.block;
    }
    static void deallocate(void* pointer)
    {
        t_state& s = state();
        if (pointer != nullptr && pointer == s.block)
        {
            s.block = nullptr;
            s.limit.reset();
        }
        std::free(pointer);
    }
};

#endif
