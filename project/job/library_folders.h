#ifndef ZARN_PROJECT_LIBRARY_FOLDERS_H
#define ZARN_PROJECT_LIBRARY_FOLDERS_H

#include "geometry/file_utils.h"
#include "geometry/string_type.h"

#include <cstdint>

// The catalogue libraries (materials, edge bands, components): a base folder,
// given with its trailing separator, holding one folder per named entry,
// named exactly as the entry, with the entry's library file in it.

// True when name can name an entry's folder inside the base folder: not
// empty, not "." or "..", and free of '/', '\\' and control characters. Names
// come from catalogue and project files; an entry whose name fails is
// skipped by every library operation, so that none writes outside the base.
bool is_library_folder_name(const t_string& name);
// base + name: the entry's folder.
t_string library_folder(const char* base, const t_string& name);
// base + name + '/': the folder as the library file functions take it.
t_string library_folder_prefix(const char* base, const t_string& name);

// Makes the folders of the entries entry_at(0 .. count - 1) below base. The
// result starts at 1; entries without a folder name are skipped; an existing
// folder gets nothing; a missing one is made (mode 0733) while the result is
// still 1 and the entry's library file written into it, the result becoming
// that save's result, or 0 when the folder cannot be made. Once the result
// is 0 no further folder is made. An entry has `name` and
// `save_library_file(const char* folder_prefix)`.
template <typename EntryAt>
int32_t create_library_folders_of(const char* base, int32_t count, EntryAt entry_at)
{
    int32_t result = 1;
    for (int32_t i = 0; i < count; ++i)
    {
        const auto& entry = entry_at(i);
        if (!is_library_folder_name(entry.name))
            continue;
        const t_string folder = library_folder(base, entry.name);
        if (is_directory(folder.text) || result == 0)
            continue;
        if (!make_directory(folder.text))
        {
            result = 0;
            continue;
        }
        result = entry.save_library_file(library_folder_prefix(base, entry.name).text) != 0 ? 1 : 0;
    }
    return result;
}

// Writes the library file of every entry with a folder name into its folder,
// making no folder and ignoring the outcomes. Returns 1.
template <typename EntryAt> int32_t write_library_files_of(const char* base, int32_t count, EntryAt entry_at)
{
    for (int32_t i = 0; i < count; ++i)
    {
        const auto& entry = entry_at(i);
        if (is_library_folder_name(entry.name))
            entry.save_library_file(library_folder_prefix(base, entry.name).text);
    }
    return 1;
}

#endif
