#include "geometry/windows_1252.h"
#include "project/files/parts_file.h"
#include "project/files/stock_file.h"
#include "project/files/technical_file.h"
#include "project/job/stock_list.h"
#include "zarn2/app/app_startup.h"
#include "tests/support/xml/other_encodings.h"
#include "tests/support/xml/texts_for_xml.h"
#include "tests/support/xml/xml_file_checks.h"
#include "tests/zarn2/app/batch/program_spawn.h"
#include "tests/zarn2/app/batch/written_project.h"

#include "main_window_fixture.h"
#include "start_up_session.h"
#include "window_answers.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace
{

void write_file(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A project as an older tool writes one, without an encoding declaration:
// one part and one board of one material, each text its word and the mark.
const char* const k_project_with_marks = "<?xml version=\"1.0\"?>\n"
                                         "<data>\n"
                                         "\t<parts>\n"
                                         "\t\t<row>\n"
                                         "\t\t\t<length>500</length>\n"
                                         "\t\t\t<width>350</width>\n"
                                         "\t\t\t<quantity>2</quantity>\n"
                                         "\t\t\t<label>label ~m~</label>\n"
                                         "\t\t\t<material>material ~m~</material>\n"
                                         "\t\t\t<customer>customer ~m~</customer>\n"
                                         "\t\t</row>\n"
                                         "\t</parts>\n"
                                         "\t<stock>\n"
                                         "\t\t<row>\n"
                                         "\t\t\t<length>1200</length>\n"
                                         "\t\t\t<width>800</width>\n"
                                         "\t\t\t<quantity>4</quantity>\n"
                                         "\t\t\t<label>board ~m~</label>\n"
                                         "\t\t\t<material>material ~m~</material>\n"
                                         "\t\t</row>\n"
                                         "\t</stock>\n"
                                         "</data>\n";

// The texts of the first part and board of a project file; all empty when
// it does not read.
struct t_project_texts
{
    std::string label, material, customer, board, board_material;

    bool operator==(const t_project_texts& other) const
    {
        return label == other.label && material == other.material && customer == other.customer &&
               board == other.board && board_material == other.board_material;
    }
};

std::ostream& operator<<(std::ostream& out, const t_project_texts& texts)
{
    return out << ::testing::PrintToString(std::vector<std::string>{
               texts.label, texts.material, texts.customer, texts.board, texts.board_material});
}

t_project_texts texts_with(const std::string& text)
{
    return {"label " + text, "material " + text, "customer " + text, "board " + text, "material " + text};
}

t_project_texts texts_of_project(const std::string& path)
{
    t_written_project project;
    if (project.read(path) != 1 || project.parts.count < 1 || project.stock.count < 1)
        return t_project_texts();
    return {project.parts.items[0].label.text, project.parts.items[0].material.text,
            project.parts.items[0].customer.text, project.stock.items[0].label.text,
            project.stock.items[0].material.text};
}

// The file holds only what XML 1.0 allows, and its texts are UTF-8.
void expect_utf8_file(const std::string& path)
{
    const std::string bytes = bytes_of(path);
    ASSERT_FALSE(bytes.empty()) << path;
    EXPECT_EQ(xml_character_fault(bytes), "") << path;
    EXPECT_TRUE(is_utf8_text(bytes.c_str())) << path;
}

class OtherEncodingsWindowTest : public MainWindowFixture
{
  protected:
    std::string path_of(const std::string& leaf) const { return folder + "/" + leaf; }
    wxString wx_path(const std::string& leaf) const { return wxString::FromUTF8(path_of(leaf).c_str()); }

    // What the grids show of the first part and board.
    t_project_texts grid_texts() const
    {
        const t_parts_columns& p = g_interface_store.columns.parts[0];
        const t_stock_columns& s = g_interface_store.columns.stock[0];
        const auto text = [](wxGrid* grid, int column)
        { return std::string(grid->GetCellValue(0, column).utf8_str().data()); };
        return {text(window()->parts_grid, p.Label), text(window()->parts_grid, p.Material),
                text(window()->parts_grid, p.Customer), text(window()->stock_grid, s.Label),
                text(window()->stock_grid, s.Material)};
    }

    t_main_zarn_window* window() const { return g_main_window; }

    // Opens the project of that leaf through Project Open, every section taken.
    void open_project(const std::string& leaf)
    {
        // The parts of the file before need no saving.
        window()->parts_grid->modified = 0;
        t_window_answers answers({}, {[](wxDialog* dialog) { dialog->EndModal(wxID_OK); }}, {wx_path(leaf)});
        window()->load_project();
        EXPECT_TRUE(answers.messages.empty()) << "nothing to tell";
    }
    // Saves the grids through Project Save, every section offered taken.
    void save_project(const std::string& leaf)
    {
        t_window_answers answers({}, {[](wxDialog* dialog) { dialog->EndModal(wxID_OK); }}, {wx_path(leaf)});
        window()->save_project();
        EXPECT_TRUE(answers.messages.empty()) << "nothing to tell";
    }
    // The built program in batch mode on the project of that leaf, writing
    // the project of the other.
    void run_batch(const std::string& leaf, const std::string& written)
    {
        const std::string home = path_of("home");
        mkdir(home.c_str(), 0777);
        const t_program_run run = run_program({path_of(leaf), path_of(written)}, home);
        EXPECT_EQ(run.status, 0) << run.error_text;
    }
};

// A project written by an older tool in Latin-1 opened in the window with its
// labels and materials empty, where batch mode read them: two materials
// became one, and a label with bytes past the last character stopped the
// program on the toolkit's assert. Every text that is not UTF-8 shows in the
// grids as the Windows-1252 text it is, the saved project holds it in UTF-8,
// and batch mode reads and writes the same texts.
TEST_F(OtherEncodingsWindowTest, ProjectsOfAnotherEncodingShowTheirTextsAndSaveThemAsBatchModeDoes)
{
    make_window();
    std::vector<t_xml_text_case> cases = texts_in_other_encodings();
    std::mt19937 random(131);
    for (int k = 0; k < 6; ++k)
    {
        const std::string bytes = random_text_of_another_tool(random);
        cases.push_back({"a random text", bytes, reference_reading(bytes)});
    }
    bool captured = false;
    for (const t_xml_text_case& c : cases)
    {
        SCOPED_TRACE(std::string(c.why) + ": " + ::testing::PrintToString(c.text));
        write_file(path_of("job.xml"), with_marks_replaced(k_project_with_marks, c.text));
        open_project("job.xml");
        const t_project_texts expected = texts_with(c.read_back);
        EXPECT_EQ(grid_texts(), expected);
        if (!captured)
            captured = capture_window(window(), "texts_of_another_encoding_in_the_grids");

        save_project("window.xml");
        expect_utf8_file(path_of("window.xml"));
        EXPECT_EQ(texts_of_project(path_of("window.xml")), expected);
        run_batch("job.xml", "batch.xml");
        expect_utf8_file(path_of("batch.xml"));
        EXPECT_EQ(texts_of_project(path_of("batch.xml")), expected) << "batch mode reads the same texts";
    }
}

// A parts list saved by a spreadsheet as Windows-1252 text, or as XML by an
// older tool, loaded with its labels and customers empty. Both load with
// their texts, which Save as writes in UTF-8.
TEST_F(OtherEncodingsWindowTest, PartsListsOfAnotherEncodingLoadWithTheirTexts)
{
    make_window();
    const t_parts_columns& c = g_interface_store.columns.parts[0];
    for (const t_xml_text_case& text : texts_in_other_encodings())
    {
        SCOPED_TRACE(std::string(text.why) + ": " + ::testing::PrintToString(text.text));
        const std::string xml = with_marks_replaced(k_project_with_marks, text.text);
        write_file(path_of("parts.xml"), xml.substr(0, xml.find("\t<stock>")) + "</data>\n");
        write_file(path_of("parts.csv"), "500;350;2;material " + text.text + ";1;label " + text.text +
                                             ";;;;;;;;;customer " + text.text + ";\r\n");
        for (const char* leaf : {"parts.xml", "parts.csv"})
        {
            SCOPED_TRACE(leaf);
            {
                t_window_answers answers({wxNO}, {}, {wx_path(leaf)});
                wxCommandEvent event;
                window()->on_load_parts(event);
            }
            EXPECT_EQ(std::string(window()->parts_grid->GetCellValue(0, c.Label).utf8_str().data()),
                      "label " + text.read_back);
            EXPECT_EQ(std::string(window()->parts_grid->GetCellValue(0, c.Material).utf8_str().data()),
                      "material " + text.read_back);
            EXPECT_EQ(std::string(window()->parts_grid->GetCellValue(0, c.Customer).utf8_str().data()),
                      "customer " + text.read_back);
            {
                t_window_answers answers({}, {}, {wx_path("saved.xml")});
                wxCommandEvent event;
                window()->on_save_parts_as(event);
            }
            expect_utf8_file(path_of("saved.xml"));
            t_parts_list saved;
            ASSERT_EQ(read_parts_file(saved, path_of("saved.xml").c_str()), 1);
            ASSERT_EQ(saved.count, 1);
            EXPECT_STREQ(saved.items[0].label.text, ("label " + text.read_back).c_str());
            EXPECT_STREQ(saved.items[0].customer.text, ("customer " + text.read_back).c_str());
        }
    }
}

// A text the grid trims (trailing blanks) lost first its blanks and, at the
// next save, the control before them: " <BEL> " saved as " " and then as "".
// The control is left out where the file is read, so a project opened and
// saved with nothing changed writes the same bytes from its first save on.
TEST_F(OtherEncodingsWindowTest, AProjectOpenedAndSavedAgainWritesTheSameBytes)
{
    make_window();
    const struct
    {
        const char* why;
        const char* element;
        const char* saved; // the label of the first save
    } cases[] = {
        {"a bell between blanks", " &#7; ", ""},
        {"a word, a bell and blanks", "door&#7;  ", "door"},
        {"a Latin-1 word and a bell", "T\xFCr&#x7;", "T\xC3\xBCr"},
        {"blanks alone", "<![CDATA[   ]]>", ""},
        {"blanks before a word", "  lead", "  lead"},
    };
    // The parameters as a settings file gives them: a record never read
    // holds a number of stages no file can (0, read as 1).
    ASSERT_TRUE(
        write_technical_file(*g_optimizer->parameters, path_of("technical.xml").c_str(), false, true, true));
    ASSERT_TRUE(read_technical_file(*g_optimizer->parameters, path_of("technical.xml").c_str()));
    int index = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.why);
        const std::string tag = std::to_string(index++);
        std::string project = with_marks_replaced(k_project_with_marks, "x");
        const std::string label = "<label>label x</label>";
        project.replace(project.find(label), label.size(), std::string("<label>") + c.element + "</label>");
        write_file(path_of("job_" + tag + ".xml"), project);
        open_project("job_" + tag + ".xml");
        save_project("first_" + tag + ".xml");
        EXPECT_EQ(texts_of_project(path_of("first_" + tag + ".xml")).label, c.saved);
        open_project("first_" + tag + ".xml");
        save_project("second_" + tag + ".xml");
        EXPECT_TRUE(bytes_of(path_of("second_" + tag + ".xml")) == bytes_of(path_of("first_" + tag + ".xml")))
            << "compare " << path_of("first_" + tag + ".xml") << " with "
            << path_of("second_" + tag + ".xml");
    }
}

