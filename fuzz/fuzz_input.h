#ifndef ZARN_FUZZ_FUZZ_INPUT_H
#define ZARN_FUZZ_FUZZ_INPUT_H

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include <unistd.h>

// Helpers shared by the fuzz targets: the input as a text, as a file for the
// readers that take a path, and a fault report that stops the run so that
// libFuzzer (or the replay) keeps the input.

// Reports a broken promise of the code under test and aborts.
inline void fuzz_fault(const char* target, const char* what)
{
    std::fprintf(stderr, "%s: %s\n", target, what);
    std::abort();
}

// The input bytes as a NUL-terminated text; a NUL inside ends the text early
// for the readers that take a C string.
inline std::string fuzz_text(const uint8_t* data, size_t size)
{
    return std::string(reinterpret_cast<const char*>(data), size);
}

// The input written to a new file in the temporary folder, named with the
// given suffix (".xml", ".dxf", ...); the file is removed with the object.
class t_fuzz_file
{
  public:
    t_fuzz_file(const uint8_t* data, size_t size, const char* suffix)
    {
        const char* folder = std::getenv("TMPDIR");
        path = std::string(folder != nullptr && folder[0] != '\0' ? folder : "/tmp") + "/zarn_fuzz_XXXXXX" +
               suffix;
        const int fd = mkstemps(&path[0], int(std::strlen(suffix)));
        if (fd < 0)
        {
            path.clear();
            return;
        }
        size_t written = 0;
        while (written < size)
        {
            const ssize_t n = write(fd, data + written, size - written);
            if (n <= 0)
                break;
            written += size_t(n);
        }
        close(fd);
        if (written != size)
        {
            unlink(path.c_str());
            path.clear();
        }
    }
    t_fuzz_file(const t_fuzz_file&) = delete;
    t_fuzz_file& operator=(const t_fuzz_file&) = delete;
    ~t_fuzz_file()
    {
        if (!path.empty())
            unlink(path.c_str());
    }
    // Empty when the file could not be written.
    const std::string& name() const { return path; }

  private:
    std::string path;
};

// Reads the input as a stream of small values, for the targets that drive an
// engine's setters; past the end every value is 0.
class t_fuzz_bytes
{
  public:
    t_fuzz_bytes(const uint8_t* data, size_t size) : data(data), size(size) {}
    bool done() const { return position >= size; }
    uint8_t byte() { return position < size ? data[position++] : 0; }
    int32_t int32()
    {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v = (v << 8) | byte();
        int32_t r;
        std::memcpy(&r, &v, sizeof r);
        return r;
    }
    // A value the byte picks: mostly small whole numbers and halves, and the
    // values that broke the engines before (negative, zero, tiny, huge,
    // non-finite); the next byte scales the common ones.
    double real()
    {
        const uint8_t kind = byte();
        switch (kind)
        {
        case 0:
            return std::numeric_limits<double>::quiet_NaN();
        case 1:
            return std::numeric_limits<double>::infinity();
        case 2:
            return -std::numeric_limits<double>::infinity();
        case 3:
            return 1e12;
        case 4:
            return 1e-9;
        case 5:
            return -double(byte());
        case 6:
        {
            uint64_t bits = 0;
            for (int i = 0; i < 8; ++i)
                bits = (bits << 8) | byte();
            double v;
            std::memcpy(&v, &bits, sizeof v);
            return v;
        }
        default:
            return double(kind - 7) + double(byte()) / 256.0;
        }
    }

  private:
    const uint8_t* data;
    size_t size;
    size_t position = 0;
};

#endif
