/*
 * Exercises three lists of named components: the catalogue, the components a job uses and the
 * pending stock changes. They share an array of owned entry pointers with a count and a capacity,
 * and merge entries by name without regard to case. The tests go from reading and merging through
 * array growth, rounding and copying to the files in a library folder, where used components are
 * added and stock changes applied. The saved and pending bytes are set by hand before many steps,
 * so that a step that touches them, or leaves them alone, can be told apart.
 */
#include "geometry/file_utils.h"
#include "project/job/component_stock_changes.h"
#include "project/job/component_usage_list.h"
#include "project/job/extra_component_list.h"
#include "texts/init_texts.h"

#include "settings_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// Sets only name and quantity, so the remaining fields keep their constructor defaults, which
// several checks below rely on.
t_extra_component component_named(const char* name, const t_measure& quantity)
{
    t_extra_component component;
    component.name = name;
    component.quantity = quantity;
    return component;
}

t_named_quantity usage_of(const char* name, const t_measure& quantity)
{
    t_named_quantity entry;
    entry.name = name;
    entry.quantity = quantity;
    return entry;
}

TEST(ExtraComponentList, ReadingRowsAndTheirDefaults)
{
    pugi::xml_document doc;
    t_extra_component_list catalogue;
    // The entry is there to be replaced: reading must discard it, not add to it.
    catalogue.add_or_merge(component_named("stale", t_measure(1)));
    EXPECT_EQ(catalogue.read_xml(parse_element(doc, "<extra_components/>")), 1);
    ASSERT_EQ(catalogue.count, 1) << "no rows at all read as one blank component";
    EXPECT_STREQ(catalogue.items[0]->name.text, "");
    EXPECT_STREQ(catalogue.items[0]->unit.text, "");
    EXPECT_EQ(catalogue.items[0]->price, 0.0);
    EXPECT_EQ(catalogue.items[0]->quantity.to_double(), 0.0);

    pugi::xml_document rows;
    EXPECT_EQ(
        catalogue.read_xml(parse_element(rows, "<c><row><name>screw</name><unit>pcs</unit><price>0.25</price>"
                                               "<quantity>100</quantity><label>L</label></row>"
                                               "<row><name>glue</name></row></c>")),
        1);
    ASSERT_EQ(catalogue.count, 2);
    EXPECT_STREQ(catalogue.items[0]->unit.text, "pcs");
    EXPECT_EQ(catalogue.items[0]->price, 0.25);
    EXPECT_EQ(catalogue.items[0]->quantity.to_double(), 100);
    EXPECT_STREQ(catalogue.items[0]->label.text, "L");
    EXPECT_EQ(catalogue.items[0]->defined, 1);
    EXPECT_EQ(catalogue.items[1]->quantity.to_double(), 0) << "a component without quantity has 0";

    // The same missing element has a different default in the two lists: 0 in the catalogue, where
    // it is a stock, and 1 here, where it is a use.
    t_component_usage_list usage;
    pugi::xml_document used;
    EXPECT_EQ(usage.read_xml(parse_element(used, "<u><row><name>screw</name></row></u>")), 1);
    ASSERT_EQ(usage.count, 1);
    EXPECT_EQ(usage.items[0]->quantity.to_double(), 1) << "a used component without quantity counts 1";
    EXPECT_EQ(usage.items[0]->defined, 1);
}

