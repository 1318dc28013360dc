#ifndef ZARN_TESTS_SUPPORT_OUTPUT_FOLDER_H
#define ZARN_TESTS_SUPPORT_OUTPUT_FOLDER_H

#include <sys/stat.h>

#include <cerrno>
#include <string>

// Makes the folder at path (absolute, or below the working folder) and every
// missing folder above it: the folders tests write their captures and
// pictures into. Test programs, and the shards of one, run side by side and
// make the same folders, so a folder that another process made meanwhile
// counts as made. True when path is a folder afterwards.
inline bool make_output_folder(const std::string& path)
{
    for (size_t end = path.find('/', 1);; end = path.find('/', end + 1))
    {
        const std::string part = path.substr(0, end);
        if (!part.empty() && part.back() != '/' && mkdir(part.c_str(), 0777) != 0 && errno != EEXIST)
            return false;
        if (end == std::string::npos)
            break;
    }
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

#endif
