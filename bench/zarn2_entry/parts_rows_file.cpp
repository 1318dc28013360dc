/*
 * Writes the semicolon-separated parts file the benches load, with the process id in its name so
 * that processes running at once keep apart.
 */
#include "bench/zarn2_entry/parts_rows_file.h"

#include "geometry/xml_text.h"

#include <unistd.h>

#include <cstdio>

std::string write_parts_rows_file(int64_t n, const char* word, const char* tag, const char* bands)
{
    char number[k_int_text_size];
    format_int(number, sizeof number, n);
    char pid[k_int_text_size];
    format_int(pid, sizeof pid, static_cast<int64_t>(getpid()));
    const std::string path = std::string("/tmp/") + tag + "_" + pid + "_" + number + ".csv";
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return std::string();
    for (int64_t i = 0; i < n; ++i)
    {
        char label[k_int_text_size];
        format_int(label, sizeof label, i + 1);
        std::fprintf(file, "1200;600;2;steel;1;%s %s;%s;;;;;customer;90;0;255\n", word, label, bands);
    }
    // fclose writes out what is still buffered, so a disk found full only here also gives the
    // empty text.
    return std::fclose(file) == 0 ? path : std::string();
}
