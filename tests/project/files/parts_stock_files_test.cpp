/*
 * Checks how parts and stock lists are saved to XML, read back and imported from delimited text,
 * and what happens to the saved byte and the row counts on the way. The first tests fill a list,
 * write it in its full, rectangular or linear form and read it into another list. The last test
 * crosses two tables: a t_field_form puts a text in one field of the middle row of three, the file
 * name picks the reader, and the form fetches the value back. A text is either kept with its value
 * or takes its whole row out, and rows left out are counted apart for sizes and for trims or
 * grindings.
 */
#include "project/files/parts_file.h"
#include "project/files/parts_text.h"
#include "project/job/parts_list.h"
#include "project/files/stock_file.h"
#include "project/files/stock_text.h"
#include "project/job/stock_list.h"

#include "project_fixture.h"
#include "settings_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{

TEST(PartsFile, WriteStoresItsResultInTheSavedByte)
{
    struct Case
    {
        const char* why;
        // The list is passed without const because a write changes it: the result is stored in its
        // saved byte.
        std::function<int32_t(t_parts_list&, const char*)> write;
    };
    const std::vector<Case> cases = {
        {"full rows", write_parts_file},
        {"rectangular rows", write_parts_file_rectangular},
        {"linear rows", write_parts_file_linear},
    };
    t_project_records project;
    fill_whole_project(project);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        t_scratch_folder folder;
        // Set to 1 before the failing write, so that the 0 afterwards can come from that write
        // alone. The write that succeeds then has to bring it back to 1.
        project.parts.saved = 1;
        // Nothing creates a folder named missing, so the file cannot be opened for writing and the
        // result is 0.
        EXPECT_EQ(c.write(project.parts, folder.path("missing/parts.xml").c_str()), 0);
        EXPECT_EQ(project.parts.saved, 0) << "a failed save leaves the list unsaved";
        const std::string path = folder.path("parts.xml");
        EXPECT_EQ(c.write(project.parts, path.c_str()), 1);
        EXPECT_EQ(project.parts.saved, 1);

        // The same reader takes all three row forms. The label and length must survive in each of
        // them, and the tolerance of 0.0 asks for exactly the same length.
        t_parts_list read;
        ASSERT_EQ(read_parts_file(read, path.c_str()), 1);
        ASSERT_EQ(read.count, 2);
        EXPECT_STREQ(read.items[0].label.text, "first");
        EXPECT_STREQ(read.items[1].label.text, "second");
        EXPECT_TRUE(read.items[1].length.equals(project.parts.items[1].length, 0.0));
    }
}

TEST(PartsFile, FullRowsReadBackWithEveryField)
{
    t_project_records project;
    fill_whole_project(project);
    t_scratch_folder folder;
    const std::string path = folder.path("parts.xml");
    ASSERT_EQ(write_parts_file(project.parts, path.c_str()), 1);
    t_parts_list read;
    ASSERT_EQ(read_parts_file(read, path.c_str()), 1);
    ASSERT_EQ(read.count, project.parts.count);
    for (int32_t i = 0; i < read.count; ++i)
    {
        // same_except_quantity passes over the quantity, so that is compared by itself. The
        // row_index must match the position in the list, counted from 0.
        EXPECT_TRUE(read.items[i].same_except_quantity(project.parts.items[i]));
        EXPECT_EQ(read.items[i].quantity, project.parts.items[i].quantity);
        EXPECT_EQ(read.items[i].row_index, i);
    }
}

