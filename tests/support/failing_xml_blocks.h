#ifndef ZARN_TESTS_SUPPORT_FAILING_XML_BLOCKS_H
#define ZARN_TESTS_SUPPORT_FAILING_XML_BLOCKS_H

// A read of an XML file that cannot get its memory, without holding the
// process to a memory limit (which AddressSanitizer's shadow memory does not
// allow, and under which its operator new ends the process rather than
// throw): while the object lives, the XML parser's allocations of at least
// block_bytes fail once `allowed` of them were given. A file read takes one
// block of its own size first, so a file at least block_bytes long fails to
// load, after `allowed` such reads, as a document too large for the memory
// does. Smaller allocations (the documents' node pages, small files) pass.
// One at a time; the parser's allocation functions are put back at the end.

#include <pugixml.hpp>

#include <cstddef>
#include <cstdlib>

class t_failing_xml_blocks
{
  public:
    t_failing_xml_blocks(size_t block_bytes, int allowed)
    {
        limits() = t_limits{block_bytes, allowed, 0};
        pugi::set_memory_management_functions(allocate, deallocate);
    }
    ~t_failing_xml_blocks() { pugi::set_memory_management_functions(std::malloc, std::free); }
    t_failing_xml_blocks(const t_failing_xml_blocks&) = delete;
    t_failing_xml_blocks& operator=(const t_failing_xml_blocks&) = delete;

    // How many allocations failed.
    int failures() const { return limits().failed; }

  private:
    struct t_limits
    {
        size_t block_bytes;
        int allowed;
        int failed;
    };
    static t_limits& limits()
    {
        static t_limits held{0, 0, 0};
        return held;
    }
    static void* allocate(size_t size)
    {
        t_limits& l = limits();
        if (size >= l.block_bytes)
        {
            if (l.allowed == 0)
            {
                ++l.failed;
                return nullptr;
            }
            --l.allowed;
        }
        return std::malloc(size);
    }
    static void deallocate(void* p) { std::free(p); }
};

#endif