TEST(ExtraComponentList, AddOrMergeIgnoresCaseAndGrowsByTen)
{
    t_extra_component_list catalogue;
    EXPECT_EQ(catalogue.saved, 1);
    // The three arguments are numerator, denominator and whole part, so this is 10 1/2. The first
    // entry already allocates ten slots.
    catalogue.add_or_merge(component_named("Screw", t_measure(1, 2, 10.0)));
    EXPECT_EQ(catalogue.saved, 0);
    EXPECT_EQ(catalogue.capacity, 10);
    EXPECT_EQ(catalogue.items[0]->defined, 0) << "the copy keeps every field";
    catalogue.saved = 1;
    // 10 1/2 plus 1/2 gives 11, compared with a tolerance of 0.0, so the fractions must add
    // without rounding error.
    catalogue.add_or_merge(component_named("SCREW", t_measure(1, 2, 0.0)));
    EXPECT_EQ(catalogue.count, 1);
    EXPECT_TRUE(catalogue.items[0]->quantity.equals(t_measure(0, 1, 11.0), 0.0)) << "an exact sum";
    EXPECT_EQ(catalogue.saved, 1) << "a merge that appends nothing keeps saved";

    t_component_usage_list usage;
    usage.add_or_merge(usage_of("nut", t_measure(2)));
    usage.add_or_merge(usage_of("Nut", t_measure(3)));
    ASSERT_EQ(usage.count, 1);
    EXPECT_EQ(usage.items[0]->quantity.to_double(), 5);
    EXPECT_EQ(usage.saved, 0);

    // Three distinct names, none of them in the catalogue yet.
    t_extra_component_list more;
    for (int i = 0; i < 3; ++i)
        more.add_or_merge(component_named(("part " + std::to_string(i)).c_str(), t_measure(i)));
    catalogue.saved = 1;
    catalogue.append_list(more);
    EXPECT_EQ(catalogue.count, 4);
    EXPECT_EQ(catalogue.capacity, 10) << "room enough: the array stays";
    EXPECT_EQ(catalogue.saved, 0);
    // append_list does not merge, so the same three names are added again each time: the count
    // goes 4, 7, 10, 13. Ten entries still fit; the last round needs 13 slots and gets exactly
    // that, not another ten.
    for (int i = 0; i < 3; ++i)
        catalogue.append_list(more);
    EXPECT_EQ(catalogue.count, 13);
    EXPECT_EQ(catalogue.capacity, 13) << "a short array grows to exactly the new count";
    // The name now occurs four times, and the search returns the first, behind Screw, part 0 and
    // part 1.
    EXPECT_EQ(catalogue.index_of("PART 2"), 3);
}

// Covers the shared array handling through the usage list. Entries below the count exist, while
// slots above it may be null after shrinking.
TEST(EntryPointerList, ResizeGrowSetCountAndAttach)
{
    t_component_usage_list list;
    list.resize(3);
    EXPECT_EQ(list.count, 3);
    EXPECT_EQ(list.capacity, 3);
    list.items[0]->name = "first";
    list.resize(1);
    EXPECT_EQ(list.count, 1);
    EXPECT_EQ(list.capacity, 3);
    EXPECT_EQ(list.items[1], nullptr) << "surplus entries are freed";
    list.resize(2);
    EXPECT_STREQ(list.items[0]->name.text, "first");
    EXPECT_STREQ(list.items[1]->name.text, "") << "a missing entry is made with its defaults";

    // From a count of 2 and a capacity of 3, two more entries do not fit, so the array grows to 2
    // + 2 + 10 = 14.
    list.grow_by(2);
    EXPECT_EQ(list.count, 4);
    EXPECT_EQ(list.capacity, 14) << "count + k + 10";
    list.grow_by(-3);
    EXPECT_EQ(list.count, 1);
    EXPECT_STREQ(list.items[0]->name.text, "first");
    // Taking 5 from a count of 1 stops at 0 instead of going negative.
    list.grow_by(-5);
    EXPECT_EQ(list.count, 0);

    // The capacity of 14 has outlived the shrinking to zero, which is why set_count can later
    // reach 14.
    list.resize(2);
    list.set_count(1);
    EXPECT_EQ(list.count, 1);
    // Only one entry exists at this point, so the other thirteen have to be created by the call.
    list.set_count(99);
    EXPECT_EQ(list.count, 14) << "held to the capacity";
    for (int32_t i = 0; i < list.count; ++i)
        EXPECT_NE(list.items[i], nullptr) << "every counted slot holds an entry";

    // The closing parentheses set all four slots to null, so the three unused ones do not hold
    // stray pointers. Nothing here deletes the array or its entry: the list takes them over in
    // attach.
    t_named_quantity** array = new t_named_quantity*[4]();
    array[0] = new t_named_quantity();
    array[0]->name = "adopted";
    list.attach(array, 1, 4);
    EXPECT_EQ(list.count, 1);
    EXPECT_EQ(list.capacity, 4);
    EXPECT_STREQ(list.items[0]->name.text, "adopted");
}

