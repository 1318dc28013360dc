/*
 * Sorts batch arguments into output slots by file extension alone, without looking at the disk.
 */
#include "zarn2/app/batch/batch_arguments.h"

std::string lower_case_extension(const std::string& path)
{
    const size_t name_start = path.find_last_of('/');
    const size_t dot = path.find_last_of('.');
    // In "/a.b/stop" the dot at 2 lies before the slash at 4, so it belongs to a folder and the
    // result is empty.
    if (dot == std::string::npos || (name_start != std::string::npos && dot < name_start))
        return std::string();
    std::string extension = path.substr(dot + 1);
    // Only A to Z change, so the bytes of UTF-8 sequences stay intact.
    for (char& c : extension)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return extension;
}

t_batch_outputs sort_batch_arguments(const std::vector<std::string>& arguments, size_t first)
{
    t_batch_outputs outputs;
    // A first at or past the end leaves every path empty.
    for (size_t i = first; i < arguments.size(); ++i)
    {
        const std::string& argument = arguments[i];
        const std::string extension = lower_case_extension(argument);
        if (extension == "xml")
            outputs.project = argument;
        else if (extension == "dxf")
            outputs.dxf = argument;
        else if (extension == "png" || extension == "jpg" || extension == "jpeg" || extension == "bmp")
            outputs.picture = argument;
        else
            outputs.stop_file = argument;
    }
    return outputs;
}
