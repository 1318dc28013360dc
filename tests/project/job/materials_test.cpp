/*
 * Checks the catalogues of sheet and bar materials, from single records to files. The sheet
 * catalogue adds and merges materials by name without regard to case, and a modified flag tracks
 * whether it has to be saved. Records are read from XML elements, a catalogue file or a library
 * file of their own, and a failed read leaves the existing data in place. The bar catalogue is
 * tested for its turn flags and its file round trip.
 */
#include "project/job/linear_material_list.h"
#include "project/job/material_list.h"
#include "texts/init_texts.h"

#include "settings_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

std::vector<std::string> names_of(const t_material_list& list)
{
    std::vector<std::string> names;
    for (int32_t i = 0; i < list.count; ++i)
        names.emplace_back(list.items[i].name.text);
    return names;
}

// Additions by name or by record share one rule: a name that is already listed changes neither the
// list nor the modified flag, and a new one is appended and sets the flag. The flag is cleared
// between steps so that each effect shows on its own.
TEST(MaterialList, DefaultsAndAdditions)
{
    t_material_list list;
    EXPECT_EQ(list.modified, 0);
    list.set_defaults();
    EXPECT_EQ(list.modified, 1);
    EXPECT_EQ(names_of(list), (std::vector<std::string>{"wood", "MDF", "glass", "pipe", "metal"}));
    const std::vector<double> thicknesses = {3, 2, 1, 20, 1};
    for (int32_t i = 0; i < list.count; ++i)
    {
        EXPECT_EQ(list.items[i].thickness.to_double(), thicknesses[i]);
        EXPECT_STREQ(list.items[i].label.text, "");
    }

    list.modified = 0;
    EXPECT_EQ(list.add_name("WOOD"), 0) << "names compare without regard to case";
    EXPECT_EQ(list.count, 5);
    EXPECT_EQ(list.modified, 0);
    EXPECT_EQ(list.add_name("oak"), 1);
    EXPECT_EQ(list.count, 6);
    EXPECT_EQ(list.modified, 1);
    EXPECT_EQ(list.index_of("OAK"), 5);
    EXPECT_EQ(list.index_of("birch"), -1);

    list.modified = 0;
    // Glass matches the listed glass at index 2. Its thickness of 9 is dropped and the catalogue
    // keeps 1, so this call cannot be used to update a material.
    t_material glass("Glass");
    glass.thickness = t_measure(9);
    list.add_if_absent(glass);
    EXPECT_EQ(list.count, 6);
    EXPECT_EQ(list.items[2].thickness.to_double(), 1) << "a listed material is not replaced";
    EXPECT_EQ(list.modified, 0);
    list.add_if_absent(t_material("birch"));
    EXPECT_EQ(list.count, 7);
    EXPECT_EQ(list.modified, 1);
}

TEST(MaterialList, MergeComparesOnlyWithTheMaterialsHeldBefore)
{
    t_material_list list;
    list.set_defaults();
    list.modified = 0;
    t_material_list empty;
    list.merge(empty);
    EXPECT_EQ(list.modified, 0) << "merging an empty list changes nothing";

    t_material_list other;
    pugi::xml_document doc;
    // Three materials come in and WOOD is already listed. The names oak and OAK match each other
    // but not the five held before, so both are appended and the count becomes 7.
    other.read_xml(parse_element(doc,
                                 "<rectangular><material><name>oak</name><label>first</label></material>"
                                 "<material><name>WOOD</name></material>"
                                 "<material><name>OAK</name><label>second</label></material></rectangular>"));
    list.merge(other);
    EXPECT_EQ(names_of(list),
              (std::vector<std::string>{"wood", "MDF", "glass", "pipe", "metal", "oak", "OAK"}))
        << "a listed name is skipped; a new name held twice is appended twice";
    EXPECT_STREQ(list.items[5].label.text, "first");
    EXPECT_STREQ(list.items[6].label.text, "second");
    EXPECT_EQ(list.modified, 1);
}

