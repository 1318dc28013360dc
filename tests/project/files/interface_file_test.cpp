/*
 * Checks how the interface store is written to XML and read back, using files in a scratch folder.
 * A typical test sets up a t_started_store, writes it through write_as_the_shell_does, then looks
 * at the XML with pugixml or reads it into a second store and compares. Others write small texts
 * by hand to see what a refused or partial file changes. A read works on a store that already
 * holds defaults, so a value absent from the file shows up as the default or marker set before it.
 * The layout goes into the file when the store points to a layout record, and is left out
 * otherwise.
 */
#include "project/files/interface_file.h"
#include "project/settings/interface_layout.h"
#include "project/settings/interface_store.h"

#include "project/settings_test_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace
{

// A store and its layout as the shell sets them up at an interactive start.
struct t_started_store
{
    // The store keeps a pointer to the layout beside it, so the two must live together in one
    // object. The tests hold it as a local and do not copy it, since a copied pointer would still
    // lead to the first object's layout.
    t_interface_store store;
    t_interface_layout layout;
    t_started_store()
    {
        // The order matters: the layout defaults are given store.columns, which init_grid_columns
        // has to set up first.
        store.layout = &layout;
        init_grid_columns(store);
        init_interface_layout_defaults(layout, store.columns);
    }
};

// The shell's mode flags: no bar mode.
bool write_as_the_shell_does(const t_interface_store& store, const std::string& path)
{
    return write_interface_file(store, path.c_str(), false, true, true);
}

TEST(InterfaceFile, DefaultStoreIsWrittenExactlyAsTheExpectedFile)
{
    t_scratch_folder folder;
    t_started_store s;
    const std::string path = folder.path("interface.xml");
    ASSERT_TRUE(write_as_the_shell_does(s.store, path));
    // The comparison is by bytes, so a changed default, element order or indentation fails here
    // until the expected file is changed with it.
    const std::string expected = file_bytes(TEST_DATA_DIR "/project/default_interface.xml");
    // An empty expected text would match an empty written file, so it stops the test before the
    // comparison.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(file_bytes(path), expected);
}

// Every leaf value of the file changed: flags 0 and 1 swap, other numbers
// grow by 3, reals by 0.25, texts gain a suffix. Counts stay, since the
// file's count sizes its own order.
void change_every_value(pugi::xml_node node)
{
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
    {
        if (child.first_child() && child.first_child().type() == pugi::node_element)
        {
            change_every_value(child);
            continue;
        }
        if (std::strcmp(child.name(), "count") == 0)
            continue;
        const std::string text = child.child_value();
        std::string changed;
        // The flag test comes first, or "0" would grow to 3 like other integers. So "1" becomes
        // "0", "30" becomes "33" and "0.500000" becomes "0.750000". The number branches check for
        // an empty text because find_first_not_of gives npos on it too, and stol or stod would
        // then throw.
        if (text == "0" || text == "1")
            changed = text == "0" ? "1" : "0";
        else if (!text.empty() && text.find_first_not_of("-0123456789") == std::string::npos)
            changed = std::to_string(std::stol(text) + 3);
        else if (!text.empty() && text.find_first_not_of("-0123456789.") == std::string::npos)
        {
            char buffer[64];
            // Six decimals, because the result is later compared byte for byte with what the
            // writer gives for the same real.
            std::snprintf(buffer, sizeof buffer, "%.6f", std::stod(text) + 0.25);
            changed = buffer;
        }
        else
            changed = text + "~x";
        // An empty element has no text node to set, so one is added. This is how an empty text1
        // comes out as "~x" in the test below.
        if (!child.first_child())
            child.append_child(pugi::node_pcdata);
        child.first_child().set_value(changed.c_str());
    }
}

// The changed document is both the input and the expected output: it is read into a fresh store,
// written again, and the two files must match. A value dropped on the way would come back as its
// default and differ.
TEST(InterfaceFile, EveryStoredValueSurvivesAReadAndAWrite)
{
    t_scratch_folder folder;
    t_started_store defaults;
    const std::string written = folder.path("written.xml");
    ASSERT_TRUE(write_as_the_shell_does(defaults.store, written));
    pugi::xml_document changed;
    ASSERT_TRUE(changed.load_file(written.c_str()));
    change_every_value(changed.child("data"));
    const std::string changed_path = folder.path("changed.xml");
    ASSERT_TRUE(changed.save_file(changed_path.c_str(), "\t"));

    t_started_store s;
    ASSERT_TRUE(read_interface_file(s.store, changed_path.c_str()));
    const std::string again = folder.path("again.xml");
    ASSERT_TRUE(write_as_the_shell_does(s.store, again));

    // The two margins that are written but never read keep their values.
    pugi::xml_node settings = changed.child("data").child("interface_settings");
    // change_every_value turned these two into 0 and 8, but the second store did not take them and
    // writes its defaults 1 and 5, so the expected document is set back. Its file can be saved
    // over because it has already been read.
    settings.child("cell_margin").first_child().set_value("1");
    settings.child("design_margin").first_child().set_value("5");
    ASSERT_TRUE(changed.save_file(changed_path.c_str(), "\t"));
    EXPECT_EQ(file_bytes(again), file_bytes(changed_path));
    EXPECT_EQ(s.store.first_start, 0);
    EXPECT_STREQ(s.store.inventory_labels.text1.text, "~x");
}

TEST(InterfaceFile, RefusedFilesLeaveTheStoreUntouched)
{
    t_scratch_folder folder;
    const std::string path = folder.path("interface.xml");
    struct Case
    {
        const char* why;
        const char* text;
    };
    const std::vector<Case> cases = {
        {"malformed XML", "<data><first_start>0</first_start>"},
        {"a root other than data", "<settings><first_start>0</first_start></settings>"},
        {"an empty data element", "<data></data>"},
        {"not XML at all", "first_start=0"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        ASSERT_TRUE(write_bytes(path, c.text));
        t_started_store s;
        // A marker unlike the default, so that a reader which reset the store before refusing the
        // file would be noticed.
        s.store.settings.language = "Kept";
        EXPECT_FALSE(read_interface_file(s.store, path.c_str()));
        // The first two texts hold first_start 0, so a 1 here shows that nothing was taken from
        // them before the refusal.
        EXPECT_EQ(s.store.first_start, 1);
        EXPECT_STREQ(s.store.settings.language.text, "Kept");
        EXPECT_EQ(s.store.import_parts_order.count, 18);
    }
    t_started_store s;
    EXPECT_FALSE(read_interface_file(s.store, folder.path("none.xml").c_str()));
}

TEST(InterfaceFile, PartialFilesReadWhatTheyHold)
{
    t_scratch_folder folder;
    const std::string path = folder.path("interface.xml");
    struct Case
    {
        const char* why;
        const char* text;
        int32_t first_start;
        int32_t parts_order_count;
        int32_t parts_order_first;
        const char* language;
    };
    // In the first case the count 2 replaces the default 18 and i0 puts 4 in the first entry. In
    // the second an empty columns element is enough to make the reader pass over the order in
    // data, so 18 and 0 remain.
    const std::vector<Case> cases = {
        {"older files keep the orders directly in data",
         "<data><import_parts_order><count>2</count><i0>4</i0></import_parts_order></data>", 1, 2, 4, "Kept"},
        {"orders in data are ignored when columns exists",
         "<data><columns/><import_parts_order><count>2</count></import_parts_order></data>", 1, 18, 0,
         "Kept"},
        {"a file without first_start keeps the flag", "<data><columns/></data>", 1, 18, 0, "Kept"},
        {"first_start above 0 reads 1", "<data><first_start>5</first_start></data>", 1, 18, 0, "Kept"},
        {"first_start 0 clears the flag", "<data><first_start>0</first_start></data>", 0, 18, 0, "Kept"},
        {"a negative first_start clears the flag", "<data><first_start>-2</first_start></data>", 0, 18, 0,
         "Kept"},
        {"settings without labels",
         "<data><interface_settings><language>Polish</language></interface_settings></data>", 1, 18, 0,
         "Polish"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        ASSERT_TRUE(write_bytes(path, c.text));
        t_started_store s;
        // Markers set before the read: what a file does not hold must still be there afterwards,
        // since the reader changes the store in place.
        s.store.settings.language = "Kept";
        s.store.demand_labels.num_rows = 77;
        ASSERT_TRUE(read_interface_file(s.store, path.c_str()));
        EXPECT_EQ(s.store.first_start, c.first_start);
        ASSERT_EQ(s.store.import_parts_order.count, c.parts_order_count);
        EXPECT_EQ(s.store.import_parts_order.entries[0], c.parts_order_first);
        EXPECT_STREQ(s.store.settings.language.text, c.language);
        EXPECT_EQ(s.store.demand_labels.num_rows, 77) << "label settings are read only when present";
        EXPECT_EQ(s.layout.PartsColsWidth.widths[0], 30) << "no layout element, no change";
    }
}

TEST(InterfaceFile, FileOfTheShellLacksBarModeLayoutAndReadsAnglesColumnsAsShown)
{
    t_scratch_folder folder;
    const std::string path = folder.path("interface.xml");
    t_started_store s;
    // Both switches are turned off, but the shell's file has no element for the angles columns, so
    // that one reads back as 1 while the stock shape one comes back as 0.
    s.layout.show_parts_angles_columns = 0;
    s.layout.show_stock_shape_column = 0;
    ASSERT_TRUE(write_as_the_shell_does(s.store, path));
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(path.c_str()));
    EXPECT_FALSE(doc.child("data").child("interface_layout").child("show_parts_angles_columns"));
    EXPECT_FALSE(doc.child("data").child("interface_layout").child("GraphicColsWidth1D"));

    t_started_store r;
    ASSERT_TRUE(read_interface_file(r.store, path.c_str()));
    EXPECT_EQ(r.layout.show_parts_angles_columns, 1);
    EXPECT_EQ(r.layout.show_stock_shape_column, 0) << "the stock shape switch survives";
}

TEST(InterfaceFile, LayoutIsNeitherWrittenNorReadWithoutALayoutRecord)
{
    t_scratch_folder folder;
    const std::string path = folder.path("interface.xml");
    t_interface_store batch;
    ASSERT_TRUE(write_as_the_shell_does(batch, path));
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(path.c_str()));
    EXPECT_FALSE(doc.child("data").child("interface_layout"));
    const std::vector<std::string> sections = {"interface_settings", "columns", "first_start"};
    EXPECT_EQ(child_names(doc.child("data")), sections);

    // The other way round: the file has a layout and the store reading it has no record to put it
    // in, yet the read must succeed.
    t_started_store s;
    s.layout.PartsPanelHeight = 123;
    ASSERT_TRUE(write_as_the_shell_does(s.store, path));
    t_interface_store without_layout;
    EXPECT_TRUE(read_interface_file(without_layout, path.c_str()))
        << "a layout element needs no layout record";
}

TEST(InterfaceFile, ColumnMapsAreNotStored)
{
    t_scratch_folder folder;
    const std::string path = folder.path("interface.xml");
    t_started_store s;
    // 99 is unlike the 3 a started store has, so reading back 3 shows that the map came from the
    // set-up and not from the file.
    s.store.columns.parts[0].Quantity = 99;
    ASSERT_TRUE(write_as_the_shell_does(s.store, path));
    t_started_store r;
    ASSERT_TRUE(read_interface_file(r.store, path.c_str()));
    EXPECT_EQ(r.store.columns.parts[0].Quantity, 3);
    EXPECT_EQ(r.store.columns.sheets[0].Cuts, 5);
}

TEST(InterfaceFile, FileExistsFollowsTheFileSystem)
{
    t_scratch_folder folder;
    // A folder counts as existing too, and a null path gives false.
    EXPECT_TRUE(file_exists(folder.folder().c_str()));
    EXPECT_FALSE(file_exists(folder.path("none").c_str()));
    EXPECT_FALSE(file_exists(nullptr));
}

} // namespace
