#ifndef ZARN_TESTS_ZARN2_APP_BATCH_TWO_MATERIALS_WRITTEN_H
#define ZARN_TESTS_ZARN2_APP_BATCH_TWO_MATERIALS_WRITTEN_H

#include "written_project.h"

#include <gtest/gtest.h>

#include <string>

// The project written from two_materials_named_in_latin1.xml (3 doors
// "T\xFCr" of "Eiche ge\xF6lt", boards of "Buche ged\xE4mpft", in Latin-1):
// its texts in UTF-8, both materials kept apart, and nothing cut, since no
// board is of oak. The window and batch mode write the same.
inline void expect_two_materials_kept_apart(const std::string& written)
{
    SCOPED_TRACE(written);
    t_written_project project;
    ASSERT_EQ(project.read(written), 1);
    ASSERT_EQ(project.parts.count, 1);
    ASSERT_EQ(project.stock.count, 1);
    EXPECT_STREQ(project.parts.items[0].label.text, "T\xC3\xBCr");
    EXPECT_STREQ(project.parts.items[0].material.text, "Eiche ge\xC3\xB6lt");
    EXPECT_STREQ(project.stock.items[0].material.text, "Buche ged\xC3\xA4mpft");
    EXPECT_EQ(project.sheets.count + project.nests.count, 0) << "no oak door cut from a beech board";
}

#endif
