#include "geometry/string_type.h"
#include "project/files/interface_file.h"
#include "project/files/parts_file.h"
#include "project/files/parts_text.h"
#include "project/files/project_file.h"
#include "project/files/stock_file.h"
#include "project/files/technical_file.h"
#include "project/settings/interface_store.h"

#include "project_fixture.h"
#include "saved_text_fields.h"
#include "settings_test_support.h"
#include "tests/support/xml/texts_for_xml.h"
#include "tests/support/xml/xml_file_checks.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

t_text_case as_written(const t_xml_text_case& c)
{
    return {c.why, c.text, c.alone};
}

t_text_case as_read_back(const t_xml_text_case& c)
{
    return {c.why, c.read_back, c.alone};
}

// A whole project whose every text field holds its form of text.
void fill_with_texts(t_project_records& project, const t_text_case& text)
{
    fill_whole_project(project);
    set_texts(project, text);
}

// A control character pasted into a cell was written as "&#07;", which XML
// 1.0 forbids, and a byte of another encoding or U+FFFE as it was: every
// standard reader refused the whole project. Every file is now made only of
// what XML 1.0 allows, and reads back with each text as it was less what
// the file could not hold.
TEST(ForbiddenCharacters, AProjectWithResultsHoldsOnlyWhatXmlAllowsAndReadsBackSoCleaned)
{
    for (const t_xml_text_case& c : every_xml_text())
    {
        SCOPED_TRACE(c.why);
        t_project_records project;
        fill_with_texts(project, as_written(c));
        t_scratch_folder folder;
        const std::string path = folder.path("job.xml");
        ASSERT_TRUE(save_whole_project(project, path, true, field_text(as_written(c), "comment").c_str()));
        expect_clean_file(path);

        t_project_records expected;
        fill_with_texts(expected, as_read_back(c));
        t_project_records read;
        ASSERT_EQ(load_whole_project(read, path), 1);
        expect_same_project(expected, read);
        expect_same_texts(expected, read);
        uint8_t sections[9] = {};
        t_string comments;
        ASSERT_EQ(probe_project_file(path.c_str(), sections[0], sections[1], sections[2], sections[3],
                                     sections[4], sections[5], sections[6], sections[7], sections[8],
                                     comments),
                  1);
        EXPECT_EQ(std::string(comments.text), field_text(as_read_back(c), "comment"));

        const std::string again = folder.path("again.xml");
        ASSERT_TRUE(save_whole_project(read, again, true, comments.text));
        EXPECT_EQ(file_bytes(again), file_bytes(path)) << "a second save and open changes nothing more";
    }
}

TEST(ForbiddenCharacters, PartsStockSettingsAndCatalogueFilesHoldOnlyWhatXmlAllows)
{
    for (const t_xml_text_case& c : every_xml_text())
    {
        SCOPED_TRACE(c.why);
        t_project_records project;
        fill_with_texts(project, as_written(c));
        t_scratch_folder folder;
        const std::vector<std::string> paths = write_every_file(project, folder, c.text);
        for (const std::string& path : paths)
            expect_clean_file(path);

        t_project_records expected;
        fill_with_texts(expected, as_read_back(c));
        // The results are in none of these files: they are taken as expected,
        // and every other list and record is replaced by what a file gives.
        t_project_records read;
        fill_with_texts(read, as_read_back(c));
        read_every_list_file(paths, read);
        expect_same_texts(expected, read);
    }
}

// The same files, read by a reader that is not the program's: python's,
// which refuses any file that is not well-formed XML 1.0.
TEST(ForbiddenCharacters, AStandardXmlReaderTakesEverySavedFile)
{
    std::vector<std::unique_ptr<t_scratch_folder>> folders;
    std::vector<std::string> paths;
    for (const t_xml_text_case& c : every_xml_text())
    {
        t_project_records project;
        fill_with_texts(project, as_written(c));
        folders.emplace_back(new t_scratch_folder());
        const std::vector<std::string> written = write_every_file(project, *folders.back(), c.text);
        paths.insert(paths.end(), written.begin(), written.end());
    }
    std::vector<std::string> verdicts;
    ASSERT_TRUE(python_xml_verdicts(paths, &verdicts))
        << "python3 (installed by test.sh) gave no verdict for each file";
    for (size_t k = 0; k < paths.size(); ++k)
        EXPECT_EQ(verdicts[k], "") << paths[k];
}

// Every place of k_old_mark in text, a control character reference in turn
// in each form a file written before may hold it: "&#07;" as pugixml wrote
// it, "&#7;" and "&#x7;".
const char* const k_old_mark = "~mark~";