TEST(PartsFile, UnreadableFilesKeepTheList)
{
    struct Case
    {
        const char* why;
        const char* text;
        int32_t result;
        int32_t count_after;
    };
    // A result of 0 goes with a count of 1 because the list keeps the part put in before the read.
    // An empty parts section is a valid file, so there the result is 1 and that part is gone.
    const std::vector<Case> cases = {
        {"another root", "<stock><parts><row/></parts></stock>", 0, 1},
        {"no parts section", "<data><stock><row/></stock></data>", 0, 1},
        {"not well-formed", "<data><parts>", 0, 1},
        {"an empty parts section reads as an empty list", "<data><parts/></data>", 1, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        t_scratch_folder folder;
        const std::string path = folder.path("parts.xml");
        ASSERT_TRUE(write_bytes(path, c.text));
        t_parts_list parts;
        // The list starts with one part, since an empty list could not tell a kept list from a
        // cleared one.
        parts.append(t_part());
        // Starts at 0 so that the reader's 1 can be seen. It is set after a refused file too, so a
        // caller has to look at the result, not at saved, to know whether the file was read.
        parts.saved = 0;
        EXPECT_EQ(read_parts_file(parts, path.c_str()), c.result);
        EXPECT_EQ(parts.count, c.count_after);
        EXPECT_EQ(parts.saved, 1) << "the parts reader marks the list saved whatever follows";
    }
}

TEST(StockFile, WriteReadAndTheSavedByte)
{
    t_project_records project;
    fill_whole_project(project);
    t_scratch_folder folder;
    EXPECT_EQ(write_stock_file(project.stock, folder.path("missing/stock.xml").c_str()), 0);
    EXPECT_EQ(project.stock.saved, 0);
    const std::string path = folder.path("stock.xml");
    EXPECT_EQ(write_stock_file(project.stock, path.c_str()), 1);
    EXPECT_EQ(project.stock.saved, 1);

    t_stock_list read;
    // Starts at 0 so that a reader setting it to 1 would show, and it is checked again after the
    // refused file below. A caller that wants a stock list marked saved after a read has to set
    // the byte itself.
    read.saved = 0;
    ASSERT_EQ(read_stock_file(read, path.c_str()), 1);
    EXPECT_EQ(read.saved, 0) << "the stock reader leaves the saved byte alone";
    ASSERT_EQ(read.count, project.stock.count);
    for (int32_t i = 0; i < read.count; ++i)
    {
        EXPECT_TRUE(read.items[i].same_except_quantity(project.stock.items[i]));
        EXPECT_EQ(read.items[i].quantity, project.stock.items[i].quantity);
    }

    // Well-formed and with the right root, but lacking the stock section: the read gives 0 and the
    // list still holds the rows of the file before.
    const std::string parts_only = folder.path("parts.xml");
    ASSERT_TRUE(write_bytes(parts_only, "<data><parts/></data>"));
    EXPECT_EQ(read_stock_file(read, parts_only.c_str()), 0);
    EXPECT_EQ(read.count, project.stock.count) << "a file without stock keeps the list";
    EXPECT_EQ(read.saved, 0);

    // Both writers have the same signature, so the braced list gives a single function pointer
    // type. Each pass writes over the same path and reads into a new list.
    for (auto write : {write_stock_file_rectangular, write_stock_file_linear})
    {
        t_stock_list other;
        ASSERT_EQ(write(project.stock, path.c_str()), 1);
        ASSERT_EQ(read_stock_file(other, path.c_str()), 1);
        ASSERT_EQ(other.count, 2);
        EXPECT_STREQ(other.items[1].label.text, "second");
    }
}

} // namespace