TEST(MaterialList, ReadersKeepTheirDefaults)
{
    pugi::xml_document doc;
    pugi::xml_node node =
        parse_element(doc, "<rectangular><material><name>oak</name><default_image_file_name>x.png"
                           "</default_image_file_name></material><material><thickness>2 1/4</thickness>"
                           "<label>L</label></material></rectangular>");
    t_material_list list;
    // Filling the list first shows that reading replaces it: the five defaults give way to the two
    // materials in the element. A missing name, label or thickness reads as empty or 0.
    list.set_defaults();
    list.modified = 0;
    EXPECT_EQ(list.read_xml(node), 1);
    ASSERT_EQ(list.count, 2);
    EXPECT_EQ(list.modified, 0) << "reading leaves modified alone";
    EXPECT_STREQ(list.items[0].name.text, "oak");
    EXPECT_EQ(list.items[0].thickness.to_double(), 0.0);
    EXPECT_STREQ(list.items[0].label.text, "");
    EXPECT_STREQ(list.items[1].name.text, "");
    EXPECT_TRUE(list.items[1].thickness.equals(t_measure(1, 4, 2.0), 0.0));
    EXPECT_STREQ(list.items[1].label.text, "L");

    pugi::xml_document empty_doc;
    // An element without materials is a valid empty catalogue, so the result is 1 and the list is
    // emptied. A file that lacks the element altogether is treated differently: loading returns 0
    // and keeps the list.
    EXPECT_EQ(list.read_xml(parse_element(empty_doc, "<rectangular/>")), 1);
    EXPECT_EQ(list.count, 0);

    pugi::xml_document written;
    pugi::xml_node material = written.append_child("material");
    t_material oak("oak");
    oak.label = "L";
    oak.thickness = t_measure(3, 8, 0.0);
    EXPECT_EQ(oak.write_xml(material), 1);
    // The pairs fix the order of the elements. An empty picture name is written as well, and the
    // fraction keeps its zero whole part.
    EXPECT_EQ(child_texts(material),
              (std::vector<std::pair<std::string, std::string>>{
                  {"name", "oak"}, {"thickness", "0 3/8"}, {"label", "L"}, {"default_image_file_name", ""}}));
}

TEST(MaterialList, CopiesAreDeepAndLeaveTheSpareMeasure)
{
    t_material oak("oak");
    oak.label = "L";
    oak.thickness = t_measure(18);
    // The spare measure is given a value so that the copy's 0 shows it was left out and not merely
    // unset.
    oak.spare = t_measure(5);
    const t_material copy(oak);
    EXPECT_STREQ(copy.name.text, "oak");
    EXPECT_STREQ(copy.label.text, "L");
    EXPECT_EQ(copy.thickness.to_double(), 18);
    EXPECT_EQ(copy.spare.to_double(), 0) << "the spare measure is not copied";
    EXPECT_TRUE(copy == t_material("OAK"));
    EXPECT_TRUE(copy != t_material("birch"));

    t_material_list list;
    list.add_if_absent(oak);
    list.modified = 0;
    t_material_list other;
    other = list;
    // The source had its flag cleared, so the 1 belongs to the assignment: a list that takes over
    // contents counts as changed.
    EXPECT_EQ(other.modified, 1);
    other.items[0].name = "changed";
    EXPECT_STREQ(list.items[0].name.text, "oak");
    // Assigning a list to itself must not release the items before they are copied; the count of 1
    // shows that they are still there.
    other = other;
    EXPECT_EQ(other.count, 1);
}

TEST(MaterialList, CatalogueFileAndModifiedFlag)
{
    t_scratch_folder folder;
    t_material_list list;
    list.set_defaults();
    EXPECT_EQ(list.save_file(folder.path("missing/materials.xml").c_str()), 0);
    EXPECT_EQ(list.modified, 1) << "a failed save leaves the catalogue modified";
    const std::string path = folder.path("materials.xml");
    EXPECT_EQ(list.save_file(path.c_str()), 1);
    EXPECT_EQ(list.modified, 0);

    t_material_list read;
    EXPECT_EQ(read.load_file(path.c_str()), 1);
    EXPECT_EQ(names_of(read), names_of(list));
    EXPECT_EQ(read.items[3].thickness.to_double(), 20);

    const std::string other = folder.path("other.xml");
    // The file has a materials element but just the linear section, so finding the outer element
    // is not enough. The sheet list keeps its five entries here and also when the file does not
    // exist.
    ASSERT_TRUE(write_bytes(other, "<data><materials><linear/></materials></data>"));
    EXPECT_EQ(read.load_file(other.c_str()), 0);
    EXPECT_EQ(read.count, 5) << "a file without the catalogue keeps the list";
    EXPECT_EQ(read.load_file(folder.path("none.xml").c_str()), 0);
    EXPECT_EQ(read.count, 5);
}

TEST(Material, LibraryFileNamesMustMatchExactly)
{
    t_scratch_folder folder;
    // The prefix ends with a slash because the file name is appended to it directly.
    const std::string prefix = folder.folder() + "/";
    t_material oak("Oak");
    oak.thickness = t_measure(18);
    oak.label = "L";
    ASSERT_EQ(oak.save_library_file(prefix.c_str()), 1);
    // The file name does not contain the material's name. Loading therefore compares the requested
    // name with the one stored inside, and does so by exact case, although the comparison
    // operators ignore case.
    EXPECT_EQ(folder.file_names(), std::vector<std::string>{"sheet_bar.xml"});

    t_material read;
    EXPECT_EQ(read.load_library_file(prefix.c_str(), "Oak"), 1);
    EXPECT_EQ(read.thickness.to_double(), 18);
    EXPECT_STREQ(read.label.text, "L");
    EXPECT_EQ(read.load_library_file(prefix.c_str(), "oak"), 0) << "case counts here";

    t_material untouched("kept");
    EXPECT_EQ(untouched.load_library_file((prefix + "missing/").c_str(), "kept"), 0);
    EXPECT_STREQ(untouched.name.text, "kept");
}

