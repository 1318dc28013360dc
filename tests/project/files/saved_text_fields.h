#ifndef ZARN_TESTS_PROJECT_FILES_SAVED_TEXT_FIELDS_H
#define ZARN_TESTS_PROJECT_FILES_SAVED_TEXT_FIELDS_H

#include "project_fixture.h"

#include <string>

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

#endif
