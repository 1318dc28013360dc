/*
 * Checks how a placed piece and a result set transform, copy, reset and write themselves as XML.
 * The piece tests start from one triangle with an arc and a circular hole, keep a copy, apply a
 * transform and its inverse, and compare the outcome with the copy. The result set test fills a
 * set by hand, copies it, resets the source and then inspects the copy, so the copy must own its
 * sheets and tables. Clearing the copy comes last because the checks before it read from it.
 */
#include "nesting/nest_sheet_result.h"

#include <gtest/gtest.h>

namespace
{

// Outline, arc, hole and offset all have to follow a transform, so the piece carries each of them
// with coordinates of its own. The piece should come in empty, since its pointers are overwritten
// here without a delete.
TNestPlacedPiece* MakePiece(TNestPlacedPiece& piece)
{
    piece.kind = 0;
    piece.polygon = new t_polygon(3);
    piece.polygon->vertices[0] = t_vertex(1, 1, 7);
    piece.polygon->vertices[1] = t_vertex(4, 1, 0);
    piece.polygon->vertices[2] = t_vertex(1, 3, 0);
    piece.polygon->arcs[1].is_arc = 1;
    piece.polygon->arcs[1].centre = t_point(2, 2);
    piece.polygon->arcs[1].start_angle = 30.0;
    piece.polygon->arcs[1].end_angle = 120.0;
    piece.num_holes = 1;
    piece.holes = new t_item_shape[1];
    piece.holes[0].shape.circle = new t_circle(2, 1.5, 0.2);
    piece.offset_x = 5.0;
    piece.offset_y = -2.0;
    piece.rotation_index = 2;
    piece.mirrored = 1;
    piece.index = 4;
    return &piece;
}

// Both pieces need a polygon and a circle in hole 0, as these are read without a check. When the
// counts differ, ASSERT_EQ leaves this helper only, which keeps the loop inside both arrays; the
// calling test goes on.
void ExpectSamePiece(const TNestPlacedPiece& a, const TNestPlacedPiece& b, double tol)
{
    ASSERT_EQ(a.polygon->count, b.polygon->count);
    for (int32_t i = 0; i < a.polygon->count; i++)
    {
        EXPECT_NEAR(a.polygon->vertices[i].x, b.polygon->vertices[i].x, tol);
        EXPECT_NEAR(a.polygon->vertices[i].y, b.polygon->vertices[i].y, tol);
        EXPECT_EQ(a.polygon->arcs[i].direction, b.polygon->arcs[i].direction);
        EXPECT_NEAR(a.polygon->arcs[i].centre.x, b.polygon->arcs[i].centre.x, tol);
        EXPECT_NEAR(a.polygon->arcs[i].start_angle, b.polygon->arcs[i].start_angle, tol);
    }
    EXPECT_NEAR(a.holes[0].shape.circle->centre.x, b.holes[0].shape.circle->centre.x, tol);
    EXPECT_NEAR(a.holes[0].shape.circle->centre.y, b.holes[0].shape.circle->centre.y, tol);
    EXPECT_NEAR(a.offset_x, b.offset_x, tol);
    EXPECT_NEAR(a.offset_y, b.offset_y, tol);
}

TEST(NestPlacedPiece, MirrorTwiceRestoresThePiece)
{
    TNestPlacedPiece piece;
    MakePiece(piece);
    // The reference is taken before any change. If it shared the polygon with piece, both would
    // move together and the comparison would pass whatever the mirror did.
    const TNestPlacedPiece original(piece);
    piece.MirrorX();
    // Changing a sign is exact in floating point, so one mirror can be compared without a
    // tolerance.
    EXPECT_EQ(piece.offset_x, -5.0);
    EXPECT_EQ(piece.polygon->vertices[1].x, -4.0);
    EXPECT_EQ(piece.holes[0].shape.circle->centre.x, -2.0);
    piece.MirrorX();
    ExpectSamePiece(piece, original, 1e-12);

    piece.MirrorY();
    EXPECT_EQ(piece.offset_y, 2.0);
    piece.MirrorY();
    ExpectSamePiece(piece, original, 1e-12);
}

TEST(NestPlacedPiece, RotateMovesOutlineHolesAndOffset)
{
    TNestPlacedPiece piece;
    MakePiece(piece);
    const TNestPlacedPiece original(piece);
    piece.Rotate(t_point(1, 1), 90.0);
    // A quarter turn about (1, 1) takes (x, y) to (2 - y, x): vertex (4, 1) goes to (1, 4), and
    // the hole centre (2, 1.5) to (0.5, 2).
    EXPECT_NEAR(piece.polygon->vertices[1].x, 1.0, 1e-12);
    EXPECT_NEAR(piece.polygon->vertices[1].y, 4.0, 1e-12);
    EXPECT_NEAR(piece.holes[0].shape.circle->centre.x, 0.5, 1e-12);
    EXPECT_NEAR(piece.offset_x, 4.0, 1e-12) << "(5, -2) about (1, 1)";
    EXPECT_NEAR(piece.offset_y, 5.0, 1e-12);
    piece.Rotate(t_point(1, 1), -90.0);
    ExpectSamePiece(piece, original, 1e-9);
}

TEST(NestPlacedPiece, WriteXml)
{
    TNestPlacedPiece plain;
    // The kind has to match the pointer that is set: 1 goes with circle here, 0 goes with polygon
    // in MakePiece.
    plain.kind = 1;
    plain.circle = new t_circle(1, 2, 3);
    pugi::xml_document doc;
    pugi::xml_node node = doc.append_child("piece");
    EXPECT_TRUE(plain.WriteXml(node));
    EXPECT_TRUE(node.child("main_shape").child("circle"));
    EXPECT_STREQ(node.child("holes").child("count").text().get(), "0") << "written also without holes";
    EXPECT_STREQ(node.child("offset_x").text().get(), "0.000000");

    TNestPlacedPiece piece;
    MakePiece(piece);
    pugi::xml_node second = doc.append_child("piece");
    piece.WriteXml(second);
    EXPECT_TRUE(second.child("main_shape").child("polygon"));
    EXPECT_STREQ(second.child("holes").child("count").text().get(), "1");
    EXPECT_TRUE(second.child("holes").child("hole").child("circle"));
    EXPECT_STREQ(second.child("mirrored").text().get(), "1");
    EXPECT_STREQ(second.child("rotation_index").text().get(), "2");
}

TEST(NestResultSet, ResetCopyAndClear)
{
    TNestResultSet results;
    // With two stocks the valid indices are 0 and 1, so 2 is free to mean none in both tables.
    results.ResetForRun(3, 2);
    EXPECT_EQ(results.num_parts, 3);
    EXPECT_EQ(results.part_sheet[2], 2) << "unplaced is the number of stocks";
    EXPECT_EQ(results.stock_sheet[1], 2);

    TNestSheetResult* sheet = new TNestSheetResult();
    EXPECT_EQ(sheet->stock_index, -1);
    sheet->AllocatePieces(2);
    MakePiece(sheet->pieces[1]);
    sheet->stock_index = 1;
    sheet->placed_area = 12.5;
    // The set takes the sheet over, which is why the test never deletes it. The tables are then
    // filled by hand to agree with it: part 0 lies on stock 1, and stock 1 uses sheet 0.
    results.AppendSheet(sheet);
    results.part_sheet[0] = 1;
    results.stock_sheet[1] = 0;
    results.placed_count = 2;
    results.total_placed_area = 12.5;

    TNestResultSet copy;
    copy = results;
    // Resetting the source drops its sheets, so anything the copy still shared with it would show
    // in the checks below.
    results.ResetForRun(5, 2);
    EXPECT_EQ(results.sheets.count, 0);
    EXPECT_EQ(results.part_sheet[4], 2) << "a larger part table is reallocated";
    EXPECT_EQ(results.placed_count, 0);

    ASSERT_EQ(copy.sheets.count, 1);
    const TNestSheetResult* kept = copy.Sheet(0);
    EXPECT_EQ(kept->stock_index, 1);
    EXPECT_EQ(kept->count, 2);
    EXPECT_EQ(kept->pieces[1].polygon->vertices[1].x, 4.0) << "sheets are copied deeply";
    EXPECT_EQ(copy.part_sheet[0], 1);
    EXPECT_EQ(copy.stock_sheet[1], 0);
    EXPECT_EQ(copy.Sheet(1), nullptr);

    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("results");
    EXPECT_TRUE(copy.WriteXml(root));
    pugi::xml_node pieces = root.child("sheet_true_shape").child("pieces");
    // Piece 0 was allocated but never given a shape; it still gets an element, so two are counted.
    EXPECT_EQ(std::distance(pieces.children("piece").begin(), pieces.children("piece").end()), 2);

    copy.Clear();
    EXPECT_EQ(copy.sheets.count, 0);
    EXPECT_EQ(copy.part_sheet, nullptr);
    EXPECT_EQ(copy.num_parts, 0);
}

} // namespace