TEST(ComponentLists, RoundingStopsAtTheFirstChange)
{
    t_extra_component_list catalogue;
    for (const char* name : {"a", "b", "c"})
        catalogue.add_or_merge(component_named(name, t_measure(1, 3, 0.0)));
    // 1/3 is 5.33 sixteenths, so rounding down gives 5/16. The call returns 1 after that first
    // change and leaves the other two at thirds; a caller that wants all of them rounded has to
    // call again until it returns 0.
    EXPECT_EQ(catalogue.round_quantities_down(16), 1);
    EXPECT_TRUE(catalogue.items[0]->quantity.equals(t_measure(5, 16, 0.0), 1e-12));
    EXPECT_EQ(catalogue.items[1]->quantity.denominator, 3);
    EXPECT_EQ(catalogue.items[2]->quantity.denominator, 3);
    EXPECT_EQ(t_extra_component_list().round_quantities_down(16), 0);

    t_component_usage_list usage;
    usage.add_or_merge(usage_of("a", t_measure(1)));
    usage.add_or_merge(usage_of("b", t_measure(1, 3, 0.0)));
    usage.saved = 1;
    // The whole number 1 needs no rounding and is passed over, so the first change falls on the
    // second entry: 5.33 sixteenths go up to 6/16. The return value and the saved byte both tell
    // that something changed.
    EXPECT_EQ(usage.round_quantities_up(16), 1);
    EXPECT_TRUE(usage.items[1]->quantity.equals(t_measure(6, 16, 0.0), 1e-12));
    EXPECT_EQ(usage.saved, 0);
    t_component_usage_list whole;
    whole.add_or_merge(usage_of("a", t_measure(2)));
    whole.saved = 1;
    EXPECT_EQ(whole.round_quantities_up(16), 0);
    EXPECT_EQ(whole.saved, 1) << "nothing rounded: still saved";
}

TEST(ComponentLists, CopiesClearingAndTheirFlags)
{
    t_component_stock_changes changes;
    EXPECT_EQ(changes.pending, 0);
    changes.subtract("screw", t_measure(4));
    // Cleared so that the copy constructor and the assignment give different results from the same
    // source.
    changes.pending = 0;
    const t_component_stock_changes copy(changes);
    EXPECT_EQ(copy.pending, 1) << "a copy is always pending";
    t_component_stock_changes assigned;
    assigned = changes;
    EXPECT_EQ(assigned.pending, 0) << "an assignment copies the pending byte";
    ASSERT_EQ(assigned.count, 1);
    // Renaming the entry in one list must not show in the other, which proves that the entries
    // themselves are copied, not just their pointers.
    assigned.items[0]->name = "changed";
    EXPECT_STREQ(changes.items[0]->name.text, "screw");
    // Unlike shrinking with resize, clear gives up the capacity too.
    changes.clear();
    EXPECT_EQ(changes.count, 0);
    EXPECT_EQ(changes.capacity, 0);

    t_component_usage_list usage;
    usage.clear();
    EXPECT_EQ(usage.saved, 1) << "clearing an empty saved list keeps it saved";
    usage.add_or_merge(usage_of("a", t_measure(1)));
    usage.saved = 1;
    usage.clear();
    EXPECT_EQ(usage.saved, 0) << "clearing entries unsaves";
    t_component_usage_list used;
    used.add_or_merge(usage_of("a", t_measure(1)));
    const t_component_usage_list usage_copy(used);
    EXPECT_EQ(usage_copy.saved, 0);
    EXPECT_EQ(usage_copy.items[0]->defined, 1);

    t_extra_component_list catalogue;
    catalogue.add_or_merge(component_named("a", t_measure(1)));
    // The source is marked saved, so the 0 in the target comes from the assignment itself.
    catalogue.saved = 1;
    t_extra_component_list other;
    other = catalogue;
    EXPECT_EQ(other.saved, 0);
    EXPECT_EQ(other.capacity, 10) << "the capacity is copied";
    EXPECT_EQ(other.reserved, 0);
}

