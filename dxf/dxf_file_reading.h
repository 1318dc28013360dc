#ifndef ZARN_DXF_DXF_FILE_READING_H
#define ZARN_DXF_DXF_FILE_READING_H

class t_dxf_parser;

// Reads the DXF file at path (UTF-8) into the parser with dxflib, after the
// line-pair check has passed it (dxf_line_pairs.h). False, with whatever the
// parser collected before, when the check refuses the file, the file cannot
// be opened or the reader fails.
bool read_dxf_file(const char* path, t_dxf_parser& parser);

#endif