TEST(MaterialList, CsvExport)
{
    init_texts_english();
    t_scratch_folder folder;
    const std::string path = folder.path("materials.csv");
    t_material_list list;
    // The header is written even for an empty list, with titles taken from the English texts
    // loaded above. The separator is the one passed in, so the second export uses commas in the
    // header as well.
    ASSERT_EQ(list.export_csv(path.c_str(), ';'), 1);
    EXPECT_EQ(file_bytes(path), "\xEF\xBB\xBFName;Thickness;Label\n");
    list.set_defaults();
    list.items[1].label = "raw";
    list.items[2].thickness = t_measure(1, 4, 0.0);
    ASSERT_EQ(list.export_csv(path.c_str(), ','), 1);
    EXPECT_EQ(file_bytes(path),
              "\xEF\xBB\xBFName,Thickness,Label\nwood,3,\nMDF,2,raw\nglass,0 1/4,\npipe,20,\n"
              "metal,1,\n");
    EXPECT_EQ(list.export_csv(folder.path("missing/materials.csv").c_str(), ';'), 0);
}

// A turn is forbidden only if the flag's text starts with 0. A missing or empty element gives 1,
// so files that leave the flags out permit the turns; 07 gives 0 because the later digit is not
// looked at.
TEST(LinearMaterial, TurnFlagsReadTheirFirstDigitOrAllowTheTurn)
{
    struct Case
    {
        const char* why;
        const char* xml;
        uint8_t ox, oy, oz;
        int32_t color;
        const char* name;
    };
    const std::vector<Case> cases = {
        {"every element missing allows every turn; the name is kept", "<material/>", 1, 1, 1, 0, "kept"},
        {"0 forbids a turn whatever the others",
         "<material><oz_rotation_allowed>0</oz_rotation_allowed></material>", 1, 1, 0, 0, "kept"},
        {"an empty flag allows the turn",
         "<material><oy_rotation_allowed></oy_rotation_allowed><color>255</color></material>", 1, 1, 1, 255,
         "kept"},
        {"the first character counts",
         "<material><name>steel</name><ox_rotation_allowed>07</ox_rotation_allowed></material>", 0, 1, 1, 0,
         "steel"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        t_linear_material material;
        material.name = "kept";
        material.color = 9;
        // The presets of 5 for the flags and 9 for the color can come neither from the XML nor
        // from a default, so a value that was skipped while reading would stand out. The name is
        // the one field that keeps its preset when its element is missing.
        material.ox_rotation_allowed = material.oy_rotation_allowed = material.oz_rotation_allowed = 5;
        pugi::xml_document doc;
        EXPECT_EQ(material.read_xml(parse_element(doc, c.xml)), 1);
        EXPECT_EQ(material.ox_rotation_allowed, c.ox);
        EXPECT_EQ(material.oy_rotation_allowed, c.oy);
        EXPECT_EQ(material.oz_rotation_allowed, c.oz);
        EXPECT_EQ(material.color, c.color);
        EXPECT_STREQ(material.name.text, c.name);
    }
}

TEST(LinearMaterialList, CatalogueFileRoundTrip)
{
    t_linear_material_list list;
    t_linear_material steel;
    steel.name = "steel";
    steel.color = 0x123456;
    // One flag is set to 0 and the others are left as a new record has them, so the round trip
    // shows that both 0 and 1 come back.
    steel.oy_rotation_allowed = 0;
    list.append(steel);
    list.append(steel); // no name check
    // Renaming the second entry must leave the first as steel, although both were appended from
    // the same record.
    list.items[1].name = "alu";
    EXPECT_EQ(list.count, 2);

    t_scratch_folder folder;
    const std::string path = folder.path("bars.xml");
    ASSERT_EQ(list.save_file(path.c_str()), 1);
    EXPECT_EQ(list.save_file(folder.path("missing/bars.xml").c_str()), 0);
    t_linear_material_list read;
    ASSERT_EQ(read.load_file(path.c_str()), 1);
    ASSERT_EQ(read.count, 2);
    EXPECT_STREQ(read.items[1].name.text, "alu");
    EXPECT_EQ(read.items[0].color, 0x123456);
    EXPECT_EQ(read.items[0].oy_rotation_allowed, 0);
    EXPECT_EQ(read.items[0].oz_rotation_allowed, 1);

    // The good file is overwritten with one that holds just the sheet section. Loading it must
    // fail without emptying the list read before, as with the sheet catalogue.
    ASSERT_TRUE(write_bytes(path, "<data><materials><rectangular/></materials></data>"));
    EXPECT_EQ(read.load_file(path.c_str()), 0);
    EXPECT_EQ(read.count, 2);
    t_linear_material_list copy(read);
    copy.items[0].name = "changed";
    EXPECT_STREQ(read.items[0].name.text, "steel");
}

} // namespace