namespace
{

// Where a field's text goes in a file, and how its value and its count of
// rows left out are read back.
struct t_field_form
{
    const char* why;
    // The file's text: three rows, the middle one holding text in the field.
    std::function<std::string(const std::string& text)> file;
    // Does two jobs: it names the file in the scratch folder, and the test picks the reader and
    // the list to look at from it.
    const char* name; // parts.xml, stock.xml, parts.csv or stock.csv
    // The row is a position in the list after the read. The test asks for row 1, which is the
    // middle row when nothing was left out.
    std::function<double(const t_parts_list&, const t_stock_list&, int32_t row)> value;
    // Chooses the counter that must rise when the row is left out: rows_left_out_for_allowance
    // when true, rows_left_out when false.
    bool allowance; // a trim or grinding, counted apart from the sizes
};

// The outer rows are valid, so just the middle one can be left out, and the labels tell which rows
// remain. The text goes in as it stands, without escaping, so one holding < or & would break the
// XML.
std::string parts_xml(const std::string& middle)
{
    return "<data><parts><row><length>10</length><width>20</width><label>first</label></row><row>" + middle +
           "<label>middle</label></row><row><length>30</length><width>40</width><label>last</label></row>"
           "</parts></data>";
}

// Uses the same sizes and labels as parts_xml, so that one set of checks on the remaining rows
// serves both lists.
std::string stock_xml(const std::string& middle)
{
    return "<data><stock><row><length>10</length><width>20</width><label>first</label></row><row>" + middle +
           "<label>middle</label></row><row><length>30</length><width>40</width><label>last</label></row>"
           "</stock></data>";
}

// The line starts with length, width, quantity and material, and the label is the sixth field.
// middle is a whole line without its line end, and a semicolon inside a tested text would shift
// the fields after it.
std::string parts_csv(const std::string& middle)
{
    return "10;20;1;MDF;1;first;\n" + middle + "\n30;40;3;MDF;1;last;\n";
}

} // namespace

