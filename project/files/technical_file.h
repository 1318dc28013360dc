#ifndef ZARN_PROJECT_TECHNICAL_FILE_H
#define ZARN_PROJECT_TECHNICAL_FILE_H

struct t_technical_parameters;

// The settings file "technical.xml": "data" / "technical_parameters".
// The mode flags select the sections written; every mode is written by
// default, so that the bar settings survive a restart. Saved through a
// temporary file in the same folder: a failed save returns false and leaves
// an existing file as it was.
bool write_technical_file(const t_technical_parameters& parameters, const char* path, bool linear_mode = true,
                          bool rectangular_mode = true, bool true_shape_mode = true);
// False, leaving parameters untouched, when the file does not parse, has no
// "data" element with children or no "technical_parameters"; else reads the
// section and returns true. Numbers are read and written with a decimal point
// whatever the locale; the process locale is never changed.
bool read_technical_file(t_technical_parameters& parameters, const char* path);

#endif
