/*
 * Decides which entry names may serve as folder names and joins base, name and separator into
 * paths, adding no separator between base and name.
 */
#include "project/job/library_folders.h"

#include <cstring>

bool is_library_folder_name(const t_string& name)
{
    const char* text = name.text;
    if (text == nullptr || text[0] == '\0' || std::strcmp(text, ".") == 0 || std::strcmp(text, "..") == 0)
        return false;
    for (const char* c = text; *c != '\0'; ++c)
    {
        // Plain char may be signed; without the cast, bytes of accented UTF-8 letters could be
        // negative and be refused as control characters.
        const unsigned char byte = static_cast<unsigned char>(*c);
        if (byte == '/' || byte == '\\' || byte < 0x20 || byte == 0x7F)
            return false;
    }
    return true;
}

t_string library_folder(const char* base, const t_string& name)
{
    return t_string(base, name.text);
}

t_string library_folder_prefix(const char* base, const t_string& name)
{
    return t_string(base, name.text, "/");
}