// The stock library held the same bytes: every start ended on the toolkit's
// assert until the user deleted the file by hand. The library opens with its
// texts, as does a project named on the command line, and the close writes
// the library in UTF-8.
TEST(OtherEncodingsSession, AStockLibraryAndAProjectOfAnotherEncodingOpenAtTheStart)
{
    use_fresh_home("other_encodings");
    const Folders folders;
    wxFileName::Mkdir(wxString::FromUTF8(folders.product.c_str()), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    const std::string library = folders.product + "/stock.xml";
    write_file(library, hand_kept_library({"<length>2500</length><width>1250</width><label>Platte "
                                           "\xF4\x90\x80\x81</label><material>Buche ged\xE4mpft</material>",
                                           "<length>2800</length><width>2070</width><label>\xED\xA0\x80"
                                           "</label><material>Eiche ge\xF6lt</material>"}));
    g_interface_store.first_start = 0;
    t_boxes_over_window boxes;
    t_modal_script dialogs({});
    const t_stock_columns& s = g_interface_store.columns.stock[0];
    {
        SCOPED_TRACE("the stock library");
        start_common();
        start_interactive(nullptr);
        ASSERT_NE(g_main_window, nullptr);
        wait_until_maximised(g_main_window);
        pump_events();
        EXPECT_EQ(g_main_window->stock_grid->GetCellValue(0, s.Label),
                  wxString::FromUTF8("Platte \xC3\xB4\xC2\x90\xE2\x82\xAC\xC2\x81"));
        EXPECT_EQ(g_main_window->stock_grid->GetCellValue(0, s.Material),
                  wxString::FromUTF8("Buche ged\xC3\xA4mpft"));
        EXPECT_EQ(g_main_window->stock_grid->GetCellValue(1, s.Label),
                  wxString::FromUTF8("\xC3\xAD\xC2\xA0\xE2\x82\xAC"));
        capture_window(g_main_window, "texts_of_another_encoding_in_the_stock_library");
        g_main_window->Close();
        pump_events();
        EXPECT_EQ(g_main_window, nullptr);
        shut_down(false);
        EXPECT_TRUE(boxes.boxes().empty()) << "nothing to tell";
        expect_utf8_file(library);
        t_stock_list written;
        ASSERT_EQ(read_stock_file(written, library.c_str()), 1);
        ASSERT_EQ(written.count, 2);
        EXPECT_STREQ(written.items[0].label.text, "Platte \xC3\xB4\xC2\x90\xE2\x82\xAC\xC2\x81");
        EXPECT_STREQ(written.items[0].material.text, "Buche ged\xC3\xA4mpft");
        EXPECT_STREQ(written.items[1].material.text, "Eiche ge\xC3\xB6lt");
    }
    {
        SCOPED_TRACE("a project on the command line");
        const wxString project =
            wxString::FromUTF8(TEST_DATA_DIR) + "/encodings/a_label_with_bytes_past_the_last_character.xml";
        start_common();
        start_interactive(&project);
        ASSERT_NE(g_main_window, nullptr);
        wait_until_maximised(g_main_window);
        pump_events();
        EXPECT_EQ(g_main_window->parts_grid->GetCellValue(0, g_interface_store.columns.parts[0].Label),
                  wxString::FromUTF8("Shelf \xC3\xB4\xC2\x90\xE2\x82\xAC\xC2\x81 left"));
        g_main_window->parts_grid->modified = 0;
        g_main_window->Close();
        pump_events();
        EXPECT_EQ(g_main_window, nullptr);
        shut_down(false);
    }
}

} // namespace
