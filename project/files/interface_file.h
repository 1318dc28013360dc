#ifndef ZARN_PROJECT_INTERFACE_FILE_H
#define ZARN_PROJECT_INTERFACE_FILE_H

struct t_interface_store;

// The settings file "interface.xml": root "data" holding "interface_settings"
// (with the label settings in "adhesive_labels"), "interface_layout" when the
// store has a layout, the import orders in "columns" and "first_start".
// Numbers are written and read with a decimal point whatever the locale; the
// process locale is never changed.

// The mode flags select the layout's sections of the bar, rectangular and
// true-shape modes. Saved through a temporary file in the same folder: a
// failed save returns false and leaves an existing file as it was.
bool write_interface_file(const t_interface_store& store, const char* path, bool linear, bool rectangular,
                          bool true_shape);
// False, leaving store untouched, when the file does not parse or has no
// "data" element with children. Otherwise reads the import orders from
// "data" / "columns" (or from "data" itself in older files), first_start when
// present, the settings and label settings when present, and the layout when
// present and the store has one; true.
bool read_interface_file(t_interface_store& store, const char* path);

// True when something exists at path.
bool file_exists(const char* path);

#endif
