/*
 * Checks the text that write_sheet_text_block produces for one sheet layout: a two-line head,
 * followed by the piece, waste and cut tables the flags ask for. The tests go through block_of,
 * which writes into a temporary file and returns its content for comparison with literal text. The
 * later tests set LC_ALL in the environment and LC_NUMERIC in the process to different values, to
 * see which one decides the decimal sign and whether the process's setting survives. Both settings
 * outlive a single call, so the fixture restores LC_NUMERIC and t_environment_locale restores
 * LC_ALL.
 */
#include "project/results/sheet_result.h"
#include "project/results/sheet_text_block.h"
#include "texts/init_texts.h"

#include <gtest/gtest.h>

#include <clocale>
#include <locale.h>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{

// Each test sets LC_NUMERIC back to the program's own.
class SheetTextBlock : public ::testing::Test
{
  protected:
    // The expected captions are English literals, so the English texts must be in place before a
    // block is written.
    void SetUp() override { init_texts_english(); }
    // GoogleTest runs this after a skipped or failed test body too, so decimal commas cannot leak
    // into the next test.
    void TearDown() override { std::setlocale(LC_NUMERIC, "C"); }

    static std::string block_of(const t_sheet_result& layout, uint8_t pieces, uint8_t wastes, uint8_t cuts)
    {
        FILE* file = std::tmpfile();
        EXPECT_NE(file, nullptr);
        // EXPECT_NE records the failure but goes on, and the ASSERT macros cannot be used in a
        // function that returns a value. This return keeps the null file away from the calls
        // below.
        if (file == nullptr)
            return "";
        write_sheet_text_block(layout, file, pieces, wastes, cuts);
        // C requires a flush or a repositioning between writing to a stream and reading from it;
        // rewind does that and goes back to the first byte.
        std::rewind(file);
        std::string text;
        // fgetc returns an int so that EOF differs from each byte value; kept in a char, byte 0xFF
        // could end the loop early.
        for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file))
            text += static_cast<char>(c);
        std::fclose(file);
        return text;
    }
};

// Gives each table exactly one row. The values reappear as text in k_head, k_pieces, k_wastes and
// k_cuts, so a change here needs the same change there. Members left unset, such as the top corner
// of the piece, are expected as 0.
t_sheet_result small_layout()
{
    t_sheet_result layout;
    layout.sheet.length = 1200;
    // Numerator, denominator, whole part: the block shows this measure as "600 1/2".
    layout.sheet.width = t_measure(1, 2, 600.0);
    layout.sheet.label = "A1";
    layout.sheet.priority = 2;
    layout.quantity = 3;
    layout.num_pieces = 1;
    layout.pieces = new t_placed_piece[1];
    layout.pieces[0].length = 500;
    layout.pieces[0].width = 300;
    layout.pieces[0].bottom = t_measure_point(500, 300);
    layout.pieces[0].grain = 1;
    layout.pieces[0].rotated = 1;
    layout.pieces[0].label = "door";
    layout.pieces[0].customer = "Smith";
    layout.pieces[0].color = 255;
    layout.num_wastes = 1;
    layout.wastes = new t_waste[1];
    layout.wastes[0].length = 700;
    layout.wastes[0].width = 300;
    layout.wastes[0].top = t_measure_point(500, 0);
    layout.wastes[0].bottom = t_measure_point(1200, 300);
    layout.num_cuts = 1;
    layout.cuts = new t_cut[1];
    // Equal x values make a vertical cut; top_y stays unset, so the expected row runs from 500;0
    // to 500;600 1/2.
    layout.cuts[0].top_x = 500;
    layout.cuts[0].bottom_x = 500;
    layout.cuts[0].bottom_y = t_measure(1, 2, 600.0);
    layout.cuts[0].thickness = 4;
    return layout;
}

const char* const k_head = "Length;Width;Quantity;Label;Priority;\n"
                           "1200;600 1/2;3;A1;2;\n";
const char* const k_pieces = "Pieces;1;\n"
                             "Length;Width;Top X;Top Y;Bottom X;Bottom Y;Texture direction;Rotation;Label;"
                             "Customer;Color;\n"
                             "500;300;0;0;500;300;1;1;door;Smith;255;\n"
                             "\n";
const char* const k_wastes = "Waste;1;\n"
                             "Length;Width;Top X;Top Y;Bottom X;Bottom Y;\n"
                             "700;300;500;0;1200;300;\n"
                             "\n";
// The comparison is exact: this caption line ends without a semicolon, whereas the row below it
// has one.
const char* const k_cuts = "Cuts;1;\n"
                           "Top X;Top Y;Bottom X;Bottom Y;Thickness\n"
                           "500;0;500;600 1/2;4;\n"
                           "\n";

