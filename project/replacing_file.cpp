#include "project/replacing_file.h"

#include <atomic>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// Opens a temporary file next to path that did not exist before; -1 on failure.
int open_temporary_beside(const std::string& path, std::string& temporary)
{
    static std::atomic<unsigned> serial(0);
    const std::string base = path + ".tmp" + std::to_string(static_cast<long>(getpid())) + "_";
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        temporary = base + std::to_string(serial.fetch_add(1));
        const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

} // namespace

t_replacing_file::t_replacing_file(const char* path) : m_file(nullptr)
{
    if (path == nullptr || path[0] == '\0')
        return;
    m_path = path;
    struct stat old_file;
    const bool exists = stat(path, &old_file) == 0;
    // A rename over a device or a pipe would replace the device itself: those
    // are written in place, and commit reports whether every byte went.
    if (exists && !S_ISREG(old_file.st_mode))
    {
        m_file = std::fopen(path, "wb");
        return;
    }
    const int fd = open_temporary_beside(m_path, m_temporary);
    if (fd < 0)
    {
        m_temporary.clear();
        return;
    }
    if (exists)
        fchmod(fd, old_file.st_mode & 07777);
    m_file = fdopen(fd, "wb");
    if (m_file == nullptr)
    {
        close(fd);
        discard();
    }
}

t_replacing_file::~t_replacing_file()
{
    if (m_file != nullptr)
        std::fclose(m_file);
    m_file = nullptr;
    discard();
}

bool t_replacing_file::commit()
{
    if (m_file == nullptr)
        return false;
    const bool in_place = m_temporary.empty();
    bool written = std::fflush(m_file) == 0 && std::ferror(m_file) == 0;
    // The rename must not reach the disk before the data it points to.
    written = written && (in_place || fsync(fileno(m_file)) == 0);
    written = std::fclose(m_file) == 0 && written;
    m_file = nullptr;
    if (in_place)
        return written;
    if (written && std::rename(m_temporary.c_str(), m_path.c_str()) == 0)
    {
        m_temporary.clear();
        return true;
    }
    discard();
    return false;
}

void t_replacing_file::discard()
{
    if (!m_temporary.empty())
        unlink(m_temporary.c_str());
    m_temporary.clear();
}