// A size, trim or grinding of a parts, stock or project file is read by one
// rule (t_measure::parse_stored) in every form. Faults it caught: a unit
// after the number ("1200mm") left the row out although such files have
// always been read as the number; the text grinding read "abc" as 0 where the
// XML left the row out; a row left out for a trim or grinding was counted as
// one whose size is not a number; a thousands blank ("1 200") read as 1; so
// did other digit-group marks ("1'200", a thin space) and feet and inches
// ("5'6\"" read as 5); marks outside that list still did (the typographic
// feet and inches, an ideographic space, the Arabic thousands and decimal
// marks, an underscore read as 1 or 5), and so did a vulgar fraction or the
// fraction slash after the number ("5" and one half read as 5); a fraction's
// whole part was never checked ("5-1/2" read as 2.5, "1,5 1/2" as 1.5, "x
// 1/2" as 0.5); a vulgar fraction or a superscript saved in the Windows-1252
// code page, a byte that is no UTF-8, still read as the number ("5" 0xBD as
// 5, "12" 0xB2 as 12). A zero denominator, "nan", "1200,5", "1 200", "5-1/2" or any
// digit between the number and a unit word are left out: they would read as
// an infinite, zero or other size.
TEST(PartsAndStockFiles, OneRuleReadsEverySizeTrimAndGrinding)
{
    struct Text
    {
        const char* why;
        const char* text;
        // False means that the whole row is dropped, which differs from a value of 0: an empty
        // field is kept and reads 0.0.
        bool kept;
        double value; // when kept
    };
    const std::vector<Text> texts = {
        {"an empty element or field reads 0", "", true, 0.0},
        {"a unit after the number reads the number", "1200mm", true, 1200.0},
        {"a unit after a blank", "1200 mm", true, 1200.0},
        {"a small value with a unit", "5 mm", true, 5.0},
        {"blanks around the number", " 5 ", true, 5.0},
        {"a fraction", "1/2", true, 0.5},
        {"a whole number and a fraction", "5 1/2", true, 5.5},
        {"a unit after a no-break space", "1200\u00A0mm", true, 1200.0},
        {"a unit after a thin space", "1200\u2009mm", true, 1200.0},
        {"a fraction and a unit", "3/4 mm", true, 0.75},
        {"two spaces before the numerator", "5  1/2", true, 5.5},
        {"a fraction and inches", "12 1/2\"", true, 12.5},
        {"feet alone", "12'", true, 12.0},
        {"a decimal whole part and a fraction, as printed", "1.5 1/2", true, 2.0},
        {"an improper fraction, as printed", "0 5/2", true, 2.5},
        {"a whole number", "1200", true, 1200.0},
        {"a decimal", "1200.5", true, 1200.5},
        {"inches", "12\"", true, 12.0},
        {"inches as two apostrophes", "12''", true, 12.0},
        {"a fraction and a unit word", "5 1/2 in", true, 5.5},
        {"a fraction and a unit with no blank", "12 1/2in", true, 12.5},
        {"a negative mixed value", "-5 1/2", true, -5.5},
        {"a sign after the number", "5-", true, 5.0},
        {"a second size after a word reads the first", "1200 x 600", true, 1200.0},
        {"a unit word of another script", "1200 \u043C\u043C", true, 1200.0},
        {"a prime alone after the number", "12\u2032", true, 12.0},
        {"a decimal comma would lose the decimals", "1200,5", false, 0.0},
        {"a thousands blank would read as 1", "1 200", false, 0.0},
        {"a thousands blank and a decimal comma", "1 200,5", false, 0.0},
        {"digits after a blank", "1200 5", false, 0.0},
        {"digits after a tab", "1200\t5", false, 0.0},
        {"a no-break space as the thousands blank", "1\u00A0200", false, 0.0},
        {"a narrow no-break space as the thousands blank", "1\u202F200", false, 0.0},
        {"a thousands blank before a fraction", "1 200 1/2", false, 0.0},
        {"an apostrophe as the thousands mark", "1'200", false, 0.0},
        {"a typographic apostrophe as the thousands mark", "1\u2019200", false, 0.0},
        {"a thin space as the thousands mark", "1\u2009200", false, 0.0},
        {"a figure space as the thousands mark", "1\u2007200", false, 0.0},
        {"feet and inches", "5'6\"", false, 0.0},
        {"feet, a blank and inches", "5' 6\"", false, 0.0},
        {"typographic feet and inches", "5\u2032 6\u2033", false, 0.0},
        {"a prime as the thousands mark", "1\u2032200", false, 0.0},
        {"an ideographic space as the thousands blank", "1\u3000200", false, 0.0},
        {"a medium mathematical space as the thousands blank", "1\u205F200", false, 0.0},
        {"an ogham space mark as the thousands blank", "1\u1680200", false, 0.0},
        {"the Arabic thousands mark", "1\u066C200", false, 0.0},
        {"the Arabic decimal mark", "1\u066B5", false, 0.0},
        {"a middle dot as the thousands mark", "1\u00B7200", false, 0.0},
        {"a left quotation mark as the thousands mark", "1\u2018200", false, 0.0},
        {"a grave accent as the thousands mark", "1`200", false, 0.0},
        {"an underscore as the thousands mark", "1_200", false, 0.0},
        {"a zero-width space between digit groups", "1\u200B200", false, 0.0},
        {"a zero-width no-break space between digit groups", "1\uFEFF200", false, 0.0},
        {"a modifier letter as the thousands mark", "1\u02C8200", false, 0.0},
        {"a vulgar fraction after the number", "5\u00BD", false, 0.0},
        {"the fraction slash", "5\u20448", false, 0.0},
        {"a superscript digit after the number", "5\u00B2", false, 0.0},
        {"digits of another script after a blank", "1 \u0662\u0660\u0660", false, 0.0},
        {"digits after a hyphen", "1200-600", false, 0.0},
        {"a hyphen before the fraction", "5-1/2", false, 0.0},
        {"a decimal comma in the whole part of a fraction", "1,5 1/2", false, 0.0},
        {"a decimal comma in a large whole part of a fraction", "1200,5 1/2", false, 0.0},
        {"a word for the whole part of a fraction", "x 1/2", false, 0.0},
        {"words for the whole part of a fraction", "abc 1/2", false, 0.0},
        {"a thin space before the fraction", "5\u20091/2", false, 0.0},
        {"a zero denominator", "5 1/0", false, 0.0},
        {"nan", "nan", false, 0.0},
        {"an infinite value", "-inf", false, 0.0},
        {"no number at all", "abc", false, 0.0},
        // A file saved in the Windows-1252 code page reads as its UTF-8 twin.
        {"a vulgar one half in the Windows-1252 code page", "5\xBD", false, 0.0},
        {"a vulgar one half after a blank, Windows-1252", "5 \xBD", false, 0.0},
        {"a vulgar one quarter, Windows-1252", "5\xBC", false, 0.0},
        {"a vulgar three quarters, Windows-1252", "5\xBE", false, 0.0},
        {"a vulgar one half before a unit, Windows-1252", "5\xBD mm", false, 0.0},
        {"a superscript two, Windows-1252", "12\xB2", false, 0.0},
        {"a superscript three, Windows-1252", "12\xB3", false, 0.0},
        {"a superscript one, Windows-1252", "12\xB9", false, 0.0},
        {"a unit after a no-break space, Windows-1252", "1200\xA0mm", true, 1200.0},
        {"a micro sign starts a unit word, Windows-1252", "1200\xB5m", true, 1200.0},
        {"a byte Windows-1252 leaves undefined between digit groups",
         "1\x81"
         "200",
         false, 0.0},
        {"a byte Windows-1252 leaves undefined before a unit", "1200\x9Dmm", true, 1200.0},
    };
    // Each form gives its other fields plain values such as 60 and 40, so the row can be left out
    // for the tested field alone. The form with height has no length element: in such a row height
    // gives the width of the part.
    const std::vector<t_field_form> forms = {
        {"parts file length",
         [](const std::string& t) { return parts_xml("<length>" + t + "</length><width>40</width>"); },
         "parts.xml",
         [](const t_parts_list& p, const t_stock_list&, int32_t r) { return p.items[r].length.to_double(); },
         false},
        {"parts file width",
         [](const std::string& t) { return parts_xml("<length>60</length><width>" + t + "</width>"); },
         "parts.xml",
         [](const t_parts_list& p, const t_stock_list&, int32_t r) { return p.items[r].width.to_double(); },
         false},
        {"parts file, the older height as the width",
         [](const std::string& t) { return parts_xml("<width>60</width><height>" + t + "</height>"); },
         "parts.xml",
         [](const t_parts_list& p, const t_stock_list&, int32_t r) { return p.items[r].width.to_double(); },
         false},
        {"parts file grinding",
         [](const std::string& t)
         {
             // bottom_thick sits inside grinding and is read into grinding.bottom. The size is a
             // valid 60 by 40, so a bad text here must raise the allowance counter and leave the
             // size counter at 0.
             return parts_xml("<length>60</length><width>40</width><grinding><bottom_thick>" + t +
                              "</bottom_thick></grinding>");
         },
         "parts.xml",
         [](const t_parts_list& p, const t_stock_list&, int32_t r)
         { return p.items[r].grinding.bottom.to_double(); },
         true},
        {"stock file length",
         [](const std::string& t) { return stock_xml("<length>" + t + "</length><width>40</width>"); },
         "stock.xml",
         [](const t_parts_list&, const t_stock_list& s, int32_t r) { return s.items[r].length.to_double(); },
         false},
        {"stock file trim",
         [](const std::string& t)
         {
             // right_thick inside trim lands in trim.right. The next form uses the flat trim_left
             // element instead, which lands in trim.left, so both ways of storing a trim are held
             // to the same rule.
             return stock_xml("<length>60</length><width>40</width><trim><right_thick>" + t +
                              "</right_thick></trim>");
         },
         "stock.xml",
         [](const t_parts_list&, const t_stock_list& s, int32_t r)
         { return s.items[r].trim.right.to_double(); },
         true},
        {"stock file, an older trim element",
         [](const std::string& t)
         { return stock_xml("<length>60</length><width>40</width><trim_left>" + t + "</trim_left>"); },
         "stock.xml",
         [](const t_parts_list&, const t_stock_list& s, int32_t r)
         { return s.items[r].trim.left.to_double(); },
         true},
        {"parts text length", [](const std::string& t) { return parts_csv(t + ";600;2;MDF;1;middle;"); },
         "parts.csv",
         [](const t_parts_list& p, const t_stock_list&, int32_t r) { return p.items[r].length.to_double(); },
         false},
        {"parts text width", [](const std::string& t) { return parts_csv("60;" + t + ";2;MDF;1;middle;"); },
         "parts.csv",
         [](const t_parts_list& p, const t_stock_list&, int32_t r) { return p.items[r].width.to_double(); },
         false},
        {"parts text grinding",
         [](const std::string& t) { return parts_csv("60;40;2;MDF;1;middle;;;;;0;0;" + t + ";0;C;"); },
         "parts.csv",
         [](const t_parts_list& p, const t_stock_list&, int32_t r)
         { return p.items[r].grinding.bottom.to_double(); },
         true},
        {"stock text length", [](const std::string& t) { return "10;20;1\n" + t + ";50;1\n30;40;3\n"; },
         "stock.csv",
         [](const t_parts_list&, const t_stock_list& s, int32_t r) { return s.items[r].length.to_double(); },
         false},
    };
    // Every form is paired with every text, so a reader that treats one field by a rule of its own
    // shows up under that form's name.
    for (const t_field_form& form : forms)
    {
        for (const Text& text : texts)
        {
            // Names the form and the text in a failure message. A failing ASSERT below leaves the
            // whole test and not just this pair, so the pairs after it are not run.
            SCOPED_TRACE(std::string(form.why) + ": " + text.why + " \"" + text.text + "\"");
            t_scratch_folder folder;
            const std::string path = folder.path(form.name);
            ASSERT_TRUE(write_bytes(path, form.file(text.text)));
            // New lists for each pair, so that rows and left-out counts cannot carry over from one
            // text to the next.
            t_parts_list parts;
            t_stock_list stock;
            // Held as a std::string because == on the const char* itself would compare addresses
            // and not the text.
            const std::string name = form.name;
            int32_t result = 0;
            // The last branch takes whatever name is left, so a form with a new file name needs
            // its own branch here. The short stock text has length, width and quantity on each
            // line.
            if (name == "parts.xml")
                result = read_parts_file(parts, path.c_str());
            else if (name == "stock.xml")
                result = read_stock_file(stock, path.c_str());
            else if (name == "parts.csv")
                result = import_parts_text(parts, path.c_str(), ';');
            else
                result = import_stock_text_short(stock, path.c_str(), ';');
            // Leaving a row out is not a failed read: the result is 1 for kept and dropped texts
            // alike, and the counters tell them apart.
            ASSERT_EQ(result, 1);
            // The first five characters of the name decide which list and which pair of counters
            // the checks below look at.
            const bool of_parts = name.compare(0, 5, "parts") == 0;
            const int32_t count = of_parts ? parts.count : stock.count;
            const int32_t for_size = of_parts ? parts.rows_left_out : stock.rows_left_out;
            const int32_t for_allowance =
                of_parts ? parts.rows_left_out_for_allowance : stock.rows_left_out_for_allowance;
            if (text.kept)
            {
                ASSERT_EQ(count, 3);
                // An exact comparison works because the values in the table, such as 0.75 or
                // 1200.5, have exact binary forms. A value such as 0.1 has none.
                EXPECT_EQ(form.value(parts, stock, 1), text.value);
                EXPECT_EQ(for_size + for_allowance, 0);
            }
            else
            {
                ASSERT_EQ(count, 2);
                // With "abc" as a length the two counts are 1 and 0; with "abc" as a grinding they
                // are 0 and 1. The row is counted once, not under both.
                EXPECT_EQ(for_size, form.allowance ? 0 : 1);
                EXPECT_EQ(for_allowance, form.allowance ? 1 : 0) << "counted under its own words";
                // With the middle row gone, row 1 must be the former third row. The short stock
                // text has no label column, so there the row is known by its length of 30.
                const bool last_follows_first = of_parts ? std::string(parts.items[1].label.text) == "last"
                                                : name == "stock.xml"
                                                    ? std::string(stock.items[1].label.text) == "last"
                                                    : stock.items[1].length.to_double() == 30.0;
                EXPECT_TRUE(last_follows_first) << "the rows around it are read";
            }
        }
    }
}
