/*
 * Checks how a project is written to an XML file and read back: which sections appear and in what
 * order, and what a load replaces, empties or leaves alone. Most tests take one path: records are
 * filled, saved through one of the save functions to a file in a scratch folder, then inspected as
 * raw XML with pugixml or loaded into a second set of records. Load targets are often filled
 * beforehand, so that a list that was emptied can be told from one that was not touched. Save,
 * load and probe calls take long runs of positional flags and pointers, so argument order matters
 * throughout. The last test moves its reads into a child process, because it lowers the memory
 * limit of the whole process.
 */
#include "geometry/string_type.h"
#include "project/results/bar_result.h"
#include "project/job/linear_material_list.h"
#include "project/results/nest_part.h"
#include "project/results/nest_sheet.h"
#include "project/files/project_file.h"
#include "project/files/project_info.h"
#include "project/files/project_sections.h"
#include "project/files/stock_file.h"
#include "project/results/placed_piece.h"
#include "project/results/sheet_result.h"

#include "tests/support/failing_xml_blocks.h"

#include "project_fixture.h"
#include "settings_test_support.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <memory>
#include <new>
#include <string>
#include <vector>

namespace
{

// The element names directly below "data" of the file at path.
std::vector<std::string> sections_of(const std::string& path)
{
    // The file is parsed again from disk, so the names are those that were really written. EXPECT
    // is used because ASSERT needs a function that returns void; after a failed load the test goes
    // on and the names no longer match.
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_file(path.c_str()));
    return child_names(doc.child("data"));
}

// These keys sit directly below "data", with no element of their own around them, so they show up
// in sections_of after the real sections. The comparisons are between vectors, so a changed order
// fails just as a missing key does.
const std::vector<std::string> k_info_keys = {"demand_file_name", "inventory_file_name", "version",
                                              "working_dir",      "settings_dir",        "creation_time",
                                              "comments"};

