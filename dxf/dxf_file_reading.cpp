#include "dxf/dxf_file_reading.h"

#include "dxf/dxf_line_pairs.h"
#include "dxf/dxf_parser.h"

#include <dl_dxf.h>

#include <exception>

bool read_dxf_file(const char* path, t_dxf_parser& parser)
{
    if (check_dxf_line_pairs(path) != k_dxf_pairs_ok)
        return false;
    DL_Dxf reader;
    // The file-name form: the stream form loops forever after an over-long line.
    try
    {
        return reader.in(path, &parser);
    }
    catch (const std::exception&)
    {
        // dxflib allocates what the file asks for and may throw; the file
        // then counts as unreadable.
        return false;
    }
}