TEST_F(SheetTextBlock, TablesFollowTheFlags)
{
    struct Case
    {
        const char* why;
        uint8_t pieces, wastes, cuts;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"no table: the first two lines only", 0, 0, 0, k_head},
        {"pieces only", 1, 0, 0, std::string(k_head) + k_pieces},
        {"wastes and cuts", 0, 1, 1, std::string(k_head) + k_wastes + k_cuts},
        {"every table in the order pieces, wastes, cuts", 1, 1, 1,
         std::string(k_head) + k_pieces + k_wastes + k_cuts},
    };
    const t_sheet_result layout = small_layout();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(block_of(layout, c.pieces, c.wastes, c.cuts), c.expected);
    }
}

// The flags decide whether a table appears, not its number of rows: with a count of 0 the title,
// the captions and the closing blank line are still written.
TEST_F(SheetTextBlock, EmptyTablesKeepTheirCaptions)
{
    const t_sheet_result empty;
    EXPECT_EQ(block_of(empty, 1, 1, 1),
              "Length;Width;Quantity;Label;Priority;\n"
              "0;0;0;;0;\n"
              "Pieces;0;\n"
              "Length;Width;Top X;Top Y;Bottom X;Bottom Y;Texture direction;Rotation;"
              "Label;Customer;Color;\n"
              "\n"
              "Waste;0;\n"
              "Length;Width;Top X;Top Y;Bottom X;Bottom Y;\n"
              "\n"
              "Cuts;0;\n"
              "Top X;Top Y;Bottom X;Bottom Y;Thickness\n"
              "\n");
}

// Sets LC_ALL in the environment for the life of the object.
class t_environment_locale
{
  public:
    explicit t_environment_locale(const char* name)
    {
        // The text getenv points to may change with the next setenv, so it is copied into m_saved
        // before the variable is overwritten.
        const char* previous = std::getenv("LC_ALL");
        m_had = previous != nullptr;
        m_saved = m_had ? previous : "";
        setenv("LC_ALL", name, 1);
    }
    ~t_environment_locale()
    {
        // An unset variable and an empty one are different states; m_had tells them apart, so that
        // a variable that was absent is removed again.
        if (m_had)
            setenv("LC_ALL", m_saved.c_str(), 1);
        else
            unsetenv("LC_ALL");
    }
    // A copy would restore the variable a second time, possibly after someone else has set it.
    t_environment_locale(const t_environment_locale&) = delete;
    t_environment_locale& operator=(const t_environment_locale&) = delete;

  private:
    bool m_had;
    std::string m_saved;
};

// newlocale builds a separate locale object, so the probe changes neither the process's locale nor
// the thread's.
bool locale_installed(const char* name)
{
    const locale_t probe = newlocale(LC_NUMERIC_MASK, name, static_cast<locale_t>(0));
    if (probe == static_cast<locale_t>(0))
        return false;
    freelocale(probe);
    return true;
}

std::string formatted_here(double v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", v);
    return text;
}

// The block is for the user's spreadsheet: decimals follow the environment's
// locale, unlike the program's files. Only the writing thread switches, and
// only while it writes: the process's locale, which every other thread
// (the worker among them) formats with, stays as it was.
TEST_F(SheetTextBlock, DecimalsFollowTheEnvironmentWithoutChangingTheProcess)
{
    struct Case
    {
        const char* why;
        const char* environment;
        const char* sheet_line;
    };
    const std::vector<Case> cases = {
        {"a German environment writes decimal commas", "de_DE.UTF-8", "1200,5;600 1/4;0;;0;\n"},
        {"the C environment writes points", "C", "1200.5;600 1/4;0;;0;\n"},
        {"a locale that is not installed leaves the thread's own", "xx_YY.UTF-8", "1200.5;600 1/4;0;;0;\n"},
    };
    // Without the German locale the first case cannot give a comma, so the whole test is skipped.
    if (!locale_installed("de_DE.UTF-8"))
        GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    t_sheet_result layout;
    layout.sheet.length = 1200.5;
    // A fraction has no decimal sign: "600 1/4" is the same in each case, and the length 1200.5
    // alone shows the locale.
    layout.sheet.width = t_measure(1, 4, 600.0);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        std::setlocale(LC_NUMERIC, "C");
        std::string text;
        {
            const t_environment_locale environment(c.environment);
            text = block_of(layout, 0, 0, 0);
        }
        EXPECT_EQ(text, std::string("Length;Width;Quantity;Label;Priority;\n") + c.sheet_line);
        EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
        // setlocale reports the process's locale and would miss a thread locale that was left
        // switched on; formatting a number in this thread reveals it.
        EXPECT_EQ(formatted_here(0.5), "0.5");
    }
}

// A process that runs in a user locale keeps it too.
TEST_F(SheetTextBlock, ProcessLocaleOfTheUserIsKept)
{
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr)
        GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    {
        // The environment now says "C" while the process is German, the reverse of the German case
        // above.
        const t_environment_locale environment("C");
        EXPECT_EQ(block_of(t_sheet_result(), 0, 0, 0), "Length;Width;Quantity;Label;Priority;\n0;0;0;;0;\n");
    }
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "de_DE.UTF-8");
    EXPECT_EQ(formatted_here(0.5), "0,5");
}

} // namespace
