/*
 * Checks that the losses predicted for a part written as a line of text are the losses a round
 * trip through a file really shows. Each case starts from plain_part, changes it, and states its
 * expected losses as one bit mask built by lost. That mask is held against parts_text_losses_of,
 * which looks at the part alone, and against fields_that_came_back_otherwise, which compares the
 * part before the export with the part after the import. A second test counts, over a whole list,
 * how many parts lose each field.
 */
#include "project/files/parts_text.h"
#include "project/files/parts_text_losses.h"
#include "project/job/parts_list.h"
#include "project/job/shape_with_holes.h"

#include "record_fixtures.h"
#include "settings_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace
{

// Goes through the assignment from a double. The three-argument constructor makes a fraction
// instead: t_measure(3, 16, 1200.0) is 1200 3/16 and is written to the text as such, while
// decimal(600.5) has no fraction part to write.
t_measure decimal(double value)
{
    t_measure m;
    m = value;
    return m;
}

// Bit n stands for the loss whose enumerator has the value n. No losses give 0, and a loss named
// twice still sets one bit. The enumerators must stay below 32, the width of the mask.
uint32_t lost(std::initializer_list<t_parts_text_loss> losses)
{
    uint32_t bits = 0;
    for (t_parts_text_loss loss : losses)
        bits |= uint32_t(1) << loss;
    return bits;
}

// A part of everything the text form has a column for, every column given
// a value other than a new part's: the text keeps it whole.
t_part plain_part()
{
    // Shape, grain, rotation table, end angles, use_it, id and the band thicknesses are left as a
    // new part has them. The text has no column for them, so the part read back agrees in them
    // only while they are untouched.
    t_part part;
    part.length = t_measure(3, 16, 1200.0);
    part.width = decimal(600.5);
    part.quantity = 4;
    // The commas here and in the label are harmless while the separator is a semicolon. The case
    // that exports with ',' relies on them to lose both fields without changing the part.
    part.material = "MDF, white";
    part.allow_rotation = 1;
    part.label = "door, left";
    part.edge_band = t_part_edge_bands("ABS", "", "PVC 2", "ABS");
    part.grinding = t_grinding(decimal(1), decimal(0.5), t_measure(1, 16, 0.0), decimal(2));
    part.customer = "Nordholz";
    part.rotation_step = 22.5;
    part.allow_mirror = 1;
    part.color = 0x336699;
    return part;
}

bool same_text(const t_string& a, const t_string& b)
{
    return std::strcmp(a.text, b.text) == 0;
}

bool same_bands(const t_part_edge_bands& a, const t_part_edge_bands& b)
{
    // Names must match exactly, thicknesses within k_part_tolerance. The text carries the names
    // alone, so a left thickness of 0.5 makes this false although all four names agree.
    return same_text(a.top_name, b.top_name) && same_text(a.left_name, b.left_name) &&
           same_text(a.bottom_name, b.bottom_name) && same_text(a.right_name, b.right_name) &&
           a.top_thick.equals(b.top_thick, k_part_tolerance) &&
           a.left_thick.equals(b.left_thick, k_part_tolerance) &&
           a.bottom_thick.equals(b.bottom_thick, k_part_tolerance) &&
           a.right_thick.equals(b.right_thick, k_part_tolerance);
}

bool same_table(const t_part& a, const t_part& b)
{
    // Comparing the counts first keeps the loop inside both tables. Two counts of 0 agree without
    // a look at the tables, and the angles themselves must match exactly, without a tolerance.
    if (a.rotation_count != b.rotation_count)
        return false;
    for (int32_t i = 0; i < a.rotation_count; ++i)
        if (a.rotation_table[i] != b.rotation_table[i])
            return false;
    return true;
}

// The fields in which the part read back differs from the part written, by
// the comparison each field's users make of it.
uint32_t fields_that_came_back_otherwise(const t_part& written, const t_part& read)
{
    // Each loss is paired with a check that is true when the field survived. The lambdas hold
    // references to written and read, so they are run before this function returns. A further kind
    // of loss needs a row here, or the round trip would not notice it.
    const std::pair<t_parts_text_loss, std::function<bool()>> kept[] = {
        {k_text_loses_shape, [&]() { return written.shape.equals(read.shape); }},
        {k_text_loses_grain, [&]() { return written.grain == read.grain; }},
        {k_text_loses_turn_flag, [&]() { return written.allow_rotation == read.allow_rotation; }},
        {k_text_loses_rotation_table, [&]() { return same_table(written, read); }},
        {k_text_loses_edge_bands, [&]() { return same_bands(written.edge_band, read.edge_band); }},
        {k_text_loses_end_angles,
         [&]()
         {
             return std::fabs(written.angle_1 - read.angle_1) <= k_part_tolerance &&
                    std::fabs(written.angle_2 - read.angle_2) <= k_part_tolerance;
         }},
        {k_text_loses_use_it, [&]() { return written.use_it == read.use_it; }},
        {k_text_loses_label, [&]() { return same_text(written.label, read.label); }},
        {k_text_loses_material, [&]() { return same_text(written.material, read.material); }},
        {k_text_loses_customer, [&]() { return same_text(written.customer, read.customer); }},
        {k_text_loses_id, [&]() { return written.id == read.id; }},
    };
    // Uses the bit layout of lost, so the result compares directly with a case's expected mask.
    uint32_t differs = 0;
    for (const auto& field : kept)
        if (!field.second())
            differs |= uint32_t(1) << field.first;
    return differs;
}

// What a part says the text form loses is what a line of it, read back,
// gives otherwise: each field alone, and the parts whose values the text
// keeps. The rest of the part always comes back.
TEST(PartsTextLosses, NameWhatALineReadBackGivesOtherwise)
{
    struct Case
    {
        const char* why;
        std::function<void(t_part&)> change;
        char separator;
        uint32_t expected;
    };
    const std::vector<Case> cases = {
        {"a part of the text's columns alone keeps everything", [](t_part&) {}, ';', 0},
        {"a part that may not turn", [](t_part& p) { p.allow_rotation = 0; }, ';', 0},
        {"a step of a third of a degree comes back within the tolerance",
         [](t_part& p) { p.rotation_step = 1.0 / 3.0; }, ';', 0},
        {"a part without pieces", [](t_part& p) { p.quantity = 0; }, ';', 0},
        {"the kind, the row, the format bytes and the run's mark are in no parts file",
         [](t_part& p)
         {
             // None of these five fields has a loss bit or a row in the comparison above, so the
             // mask must stay 0 whatever they hold in the part read back.
             p.kind = 1;
             p.row_index = 5;
             p.length_format = 0;
             p.width_format = 0;
             p.utilized_in_optimization = 1;
         },
         ';', 0},
        {"an end angle a millionth off the square cut is one", [](t_part& p) { p.angle_1 = 90.0 + 1e-7; },
         ';', 0},
        {"a shape",
         [](t_part& p) { p.shape.shape = new_shape_with_holes(new_rectangle_outline(0, 0, 120, 80)); }, ';',
         lost({k_text_loses_shape})},
        {"a grain code beside a flag", [](t_part& p) { p.grain = 2; }, ';', lost({k_text_loses_grain})},
        {"a part in grain mode, as a file's grain element reads",
         [](t_part& p)
         {
             // The import leaves the grain at -1, so a grain of 0 is lost just as 1 or 2 would be.
             // The flag's -1 does not survive its column either, which makes two losses.
             p.grain = 0;
             p.allow_rotation = -1;
         },
         ';', lost({k_text_loses_grain, k_text_loses_turn_flag})},
        {"grain mode without a grain", [](t_part& p) { p.allow_rotation = -1; }, ';',
         lost({k_text_loses_turn_flag})},
        {"a flag of 2 reads back 1", [](t_part& p) { p.allow_rotation = 2; }, ';',
         lost({k_text_loses_turn_flag})},
        {"a table of rotation angles",
         [](t_part& p)
         {
             const double angles[] = {0.0, 180.0};
             p.set_rotation_table(angles, 2);
         },
         ';', lost({k_text_loses_rotation_table})},
        {"a band thickness", [](t_part& p) { p.edge_band.left_thick = decimal(0.5); }, ';',
         lost({k_text_loses_edge_bands})},
        {"a band name holding the separator", [](t_part& p) { p.edge_band.bottom_name = "PVC;2"; }, ';',
         lost({k_text_loses_edge_bands})},
        {"the first end angle", [](t_part& p) { p.angle_1 = 45.0; }, ';', lost({k_text_loses_end_angles})},
        {"the second end angle", [](t_part& p) { p.angle_2 = 60.0; }, ';', lost({k_text_loses_end_angles})},
        {"a part left out of runs", [](t_part& p) { p.use_it = 0; }, ';', lost({k_text_loses_use_it})},
        {"a label holding the separator", [](t_part& p) { p.label = "left;right"; }, ';',
         lost({k_text_loses_label})},
        {"a label holding a line feed", [](t_part& p) { p.label = "two\nlines"; }, ';',
         lost({k_text_loses_label})},
        {"a label holding a carriage return", [](t_part& p) { p.label = "two\rlines"; }, ';',
         lost({k_text_loses_label})},
        {"the separator is the file's: with commas, the label's and the material's commas", [](t_part&) {},
         ',', lost({k_text_loses_label, k_text_loses_material})},
        {"a material holding the separator", [](t_part& p) { p.material = "oak;white"; }, ';',
         lost({k_text_loses_material})},
        {"a customer holding a line feed", [](t_part& p) { p.customer = "Nordholz\nGmbH"; }, ';',
         lost({k_text_loses_customer})},
        {"an id", [](t_part& p) { p.id = 71; }, ';', lost({k_text_loses_id})},
        {"an id of 0", [](t_part& p) { p.id = 0; }, ';', lost({k_text_loses_id})},
    };
    t_scratch_folder folder;
    // One file serves all cases. Each export has to replace the text of the case before it, or the
    // check for exactly one part read back would fail from the second case on.
    const std::string path = folder.path("parts.csv");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        t_parts_list parts;
        t_part part = plain_part();
        c.change(part);
        parts.append(part);
        // The prediction needs the separator because it decides which characters break a field:
        // with ';' the label "left;right" is lost and "door, left" is kept, with ',' the latter is
        // lost.
        EXPECT_EQ(parts_text_losses_of(parts.items[0], c.separator), c.expected);

        // Without a written file and exactly one part read back there is nothing to compare, so
        // these checks end the whole test. The ones after them note a failure and let the
        // remaining cases run.
        ASSERT_EQ(export_parts_text(parts, path.c_str(), c.separator), 1);
        t_parts_list read;
        ASSERT_EQ(import_parts_text(read, path.c_str(), c.separator), 1);
        ASSERT_EQ(read.count, 1);
        const t_part& written = parts.items[0];
        const t_part& back = read.items[0];
        EXPECT_EQ(fields_that_came_back_otherwise(written, back), c.expected);
        // Everything else comes back as it was written.
        EXPECT_TRUE(back.length.equals(written.length, 0.0));
        EXPECT_TRUE(back.width.equals(written.width, 0.0));
        EXPECT_EQ(back.quantity, written.quantity);
        EXPECT_TRUE(back.grinding.equals(written.grinding));
        // The step is written with six decimals: a third of a degree goes out as 0.333333 and
        // returns about 3.3e-7 smaller, so an exact comparison would fail.
        EXPECT_NEAR(back.rotation_step, written.rotation_step, k_part_tolerance);
        EXPECT_EQ(back.allow_mirror, written.allow_mirror);
        EXPECT_EQ(back.color, written.color);
    }
}

