/*
 * Checks the edge band records that say how much band parts use, what a catalogue lists and what
 * has to be taken from stock. Part usage and catalogue entries share one list type, which matches
 * names without regard to case and either adds to a found band or appends a new one. The tests
 * follow a band from memory through XML, catalogue file and CSV and back. Stock changes gather in
 * a second list as signed lengths, until applying them to a folder library marks them written. The
 * modified, defined, written and pending flags are checked along the way, because later saves and
 * applications depend on them.
 */
#include "geometry/file_utils.h"
#include "project/job/edge_band_list.h"
#include "project/job/edge_band_stock_changes.h"
#include "project/job/part_edge_bands.h"
#include "texts/init_texts.h"

#include "settings_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// Builds the measure by assigning a double to a default one, so a plain decimal such as the
// negative stock amount -40 can be given as an expression.
t_measure decimal(double value)
{
    t_measure m;
    m = value;
    return m;
}

// Each side adds its edge length times the part quantity: the part length for top and bottom, the
// part width for left and right. With 600 by 300 and quantity 2, a top side gives 1200 and a left
// side 600, so one name on four sides comes to 3600.
TEST(EdgeBandList, PartUsageAddsBySideAndName)
{
    struct Case
    {
        const char* why;
        // The struct lists the sides as top, left, bottom, right, as the call does, but new bands
        // are created in the order top, bottom, left, right. That is why the fourth case names
        // them a, c, b, d.
        const char *top, *left, *bottom, *right;
        std::vector<std::string> names;
        std::vector<double> quantities;
    };
    const std::vector<Case> cases = {
        {"top and bottom take the length twice over the quantity", "ABS", "", "ABS", "", {"ABS"}, {2400}},
        {"left and right take the width", "", "PVC", "", "pvc", {"PVC"}, {1200}},
        {"a name differing only in case adds to the first band", "ABS", "abs", "Abs", "ABS", {"ABS"}, {3600}},
        {"every side its own band, in the order top, bottom, left, right",
         "a",
         "c",
         "b",
         "d",
         {"a", "b", "c", "d"},
         {1200, 1200, 600, 600}},
        {"empty names add nothing", "", "", "", "", {}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        t_edge_band_list usage;
        usage.add_part_usage(c.top, c.left, c.bottom, c.right, t_measure(600), t_measure(300), 2);
        // The count is asserted before the loop, because the loop indexes the expected names and
        // quantities with the list's own count.
        ASSERT_EQ(usage.count, static_cast<int32_t>(c.names.size()));
        for (int32_t i = 0; i < usage.count; ++i)
        {
            EXPECT_STREQ(usage.items[i].name.text, c.names[i].c_str());
            EXPECT_EQ(usage.items[i].quantity.to_double(), c.quantities[i]);
            EXPECT_EQ(usage.items[i].defined, 0) << "usage bands are blank records";
            EXPECT_EQ(usage.items[i].price, 0.0);
        }
        EXPECT_EQ(usage.modified, 0) << "the usage operations leave modified alone";
    }
}

TEST(EdgeBandList, UsageKeepsFractionsOfNewBandsAndPricesOfFoundOnes)
{
    t_edge_band_list usage;
    // The measure arguments are numerator, denominator and whole part, so this is 600 1/16. Three
    // parts need 1800 3/16, and the zero tolerance below shows that the fraction was multiplied
    // without passing through a rounded decimal.
    usage.add_part_usage("ABS", "", "", "", t_measure(1, 16, 600.0), t_measure(300), 3);
    ASSERT_EQ(usage.count, 1);
    EXPECT_TRUE(usage.items[0].quantity.equals(t_measure(3, 16, 1800.0), 0.0))
        << "a new band: the exact product";
    // The bottom side uses the same name, so the band is found and 600.0625 is added to 1800.1875,
    // giving 2400.25. The fraction is given up at this point, which the denominator of 1 shows.
    usage.add_part_usage("", "", "ABS", "", t_measure(1, 16, 600.0), t_measure(300), 1);
    EXPECT_EQ(usage.items[0].quantity.denominator, 1) << "a found band grows as a decimal number";
    EXPECT_DOUBLE_EQ(usage.items[0].quantity.to_double(), 2400.25);

    // A found band also has its price raised by the added length times the price: 0.5 + 10 * 0.5 =
    // 5.5. Calling this on a list whose prices are still needed as unit prices would therefore
    // change them.
    usage.items[0].price = 0.5;
    usage.add_part_usage("ABS", "", "", "", t_measure(10), t_measure(0), 1);
    EXPECT_EQ(usage.items[0].price, 5.5) << "the added length times the price is added to the price";

    // Empty side names are matched like other names once a band with an empty name is listed. The
    // four sides add 10 + 10 + 1 + 1 = 22 to the 5 already there, so the total is 27.
    t_edge_band_list empty_named;
    empty_named.append_usage("", t_measure(5));
    empty_named.add_part_usage("", "", "", "", t_measure(10), t_measure(1), 1);
    EXPECT_EQ(empty_named.items[0].quantity.to_double(), 27)
        << "a band with an empty name takes the empty sides";
}

TEST(EdgeBandList, AppendingKeepsTheListedBands)
{
    t_edge_band_list list;
    // The defaults are two bands, ABS at index 0 and PVC at index 1, so the appended PET lands at
    // index 2. Growing the list must carry over the texts of the bands already there.
    list.set_defaults();
    list.items[0].label = "edge";
    list.items[0].default_image_file_name = "abs.png";
    list.append_usage("PET", t_measure(50));
    ASSERT_EQ(list.count, 3);
    EXPECT_STREQ(list.items[0].label.text, "edge");
    EXPECT_STREQ(list.items[0].default_image_file_name.text, "abs.png");
    EXPECT_EQ(list.items[0].defined, 0) << "the catalogue's bands keep their flag";
    EXPECT_EQ(list.items[2].price, 0.0);

    t_edge_band pvc("pvc");
    // Unlike the usage path, merging a whole band keeps fractions: 100 plus 10 1/2 stays 110 1/2
    // with denominator 2. The lower case name still finds PVC, so the count does not change.
    pvc.quantity = t_measure(1, 2, 10.0);
    list.add_or_merge(pvc);
    EXPECT_EQ(list.count, 3);
    EXPECT_TRUE(list.items[1].quantity.equals(t_measure(1, 2, 110.0), 0.0)) << "an exact sum";
    // An unlisted band is appended with its label and its defined flag, whereas the bands that
    // usage creates are blank apart from name and quantity.
    t_edge_band pp("PP");
    pp.label = "new";
    list.add_or_merge(pp);
    ASSERT_EQ(list.count, 4);
    EXPECT_STREQ(list.items[3].label.text, "new");
    EXPECT_EQ(list.items[3].defined, 1);
}

TEST(EdgeBandList, DefaultsAndTheirXml)
{
    t_edge_band_list list;
    list.set_defaults();
    EXPECT_EQ(list.modified, 1);
    pugi::xml_document doc;
    pugi::xml_node node = doc.append_child("edge_bands");
    EXPECT_EQ(list.write_xml(node), 1);
    // The children are collected as ordered pairs, so the comparison fixes the order of the
    // elements as well as their texts. Price is written with six decimals, while the measures have
    // no trailing zeros.
    std::vector<std::vector<std::pair<std::string, std::string>>> bands;
    for (pugi::xml_node band = node.child("edge_band"); band; band = band.next_sibling("edge_band"))
        bands.push_back(child_texts(band));
    const std::vector<std::vector<std::pair<std::string, std::string>>> expected = {
        {{"name", "ABS"},
         {"default_image_file_name", ""},
         {"thickness", "2"},
         {"price", "1.000000"},
         {"quantity", "1000"},
         {"label", ""}},
        {{"name", "PVC"},
         {"default_image_file_name", ""},
         {"thickness", "1"},
         {"price", "0.500000"},
         {"quantity", "100"},
         {"label", ""}},
    };
    EXPECT_EQ(bands, expected);

    // Reading turns defined on for the bands it creates, although the default bands have it at 0,
    // and it leaves the list's modified flag at 0.
    t_edge_band_list read;
    EXPECT_EQ(read.read_xml(node), 1);
    ASSERT_EQ(read.count, 2);
    EXPECT_EQ(read.items[1].price, 0.5);
    EXPECT_EQ(read.items[1].defined, 1);
    EXPECT_EQ(read.modified, 0);
}

// A missing name or picture leaves the old value, but a missing price or thickness resets it to 0.
// A record reused for several elements can therefore carry a name over from the previous one.
TEST(EdgeBand, ReaderKeepsNameAndPictureWhenMissing)
{
    pugi::xml_document doc;
    pugi::xml_node node = parse_element(doc, "<edge_band><label>L</label></edge_band>");
    t_edge_band band("ABS");
    band.default_image_file_name = "abs.png";
    band.price = 3;
    band.thickness = t_measure(2);
    EXPECT_EQ(band.read_xml(node), 1);
    EXPECT_STREQ(band.name.text, "ABS");
    EXPECT_STREQ(band.default_image_file_name.text, "abs.png");
    EXPECT_EQ(band.price, 0.0);
    EXPECT_EQ(band.thickness.to_double(), 0.0);
    EXPECT_STREQ(band.label.text, "L");
    // The second record starts blank, so there is no old picture to keep. Reading an element is
    // enough to raise defined, even though this one holds just a label.
    t_edge_band fresh;
    EXPECT_EQ(fresh.defined, 0);
    fresh.read_xml(node);
    EXPECT_STREQ(fresh.default_image_file_name.text, "");
    EXPECT_EQ(fresh.defined, 1);
}

TEST(EdgeBandList, MergeAddsToTheBandsHeldBefore)
{
    t_edge_band_list list;
    list.set_defaults();
    list.modified = 0;
    // Merging an empty list must not mark the catalogue as changed, so modified is cleared first
    // to make a wrong write visible.
    list.merge(t_edge_band_list());
    EXPECT_EQ(list.modified, 0);

    t_edge_band_list other;
    pugi::xml_document doc;
    // The first entry matches ABS and adds 5 to 1000. PET and pet differ only in case but both are
    // appended, because the search covers just the two bands held before the merge; 2 + 2 gives
    // the count of 4.
    other.read_xml(parse_element(doc, "<b><edge_band><name>abs</name><quantity>5</quantity></edge_band>"
                                      "<edge_band><name>PET</name><quantity>1</quantity></edge_band>"
                                      "<edge_band><name>pet</name><quantity>2</quantity></edge_band></b>"));
    list.merge(other);
    EXPECT_EQ(list.modified, 1);
    ASSERT_EQ(list.count, 4);
    EXPECT_EQ(list.items[0].quantity.to_double(), 1005);
    EXPECT_STREQ(list.items[2].name.text, "PET");
    EXPECT_STREQ(list.items[3].name.text, "pet") << "appended bands are not searched";
}

TEST(EdgeBandList, ThicknessesFollowTheCatalogue)
{
    t_edge_band_list list;
    list.set_defaults();
    t_part_edge_bands banding("abs", "", "missing", "PVC");
    // The two sides start at 7 to show that a side without a band, or with a name the catalogue
    // lacks, is set to 0 rather than left at its old thickness.
    banding.left_thick = t_measure(7);
    banding.bottom_thick = t_measure(7);
    list.fill_part_thicknesses(banding);
    EXPECT_EQ(banding.top_thick.to_double(), 2);
    EXPECT_EQ(banding.left_thick.to_double(), 0);
    EXPECT_EQ(banding.bottom_thick.to_double(), 0);
    EXPECT_EQ(banding.right_thick.to_double(), 1);

    // One third is 5.33 sixteenths, so rounding up gives 6/16. Both bands need rounding but one
    // call handles just the first; the result 1 says that something changed, and an empty list
    // gives 0.
    list.items[0].thickness = t_measure(1, 3, 0.0);
    list.items[1].thickness = t_measure(1, 3, 0.0);
    EXPECT_EQ(list.round_thicknesses_up(16), 1);
    EXPECT_TRUE(list.items[0].thickness.equals(t_measure(6, 16, 0.0), 1e-12));
    EXPECT_EQ(list.items[1].thickness.denominator, 3) << "rounding stops at the first band that changed";
    EXPECT_EQ(t_edge_band_list().round_thicknesses_up(16), 0);
}

TEST(EdgeBandList, CatalogueFileCopiesAndFlags)
{
    t_scratch_folder folder;
    t_edge_band_list list;
    list.set_defaults();
    // The flag is cleared before a save that has to fail, because its folder does not exist. It is
    // 1 afterwards, so a failed save marks the list as unsaved even if it was unmodified; a
    // successful save clears it.
    list.modified = 0;
    EXPECT_EQ(list.save_file(folder.path("missing/bands.xml").c_str()), 0);
    EXPECT_EQ(list.modified, 1);
    const std::string path = folder.path("bands.xml");
    EXPECT_EQ(list.save_file(path.c_str()), 1);
    EXPECT_EQ(list.modified, 0);

    t_edge_band_list read;
    // The band put in beforehand tells the two outcomes apart. A file without an edge_bands
    // element keeps it, while a good file replaces the contents, giving 2 bands instead of 3.
    read.append_usage("kept", t_measure(1));
    const std::string materials_only = folder.path("materials.xml");
    ASSERT_TRUE(write_bytes(materials_only, "<data><materials><rectangular/></materials></data>"));
    EXPECT_EQ(read.load_file(materials_only.c_str()), 0);
    EXPECT_EQ(read.count, 1) << "no edge_bands: the list is unchanged";
    EXPECT_EQ(read.load_file(path.c_str()), 1);
    ASSERT_EQ(read.count, 2);
    EXPECT_STREQ(read.items[1].name.text, "PVC");

    // A copy starts with modified set and owns its texts, so renaming a band in the source does
    // not reach it.
    const t_edge_band_list copy(read);
    EXPECT_EQ(copy.modified, 1);
    EXPECT_EQ(copy.items[0].defined, 1);
    read.items[0].name = "changed";
    EXPECT_STREQ(copy.items[0].name.text, "ABS");
    read.clear();
    EXPECT_EQ(read.count, 0);
    EXPECT_EQ(read.modified, 0);
}

TEST(EdgeBandList, CsvExport)
{
    // The column titles come from the text tables, so these have to be loaded before exporting.
    // The expected bytes begin with the UTF-8 byte order mark, and an empty list still gets its
    // header line.
    init_texts_english();
    t_scratch_folder folder;
    const std::string path = folder.path("bands.csv");
    t_edge_band_list list;
    ASSERT_EQ(list.export_csv(path.c_str(), ';'), 1);
    EXPECT_EQ(file_bytes(path), "\xEF\xBB\xBFName;Quantity;Thickness;Price;Label\n");
    list.set_defaults();
    list.items[1].label = "grey";
    ASSERT_EQ(list.export_csv(path.c_str(), ';'), 1);
    EXPECT_EQ(file_bytes(path), "\xEF\xBB\xBFName;Quantity;Thickness;Price;Label\nABS;1000;2;1.000000;\n"
                                "PVC;100;1;0.500000;grey\n");
}

// A subtraction is stored as a negative length under the band's name. Further ones for the same
// name add up, so 5 and then 3 give -8, and the entry's written flag is cleared again because its
// amount has changed.
TEST(EdgeBandStockChanges, SubtractGrowAndFlags)
{
    t_edge_band_stock_changes changes;
    changes.subtract("ABS", t_measure(5));
    ASSERT_EQ(changes.count, 1);
    EXPECT_EQ(changes.capacity, 10);
    EXPECT_EQ(changes.items[0].quantity.to_double(), -5);
    EXPECT_EQ(changes.items[0].written, 0);
    EXPECT_EQ(changes.pending, 1);

    // Setting both flags by hand imitates an entry that has been applied, so that the next
    // subtraction shows which of them it touches.
    changes.items[0].written = 1;
    changes.pending = 0;
    changes.subtract("abs", t_measure(3));
    EXPECT_EQ(changes.count, 1);
    EXPECT_EQ(changes.items[0].quantity.to_double(), -8);
    EXPECT_EQ(changes.items[0].written, 0);
    EXPECT_EQ(changes.pending, 0) << "a found entry leaves pending as it was";

    // Ten more names after ABS make eleven entries, one more than the first block of 10 holds. The
    // last of them sits at index 10 and is found in upper case too.
    for (int i = 1; i < 11; ++i)
        changes.subtract(("band " + std::to_string(i)).c_str(), t_measure(1));
    EXPECT_EQ(changes.count, 11);
    EXPECT_EQ(changes.capacity, 20) << "the eleventh name grows the block by 10";
    EXPECT_EQ(changes.items[0].quantity.to_double(), -8) << "entries survive the growth";
    EXPECT_EQ(changes.index_of("BAND 10"), 10);

    const t_edge_band_stock_changes copy(changes);
    EXPECT_EQ(copy.count, 11);
    EXPECT_EQ(copy.capacity, 20);
    EXPECT_EQ(copy.pending, changes.pending);
    changes.clear();
    // Clearing also gives up the block, so capacity returns to 0 and the additions below have to
    // allocate again.
    EXPECT_EQ(changes.count + changes.capacity + changes.pending, 0);

    // Merging a whole entry adds its signed quantity as it is: 2 1/2 twice gives exactly 5. It
    // must clear written as well, or the added part would be skipped when the changes are applied.
    t_edge_band_change entry;
    entry.name = "ABS";
    entry.quantity = t_measure(1, 2, 2.0);
    entry.thickness = t_measure(2);
    changes.add_or_merge(entry);
    EXPECT_EQ(changes.items[0].written, 0);
    EXPECT_EQ(changes.pending, 1);
    changes.items[0].written = 1;
    changes.add_or_merge(entry);
    EXPECT_TRUE(changes.items[0].quantity.equals(t_measure(0, 1, 5.0), 0.0));
    EXPECT_EQ(changes.items[0].written, 0);
    changes.append(entry);
    EXPECT_EQ(changes.count, 2) << "append does not look at the names";
}

TEST(EdgeBandStockChanges, ApplyToLibraryChangesTheStockLength)
{
    t_scratch_folder folder;
    // The trailing slash is needed because folder names are joined to the base by plain
    // concatenation. Each band has a folder of its own below the base, and it has to exist before
    // the changes are applied.
    const std::string base = folder.folder() + "/";
    ASSERT_TRUE(make_directory((base + "ABS").c_str()));
    ASSERT_TRUE(make_directory((base + "PVC").c_str()));
    t_edge_band abs("ABS");
    abs.quantity = t_measure(1000);
    abs.thickness = t_measure(2);
    abs.label = "kept";
    ASSERT_EQ(abs.save_library_file((base + "ABS/").c_str()), 1);

    t_edge_band_stock_changes changes;
    // ABS already has a library file holding 1000, so the change of -300 must leave 700 along with
    // the old label. PVC has a folder but no file, so its entry becomes the new record, price
    // included.
    changes.subtract("ABS", t_measure(300));
    t_edge_band_change pvc;
    pvc.name = "PVC";
    pvc.quantity = decimal(-40);
    pvc.thickness = t_measure(1);
    pvc.price = 0.5;
    changes.append(pvc);
    EXPECT_EQ(changes.apply_to_library(base.c_str()), 1);
    EXPECT_EQ(changes.pending, 0);
    EXPECT_EQ(changes.items[0].written, 1);

    t_edge_band read;
    ASSERT_EQ(read.load_library_file((base + "ABS/").c_str(), "ABS"), 1);
    EXPECT_EQ(read.quantity.to_double(), 700) << "the signed change is added to the stock length";
    EXPECT_STREQ(read.label.text, "kept");
    ASSERT_EQ(read.load_library_file((base + "PVC/").c_str(), "PVC"), 1);
    EXPECT_EQ(read.quantity.to_double(), -40) << "a new library band takes the entry's amount";
    EXPECT_EQ(read.price, 0.5);

    // The second call finds both entries marked written and reports success without touching the
    // files; adding -300 again would have left 400.
    EXPECT_EQ(changes.apply_to_library(base.c_str()), 1);
    ASSERT_EQ(read.load_library_file((base + "ABS/").c_str(), "ABS"), 1);
    EXPECT_EQ(read.quantity.to_double(), 700) << "a written change is not applied twice";

    // The new PET entry raises pending again, and it sits at index 2 behind the two written ones.
    // One entry that cannot be stored is enough to make the whole call return 0.
    changes.subtract("PET", t_measure(1));
    EXPECT_EQ(changes.apply_to_library(base.c_str()), 0) << "no folder for PET: not written";
    EXPECT_EQ(changes.pending, 1) << "a change that reached no file stays pending";
    EXPECT_EQ(changes.items[2].written, 0);
}

} // namespace