TEST(ComponentStockChanges, SubtractAddAndAppend)
{
    t_component_stock_changes changes;
    // The name is unknown, so a new entry is made with the negated amount: 3 1/2 becomes -3.5.
    // Only name and quantity are passed in, hence the empty unit.
    changes.subtract("Screw", t_measure(1, 2, 3.0));
    ASSERT_EQ(changes.count, 1);
    EXPECT_EQ(changes.capacity, 10);
    EXPECT_EQ(changes.items[0]->quantity.to_double(), -3.5);
    EXPECT_EQ(changes.items[0]->quantity.denominator, 1) << "stored as a decimal number";
    EXPECT_STREQ(changes.items[0]->unit.text, "");
    EXPECT_EQ(changes.items[0]->written, 0);
    EXPECT_EQ(changes.pending, 1);

    changes.pending = 0;
    // Set by hand to show that a further subtraction marks the entry as unwritten again, since its
    // quantity has changed.
    changes.items[0]->written = 1;
    changes.subtract("screw", t_measure(1));
    EXPECT_EQ(changes.items[0]->quantity.to_double(), -4.5);
    EXPECT_EQ(changes.items[0]->written, 0);
    EXPECT_EQ(changes.pending, 0) << "a found entry leaves pending as it was";

    // written is not set here, so the 1 found in the stored copy is the constructor's default.
    t_component_change nut;
    nut.name = "nut";
    nut.unit = "pcs";
    nut.quantity = t_measure(2);
    changes.add_or_merge(nut);
    EXPECT_EQ(changes.count, 2);
    EXPECT_EQ(changes.items[1]->written, 1) << "the copy keeps every field";
    EXPECT_EQ(changes.pending, 1);
    changes.add_or_merge(nut);
    EXPECT_EQ(changes.items[1]->quantity.to_double(), 4);
    // append adds a second nut instead of merging, and it resets written to 0 where add_or_merge
    // keeps the 1.
    changes.append(nut);
    EXPECT_EQ(changes.count, 3);
    EXPECT_EQ(changes.items[2]->written, 0);
}

TEST(ExtraComponent, PresetsAndLibraryFile)
{
    t_extra_component component;
    // The presets fill in name, unit, price and quantity only, so a label set beforehand must
    // survive them.
    component.label = "kept";
    component.set_screw_m4();
    EXPECT_STREQ(component.name.text, "screw m4");
    EXPECT_STREQ(component.unit.text, "pcs");
    EXPECT_EQ(component.price, 1.0);
    EXPECT_EQ(component.quantity.to_double(), 100);
    EXPECT_STREQ(component.label.text, "kept");
    EXPECT_EQ(component.defined, 0);
    component.set_nut_m4();
    EXPECT_STREQ(component.name.text, "nut m4");
    EXPECT_EQ(component.price, 0.5);
    EXPECT_EQ(component.quantity.to_double(), 20);

    t_scratch_folder folder;
    // The library calls get the folder with its closing slash, here and in the later tests.
    const std::string prefix = folder.folder() + "/";
    ASSERT_EQ(component.save_library_file(prefix.c_str()), 1);
    t_extra_component read;
    EXPECT_EQ(read.load_library_file(prefix.c_str(), "nut m4"), 1);
    EXPECT_EQ(read.defined, 1);
    EXPECT_EQ(read.quantity.to_double(), 20);
    EXPECT_EQ(read.load_library_file(prefix.c_str(), "NUT M4"), 0) << "case counts here";
    // written is set away from its default of 1, so a load that reset it would be noticed.
    t_component_change change;
    change.written = 0;
    EXPECT_EQ(change.load_library_entry(prefix.c_str(), "nut m4"), 1);
    EXPECT_EQ(change.price, 0.5);
    EXPECT_STREQ(change.unit.text, "pcs");
    EXPECT_EQ(change.written, 0) << "the written flag is left alone";
}

TEST(ExtraComponentList, CatalogueFileAndCsv)
{
    // The CSV header is made of translated texts, so the English ones must be loaded before the
    // export.
    init_texts_english();
    t_scratch_folder folder;
    const std::string csv = folder.path("components.csv");
    t_extra_component_list catalogue;
    ASSERT_EQ(catalogue.export_csv(csv.c_str(), ';'), 1);
    EXPECT_EQ(file_bytes(csv), "\xEF\xBB\xBFName;Quantity;Measurement unit;Price;Label\n");

    t_extra_component screw;
    screw.set_screw_m4();
    screw.label = "box";
    catalogue.add_or_merge(screw);
    // The second export replaces the first file rather than adding to it. The quantity is written
    // as a plain 100, the price with six decimals.
    ASSERT_EQ(catalogue.export_csv(csv.c_str(), ';'), 1);
    EXPECT_EQ(file_bytes(csv),
              "\xEF\xBB\xBFName;Quantity;Measurement unit;Price;Label\nscrew m4;100;pcs;1.000000;box\n");

    const std::string path = folder.path("components.xml");
    catalogue.saved = 0;
    ASSERT_EQ(catalogue.save_file(path.c_str()), 1);
    EXPECT_EQ(catalogue.saved, 0) << "saving leaves the saved byte alone";
    EXPECT_EQ(catalogue.save_file(folder.path("missing/c.xml").c_str()), 0);
    t_extra_component_list read;
    ASSERT_EQ(read.load_file(path.c_str()), 1);
    ASSERT_EQ(read.count, 1);
    EXPECT_STREQ(read.items[0]->label.text, "box");
    // Well-formed XML without a component list makes the load fail, and the entry read before
    // stays in the list.
    ASSERT_TRUE(write_bytes(path, "<data><materials/></data>"));
    EXPECT_EQ(read.load_file(path.c_str()), 0);
    EXPECT_EQ(read.count, 1);
}