// The first list is taken by value, so the caller's list stays as it is and a braced list can be
// passed directly.
std::vector<std::string> joined(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Runs one save per row of a table and compares the complete list of names below "data", so an
// unwanted section fails as well as a missing one.
TEST(ProjectFile, SectionsAreWrittenOnlyWhenSelectedAndInTheirOrder)
{
    t_project_records project;
    fill_whole_project(project);
    // Serves as the sheets, the bars and the nests at once in the rows that want empty results;
    // the save takes pointers to const lists, so sharing one is possible.
    const t_list empty;
    t_project_info info;
    struct Case
    {
        const char* why;
        // The rows below fill these flags by position. The order here is parameters before
        // materials, while the file has materials before technical_parameters, so a row's flags do
        // not line up one to one with its expected names.
        bool parts, stock, parameters, materials, settings, demand_labels, inventory_labels, results,
            result_lists_empty, info;
        std::vector<std::string> sections;
    };
    // The first row still passes filled result lists, because result_lists_empty is false there:
    // with the results flag clear nothing is written, so it is the flag and not the presence of
    // the lists that decides.
    const std::vector<Case> cases = {
        {"every flag off and no record",
         false,
         false,
         false,
         false,
         false,
         false,
         false,
         false,
         false,
         false,
         {}},
        {"results flag with three empty lists still writes results",
         false,
         false,
         false,
         false,
         false,
         false,
         false,
         true,
         true,
         false,
         {"results"}},
        {"everything", true, true, true, true, true, true, true, true, false, true,
         joined({"parts", "stock", "materials", "technical_parameters", "interface_settings", "results"},
                k_info_keys)},
        {"save everything: no materials, no labels", true, true, true, false, true, false, false, true, false,
         true,
         joined({"parts", "stock", "technical_parameters", "interface_settings", "results"}, k_info_keys)},
        {"only the stock and the parameters",
         false,
         true,
         true,
         false,
         false,
         false,
         false,
         false,
         false,
         false,
         {"stock", "technical_parameters"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        t_scratch_folder folder;
        const std::string path = folder.path("job.xml");
        // An empty list is passed here, not a null pointer. This keeps "results wanted, but there
        // are none" apart from "no results given".
        const t_list* sheets = c.result_lists_empty ? &empty : &project.sheets;
        const t_list* bars = c.result_lists_empty ? &empty : &project.bars;
        const t_list* nests = c.result_lists_empty ? &empty : &project.nests;
        // Parts, stock, parameters and results are chosen by a flag next to the record. Materials,
        // information, settings and the two label records have no flag and are left out by passing
        // null.
        ASSERT_TRUE(save_project_file(
            path.c_str(), project.parts, c.parts, project.stock, c.stock, project.parameters, c.parameters,
            c.materials ? &project.materials : nullptr, sheets, bars, nests, c.results,
            c.info ? &info : nullptr, c.settings ? &project.settings : nullptr,
            c.demand_labels ? &project.demand_labels : nullptr,
            c.inventory_labels ? &project.inventory_labels : nullptr));
        EXPECT_EQ(sections_of(path), c.sections);
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file(path.c_str()));
        if (c.results)
        {
            // Sheets are stored under "rectangular", bars under "linear" and nests under
            // "true_shape". A list without entries gets no element, so three empty lists leave
            // "results" without children.
            const std::vector<std::string> lists =
                c.result_lists_empty ? std::vector<std::string>{}
                                     : std::vector<std::string>{"rectangular", "linear", "true_shape"};
            EXPECT_EQ(child_names(doc.child("data").child("results")), lists);
        }
        if (c.settings)
        {
            pugi::xml_node labels = doc.child("data").child("interface_settings").child("adhesive_labels");
            // In this table the two label flags are equal in every row, so only both or neither is
            // tried here. The case of a single label record has its own test below.
            EXPECT_EQ(static_cast<bool>(labels), c.demand_labels && c.inventory_labels);
            if (labels)
            {
                EXPECT_EQ(doc.child("data").child("interface_settings").last_child(), labels)
                    << "the label settings follow the interface keys";
            }
        }
    }
}

// save_project_file drops a single label record without failing. The rectangular and linear
// variants differ: they write whichever record they are given, as their tests below show.
TEST(ProjectFile, LabelRecordsAreWrittenOnlyInPairs)
{
    t_project_records project;
    t_scratch_folder folder;
    const std::string path = folder.path("job.xml");
    // The last two arguments are the label records: the demand labels are given and the inventory
    // labels are null. The interface settings are passed too, so a missing adhesive_labels element
    // cannot be put down to a missing parent.
    ASSERT_TRUE(save_project_file(path.c_str(), project.parts, false, project.stock, false,
                                  project.parameters, false, nullptr, nullptr, nullptr, nullptr, false,
                                  nullptr, &project.settings, &project.demand_labels, nullptr));
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(path.c_str()));
    EXPECT_FALSE(doc.child("data").child("interface_settings").child("adhesive_labels"));
}

// The load goes into records that were never filled, so a value that agrees with the source must
// have come from the file or be the default of a new record.
TEST(ProjectFile, WholeProjectComesBackInFreshRecords)
{
    t_project_records project;
    fill_whole_project(project);
    t_scratch_folder folder;
    const std::string path = folder.path("job.xml");
    ASSERT_TRUE(save_whole_project(project, path, true));

    t_project_records read;
    ASSERT_EQ(load_whole_project(read, path), 1);
    expect_same_project(project, read);

    // Whatever the checks above leave out: saving what was read gives the
    // same file, so no stored field is lost on the way.
    const std::string again = folder.path("again.xml");
    // This finds fields the reader drops, since the second save would then write something else. A
    // field the writer itself leaves out is missing from both files and goes unnoticed here; only
    // expect_same_project could catch it.
    ASSERT_TRUE(save_whole_project(read, again, true));
    EXPECT_EQ(file_bytes(again), file_bytes(path));
}

// Pins down what a load does to data the caller already holds. Result lists are emptied whatever
// their flags say, parts and stock only when they are selected, and materials, parameters and
// settings stay when their section is missing, even if they were asked for.
TEST(ProjectFile, LoadEmptiesWhatItMustAndKeepsWhatItMayNotTouch)
{
    t_project_records source;
    fill_whole_project(source);
    t_scratch_folder folder;
    const std::string results_only = folder.path("results.xml");
    // Every section but the results is switched off, so the file holds "results" with its three
    // lists and nothing else. Each later request for parts, stock, materials, parameters or
    // settings thus meets a missing section.
    ASSERT_TRUE(save_project_file(results_only.c_str(), source.parts, false, source.stock, false,
                                  source.parameters, false, nullptr, &source.sheets, &source.bars,
                                  &source.nests, true, nullptr, nullptr, nullptr, nullptr));

    struct Case
    {
        const char* why;
        bool parts, stock, sheets, bars, nests;
        // The counts follow from a filled project holding 2 parts, 2 stock rows, 2 sheets, 2 bars
        // and 1 nest. In the third row the flags are sheets yes, bars no, nests yes: the bars end
        // at 0 although the file has two, because the old ones were dropped and the new ones not
        // read.
        int32_t parts_after, stock_after, sheets_after, bars_after, nests_after;
    };
    const std::vector<Case> cases = {
        {"every flag clear still empties the result lists", false, false, false, false, false, 2, 2, 0, 0, 0},
        {"a selected list whose section is missing is emptied", true, true, false, false, false, 0, 0, 0, 0,
         0},
        {"results are read per flag", false, false, true, false, true, 2, 2, 2, 0, 1},
        {"every result flag", false, false, true, true, true, 2, 2, 2, 2, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        t_project_records target;
        // The target is filled anew for each row, since a load changes it and the counts of the
        // next row would start from the wrong place.
        fill_whole_project(target);
        const t_interface_settings settings_before = target.settings;
        // Parameters, materials and settings are requested in every row. Their unchanged values
        // below therefore come from the missing sections and not from a clear flag.
        EXPECT_EQ(load_project_file(results_only.c_str(), target.parts, c.parts, target.stock, c.stock,
                                    target.parameters, true, &target.materials, true, target.sheets, c.sheets,
                                    target.bars, c.bars, target.nests, c.nests, target.settings, true,
                                    &target.demand_labels, &target.inventory_labels),
                  1);
        EXPECT_EQ(target.parts.count, c.parts_after);
        EXPECT_EQ(target.stock.count, c.stock_after);
        EXPECT_EQ(target.sheets.count, c.sheets_after);
        EXPECT_EQ(target.bars.count, c.bars_after);
        EXPECT_EQ(target.nests.count, c.nests_after);
        EXPECT_EQ(target.materials.count, 5) << "no materials section: the list is kept";
        EXPECT_STREQ(target.settings.language.text, settings_before.language.text);
        EXPECT_EQ(target.parameters.rectangular.optimization_level, 40) << "no parameters section: kept";
        if (c.sheets)
        {
            // The two sheets must come back in the order in which they were stored, not only in
            // the right number.
            EXPECT_STREQ(static_cast<t_sheet_result*>(target.sheets.item_at(0))->sheet.label.text, "first");
            EXPECT_STREQ(static_cast<t_sheet_result*>(target.sheets.item_at(1))->sheet.label.text, "second");
        }
    }
}

// A "results" element without children is a valid project and not a failed load: the call returns
// 1, and the lists end up empty.
TEST(ProjectFile, EmptyResultsLoadIntoEmptyLists)
{
    t_project_records project;
    const t_list empty;
    t_scratch_folder folder;
    const std::string path = folder.path("job.xml");
    ASSERT_TRUE(save_project_file(path.c_str(), project.parts, false, project.stock, false,
                                  project.parameters, false, nullptr, &empty, &empty, &empty, true, nullptr,
                                  nullptr, nullptr, nullptr));
    t_project_records target;
    // The target starts with results of its own, so the zero counts prove that the load removed
    // them.
    fill_whole_project(target);
    EXPECT_EQ(load_whole_project(target, path), 1);
    EXPECT_EQ(target.sheets.count, 0);
    EXPECT_EQ(target.bars.count, 0);
    EXPECT_EQ(target.nests.count, 0);
}

TEST(ProjectFile, ParametersAreReadOverTheirCurrentValues)
{
    t_scratch_folder folder;
    const std::string path = folder.path("job.xml");
    // The file is written by hand with a single setting, since a saved project would hold them all
    // and could not show what happens to the rest.
    ASSERT_TRUE(write_bytes(path, "<data><technical_parameters><round_to_fractional_index>4"
                                  "</round_to_fractional_index></technical_parameters></data>"));
    t_project_records target;
    // Filling the target gives resolution a known value before the load. Were the parameters reset
    // to defaults or zeros before reading, that value would be lost.
    fill_whole_project(target);
    ASSERT_EQ(load_whole_project(target, path), 1);
    EXPECT_EQ(target.parameters.round_to_fractional_index, 4);
    EXPECT_EQ(target.parameters.true_shape.resolution, 1.5) << "a setting the file lacks keeps its value";
}

// A load that returns 0 must not have emptied anything, although a successful one empties the
// result lists first. The reader therefore has to accept the document before it touches the
// caller's lists.
TEST(ProjectFile, UnreadableFilesChangeNothing)
{
    struct Case
    {
        const char* why;
        const char* text; // null: no file at all
        bool folder;      // a folder stands at the path
    };
    // The rows fail at different stages: there is nothing to open, the parser rejects the text,
    // or, with another root, the text parses well but has no "data" element.
    const std::vector<Case> cases = {
        {"no file", nullptr, false},
        {"not well-formed", "<data><parts><row></parts>", false},
        {"another root", "<project><parts/><results/></project>", false},
        {"empty file", "", false},
        // Read as a file it told a size no memory holds, and the read threw
        // as if out of memory.
        {"a folder named as the project", nullptr, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        t_scratch_folder folder;
        const std::string path = folder.path("job.xml");
        if (c.text != nullptr)
        {
            ASSERT_TRUE(write_bytes(path, c.text));
        }
        if (c.folder)
        {
            // Mode 0700 gives the owner full access, so the refusal must come from the path being
            // a folder and not from missing permissions.
            ASSERT_EQ(mkdir(path.c_str(), 0700), 0);
        }
        t_project_records target;
        fill_whole_project(target);
        EXPECT_EQ(load_whole_project(target, path), 0);
        EXPECT_EQ(target.parts.count, 2);
        EXPECT_EQ(target.stock.count, 2);
        EXPECT_EQ(target.sheets.count, 2);
        EXPECT_EQ(target.bars.count, 2);
        EXPECT_EQ(target.nests.count, 1);

        uint8_t flags[9];
        // All flags start at 1, so a 0 afterwards can only have been written by the probe. Flags
        // and comments differ on failure: the flags are cleared, while the comment text stays as
        // the caller had it.
        for (uint8_t& f : flags)
            f = 1;
        t_string comments("kept");
        EXPECT_EQ(probe_project_file(path.c_str(), flags[0], flags[1], flags[2], flags[3], flags[4], flags[5],
                                     flags[6], flags[7], flags[8], comments),
                  0);
        for (uint8_t f : flags)
            EXPECT_EQ(f, 0) << "the probe clears its flags first";
        EXPECT_STREQ(comments.text, "kept");
    }
}

// Two files together cover the nine flags. The first four answer to the sections of a saved
// project, the last four to the children of "materials" and to "products". The fifth stays 0 in
// both: the first file's "results" has no lists in it, and the second has no "results" at all.
TEST(ProjectFile, ProbeReportsTheSectionsPresent)
{
    t_project_records project;
    fill_whole_project(project);
    t_scratch_folder folder;
    const std::string everything = folder.path("everything.xml");
    const t_list empty;
    t_project_info info;
    info.version = "2021.12.16.0";
    // Save everything: all four sections, no result at all, information keys.
    ASSERT_TRUE(save_project_file(everything.c_str(), project.parts, true, project.stock, true,
                                  project.parameters, true, nullptr, &empty, &empty, &empty, true, &info,
                                  &project.settings, nullptr, nullptr));
    const std::string catalogues = folder.path("catalogues.xml");
    // Written by hand, with empty elements: it is enough that an element is present for its flag
    // to be set.
    ASSERT_TRUE(write_bytes(catalogues,
                            "<data><materials><linear/><edge_bands/><extra_components/></materials>"
                            "<products/><comments>second shift</comments></data>"));
    struct Case
    {
        const char* why;
        std::string path;
        std::vector<uint8_t> flags;
        const char* comments;
    };
    const std::vector<Case> cases = {
        {"a save-everything file", everything, {1, 1, 1, 1, 0, 0, 0, 0, 0}, ""},
        {"catalogue sections, products and comments",
         catalogues,
         {0, 0, 0, 0, 0, 1, 1, 1, 1},
         "second shift"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        // 7 is neither of the values a probe reports, so a flag the probe forgot to set fails the
        // comparison whichever value was expected. The stale comment text does the same for the
        // string, which a successful probe has to replace.
        std::vector<uint8_t> flags(9, 7);
        t_string comments("stale");
        EXPECT_EQ(probe_project_file(c.path.c_str(), flags[0], flags[1], flags[2], flags[3], flags[4],
                                     flags[5], flags[6], flags[7], flags[8], comments),
                  1);
        EXPECT_EQ(flags, c.flags);
        EXPECT_STREQ(comments.text, c.comments);
    }
}

// Writes the information keys to a node in memory and reads them back, without a file, then reads
// a shorter element into the same record.
TEST(ProjectInfo, KeysInOrderAndReadBack)
{
    t_project_info info;
    info.demand_file_name = "parts.xml";
    info.inventory_file_name = "stock.xml";
    info.version = "2021.12.16.0";
    info.working_dir = "/work";
    info.settings_dir = "/settings";
    info.comments = "night shift";
    // Clearing the time first makes the test independent of what a new record holds in the fields
    // that are not set here.
    info.creation_time.clear();
    info.creation_time.year = 121;
    info.creation_time.mon = 11;
    info.creation_time.mday = 16;
    pugi::xml_document doc;
    pugi::xml_node data = doc.append_child("data");
    EXPECT_EQ(info.write_xml(data), 1);
    EXPECT_EQ(child_names(data), k_info_keys);
    // The time is stored in the counting of the C library's struct tm, unconverted: year 121 means
    // 2021 (1900 + 121) and month 11 means December. Code that reads the file has to convert both
    // for display.
    EXPECT_STREQ(data.child("creation_time").child_value("year"), "121") << "years since 1900";
    EXPECT_STREQ(data.child("creation_time").child_value("mon"), "11") << "months from 0";

    t_project_info read;
    EXPECT_EQ(read.read_xml(data), 1);
    EXPECT_STREQ(read.demand_file_name.text, "parts.xml");
    EXPECT_STREQ(read.inventory_file_name.text, "stock.xml");
    EXPECT_STREQ(read.version.text, "2021.12.16.0");
    EXPECT_STREQ(read.working_dir.text, "/work");
    EXPECT_STREQ(read.settings_dir.text, "/settings");
    EXPECT_STREQ(read.comments.text, "night shift");
    EXPECT_EQ(read.creation_time.year, 121);
    EXPECT_EQ(read.creation_time.mon, 11);
    EXPECT_EQ(read.creation_time.mday, 16);

    pugi::xml_document older;
    pugi::xml_node other =
        parse_element(older, "<data><version>1</version><program_version>2</program_version>"
                             "</data>");
    // The record still holds the values of the first read, so the empty comments and the zero time
    // show that read_xml resets what the element lacks. This is the opposite of the technical
    // parameters, which keep their values.
    EXPECT_EQ(read.read_xml(other), 1);
    EXPECT_STREQ(read.version.text, "2") << "the program version wins over the version";
    EXPECT_STREQ(read.comments.text, "") << "a missing key reads as empty";
    EXPECT_EQ(read.creation_time.year, 0) << "a missing time reads as zeros";
    EXPECT_EQ(read.creation_time.mday, 0);
}

TEST(ProjectSections, ResetOffersAndChoosesTheFourSections)
{
    t_project_sections sections;
    // With every flag set beforehand, the zeros in the expected list show that reset clears flags
    // as well as setting them.
    for (uint8_t& f : sections.flags)
        f = 1;
    sections.reset();
    // Flags 0 to 3 and 8 to 11 are set, the other eight are clear. The vectors are compared with
    // their length, so changing k_section_flag_count means changing this list too.
    const std::vector<uint8_t> expected = {1, 1, 1, 1, 0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0};
    EXPECT_EQ(std::vector<uint8_t>(sections.flags, sections.flags + k_section_flag_count), expected);
    // The global is looked at without a reset, so this covers its starting state. It holds only as
    // long as no test that ran earlier in the same process has changed the global.
    EXPECT_EQ(std::vector<uint8_t>(g_project_sections.flags, g_project_sections.flags + k_section_flag_count),
              expected)
        << "the global starts reset";
}

// The rectangular variant takes pointers where save_project_file takes flags, and it has no
// true-shape list, so "results" holds two lists at most.
TEST(ProjectFileVariants, RectangularSaveAndLoadWithInformation)
{
    t_project_records project;
    fill_whole_project(project);
    t_project_info info;
    info.comments = "variant";
    info.version = "9";
    t_scratch_folder folder;
    const std::string path = folder.path("job.xml");
    ASSERT_TRUE(save_project_file_rectangular(
        path.c_str(), &project.parts, &project.stock, &project.parameters, &project.materials,
        &project.sheets, &project.bars, &info, &project.settings, &project.demand_labels, nullptr));
    EXPECT_EQ(sections_of(path),
              joined({"parts", "stock", "materials", "technical_parameters", "interface_settings", "results"},
                     k_info_keys));
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(path.c_str()));
    EXPECT_EQ(child_names(doc.child("data").child("results")),
              (std::vector<std::string>{"rectangular", "linear"}));
    EXPECT_EQ(child_names(doc.child("data").child("interface_settings").child("adhesive_labels")),
              std::vector<std::string>{"demand_labels"})
        << "one element per given label record";

    // Each variable starts at the opposite of what is expected, 0 where 1 should come and 1 where
    // 0 should come, so a flag the probe does not write is noticed.
    uint8_t parts = 0, stock = 0, parameters = 0, materials = 0, bands = 1, components = 1, products = 1,
            sheets = 0, bars = 0;
    EXPECT_EQ(probe_project_file_rectangular(path.c_str(), parts, stock, parameters, materials, bands,
                                             components, products, sheets, bars),
              1);
    EXPECT_EQ(std::vector<uint8_t>(
                  {parts, stock, parameters, materials, bands, components, products, sheets, bars}),
              std::vector<uint8_t>({1, 1, 1, 1, 0, 0, 0, 1, 1}));

    t_project_records read;
    // The materials get defaults and a stale first name before the load. Finding "wood" there
    // shows that the stored list replaced the old one and was not added behind it.
    read.materials.set_defaults();
    read.materials.items[0].name = "stale";
    t_project_info read_info;
    EXPECT_EQ(load_project_file_rectangular(path.c_str(), read.parts, true, read.stock, true, read.parameters,
                                            true, &read.materials, true, &read.sheets, true, &read.bars, true,
                                            read.settings, true, &read.demand_labels, &read.inventory_labels,
                                            &read_info),
              1);
    ASSERT_EQ(read.parts.count, 2);
    EXPECT_TRUE(read.parts.items[1].length.equals(project.parts.items[1].length, 0.0))
        << "the rectangular rows";
    EXPECT_STREQ(read.parts.items[1].label.text, "second");
    EXPECT_EQ(read.sheets.count, 2);
    EXPECT_EQ(read.bars.count, 2);
    EXPECT_STREQ(read.materials.items[0].name.text, "wood");
    EXPECT_EQ(read.demand_labels.num_rows, 9);
    EXPECT_STREQ(read_info.comments.text, "variant");
    EXPECT_STREQ(read_info.version.text, "9");
}

// The linear variant stores materials of a type of its own, t_linear_material_list, and bars as
// its only results. One material is enough to follow its fields through the file.
TEST(ProjectFileVariants, LinearSaveAndLoad)
{
    t_project_records project;
    fill_whole_project(project);
    t_linear_material_list materials;
    t_linear_material steel;
    steel.name = "steel";
    steel.color = 255;
    steel.oy_rotation_allowed = 0;
    materials.append(steel);
    t_scratch_folder folder;
    const std::string path = folder.path("job.xml");
    // Of the optional records only the inventory labels are given. The interface_settings element
    // is still written, just to hold them, and adhesive_labels is its only child.
    ASSERT_TRUE(save_project_file_linear(path.c_str(), &project.parts, &project.stock, &project.parameters,
                                         &materials, project.bars, nullptr, nullptr, nullptr,
                                         &project.inventory_labels));
    EXPECT_EQ(sections_of(path),
              (std::vector<std::string>{"parts", "stock", "materials", "technical_parameters",
                                        "interface_settings", "results"}));
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(path.c_str()));
    EXPECT_EQ(child_names(doc.child("data").child("interface_settings")),
              std::vector<std::string>{"adhesive_labels"});

    t_project_records read;
    t_linear_material_list read_materials;
    // The settings are requested although the file has no interface keys, only labels. The load
    // must still succeed and deliver the labels.
    EXPECT_EQ(load_project_file_linear(path.c_str(), read.parts, true, read.stock, true, read.parameters,
                                       true, &read_materials, true, read.bars, true, read.settings, true,
                                       &read.demand_labels, &read.inventory_labels),
              1);
    ASSERT_EQ(read_materials.count, 1);
    EXPECT_STREQ(read_materials.items[0].name.text, "steel");
    EXPECT_EQ(read_materials.items[0].color, 255);
    EXPECT_EQ(read_materials.items[0].oy_rotation_allowed, 0);
    ASSERT_EQ(read.bars.count, 2);
    EXPECT_TRUE(static_cast<t_bar_result*>(read.bars.item_at(0))
                    ->equals(*static_cast<t_bar_result*>(project.bars.item_at(0))));
    EXPECT_EQ(read.parts.count, 2);
    EXPECT_STREQ(read.inventory_labels.text1.text, "Workshop");
}

// The saved mark says that the list matches a file, so it may change only after a successful write
// or read. A mark set too early would hide unsaved work.
TEST(ProjectFileVariants, PartsAloneMarkTheListSavedOnlyWhenWritten)
{
    t_project_records project;
    fill_whole_project(project);
    t_scratch_folder folder;
    const std::string path = folder.path("parts.xml");
    // The mark is cleared by hand, so the 1 after the second save can only come from that save.
    project.parts.saved = 0;
    // The folder "missing" was never created in the scratch folder, so the file cannot be opened
    // for writing.
    EXPECT_EQ(save_project_parts(project.parts, folder.path("missing/parts.xml").c_str()), 0);
    EXPECT_EQ(project.parts.saved, 0) << "a list that reached no file is not saved";
    EXPECT_EQ(save_project_parts(project.parts, path.c_str()), 1);
    EXPECT_EQ(project.parts.saved, 1);

    t_parts_list read;
    // One row in the list tells the outcomes apart: 1 after the failed load means untouched, 0
    // would mean emptied, and 2 after the good load means replaced, where 3 would mean appended.
    read.append(t_part());
    EXPECT_EQ(load_project_parts(read, folder.path("missing.xml").c_str()), 0);
    EXPECT_EQ(read.count, 1) << "a failed load changes nothing";
    EXPECT_EQ(load_project_parts(read, path.c_str()), 1);
    EXPECT_EQ(read.saved, 1);
    ASSERT_EQ(read.count, 2);
    EXPECT_TRUE(read.items[1].length.equals(project.parts.items[1].length, 0.0)) << "the rectangular rows";
    EXPECT_STREQ(read.items[1].label.text, "second");
}

} // namespace

// A row left out of a project's parts or stock moved every later row up one
// place, while the results kept naming the rows by their old places: a
// piece's Properties and Accept then reached the next part. The results now
// follow their rows, and those whose row was left out name none.
TEST(ProjectFile, ResultsKeepTheirRowsWhenRowsAreLeftOut)
{
    // With B left out, the parts A, B, C, D at 0, 1, 2, 3 become A, C, D at 0, 1, 2. A piece of C
    // has to go from 2 to 1, a piece of D from 3 to 2 and a piece of B to -1. In the same way,
    // losing S1 moves S2 from 2 to 1.
    t_project_records source;
    const char* const part_labels[] = {"A", "B", "C", "D"};
    for (const char* label : part_labels)
    {
        t_part part;
        part.length = 100.0;
        part.width = 50.0;
        part.label = label;
        source.parts.append(part);
    }
    const char* const stock_labels[] = {"S0", "S1", "S2"};
    for (const char* label : stock_labels)
    {
        t_stock_item item;
        item.length = 2000.0;
        item.width = 1000.0;
        item.label = label;
        source.stock.append(item);
    }
    // A rectangular layout holding a piece of every part, and one naming a
    // row the file never had; a true-shape layout on each stock row, holding
    // parts A, B and D.
    t_sheet_result* layout = new t_sheet_result();
    layout->resize_pieces(5);
    // The table has rows 0 to 3, so 7 names none of them. Such a piece tests that the renumbering
    // tells a row that was left out from one that never existed.
    const int32_t piece_rows[] = {0, 1, 2, 3, 7};
    for (int32_t i = 0; i < 5; ++i)
    {
        layout->pieces[i].row_index = piece_rows[i];
        // The label names the part a piece was made from and does not change when rows move, so
        // the checks after the load can find the right row by it. Row 7 has no entry in
        // part_labels and gets a name of its own.
        layout->pieces[i].label = piece_rows[i] < 4 ? part_labels[piece_rows[i]] : "none";
    }
    source.sheets.append(layout);
    for (int32_t s = 0; s < 3; ++s)
    {
        t_nest_sheet* nest = new t_nest_sheet();
        // Two kinds of row number meet here: the index of the sheet names a stock row, the index
        // of each of its pieces a part row. Each has to be renumbered by its own table.
        nest->index = s;
        nest->label = stock_labels[s];
        // allocate_pieces takes no argument, so the number of pieces has to be set before the
        // call.
        nest->num_pieces = 3;
        nest->allocate_pieces();
        const int32_t nest_rows[] = {0, 1, 3};
        for (int32_t i = 0; i < 3; ++i)
        {
            nest->pieces[i].index = nest_rows[i];
            nest->pieces[i].label = part_labels[nest_rows[i]];
        }
        source.nests.append(nest);
    }
    t_scratch_folder folder;
    const std::string path = folder.path("project.xml");
    ASSERT_TRUE(save_project_file(path.c_str(), source.parts, true, source.stock, true, source.parameters,
                                  true, nullptr, &source.sheets, nullptr, &source.nests, true, nullptr,
                                  nullptr, nullptr, nullptr));
    // Part B's length and stock S1's trim are made no numbers.
    {
        // The damage is done in the saved file, since it is the reader that decides to leave a row
        // out. The rows are stored in the order in which they were appended, so one step from the
        // first row reaches B and S1.
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file(path.c_str()));
        pugi::xml_node data = doc.child("data");
        pugi::xml_node part_b = data.child("parts").child("row").next_sibling("row");
        part_b.child("length").text().set("nan");
        pugi::xml_node stock_1 = data.child("stock").child("row").next_sibling("row");
        stock_1.child("trim").child("top_thick").text().set("abc");
        ASSERT_TRUE(doc.save_file(path.c_str()));
    }

    t_project_records read;
    // Starting at -1 shows that the load stored the number itself; a start at 0 could pass for a
    // real answer.
    int32_t without_row = -1;
    ASSERT_EQ(load_project_file(path.c_str(), read.parts, true, read.stock, true, read.parameters, true,
                                nullptr, false, read.sheets, true, read.bars, false, read.nests, true,
                                read.settings, false, nullptr, nullptr, &without_row),
              1);
    ASSERT_EQ(read.parts.count, 3);
    // The two bad rows are counted in different places: B for its length under rows_left_out, S1
    // for its trim under rows_left_out_for_allowance.
    EXPECT_EQ(read.parts.rows_left_out, 1);
    ASSERT_EQ(read.stock.count, 2);
    EXPECT_EQ(read.stock.rows_left_out_for_allowance, 1);
    // The sum is 1 + 3 + 1. The sheet on S1 counts once for its lost stock row and its piece B
    // once more. The piece naming row 7 is not counted, as no row of its was left out.
    EXPECT_EQ(without_row, 5)
        << "piece B of the layout, B on each of the three true-shape sheets, the sheet on S1";

    const t_sheet_result& read_layout = *static_cast<t_sheet_result*>(read.sheets.item_at(0));
    ASSERT_EQ(read_layout.num_pieces, 5);
    for (int32_t i = 0; i < read_layout.num_pieces; ++i)
    {
        const t_placed_piece& piece = read_layout.pieces[i];
        SCOPED_TRACE(piece.label.text);
        if (std::string(piece.label.text) == "B")
            EXPECT_EQ(piece.row_index, -1) << "its row was left out";
        else if (std::string(piece.label.text) == "none")
            EXPECT_EQ(piece.row_index, 7) << "a row the file never had is left as it was";
        else
        {
            // The range is asserted before the number is used as an index. Without the renumbering
            // D would still say 3, one past the end of the three remaining parts.
            ASSERT_GE(piece.row_index, 0);
            ASSERT_LT(piece.row_index, read.parts.count);
            EXPECT_STREQ(read.parts.items[piece.row_index].label.text, piece.label.text);
        }
    }
    ASSERT_EQ(read.nests.count, 3);
    for (int32_t s = 0; s < 3; ++s)
    {
        const t_nest_sheet& nest = *static_cast<t_nest_sheet*>(read.nests.item_at(s));
        SCOPED_TRACE(nest.label.text);
        if (s == 1)
            EXPECT_EQ(nest.index, -1) << "its stock row was left out";
        else
            EXPECT_STREQ(read.stock.items[nest.index].label.text, nest.label.text);
        // The pieces are checked for the sheet on S1 as well: a sheet that lost its stock row must
        // still have its pieces pointing at the right parts.
        for (int32_t i = 0; i < nest.num_pieces; ++i)
        {
            const t_nest_part& part = nest.pieces[i];
            if (std::string(part.label.text) == "B")
                EXPECT_EQ(part.index, -1);
            else
                EXPECT_STREQ(read.parts.items[part.index].label.text, part.label.text);
        }
    }
}

