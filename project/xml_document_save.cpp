#include "project/xml_document_save.h"

#include <pugixml.hpp>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// Opens a temporary file next to path that did not exist before; -1 on failure.
int open_temporary_beside(const char* path, std::string& temporary)
{
    static std::atomic<unsigned> serial(0);
    const std::string base = std::string(path) + ".tmp" + std::to_string(static_cast<long>(getpid())) + "_";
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

bool save_xml_document(const pugi::xml_document& doc, const char* path)
{
    if (path == nullptr || path[0] == '\0')
        return false;
    std::string temporary;
    const int fd = open_temporary_beside(path, temporary);
    if (fd < 0)
        return false;
    struct stat old_file;
    if (stat(path, &old_file) == 0 && S_ISREG(old_file.st_mode))
        fchmod(fd, old_file.st_mode & 07777);
    FILE* file = fdopen(fd, "wb");
    if (file == nullptr)
    {
        close(fd);
        unlink(temporary.c_str());
        return false;
    }
    pugi::xml_writer_file writer(file);
    doc.save(writer, "\t", pugi::format_default, pugi::encoding_auto);
    bool written = std::fflush(file) == 0 && std::ferror(file) == 0;
    // The rename must not reach the disk before the data it points to.
    written = written && fsync(fileno(file)) == 0;
    written = std::fclose(file) == 0 && written;
    if (written && std::rename(temporary.c_str(), path) == 0)
        return true;
    unlink(temporary.c_str());
    return false;
}
