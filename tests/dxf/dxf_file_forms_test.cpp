#include "dxf/dxf_line_pairs.h"
#include "dxf/shape_importer.h"

#include "dxf_test_files.h"
#include "import_capture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// Regression: a drawing saved with a UTF-8 byte-order mark before its first
// code, as Windows editors save text, was refused as unreadable. Every form
// in which other systems write a drawing imports as the drawing itself does:
// Windows line ends, a last line without its line end, the mark, all three;
// and block and layer names in code page 1252, whose blocks are placed by
// their names' bytes and whose parts go to the layer so named, its name read
// as the code page spells it. The drawings
// are blocks placed about their base points, and a U of lines left open
// where its closing bulge passes the largest number.
TEST(DxfFileForms, ADrawingAfterAByteOrderMarkWasRefusedAsUnreadable)
{
    struct t_case
    {
        const char* why;
        const char* drawing;
        const char* form;
        const char* groups; // null: the drawing's own
    };
    const char* const nested = "blocks_with_base_points_nested";
    const char* const open_by_bulge = "out_of_range_bulge_closing_an_outline";
    const std::vector<t_case> cases = {
        {"Windows line ends", nested, "_crlf", nullptr},
        {"no line end after the last line", nested, "_no_last_line_end", nullptr},
        {"a byte-order mark", nested, "_byte_order_mark", nullptr},
        {"a byte-order mark, Windows line ends and no last line end", nested,
         "_byte_order_mark_crlf_no_last_line_end", nullptr},
        {"blocks and layer named in code page 1252", nested, "_named_in_cp1252",
         "0:0 | Defpoints:0 | T\xC3\x9CR:2"},
        {"Windows line ends", open_by_bulge, "_crlf", nullptr},
        {"no line end after the last line", open_by_bulge, "_no_last_line_end", nullptr},
        {"a byte-order mark", open_by_bulge, "_byte_order_mark", nullptr},
        {"a byte-order mark, Windows line ends and no last line end", open_by_bulge,
         "_byte_order_mark_crlf_no_last_line_end", nullptr},
    };
    for (const t_case& c : cases)
        for (const uint32_t mix : {0u, 1u})
        {
            SCOPED_TRACE(std::string(c.drawing) + ": " + c.why +
                         (mix == 0 ? ", layers kept apart" : ", layers mixed"));
            bool drawing_open_where_left_out = false;
            bool form_open_where_left_out = true;
            const ImportCapture drawing =
                import_file(fixture_path(std::string(c.drawing) + ".dxf"), k_default_linking, mix,
                            [&](t_shape_importer& importer)
                            { drawing_open_where_left_out = importer.is_open_where_left_out(); });
            const std::string path = fixture_path(std::string(c.drawing) + c.form + ".dxf");
            EXPECT_EQ(check_dxf_line_pairs(path.c_str()), k_dxf_pairs_ok);
            const ImportCapture form =
                import_file(path, k_default_linking, mix,
                            [&](t_shape_importer& importer)
                            { form_open_where_left_out = importer.is_open_where_left_out(); });
            // the drawing itself imports: its parts, or the outline left open
            EXPECT_TRUE(drawing.items != "" || drawing_open_where_left_out);
            EXPECT_EQ(form.status, drawing.status);
            EXPECT_EQ(form.gap, drawing.gap);
            EXPECT_EQ(form.items, drawing.items);
            EXPECT_EQ(form.groups, c.groups != nullptr ? std::string(c.groups) : drawing.groups);
            EXPECT_EQ(form_open_where_left_out, drawing_open_where_left_out);
            for (int64_t t_dxf_left_out::*count : t_dxf_left_out::k_counts)
                EXPECT_EQ(form.left_out.*count, drawing.left_out.*count);
        }
}

} // namespace
