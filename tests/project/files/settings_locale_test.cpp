/*
 * Checks that the technical and interface settings survive a save and a load while the process
 * runs under a locale with a decimal comma. Each file is searched as raw text first and then read
 * back, all under the same locale.
 */
#include "project/files/interface_file.h"
#include "project/settings/interface_store.h"
#include "project/files/technical_file.h"
#include "project/settings/technical_parameters.h"

#include "project/settings_test_support.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace
{

TEST(SettingsLocale, FilesHoldDecimalPointsAndReadBackExactlyUnderACommaLocale)
{
    t_german_locale german;
    // Without the comma locale the numbers would get their points anyway and the test would prove
    // nothing, so it skips instead of passing.
    if (!german.active())
        GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    // Copied into a string because a later setlocale call may overwrite the buffer behind the
    // returned pointer.
    const std::string numeric_before = std::setlocale(LC_NUMERIC, nullptr);
    t_scratch_folder folder;

    t_technical_parameters p;
    // Halves, quarters and eighths are exact in binary and fit in six decimals, so 0.125 written
    // as 0.125000 can be compared with plain equality.
    p.rectangular.precision = 0.5;
    p.linear.precision = 0.25;
    p.rectangular.cutter_thickness = 3.2;
    p.linear.waste_less_equal_to = 2.75;
    p.true_shape.resolution = 1.5;
    p.dxf.linking_distance = 0.125;
    const std::string technical = folder.path("technical.xml");
    ASSERT_TRUE(write_technical_file(p, technical.c_str()));
    const std::string technical_text = file_bytes(technical);
    EXPECT_NE(technical_text.find("<precision>0.500000</precision>"), std::string::npos);
    EXPECT_NE(technical_text.find("<cutter_thickness>3.2</cutter_thickness>"), std::string::npos);
    EXPECT_NE(technical_text.find("<linking_distance>0.125000</linking_distance>"), std::string::npos);
    // Searches the whole file, so a comma in any text value would fail here too.
    EXPECT_EQ(technical_text.find(','), std::string::npos) << "no decimal comma may reach the file";

    t_technical_parameters q;
    // Still under the comma locale: a parser that followed it would stop at the point and read
    // 0.500000 as 0.
    ASSERT_TRUE(read_technical_file(q, technical.c_str()));
    EXPECT_EQ(q.rectangular.precision, 0.5);
    EXPECT_EQ(q.linear.precision, 0.25);
    EXPECT_EQ(q.rectangular.cutter_thickness.to_double(), 3.2);
    EXPECT_EQ(q.linear.waste_less_equal_to.to_double(), 2.75);
    EXPECT_EQ(q.true_shape.resolution, 1.5);
    EXPECT_EQ(q.dxf.linking_distance, 0.125);

    t_interface_store store;
    store.settings.print_options.print_magnification = 87.5;
    store.settings.dxf_export_options.font_height = 2.5;
    store.demand_labels.label_margin = 0.75;
    const std::string interface = folder.path("interface.xml");
    ASSERT_TRUE(write_interface_file(store, interface.c_str(), false, true, true));
    const std::string interface_text = file_bytes(interface);
    EXPECT_NE(interface_text.find("<print_magnification>87.500000</print_magnification>"), std::string::npos);
    EXPECT_EQ(interface_text.find(','), std::string::npos) << "no decimal comma may reach the file";

    t_interface_store read;
    ASSERT_TRUE(read_interface_file(read, interface.c_str()));
    EXPECT_EQ(read.settings.print_options.print_magnification, 87.5);
    EXPECT_EQ(read.settings.dxf_export_options.font_height, 2.5);
    EXPECT_EQ(read.demand_labels.label_margin, 0.75);

    // Comes after all four file calls, so a reader or writer that switched the locale and did not
    // restore it shows up here.
    EXPECT_EQ(std::setlocale(LC_NUMERIC, nullptr), numeric_before) << "the process locale is left alone";
}

} // namespace
