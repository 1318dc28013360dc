#include "project/files/parts_file.h"
#include "project/files/parts_text.h"
#include "project/files/project_file.h"
#include "project/files/stock_file.h"

#include "project_fixture.h"
#include "saved_text_fields.h"
#include "settings_test_support.h"
#include "tests/support/xml/other_encodings.h"
#include "tests/support/xml/texts_for_xml.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

namespace
{

// A whole project whose every text field holds its word and text.
void fill_with_text(t_project_records& project, const std::string& text)
{
    fill_whole_project(project);
    set_texts(project, {"text", text});
}

// The texts of every data file as the program writes them, each field's
// mark then replaced by bytes. Returns the paths, in write_every_file's order.
std::vector<std::string> write_files_holding(const std::string& bytes, const t_scratch_folder& folder)
{
    t_project_records marked;
    fill_with_text(marked, k_text_mark);
    const std::vector<std::string> paths =
        write_every_file(marked, folder, field_text({"mark", k_text_mark}, "comment"));
    for (const std::string& path : paths)
        EXPECT_TRUE(write_bytes(path, with_marks_replaced(file_bytes(path), bytes))) << path;
    return paths;
}

// Reads the files of write_files_holding and checks that every text field of
// every file reads as read_as, and that the project saves as a project whose
// texts were read_as from the start would, in UTF-8, and again the same.
void expect_files_read_as(const std::vector<std::string>& paths, const std::string& read_as,
                          const t_scratch_folder& folder)
{
    t_project_records expected;
    fill_with_text(expected, read_as);
    const std::string comments = field_text({"read", read_as}, "comment");

    t_project_records read;
    ASSERT_EQ(load_whole_project(read, paths[k_project_file]), 1);
    expect_same_project(expected, read);
    expect_same_texts(expected, read);
    uint8_t sections[9] = {};
    t_string read_comments;
    ASSERT_EQ(probe_project_file(paths[k_project_file].c_str(), sections[0], sections[1], sections[2],
                                 sections[3], sections[4], sections[5], sections[6], sections[7], sections[8],
                                 read_comments),
              1);
    EXPECT_EQ(std::string(read_comments.text), comments);

    // The results are in none of the list files: they are taken as expected.
    t_project_records lists;
    fill_with_text(lists, read_as);
    read_every_list_file(paths, lists);
    expect_same_texts(expected, lists);

    const std::string saved = folder.path("saved.xml");
    const std::string as_utf8 = folder.path("as_utf8.xml");
    ASSERT_TRUE(save_whole_project(read, saved, true, read_comments.text));
    ASSERT_TRUE(save_whole_project(expected, as_utf8, true, comments.c_str()));
    expect_clean_file(saved);
    EXPECT_EQ(file_bytes(saved), file_bytes(as_utf8)) << "saved as UTF-8";
    t_project_records again;
    ASSERT_EQ(load_whole_project(again, saved), 1);
    const std::string saved_again = folder.path("saved_again.xml");
    ASSERT_TRUE(save_whole_project(again, saved_again, true, read_comments.text));
    EXPECT_EQ(file_bytes(saved_again), file_bytes(saved)) << "a second open and save changes nothing";
}

} // namespace

// A project, parts list, stock library, settings or catalogue file written
// by an older tool in Latin-1 opened in the window with such texts empty: two
// materials became one and parts were cut from the wrong board. A text that
// is not UTF-8, malformed in any way, reads in every file as the
// Windows-1252 text it is, and saves as UTF-8.
TEST(FileEncodings, EveryMalformedTextOfEveryFileReadsAsWindows1252AndSavesAsUtf8)
{
    for (const t_xml_text_case& c : texts_in_other_encodings())
    {
        SCOPED_TRACE(c.why);
        t_scratch_folder folder;
        const std::vector<std::string> paths = write_files_holding(c.text, folder);
        expect_files_read_as(paths, c.read_back, folder);
    }
}

