#ifndef ZARN_ZARN2_APP_BATCH_BATCH_ARGUMENTS_H
#define ZARN_ZARN2_APP_BATCH_BATCH_ARGUMENTS_H

#include <string>
#include <vector>

// The outputs of a batch run, sorted from the arguments after the project by
// the lower-cased extension of each argument's file name: "xml" the project
// with its results, "dxf" the drawings, "png", "jpg", "jpeg", "bmp" the
// pictures, anything else (or no extension) the stop file. The last argument
// of each kind counts; "" when none was given. Paths are UTF-8 bytes, kept
// as given.
struct t_batch_outputs
{
    std::string project;
    std::string dxf;
    std::string picture;
    std::string stop_file;
};

// The extension of the path's file name (the text after its last dot; "" when
// the file name has no dot), ASCII letters lower-cased. A dot in a folder
// name does not count.
std::string lower_case_extension(const std::string& path);

// Sorts arguments[first] to the end.
t_batch_outputs sort_batch_arguments(const std::vector<std::string>& arguments, size_t first);

#endif