TEST(PartsTextLosses, CountThePartsOfAListThatLoseEachField)
{
    t_parts_list parts;
    EXPECT_FALSE(parts_text_losses(parts, ';').any()) << "an empty list";
    parts.append(plain_part());
    parts.append(plain_part());
    EXPECT_FALSE(parts_text_losses(parts, ';').any()) << "parts the text keeps whole";

    // One part may lose several fields. This one adds to three counts: grain, turn flag and id.
    t_part grained = plain_part();
    grained.grain = 1;
    grained.allow_rotation = -1;
    grained.id = 3;
    parts.append(grained);
    t_part banded = plain_part();
    banded.edge_band.top_thick = decimal(1);
    banded.id = 4;
    parts.append(banded);

    const t_parts_text_losses losses = parts_text_losses(parts, ';');
    EXPECT_TRUE(losses.any());
    std::vector<int32_t> counts(losses.parts, losses.parts + k_parts_text_loss_kinds);
    // All slots start at 0, so comparing the whole vectors also shows a count that landed under
    // the wrong loss. The ids 3 and 4 give two parts that lose the id; the two plain parts add to
    // no slot.
    std::vector<int32_t> expected(k_parts_text_loss_kinds, 0);
    expected[k_text_loses_grain] = 1;
    expected[k_text_loses_turn_flag] = 1;
    expected[k_text_loses_edge_bands] = 1;
    expected[k_text_loses_id] = 2;
    EXPECT_EQ(counts, expected);
}

} // namespace
