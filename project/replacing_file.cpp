#include "project/replacing_file.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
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

// The file a save of path writes: path itself, or for a symbolic link the
// file it leads to (followed through further links), so that a save updates
// the link's target instead of replacing the link. A link that leads nowhere
// names the file it would lead to.
std::string save_target(const std::string& path)
{
    // Links deeper than this are a loop; the path is then written as given.
    constexpr int k_most_links = 40;
    std::string target = path;
    for (int depth = 0; depth < k_most_links; ++depth)
    {
        struct stat entry;
        if (lstat(target.c_str(), &entry) != 0 || !S_ISLNK(entry.st_mode))
            return target;
        // One byte more than the link holds, so that a link that changed
        // meanwhile (a text as long as the buffer) is told from a whole one.
        std::vector<char> buffer(static_cast<size_t>(entry.st_size > 0 ? entry.st_size : PATH_MAX) + 1);
        const ssize_t length = readlink(target.c_str(), buffer.data(), buffer.size());
        if (length < 0 || static_cast<size_t>(length) >= buffer.size())
            return path;
        const std::string link(buffer.data(), static_cast<size_t>(length));
        const size_t slash = target.find_last_of('/');
        target = link.empty() || link[0] == '/' || slash == std::string::npos
                     ? link
                     : target.substr(0, slash + 1) + link;
    }
    return path;
}

// Removes the temporary files that saves of path killed midway left beside
// it: "<name>.tmp<pid>_<n>" of a process that no longer runs. Those of a
// running process (this one included) may be another save in progress.
void remove_stale_temporaries(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
    const std::string prefix = (slash == std::string::npos ? path : path.substr(slash + 1)) + ".tmp";
    DIR* directory = opendir(folder.c_str());
    if (directory == nullptr)
        return;
    std::vector<std::string> stale;
    while (const dirent* entry = readdir(directory))
    {
        const std::string name = entry->d_name;
        if (name.compare(0, prefix.size(), prefix) != 0)
            continue;
        // <pid>_<n>, digits only on both sides.
        const size_t underscore = name.find('_', prefix.size());
        if (underscore == std::string::npos || underscore == prefix.size() || underscore + 1 == name.size())
            continue;
        const std::string pid_text = name.substr(prefix.size(), underscore - prefix.size());
        const std::string serial_text = name.substr(underscore + 1);
        if (pid_text.size() > 9 || pid_text.find_first_not_of("0123456789") != std::string::npos ||
            serial_text.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const pid_t pid = static_cast<pid_t>(std::stol(pid_text));
        if (pid != getpid() && kill(pid, 0) != 0 && errno == ESRCH)
            stale.push_back(slash == std::string::npos ? name : folder + name);
    }
    closedir(directory);
    for (const std::string& file : stale)
        unlink(file.c_str());
}

} // namespace

t_replacing_file::t_replacing_file(const char* path) : m_file(nullptr)
{
    if (path == nullptr || path[0] == '\0')
    {
        // as open() names an empty path
        errno = ENOENT;
        return;
    }
    m_path = save_target(path);
    remove_stale_temporaries(m_path);
    path = m_path.c_str();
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
        const int error = errno;
        close(fd);
        discard();
        errno = error;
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
    // the first step that fails gives the reason, whatever the clean-up meets
    int error = 0;
    bool written = std::fflush(m_file) == 0 && std::ferror(m_file) == 0;
    if (!written)
        error = errno;
    // The rename must not reach the disk before the data it points to.
    if (written && !in_place && fsync(fileno(m_file)) != 0)
    {
        written = false;
        error = errno;
    }
    if (std::fclose(m_file) != 0 && written)
    {
        written = false;
        error = errno;
    }
    m_file = nullptr;
    if (written && (in_place || std::rename(m_temporary.c_str(), m_path.c_str()) == 0))
    {
        m_temporary.clear();
        return true;
    }
    if (written)
        error = errno;
    discard();
    errno = error;
    return false;
}

void t_replacing_file::discard()
{
    if (!m_temporary.empty())
        unlink(m_temporary.c_str());
    m_temporary.clear();
}
