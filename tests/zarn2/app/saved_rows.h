#ifndef ZARN_TESTS_ZARN2_APP_SAVED_ROWS_H
#define ZARN_TESTS_ZARN2_APP_SAVED_ROWS_H

#include "project/files/parts_file.h"
#include "project/files/stock_file.h"
#include "project/job/parts_list.h"
#include "project/job/stock_list.h"
#include "zarn2/app/main_zarn_window.h"

#include "app_test_support.h"
#include "tests/support/gui/input_waits.h"
#include "window_answers.h"
#include "window_session.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <wx/grid.h>
#include <wx/uiaction.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// The rows a session's job and files hold, compared in every field a file
// keeps, and the keys and commands that write them.

// The records of a list, each as the "row" the program writes for it, so
// that two lists compare in every field a file keeps. Without quantities
// when told so.
template <typename L> std::vector<std::string> row_texts(const L& list, bool with_quantity = true)
{
    std::vector<std::string> rows;
    for (int32_t i = 0; i < list.count; ++i)
    {
        pugi::xml_document document;
        pugi::xml_node row = document.append_child("row");
        list.items[i].write_xml(row);
        if (!with_quantity)
            row.remove_child("quantity");
        std::ostringstream text;
        document.save(text, "", pugi::format_raw | pugi::format_no_declaration);
        rows.push_back(text.str());
    }
    return rows;
}

inline std::vector<std::string> parts_in_file(const std::string& path)
{
    t_parts_list parts;
    EXPECT_NE(read_parts_file(parts, path.c_str()), 0) << path;
    return row_texts(parts);
}

inline std::vector<std::string> stock_in_file(const std::string& path, bool with_quantity = true)
{
    t_stock_list stock;
    EXPECT_NE(read_stock_file(stock, path.c_str()), 0) << path;
    return row_texts(stock, with_quantity);
}

inline void copy_file(const std::string& from, const std::string& to)
{
    std::ofstream(to, std::ios::binary | std::ios::trunc) << bytes_of(from);
}

// The text of a project file from its parts to the end of its stock.
inline std::string parts_and_stock_of(const std::string& text)
{
    const size_t start = text.find("<parts>");
    const size_t end = text.find("</stock>");
    if (start == std::string::npos || end == std::string::npos)
        return "no parts or no stock in: " + text;
    return text.substr(start, end - start);
}

// Ctrl+C or Ctrl+V typed into grid, which gets the keyboard focus first.
inline void type_control_key(wxGrid& grid, int letter)
{
    grid.SetFocus();
    ASSERT_TRUE(wait_for_focus_in(&grid));
    wxUIActionSimulator keys;
    ASSERT_TRUE(type_key(keys, letter, wxMOD_CONTROL));
    pump_events();
}

// The Project button's Save, to path, with every section the dialog offers.
inline void save_project(t_main_zarn_window& window, const std::string& path)
{
    t_window_answers answers({}, {choose_project_command(k_project_choice_save), press_ok()},
                             {wxString::FromUTF8(path.c_str())});
    press_window_button(window.project_button);
}

#endif