std::string with_old_references(const std::string& text)
{
    const char* const forms[] = {"&#01;&#07;&#31;", "&#1;&#7;&#31;", "&#x1;&#x7;&#x1F;"};
    std::string old;
    size_t from = 0;
    for (size_t k = 0;; ++k)
    {
        const size_t at = text.find(k_old_mark, from);
        if (at == std::string::npos)
            break;
        old += text.substr(from, at - from) + forms[k % 3];
        from = at + std::string(k_old_mark).size();
    }
    return old + text.substr(from);
}

// A project, parts, stock and settings file written before held a control
// character as a reference: they open, each text without its controls, so
// that what the window shows is what the next save writes.
TEST(ForbiddenCharacters, FilesWrittenWithReferencesToControlCharactersStillOpen)
{
    const t_text_case marked = {"marked", std::string("X") + k_old_mark + "Y"};
    const t_text_case with_controls = {"as read", "XY"};
    const t_text_case saved_again = {"saved again", "XY"};
    t_project_records project;
    fill_with_texts(project, marked);
    t_scratch_folder folder;
    const std::vector<std::string> paths = write_every_file(project, folder, field_text(marked, "comment"));
    for (const std::string& path : paths)
    {
        ASSERT_TRUE(write_bytes(path, with_old_references(file_bytes(path))));
    }
    ASSERT_NE(file_bytes(paths[0]).find("&#07;"), std::string::npos);
    ASSERT_NE(file_bytes(paths[0]).find("&#x7;"), std::string::npos);
    ASSERT_NE(xml_character_fault(file_bytes(paths[0])), "") << "a file a standard reader refuses";

    t_project_records expected;
    fill_with_texts(expected, with_controls);
    t_project_records read;
    ASSERT_EQ(load_whole_project(read, paths[0]), 1);
    expect_same_project(expected, read);
    expect_same_texts(expected, read);
    t_project_records lists;
    fill_with_texts(lists, marked);
    ASSERT_EQ(read_parts_file(lists.parts, paths[1].c_str()), 1);
    ASSERT_EQ(read_stock_file(lists.stock, paths[2].c_str()), 1);
    t_interface_store store;
    ASSERT_TRUE(read_interface_file(store, paths[3].c_str()));
    ASSERT_EQ(lists.materials.load_file(paths[5].c_str()), 1);
    EXPECT_STREQ(lists.parts.items[0].label.text, expected.parts.items[0].label.text);
    EXPECT_STREQ(lists.stock.items[0].label.text, expected.stock.items[0].label.text);
    EXPECT_STREQ(store.settings.my_company.name.text, expected.settings.my_company.name.text);
    EXPECT_STREQ(lists.materials.items[1].label.text, expected.materials.items[1].label.text);

    const std::string again = folder.path("again.xml");
    ASSERT_TRUE(save_whole_project(read, again, true, "night shift"));
    expect_clean_file(again);
    t_project_records cleaned;
    fill_with_texts(cleaned, saved_again);
    t_project_records reread;
    ASSERT_EQ(load_whole_project(reread, again), 1);
    expect_same_project(cleaned, reread);
    expect_same_texts(cleaned, reread);
}

// A parts text file written by a spreadsheet in Windows-1252 was read as its
// bytes: the window showed such a label empty and saved it so. A cell is read
// as the Windows-1252 text it is, without the controls no data file holds,
// and saves as UTF-8.
TEST(ForbiddenCharacters, PartsTextImportedWithControlsAndAnotherEncodingSavesAsXml)
{
    t_scratch_folder folder;
    const std::string text = folder.path("parts.csv");
    ASSERT_TRUE(write_bytes(text, "1200;600;2;MDF\a;1;Stra\xDF"
                                  "e;;;;;;;;;cust\x01omer\x1B;\n"));
    t_parts_list parts;
    ASSERT_EQ(import_parts_text(parts, text.c_str(), ';'), 1);
    ASSERT_EQ(parts.count, 1);
    EXPECT_STREQ(parts.items[0].label.text, "Stra\xC3\x9F"
                                            "e");
    EXPECT_STREQ(parts.items[0].material.text, "MDF");
    EXPECT_STREQ(parts.items[0].customer.text, "customer");

    const std::string path = folder.path("parts.xml");
    ASSERT_EQ(write_parts_file(parts, path.c_str()), 1);
    expect_clean_file(path);
    t_parts_list read;
    ASSERT_EQ(read_parts_file(read, path.c_str()), 1);
    ASSERT_EQ(read.count, 1);
    EXPECT_STREQ(read.items[0].material.text, "MDF");
    EXPECT_STREQ(read.items[0].label.text, "Stra\xC3\x9F"
                                           "e");
    EXPECT_STREQ(read.items[0].customer.text, "customer");
    EXPECT_EQ(read.items[0].quantity, 2);
}

} // namespace
