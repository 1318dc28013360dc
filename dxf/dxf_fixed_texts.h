#ifndef ZARN_DXF_DXF_FIXED_TEXTS_H
#define ZARN_DXF_DXF_FIXED_TEXTS_H

// The fixed texts of every DXF file the writer makes, in the order it writes
// them around its computed pieces. They are those of an empty metric drawing
// of release AC1015 as a CAD program saves it (code page ANSI_1250, ISO-25
// dimension style): group codes right-aligned in three columns, integer values
// in six (nine for the 32-bit groups), reals, handles and names at the start
// of their line, most leading blank pairs written as tabs. Handles are upper
// case hexadecimal; none is above 0x291, so the entities may start at 0x292.
// Kept byte for byte: readers of written files rely on their layout.

// From the first "0" / SECTION / HEADER to the group-code line 9 that
// introduces $INSUNITS.
extern const char k_dxf_header_text[];
// From the name $HYPERLINKBASE to the start of the TABLES section.
extern const char k_dxf_header_tail_text[];
// The viewport table up to its computed view lines (17, 27, 37, 40, 41) and
// from there to its ENDTAB.
extern const char k_dxf_vport_head_text[];
extern const char k_dxf_vport_tail_text[];
// The LTYPE to BLOCK_RECORD tables, the end of TABLES and the BLOCKS section.
extern const char k_dxf_tables_and_blocks_text[];
// The OBJECTS section and EOF, without a line break after EOF.
extern const char k_dxf_objects_text[];

#endif