// The same over random texts of another tool, read as the system's converter
// reads them; texts that differ in their files read differently.
TEST(FileEncodings, RandomTextsOfAnotherEncodingReadAsTheSystemConverterReadsThem)
{
    std::mt19937 random(131);
    std::map<std::string, std::string> read_from;
    for (int k = 0; k < 40; ++k)
    {
        const std::string bytes = random_text_of_another_tool(random);
        SCOPED_TRACE(::testing::PrintToString(bytes));
        const std::string read_as = reference_reading(bytes);
        t_scratch_folder folder;
        const std::vector<std::string> paths = write_files_holding(bytes, folder);
        expect_files_read_as(paths, read_as, folder);
        const auto known = read_from.emplace(read_as, bytes);
        EXPECT_EQ(known.first->second, bytes) << "two texts read as one";
    }
}

// A parts list saved by a spreadsheet as Windows-1252 text lost its labels
// and customers in the window. Every text cell reads as the Windows-1252 text
// it is and saves as UTF-8; cells in UTF-8 read as they are.
TEST(FileEncodings, PartsTextCellsOfAnotherEncodingReadAsWindows1252)
{
    std::vector<t_xml_text_case> cases = texts_in_other_encodings();
    cases.push_back({"a cell in UTF-8", "T\xC3\xBCr", "T\xC3\xBCr"});
    std::mt19937 random(127);
    for (int k = 0; k < 40; ++k)
    {
        const std::string bytes = random_text_of_another_tool(random);
        cases.push_back({"a random cell", bytes, reference_reading(bytes)});
    }
    const char* const words[] = {"material", "label", "top", "left", "bottom", "right", "customer"};
    for (const t_xml_text_case& c : cases)
    {
        SCOPED_TRACE(std::string(c.why) + ": " + ::testing::PrintToString(c.text));
        const auto cell = [&c](const char* word, const std::string& text)
        { return std::string(word) + " " + text; };
        const std::string line = "1200;600;2;" + cell(words[0], c.text) + ";1;" + cell(words[1], c.text) +
                                 ";" + cell(words[2], c.text) + ";" + cell(words[3], c.text) + ";" +
                                 cell(words[4], c.text) + ";" + cell(words[5], c.text) + ";0;0;0;0;" +
                                 cell(words[6], c.text) + ";\r\n";
        t_scratch_folder folder;
        const std::string text = folder.path("parts.csv");
        ASSERT_TRUE(write_bytes(text, line + line));
        t_parts_list parts;
        ASSERT_EQ(import_parts_text(parts, text.c_str(), ';'), 1);
        ASSERT_EQ(parts.count, 2);
        const t_part& part = parts.items[1];
        const t_string* const fields[] = {&part.material,
                                          &part.label,
                                          &part.edge_band.top_name,
                                          &part.edge_band.left_name,
                                          &part.edge_band.bottom_name,
                                          &part.edge_band.right_name,
                                          &part.customer};
        for (size_t f = 0; f < sizeof fields / sizeof fields[0]; ++f)
            EXPECT_EQ(std::string(fields[f]->text), cell(words[f], c.read_back)) << words[f];
        EXPECT_EQ(part.quantity, 2);

        t_parts_list expected;
        expected = parts;
        for (int32_t i = 0; i < expected.count; ++i)
        {
            t_part& p = expected.items[i];
            p.material = cell(words[0], c.read_back).c_str();
            p.label = cell(words[1], c.read_back).c_str();
            p.edge_band.top_name = cell(words[2], c.read_back).c_str();
            p.edge_band.left_name = cell(words[3], c.read_back).c_str();
            p.edge_band.bottom_name = cell(words[4], c.read_back).c_str();
            p.edge_band.right_name = cell(words[5], c.read_back).c_str();
            p.customer = cell(words[6], c.read_back).c_str();
        }
        const std::string saved = folder.path("parts.xml");
        const std::string as_utf8 = folder.path("as_utf8.xml");
        ASSERT_EQ(write_parts_file(parts, saved.c_str()), 1);
        ASSERT_EQ(write_parts_file(expected, as_utf8.c_str()), 1);
        expect_clean_file(saved);
        EXPECT_EQ(file_bytes(saved), file_bytes(as_utf8)) << "saved as UTF-8";
    }
}

