#ifndef ZARN_TESTS_PROJECT_FILES_SAVED_TEXT_FIELDS_H
#define ZARN_TESTS_PROJECT_FILES_SAVED_TEXT_FIELDS_H

#include "project_fixture.h"
#include "settings_test_support.h"

#include <string>
#include <vector>

// One text to write into every text field of a project, with its reason.
struct t_text_case
{
    const char* why;
    std::string text;
    bool alone = false; // the whole text of each field, with no word before it
};

// The text of one field: the case's text after the field's own word, so
// that a text that moved to another field shows too, or the case's text
// alone.
std::string field_text(const t_text_case& c, const char* word);

// Gives the texts of the parts, the stock, the materials, the interface and
// label settings and the results of project (fill_whole_project's) each its
// form of the case's text.
void set_texts(t_project_records& project, const t_text_case& c);

// The texts that set_texts gave, field by field, exactly (case counts).
void expect_same_texts(const t_project_records& expected, const t_project_records& actual);

// The files write_every_file writes, by their place in its list.
enum t_every_file : size_t
{
    k_project_file,
    k_parts_file,
    k_stock_file,
    k_interface_file,
    k_technical_file,
    k_materials_file,
    k_every_file_count
};

// Writes every kind of file from project into folder: the project with its
// results and information keys (comments), the parts list, the stock list
// (as the stock library and its backup copies are written), the settings
// files and the material catalogue. Returns their paths.
std::vector<std::string> write_every_file(t_project_records& project, const t_scratch_folder& folder,
                                          const std::string& comments);

// Reads what the files of write_every_file but the project hold into the
// lists and records of read: its parts, stock, interface and label settings
// and materials. The results are in none of them and stay as they are.
void read_every_list_file(const std::vector<std::string>& paths, t_project_records& read);

// The written file, checked as a standard reader checks its characters.
void expect_clean_file(const std::string& path);

#endif