TEST(ExtraComponentList, UsedComponentsJoinTheCatalogueAndTheLibrary)
{
    t_scratch_folder folder;
    const std::string base = folder.folder() + "/";
    // An existing folder of that name keeps hinge out of the catalogue, though the folder is
    // empty.
    ASSERT_TRUE(make_directory((base + "hinge").c_str()));
    t_extra_component_list catalogue;
    catalogue.add_or_merge(component_named("Screw", t_measure(1)));
    t_component_usage_list usage;
    // NUT merges into nut while the usage list is built. Of what remains, screw matches Screw
    // without regard to case, so nut alone is new.
    for (const char* name : {"screw", "hinge", "", "nut", "NUT"})
        usage.add_or_merge(usage_of(name, t_measure(2)));
    EXPECT_EQ(catalogue.add_used_components(usage, base.c_str()), 1);
    std::vector<std::string> names;
    for (int32_t i = 0; i < catalogue.count; ++i)
        names.emplace_back(catalogue.items[i]->name.text);
    EXPECT_EQ(names, (std::vector<std::string>{"Screw", "nut"}))
        << "listed names, names with a folder and empty names are left out";
    // The test made no nut folder, so the call must have created it along with the file inside.
    t_extra_component read;
    EXPECT_EQ(read.load_library_file((base + "nut/").c_str(), "nut"), 1);
}

TEST(ComponentStockChanges, ApplyToLibraryChangesTheStockQuantity)
{
    t_scratch_folder folder;
    const std::string base = folder.folder() + "/";
    ASSERT_TRUE(make_directory((base + "screw").c_str()));
    ASSERT_TRUE(make_directory((base + "nut").c_str()));
    // The screw has a stock file to be changed, while the nut has just an empty folder, which
    // makes its entry start a new file.
    t_extra_component screw = component_named("screw", t_measure(1000));
    screw.unit = "pcs";
    ASSERT_EQ(screw.save_library_file((base + "screw/").c_str()), 1);

    t_component_stock_changes changes;
    changes.subtract("screw", t_measure(300));
    t_component_change nut;
    nut.name = "nut";
    nut.unit = "pcs";
    nut.price = 0.5;
    nut.quantity = t_measure(-20);
    changes.append(nut);
    // Screw goes from 1000 to 1000 - 300 = 700 and keeps the unit from its file, although the
    // change has none. Nut has no earlier stock, so its file takes the change as it is: -20 at a
    // price of 0.5.
    EXPECT_EQ(changes.apply_to_library(base.c_str()), 1);
    EXPECT_EQ(changes.pending, 0);
    t_extra_component read;
    ASSERT_EQ(read.load_library_file((base + "screw/").c_str(), "screw"), 1);
    EXPECT_EQ(read.quantity.to_double(), 700) << "the signed change is added to the stock";
    EXPECT_STREQ(read.unit.text, "pcs");
    ASSERT_EQ(read.load_library_file((base + "nut/").c_str(), "nut"), 1);
    EXPECT_EQ(read.quantity.to_double(), -20);
    EXPECT_EQ(read.price, 0.5);

    // The new entry sets pending again, and the failed write leaves it set, so the change is not
    // lost.
    changes.subtract("washer", t_measure(1));
    EXPECT_EQ(changes.apply_to_library(base.c_str()), 0) << "no folder: not written";
    EXPECT_EQ(changes.pending, 1);
}

} // namespace