// The two files of the fault: a project written in Latin-1 without an
// encoding declaration, whose parts and stock are of two materials, and a
// label holding bytes past the last character there is.
TEST(FileEncodings, TwoMaterialsNamedInLatin1StayTwoMaterials)
{
    const std::string path = std::string(TEST_DATA_DIR) + "/encodings/two_materials_named_in_latin1.xml";
    t_project_records read;
    ASSERT_EQ(load_whole_project(read, path), 1);
    ASSERT_EQ(read.parts.count, 1);
    ASSERT_EQ(read.stock.count, 1);
    EXPECT_STREQ(read.parts.items[0].label.text, "T\xC3\xBCr");
    EXPECT_STREQ(read.parts.items[0].material.text, "Eiche ge\xC3\xB6lt");
    EXPECT_STREQ(read.stock.items[0].label.text, "Platte");
    EXPECT_STREQ(read.stock.items[0].material.text, "Buche ged\xC3\xA4mpft");
    EXPECT_FALSE(read.parts.items[0].material.equals_nocase(read.stock.items[0].material));

    t_parts_list parts;
    ASSERT_EQ(read_parts_file(parts, path.c_str()), 1);
    EXPECT_STREQ(parts.items[0].material.text, "Eiche ge\xC3\xB6lt");
    t_stock_list stock;
    ASSERT_EQ(read_stock_file(stock, path.c_str()), 1);
    EXPECT_STREQ(stock.items[0].material.text, "Buche ged\xC3\xA4mpft");
}

TEST(FileEncodings, ALabelWithBytesPastTheLastCharacterReadsAsWindows1252)
{
    const std::string path =
        std::string(TEST_DATA_DIR) + "/encodings/a_label_with_bytes_past_the_last_character.xml";
    t_parts_list parts;
    ASSERT_EQ(read_parts_file(parts, path.c_str()), 1);
    ASSERT_EQ(parts.count, 1);
    EXPECT_STREQ(parts.items[0].label.text, "Shelf \xC3\xB4\xC2\x90\xE2\x82\xAC\xC2\x81 left");
    EXPECT_STREQ(parts.items[0].material.text, "wood");
}

// The writer left out the characters XML forbids only when it wrote a text,
// so a text read with one saved otherwise than it read. Such a character is
// left out where the file is read: a project read and saved again with
// nothing changed writes the same bytes from its first save on.
TEST(FileEncodings, AReadProjectSavesTheSameBytesFromItsFirstSaveOn)
{
    const struct
    {
        const char* why;
        const char* element; // as the file holds it
        const char* read;
    } cases[] = {
        {"a bell between blanks", " &#7; ", "  "},
        {"a bell alone", "&#7;", ""},
        {"a word, a bell and a blank", "door&#7; ", "door "},
        {"a Latin-1 byte and a bell", "T\xFCr&#x7;", "T\xC3\xBCr"},
        {"blanks in a section of their own", "<![CDATA[  ]]>", "  "},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.why);
        t_scratch_folder folder;
        const std::string path = folder.path("old.xml");
        ASSERT_TRUE(
            write_bytes(path, std::string("<?xml version=\"1.0\"?>\n<data><parts><row><length>500</length>"
                                          "<width>300</width><label>") +
                                  c.element + "</label></row></parts></data>\n"));
        t_parts_list parts;
        ASSERT_EQ(read_parts_file(parts, path.c_str()), 1);
        EXPECT_STREQ(parts.items[0].label.text, c.read);
        const std::string first = folder.path("first.xml");
        ASSERT_EQ(write_parts_file(parts, first.c_str()), 1);
        t_parts_list again;
        ASSERT_EQ(read_parts_file(again, first.c_str()), 1);
        EXPECT_STREQ(again.items[0].label.text, c.read);
        const std::string second = folder.path("second.xml");
        ASSERT_EQ(write_parts_file(again, second.c_str()), 1);
        EXPECT_EQ(file_bytes(second), file_bytes(first));
    }
}
