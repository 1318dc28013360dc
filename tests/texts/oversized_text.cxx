// Compiled by a test that expects the compiler to reject it: a 20-byte buffer
// cannot take 20 characters and the NUL.
#include "texts/ui_text_table.h"

void write_oversized_text()
{
    copy_ui_text(g_txt_bar, "01234567890123456789");
}