// A project or stock file too large for the memory ended the program: the
// project reader emptied the lists before it read into them, and a document
// whose nodes did not fit was taken for a broken file. Each read now throws
// std::bad_alloc with the lists, the parameters and the results as they were
// (a child process under an address-space limit of 512 MB more than it had;
// its project saved before and after must be the same bytes). Where it runs
// out: the block of a section's rows, the result records one by one after
// every other section was read, and the document itself. Under
// AddressSanitizer no limit can be set and a failed operator new ends the
// process: there the documents' cases read smaller files whose block the
// parser cannot get, and the cases of the rows' blocks need a build without
// it.
TEST(ProjectFile, AReadThatCannotGetItsMemoryChangesNothing)
{
#if defined(__SANITIZE_ADDRESS__)
    const bool limit_memory = false;
#else
    const bool limit_memory = true;
#endif
    // Names the reading function the child calls. The probe is given no records to change, so its
    // case mainly checks that running out of memory is thrown and not reported as an unreadable
    // file.
    enum class t_reader
    {
        load,
        probe,
        stock_file
    };
    struct Case
    {
        const char* why;
        t_reader reader;
        std::string head;
        const char* element; // repeated count times after head
        size_t count;
        std::string tail;
        bool document; // the document itself runs out
    };
    // These small sections are complete and valid, and they come before the oversized one. Their
    // rows are already read when the memory runs out, so a reader that stored each section at once
    // would leave them in the target.
    const std::string one_part = "<parts><row><length>7</length><width>7</width></row></parts>";
    const std::string one_item = "<stock><row><length>70</length><width>70</width></row></stock>";
    const std::string parameters = "<technical_parameters><round_to_fractional_index>4</"
                                   "round_to_fractional_index></technical_parameters>";
    // The counts choose where the memory ends. In its default 64-bit build pugixml uses a node of
    // eight pointer-sized fields, 64 bytes: 10,000,000 rows need about 640 MB and break the 512 MB
    // limit while parsing, whereas 4,000,000 need about 256 MB, so the document fits and the block
    // for the rows fails.
    const std::vector<Case> cases = {
        {"the stock rows' block, after the parts were read", t_reader::load, "<data>" + one_part + "<stock>",
         "<row/>", 4000000, "</stock>" + parameters + "</data>", false},
        {"the result sheets, after every other section was read", t_reader::load,
         "<data>" + one_part + one_item + parameters + "<results><rectangular>", "<sheet/>", 3000000,
         "</rectangular></results></data>", false},
        {"the document's nodes", t_reader::load, "<data><parts>", "<row/>", 10000000, "</parts></data>",
         true},
        {"the probe of such a document", t_reader::probe, "<data><parts>", "<row/>", 10000000,
         "</parts></data>", true},
        {"a stock file's rows", t_reader::stock_file, "<data><stock>", "<row/>", 4000000, "</stock></data>",
         false},
        {"a stock file's nodes", t_reader::stock_file, "<data><stock>", "<row/>", 10000000, "</stock></data>",
         true},
    };
    t_scratch_folder folder;
    const std::string path = folder.path("large.xml");
    const std::string before = folder.path("before.xml");
    const std::string after = folder.path("after.xml");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        if (!limit_memory && !c.document)
            continue;
        // Without a limit a small file will do, as the parser is made to fail on purpose. For the
        // document cases this gives 13 + 20000 * 6 + 15 = 120028 bytes.
        const size_t count = limit_memory ? c.count : 20000;
        size_t file_size = 0;
        {
            // The text can reach 60 MB, so it lives in a block of its own and is gone before the
            // child process starts. Reserving the full length avoids copying it again and again
            // while it grows.
            std::string text = c.head;
            const std::string element = c.element;
            text.reserve(text.size() + count * element.size() + c.tail.size());
            for (size_t i = 0; i < count; ++i)
                text += element;
            text += c.tail;
            ASSERT_TRUE(write_bytes(path, text));
            file_size = text.size();
        }
        // The child reports by number: 0 for an unchanged project, 1 for a read that did not run
        // out, 2 for a changed project, 4 for a limit that could not be set and 5 for a failed
        // save.
        const int status = in_child(
            [&]() -> int
            {
                t_project_records target;
                fill_whole_project(target);
                // This first save comes before the limit is lowered, so it cannot run out of
                // memory itself.
                if (!save_whole_project(target, before, false))
                    return 5;
                struct rlimit previous = {};
                getrlimit(RLIMIT_AS, &previous);
                struct rlimit lowered = previous;
                // The limit counts all address space, including what the process has mapped
                // already, so the allowance of 512 << 20 = 536870912 bytes is added to the present
                // size. Only the soft limit is lowered; the process may raise it again up to the
                // untouched hard limit.
                lowered.rlim_cur = static_cast<rlim_t>(status_bytes("VmSize") + (512L << 20));
                if (limit_memory && setrlimit(RLIMIT_AS, &lowered) != 0)
                    return 4;
                std::unique_ptr<t_failing_xml_blocks> no_memory;
                if (!limit_memory)
                    no_memory.reset(new t_failing_xml_blocks(file_size, 0));
                bool failed = false;
                try
                {
                    uint8_t flags[9];
                    t_string comments;
                    if (c.reader == t_reader::load)
                        load_whole_project(target, path);
                    else if (c.reader == t_reader::probe)
                        probe_project_file(path.c_str(), flags[0], flags[1], flags[2], flags[3], flags[4],
                                           flags[5], flags[6], flags[7], flags[8], comments);
                    else
                        read_stock_file(target.stock, path.c_str());
                }
                catch (const std::bad_alloc&)
                {
                    failed = true;
                }
                // Both ways of failing are undone before anything else happens, because the second
                // save needs memory too and must describe the project, not the shortage.
                no_memory.reset();
                if (limit_memory)
                    setrlimit(RLIMIT_AS, &previous);
                // A read that got through proves nothing about running out, so it is reported as a
                // problem of its own and not as a pass.
                if (!failed)
                    return 1;
                if (!save_whole_project(target, after, false))
                    return 5;
                // Comparing the saved bytes covers every field the project file stores, without
                // naming them one by one.
                return file_bytes(after) == file_bytes(before) ? 0 : 2;
            });
        // The separate checks are there for their messages. The last one decides, and it is also
        // the only one to catch status 5.
        EXPECT_NE(status, -1) << "the read ended the process";
        EXPECT_NE(status, 1) << "the file fits in the limit: make it larger";
        EXPECT_NE(status, 2) << "the project is not as it was";
        EXPECT_NE(status, 4) << "no limit could be set";
        EXPECT_EQ(status, 0);
    }
}
