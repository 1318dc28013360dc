#include "texts/set_language_by_name.h"
#include "texts/ui_text_table.h"
#include "zarn2/entry/parts_grid.h"
#include "zarn2/entry/stock_grid.h"

#include "result_sheets_fixture.h"
#include "tests/support/gui/painted_window.h"
#include "shown_window.h"
#include "tests/support/output_folder.h"

#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/control.h>
#include <wx/debug.h>
#include <wx/filename.h>
#include <wx/grid.h>
#include <wx/menu.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace
{

// The texts the window shows, each named by its kind and its place in a walk
// through the window; the names are the same in every language.
typedef std::map<std::string, wxString> t_shown_texts;

void add_text(t_shown_texts& texts, const std::string& where, const wxString& text)
{
    texts[where] = text;
}

// The captions and tips of every control below window, the page captions of
// its notebooks and the column labels of its grids.
void collect_window_texts(const wxWindow* window, const std::string& path, t_shown_texts& texts)
{
    int index = 0;
    for (const wxWindow* child : window->GetChildren())
    {
        const std::string where = path + "/" +
                                  std::string(wxString(child->GetClassInfo()->GetClassName()).utf8_str()) +
                                  "#" + std::to_string(index++);
        if (dynamic_cast<const wxControl*>(child) != nullptr)
            add_text(texts, where + " caption", child->GetLabel());
        add_text(texts, where + " tip", child->GetToolTipText());
        const wxBookCtrlBase* book = dynamic_cast<const wxBookCtrlBase*>(child);
        if (book != nullptr)
            for (size_t page = 0; page < book->GetPageCount(); ++page)
                add_text(texts, where + " page " + std::to_string(page), book->GetPageText(page));
        const wxGrid* grid = dynamic_cast<const wxGrid*>(child);
        if (grid != nullptr)
            for (int column = 0; column < grid->GetNumberCols(); ++column)
                add_text(texts, where + " column " + std::to_string(column), grid->GetColLabelValue(column));
        collect_window_texts(child, where, texts);
    }
}

void collect_menu_texts(const wxMenu* menu, const std::string& name, t_shown_texts& texts)
{
    if (menu == nullptr)
        return;
    for (const wxMenuItem* item : menu->GetMenuItems())
        add_text(texts, name + " item " + std::to_string(item->GetId()), item->GetItemLabelText());
}

t_shown_texts shown_texts(const t_main_zarn_window* w)
{
    t_shown_texts texts;
    collect_window_texts(w, "frame", texts);
    collect_menu_texts(w->parts_grid_menu, "parts grid menu", texts);
    collect_menu_texts(w->stock_grid_menu, "stock grid menu", texts);
    collect_menu_texts(w->piece_menu, "piece menu", texts);
    collect_menu_texts(w->area_menu, "area menu", texts);
    collect_menu_texts(w->cut_menu, "cut menu", texts);
    collect_menu_texts(w->movable_cut_menu, "movable cut menu", texts);
    return texts;
}

bool blank(const wxString& text)
{
    wxString trimmed = text;
    return trimmed.Trim(true).Trim(false).IsEmpty();
}

// The texts that had words in English and are blank now: a text that is not
// valid UTF-8 (a character cut short, say) reaches the window as an empty
// string. A text the walk no longer finds counts as lost.
std::vector<std::string> emptied_texts(const t_shown_texts& english, const t_shown_texts& now)
{
    std::vector<std::string> emptied;
    for (const auto& text : english)
    {
        if (blank(text.second))
            continue;
        const auto found = now.find(text.first);
        if (found == now.end())
            emptied.push_back(text.first + " (\"" + std::string(text.second.utf8_str()) + "\") is gone");
        else if (blank(found->second))
            emptied.push_back(text.first + " (\"" + std::string(text.second.utf8_str()) + "\") is empty");
    }
    return emptied;
}

std::string joined(const std::vector<std::string>& lines)
{
    std::string all;
    for (const std::string& line : lines)
        all += "\n  " + line;
    return all;
}

// The window as it is on screen once it has painted its new captions,
// written to captures/<name>.png below the build tree.
bool capture_repainted(wxWindow* window, const std::string& name, wxImage& picture)
{
    window->Raise();
    picture = grab_repainted_window(window);
    if (!picture.IsOk())
        return false;
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxImage::AddHandler(new wxPNGHandler());
    make_output_folder(PRINT_CAPTURE_DIR);
    return picture.SaveFile(wxString(PRINT_CAPTURE_DIR) + "/" + name + ".png", wxBITMAP_TYPE_PNG);
}

// The GUI library's failed checks while it lives, recorded instead of shown:
// an empty caption set on a menu item trips one, and its message box would
// wait for an answer nobody gives.
class t_recorded_checks
{
  public:
    t_recorded_checks()
    {
        failed().clear();
        previous = wxSetAssertHandler(&t_recorded_checks::record);
    }
    ~t_recorded_checks() { wxSetAssertHandler(previous); }

    static std::vector<std::string>& failed()
    {
        static std::vector<std::string> all;
        return all;
    }

  private:
    static void record(const wxString& file, int line, const wxString&, const wxString& condition,
                       const wxString& message)
    {
        failed().push_back(std::string(
            (file + ":" + wxString::Format("%i", line) + " " + condition + " " + message).utf8_str()));
    }

    wxAssertHandler_t previous;
};

// A script the window is started in, and why it is among those checked.
struct t_script_case
{
    const char* language;
    const char* why;
};

// English, whose captions and capture every other script is compared with,
// and the scripts beyond Latin and Cyrillic. Each is a test of its own: a
// window started in a language takes seconds under the sanitizers, many more
// on a busy machine, and one test starting them all outlasted the time a
// test is given.
const t_script_case k_script_cases[] = {
    {"English", "the words every other script is compared with"},
    {"German", "Latin with the longest words of the captions"},
    {"Arabic", "joined letters written right to left, two bytes each"},
    {"Hindi", "Devanagari with vowel signs that combine, three bytes each; only a stored setting picks it"},
    {"Thai", "three bytes a letter or mark, the fullest buffers of all"},
    {"Chinese", "ideographs, three bytes each; only a stored setting picks it"},
    {"Korean", "Hangul syllables, three bytes each"},
};

void PrintTo(const t_script_case& c, std::ostream* out)
{
    *out << c.language;
}

class LanguageCaptureTest : public ShownWindowTest, public ::testing::WithParamInterface<t_script_case>
{
  protected:
    void TearDown() override
    {
        ShownWindowTest::TearDown();
        set_language_by_name("English");
    }

    // A main window as the start-up shows it with language stored in the
    // settings: made, English applied, then the language, then shown.
    t_main_zarn_window* start_in(const char* language)
    {
        if (g_main_window != nullptr)
            g_main_window->Destroy();
        pump_events();
        reset_view();
        // Each window makes the hand editor anew.
        delete g_layout_editor;
        g_layout_editor = nullptr;
        g_interface_store.settings.language = language;
        t_main_zarn_window* w = make_window(false);
        set_language_by_name("English");
        set_language_by_name(language);
        // Maximised by the window manager, as the program opens it.
        w->Show();
        w->Maximize();
        wait_until_maximised(w);
        return w;
    }

    // The window's texts side by side and, after a click on 2 Panels, in
    // tabs; the click again puts it back.
    static void read_both_arrangements(t_main_zarn_window* w, t_shown_texts& side, t_shown_texts& tabs)
    {
        side = shown_texts(w);
        click_box(w->two_panels_check);
        pump_events();
        tabs = shown_texts(w);
        click_box(w->two_panels_check);
        pump_events();
    }
};

// Each caption of the main window must arrive whole in the script, and the
// capture shows whether the fonts draw it. The English window, started first
// in the same process as before each of the others, gives the captions that
// have words; its capture is kept by the English case.
TEST_P(LanguageCaptureTest, EveryCaptionOfTheWindowKeepsItsWordsInEachScript)
{
    const t_script_case& c = GetParam();
    const bool english = std::string(c.language) == "English";
    t_recorded_checks checks;
    // A result, so that the results strip has an entry with its tip.
    add_rectangular_result(2);
    t_main_zarn_window* w = start_in("English");
    if (english)
    {
        wxImage english_picture;
        ASSERT_TRUE(capture_repainted(w, "main_window_English", english_picture));
        EXPECT_GT(colours_of(english_picture), 2u) << "the capture is not blank";
    }
    t_shown_texts english_side;
    t_shown_texts english_tabs;
    read_both_arrangements(w, english_side, english_tabs);
    const wxString english_project = w->project_button->GetLabel();
    ASSERT_FALSE(blank(english_project));
    EXPECT_TRUE(checks.failed().empty()) << "in English:" << joined(checks.failed());
    checks.failed().clear();
    if (english)
        return;

    SCOPED_TRACE(std::string(c.language) + ": " + c.why);
    w = start_in(c.language);
    EXPECT_NE(w->project_button->GetLabel(), english_project) << "the captions follow the language";

    wxImage picture;
    ASSERT_TRUE(capture_repainted(w, std::string("main_window_") + c.language, picture));
    EXPECT_GT(colours_of(picture), 2u) << "the capture is not blank";

    t_shown_texts side;
    t_shown_texts tabs;
    read_both_arrangements(w, side, tabs);
    const std::vector<std::string> emptied_side = emptied_texts(english_side, side);
    EXPECT_TRUE(emptied_side.empty()) << "side by side:" << joined(emptied_side);
    const std::vector<std::string> emptied_tabs = emptied_texts(english_tabs, tabs);
    EXPECT_TRUE(emptied_tabs.empty()) << "in tabs:" << joined(emptied_tabs);
    EXPECT_TRUE(checks.failed().empty()) << "failed checks of the GUI library:" << joined(checks.failed());
}

INSTANTIATE_TEST_SUITE_P(EachScript, LanguageCaptureTest, ::testing::ValuesIn(k_script_cases),
                         [](const ::testing::TestParamInfo<t_script_case>& info)
                         { return std::string(info.param.language); });

} // namespace
