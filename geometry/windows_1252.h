#ifndef ZARN_GEOMETRY_WINDOWS_1252_H
#define ZARN_GEOMETRY_WINDOWS_1252_H

#include <cstdint>

// The character a byte stands for in the Windows-1252 code page, in which a
// spreadsheet on Windows saves its plain text files: the byte itself below
// 0x80 and from 0xA0 on (that range is Latin-1), the code page's own
// characters from 0x80 to 0x9F ("€", the curved quotes, the dashes, "Š",
// ...), and k_no_code_point (geometry/code_point.h) for the five bytes it
// leaves undefined: 0x81, 0x8D, 0x8F, 0x90 and 0x9D.
uint32_t windows_1252_code_point(unsigned char byte);

#endif
