#include "geometry/string_type.h"
#include "project/files/parts_file.h"
#include "project/files/project_file.h"
#include "project/files/stock_file.h"
#include "project/results/bar_result.h"
#include "project/results/nest_sheet.h"
#include "project/results/sheet_result.h"
#include "project/xml_document_save.h"

#include "project_fixture.h"
#include "saved_text_fields.h"
#include "settings_test_support.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <sstream>
#include <string>
#include <vector>

namespace
{

// Texts that hold the line breaks and the tab a grid cell or a pasted
// text can bring, each with its reason.
const std::vector<t_text_case>& texts_with_breaks()
{
    static const std::vector<t_text_case> cases = {
        {"a carriage return at the end", "door\r"},
        {"a carriage return alone", "\r"},
        {"a Windows line end inside", "two\r\nlines"},
        {"a Windows line end alone", "\r\n"},
        {"a line feed inside", "two\nlines"},
        {"a tab inside", "a\tb"},
        {"carriage returns and line feeds in every order, beside markup", "<a>\r\r\n\n\r&\"'\t"},
        {"no break at all", "plain text"},
    };
    return cases;
}

// Texts made only of blanks, tabs and line feeds, each a field's whole text:
// the reader drops such a text from an element, so they came back empty.
// Their neighbours, a carriage return among blanks and a word between
// blanks, came back already.
const std::vector<t_text_case>& texts_of_blanks()
{
    static const std::vector<t_text_case> cases = {
        {"a blank alone", " ", true},
        {"a tab alone", "\t", true},
        {"a line feed alone", "\n", true},
        {"blanks, a tab and a line feed", "  \t\n", true},
        {"a line feed before a blank and a tab", "\n \t", true},
        {"blanks and a Windows line end", " \r\n", true},
        {"a word between blanks", " door\t", true},
    };
    return cases;
}

bool only_blanks(const std::string& text)
{
    return !text.empty() && text.find_first_not_of(" \t\n") == std::string::npos;
}

// Every text the saves must bring back.
std::vector<t_text_case> texts_to_save()
{
    std::vector<t_text_case> cases = texts_with_breaks();
    cases.insert(cases.end(), texts_of_blanks().begin(), texts_of_blanks().end());
    return cases;
}

bool holds_carriage_return(const std::string& text)
{
    return text.find('\r') != std::string::npos;
}

// The bytes pugixml itself writes for doc, as the data files are saved.
std::string as_pugixml_writes(const pugi::xml_document& doc)
{
    std::ostringstream out;
    doc.save(out, "\t", pugi::format_default, pugi::encoding_auto);
    return out.str();
}

// Every carriage return of text as a character reference.
std::string with_references(const std::string& text)
{
    std::string written;
    for (char c : text)
        written += c == '\r' ? std::string("&#13;") : std::string(1, c);
    return written;
}

// The data files are written by one function. A document whose texts hold
// no carriage return is written byte for byte as pugixml writes it; in one
// that does, each one in an element's text or an attribute is the
// reference, and nothing else changes.
TEST(SavedTexts, OnlyACarriageReturnIsWrittenOtherwiseThanPugixmlWritesIt)
{
    for (const t_text_case& c : texts_with_breaks())
    {
        SCOPED_TRACE(c.why);
        pugi::xml_document doc;
        pugi::xml_node data = doc.append_child("data");
        data.append_child("label").text().set(c.text.c_str());
        data.append_attribute("note").set_value(c.text.c_str());
        data.append_child("row").append_child("length").text().set("1200");
        t_scratch_folder folder;
        const std::string path = folder.path("data.xml");
        ASSERT_TRUE(save_xml_document(doc, path.c_str()));
        const std::string pugixml = as_pugixml_writes(doc);
        EXPECT_EQ(file_bytes(path), with_references(pugixml));
        if (!holds_carriage_return(c.text))
        {
            EXPECT_EQ(file_bytes(path), pugixml) << "written byte for byte as before";
        }
        EXPECT_FALSE(holds_carriage_return(file_bytes(path)));

        pugi::xml_document read;
        ASSERT_TRUE(read.load_file(path.c_str()));
        EXPECT_EQ(std::string(read.child("data").child("label").text().get()), c.text);
        EXPECT_EQ(std::string(read.child("data").attribute("note").value()), c.text);
    }
}

// A text of blanks is written in a CDATA section; a file without one is
// written as before, every text as pugixml writes an element's text.
void expect_written_form(const std::string& bytes, const t_text_case& c)
{
    if (only_blanks(c.text))
        EXPECT_NE(bytes.find("<label><![CDATA[" + c.text + "]]></label>"), std::string::npos);
    else
        EXPECT_EQ(bytes.find("<![CDATA["), std::string::npos) << "written as before";
}

// A carriage return in a text was written as the raw byte, which an XML
// reader takes for a line end: a label "door\r" came back "door\n" after one
// save and open, "two\r\nlines" came back "two\nlines". A text of blanks,
// tabs and line feeds alone (" ", "\t") came back empty. Every text of a
// project, a parts file and a stock file now comes back as it was.
TEST(SavedTexts, TextsWithLineBreaksAndTabsComeBackFromAProjectAsTheyWere)
{
    for (const t_text_case& c : texts_to_save())
    {
        SCOPED_TRACE(c.why);
        t_project_records project;
        fill_whole_project(project);
        set_texts(project, c);
        t_scratch_folder folder;
        const std::string path = folder.path("job.xml");
        const std::string comments = field_text(c, "comment");
        ASSERT_TRUE(save_whole_project(project, path, true, comments.c_str()));
        EXPECT_FALSE(holds_carriage_return(file_bytes(path)));
        expect_written_form(file_bytes(path), c);

        t_project_records read;
        ASSERT_EQ(load_whole_project(read, path), 1);
        expect_same_project(project, read);
        expect_same_texts(project, read);
        uint8_t sections[9] = {};
        t_string probed;
        ASSERT_EQ(probe_project_file(path.c_str(), sections[0], sections[1], sections[2], sections[3],
                                     sections[4], sections[5], sections[6], sections[7], sections[8], probed),
                  1);
        EXPECT_EQ(std::string(probed.text), comments) << "the project's comment";

        const std::string again = folder.path("again.xml");
        ASSERT_TRUE(save_whole_project(read, again, true, comments.c_str()));
        EXPECT_EQ(file_bytes(again), file_bytes(path)) << "a second save and open changes nothing more";
    }
}

TEST(SavedTexts, TextsWithLineBreaksAndTabsComeBackFromPartsAndStockFilesAsTheyWere)
{
    for (const t_text_case& c : texts_to_save())
    {
        SCOPED_TRACE(c.why);
        t_project_records project;
        fill_whole_project(project);
        set_texts(project, c);
        t_scratch_folder folder;
        const std::string parts_path = folder.path("parts.xml");
        const std::string stock_path = folder.path("stock.xml");
        ASSERT_EQ(write_parts_file(project.parts, parts_path.c_str()), 1);
        ASSERT_EQ(write_stock_file(project.stock, stock_path.c_str()), 1);
        EXPECT_FALSE(holds_carriage_return(file_bytes(parts_path)));
        EXPECT_FALSE(holds_carriage_return(file_bytes(stock_path)));
        expect_written_form(file_bytes(parts_path), c);
        expect_written_form(file_bytes(stock_path), c);

        t_project_records read;
        ASSERT_EQ(read_parts_file(read.parts, parts_path.c_str()), 1);
        ASSERT_EQ(read_stock_file(read.stock, stock_path.c_str()), 1);
        ASSERT_EQ(read.parts.count, project.parts.count);
        ASSERT_EQ(read.stock.count, project.stock.count);
        for (int32_t i = 0; i < project.parts.count; ++i)
        {
            EXPECT_TRUE(read.parts.items[i].same_except_quantity(project.parts.items[i]));
            EXPECT_STREQ(read.parts.items[i].label.text, project.parts.items[i].label.text);
            EXPECT_STREQ(read.parts.items[i].material.text, project.parts.items[i].material.text);
            EXPECT_STREQ(read.parts.items[i].customer.text, project.parts.items[i].customer.text);
            EXPECT_STREQ(read.parts.items[i].edge_band.top_name.text,
                         project.parts.items[i].edge_band.top_name.text);
            EXPECT_STREQ(read.parts.items[i].shape.filename.text, project.parts.items[i].shape.filename.text);
        }
        for (int32_t i = 0; i < project.stock.count; ++i)
        {
            EXPECT_TRUE(read.stock.items[i].same_except_quantity(project.stock.items[i]));
            EXPECT_STREQ(read.stock.items[i].label.text, project.stock.items[i].label.text);
            EXPECT_STREQ(read.stock.items[i].material.text, project.stock.items[i].material.text);
        }
    }
}

// A text of blanks is kept by writing it otherwise, not by reading
// otherwise: a blank number or flag of a hand-written file reads as the empty
// element, as it always has (a blank grain kept as text would read as grain
// 0, a blank use_it as no use).
TEST(SavedTexts, BlankNumbersAndFlagsOfAHandWrittenFileReadAsEmptyOnes)
{
    const char* const elements[] = {"length",       "width", "quantity",      "grain", "allow_rotation",
                                    "allow_mirror", "color", "rotation_step", "id",    "use_it"};
    for (const char* element : elements)
    {
        SCOPED_TRACE(element);
        const auto file_with = [&](const std::string& text)
        {
            return "<data><parts><row><length>1200</length><width>600</width><quantity>3</quantity>"
                   "<useit>0</useit><" +
                   std::string(element) + ">" + text + "</" + element + "></row></parts></data>";
        };
        t_scratch_folder folder;
        const std::string blank = folder.path("blank.xml");
        const std::string empty = folder.path("empty.xml");
        ASSERT_TRUE(write_bytes(blank, file_with(" \t\n ")));
        ASSERT_TRUE(write_bytes(empty, file_with("")));
        t_parts_list from_blank;
        t_parts_list from_empty;
        ASSERT_EQ(read_parts_file(from_blank, blank.c_str()), 1);
        ASSERT_EQ(read_parts_file(from_empty, empty.c_str()), 1);
        t_project_records project_from_blank;
        ASSERT_EQ(load_whole_project(project_from_blank, blank), 1);
        for (const t_parts_list* read : {&from_blank, &project_from_blank.parts})
        {
            ASSERT_EQ(read->count, from_empty.count);
            for (int32_t i = 0; i < from_empty.count; ++i)
            {
                const t_part& p = read->items[i];
                const t_part& q = from_empty.items[i];
                EXPECT_TRUE(p.same_except_quantity(q));
                EXPECT_EQ(p.quantity, q.quantity);
                EXPECT_EQ(p.id, q.id);
                EXPECT_EQ(p.grain, q.grain);
                EXPECT_EQ(p.allow_rotation, q.allow_rotation);
                EXPECT_EQ(p.use_it, q.use_it);
            }
        }
    }
}

} // namespace
