/*
 * Checks the promises that saving makes about what is on disk: a save that fails midway leaves the
 * old file whole, a replaced file keeps its mode, numbers keep decimal points under a comma
 * locale, and library folders stay inside their base folder. The first and last of these run from
 * tables of named callables, so one test body serves several writers or catalogues and
 * SCOPED_TRACE names the entry that failed. Expectations are read from the disk of a scratch
 * folder, both file bytes and folder entries, as well as from return values. A new kind of data
 * file or catalogue is covered by adding a table entry.
 */
#include "project/job/component_usage_list.h"
#include "project/job/edge_band_list.h"
#include "project/job/extra_component_list.h"
#include "project/job/linear_material_list.h"
#include "project/job/material_list.h"
#include "project/files/parts_file.h"
#include "project/files/parts_text.h"
#include "project/files/project_file.h"
#include "project/files/stock_file.h"
#include "project/files/stock_text.h"
#include "texts/init_texts.h"

#include "project_fixture.h"
#include "settings_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace
{

struct Writer
{
    const char* why;
    // Gives true only for a completed save; writers that return an int are compared with 1 in the
    // table so that all entries answer alike.
    std::function<bool(const std::string&)> save;
};

// Every writer of a data file, each with content well beyond 64 bytes.
std::vector<Writer> data_writers(t_project_records& project)
{
    init_texts_english();
    // The entries that capture do so by reference, so project must outlive the returned vector.
    // The others build their own list on each call and leave project alone.
    return {
        {"project file", [&](const std::string& p) { return save_whole_project(project, p, true); }},
        {"project parts",
         [&](const std::string& p) { return save_project_parts(project.parts, p.c_str()) == 1; }},
        {"parts file", [&](const std::string& p) { return write_parts_file(project.parts, p.c_str()) == 1; }},
        {"stock file", [&](const std::string& p) { return write_stock_file(project.stock, p.c_str()) == 1; }},
        {"parts text",
         [&](const std::string& p) { return export_parts_text(project.parts, p.c_str(), ';') == 1; }},
        {"stock text", [&](const std::string& p)
         { return export_stock_text_rectangular(project.stock, p.c_str(), ';') == 1; }},
        {"material catalogue",
         [&](const std::string& p) { return project.materials.save_file(p.c_str()) == 1; }},
        {"material export",
         [&](const std::string& p) { return project.materials.export_csv(p.c_str(), ';') == 1; }},
        {"bar material catalogue",
         [](const std::string& p)
         {
             t_linear_material_list list;
             // One default entry is enough to take the catalogue past the 64 bytes at which the
             // test cuts the write off.
             list.append(t_linear_material());
             return list.save_file(p.c_str()) == 1;
         }},
        {"band catalogue",
         [](const std::string& p)
         {
             t_edge_band_list list;
             list.set_defaults();
             return list.save_file(p.c_str()) == 1;
         }},
        {"band export",
         [](const std::string& p)
         {
             t_edge_band_list list;
             list.set_defaults();
             return list.export_csv(p.c_str(), ';') == 1;
         }},
        {"component catalogue",
         [](const std::string& p)
         {
             t_extra_component_list list;
             t_extra_component screw;
             screw.set_screw_m4();
             list.add_or_merge(screw);
             return list.save_file(p.c_str()) == 1;
         }},
        {"component export",
         [](const std::string& p)
         {
             t_extra_component_list list;
             t_extra_component screw;
             screw.set_screw_m4();
             list.add_or_merge(screw);
             return list.export_csv(p.c_str(), ';') == 1;
         }},
    };
}

TEST(DataFilesSave, WriteFailingMidwayKeepsTheOldFileByteForByte)
{
    const std::string old_text = "<?xml version=\"1.0\"?>\n<data>\n\t<parts />\n</data>\n";
    t_project_records project;
    fill_whole_project(project);
    for (const Writer& w : data_writers(project))
    {
        SCOPED_TRACE(w.why);
        // A fresh folder for each writer, so that the listing below can show job.xml alone and any
        // other name is a leftover of this very save.
        t_scratch_folder folder;
        const std::string path = folder.path("job.xml");
        ASSERT_TRUE(write_bytes(path, old_text));
        {
            // The limit lives in its own block because it must be lifted before the second save.
            // The 64 bytes let a save start writing and then stop it, which tests more than a file
            // that cannot be opened at all.
            t_file_size_limit limit(64);
            ASSERT_TRUE(limit.ok());
            EXPECT_FALSE(w.save(path)) << "a save that could not be completed must report failure";
        }
        EXPECT_EQ(file_bytes(path), old_text);
        EXPECT_EQ(folder.file_names(), std::vector<std::string>{"job.xml"}) << "no temporary file is left";

        EXPECT_TRUE(w.save(path)) << "the same save succeeds without the limit";
        // Guards against a writer that reports success without touching the file, which would also
        // pass the comparison with the old bytes above.
        EXPECT_NE(file_bytes(path), old_text);
        EXPECT_EQ(folder.file_names(), std::vector<std::string>{"job.xml"});
    }
}

TEST(DataFilesSave, ReplacedFilesKeepTheirPermissions)
{
    t_project_records project;
    fill_whole_project(project);
    t_scratch_folder folder;
    const std::string path = folder.path("job.xml");
    ASSERT_TRUE(write_bytes(path, "old"));
    // Set with chmod so that the umask has no say. Under the common umask 022 a newly made file
    // would get 0644, so 0640 shows that the mode was carried over and not made afresh.
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    ASSERT_TRUE(save_whole_project(project, path, false));
    struct stat status;
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    // st_mode also holds the file type bits, which the mask 0777 drops.
    EXPECT_EQ(status.st_mode & 0777, 0640u);
}

TEST(DataFilesLocale, ProjectAndCataloguesHoldDecimalPointsUnderACommaLocale)
{
    // Must stay in scope for the whole test, so that the reads as well as the writes run under the
    // comma locale.
    t_german_locale german;
    if (!german.active())
        GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    // A null locale only asks for the current name. It is copied into a string because later
    // setlocale calls may overwrite the storage behind the returned pointer.
    const std::string numeric_before = std::setlocale(LC_NUMERIC, nullptr);
    t_scratch_folder folder;

    t_project_records project;
    fill_whole_project(project);
    const std::string path = folder.path("job.xml");
    ASSERT_TRUE(save_whole_project(project, path, true));
    const std::string text = file_bytes(path);
    // Searches the whole file, texts included, so a comma in any name of the fixture project would
    // fail here too.
    EXPECT_EQ(text.find(','), std::string::npos) << "no decimal comma may reach the file";
    // The three values cover both the short form, 3.2 and 800.5, and the form with six decimals,
    // 22.500000.
    EXPECT_NE(text.find("<cutter_thickness>3.2</cutter_thickness>"), std::string::npos);
    EXPECT_NE(text.find("<rotation_step>22.500000</rotation_step>"), std::string::npos);
    EXPECT_NE(text.find("<length>800.5</length>"), std::string::npos);
    t_project_records read;
    // Reading needs its own check: a parser that followed the locale would stop at the point and
    // take 800.5 as 800.
    ASSERT_EQ(load_whole_project(read, path), 1);
    expect_same_project(project, read);

    t_edge_band_list bands;
    bands.set_defaults();
    bands.items[0].thickness.whole = 0.4;
    const std::string band_path = folder.path("bands.xml");
    ASSERT_EQ(bands.save_file(band_path.c_str()), 1);
    EXPECT_EQ(file_bytes(band_path).find(','), std::string::npos);
    t_edge_band_list read_bands;
    ASSERT_EQ(read_bands.load_file(band_path.c_str()), 1);
    // Compared exactly, without a tolerance: the text in the file must lead back to the very same
    // double.
    EXPECT_EQ(read_bands.items[0].thickness.to_double(), 0.4);
    EXPECT_EQ(read_bands.items[1].price, 0.5);

    t_extra_component_list components;
    t_extra_component nut;
    nut.set_nut_m4();
    nut.quantity.whole = 2.5;
    components.add_or_merge(nut);
    const std::string component_path = folder.path("components.xml");
    ASSERT_EQ(components.save_file(component_path.c_str()), 1);
    EXPECT_EQ(file_bytes(component_path).find(','), std::string::npos);
    t_extra_component_list read_components;
    ASSERT_EQ(read_components.load_file(component_path.c_str()), 1);
    EXPECT_EQ(read_components.items[0]->price, 0.5);
    EXPECT_EQ(read_components.items[0]->quantity.to_double(), 2.5);

    EXPECT_EQ(std::setlocale(LC_NUMERIC, nullptr), numeric_before) << "the process locale is left alone";
}

// The library file of whichever catalogue below base + name ("" when none).
std::string library_file_text(const std::string& base, const char* name)
{
    const std::string folder = base + name + "/";
    // A catalogue writes just one of the three files, so joining them gives that one's text
    // whichever catalogue ran. This relies on a missing file reading as an empty string.
    return file_bytes(folder + "sheet_bar.xml") + file_bytes(folder + "edge_band.xml") +
           file_bytes(folder + "extra_component.xml");
}

// The entries of a folder, sorted.
std::vector<std::string> entries_of(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // directory_iterator gives entries in no set order; sorting makes the result comparable with a
    // fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

// Runs the library operations of one catalogue whose entries bear names.
struct Catalogue
{
    const char* why;
    // With create true it makes the folders, with false it only writes library files into folders
    // that exist. The result is 1 for success and 0 for failure.
    std::function<int32_t(const std::vector<const char*>&, const std::string& base, bool create)> run;
};

// Each run fills a new list from names, so two runs in a row share nothing but what the first left
// on disk.
std::vector<Catalogue> catalogues()
{
    return {
        {"materials",
         [](const std::vector<const char*>& names, const std::string& base, bool create)
         {
             t_material_list list;
             for (const char* name : names)
                 list.add_if_absent(t_material(name));
             return create ? list.create_library_folders(base.c_str())
                           : list.write_library_files(base.c_str());
         }},
        {"edge bands",
         [](const std::vector<const char*>& names, const std::string& base, bool create)
         {
             t_edge_band_list list;
             for (const char* name : names)
                 list.add_or_merge(t_edge_band(name));
             return create ? list.create_library_folders(base.c_str())
                           : list.write_library_files(base.c_str());
         }},
        {"components",
         [](const std::vector<const char*>& names, const std::string& base, bool create)
         {
             t_extra_component_list list;
             for (const char* name : names)
             {
                 t_extra_component component;
                 component.name = name;
                 list.add_or_merge(component);
             }
             return create ? list.create_library_folders(base.c_str())
                           : list.write_library_files(base.c_str());
         }},
    };
}

TEST(LibraryFolders, NamesThatLeaveTheBaseFolderAreSkipped)
{
    // Covers parent steps, a separator inside a name, the two dot names, the empty name, a control
    // character and a backslash. Only "ok" may become a folder.
    const std::vector<const char*> names = {"../out", "a/b", "..", ".", "", "tab\there", "back\\slash", "ok"};
    for (const Catalogue& c : catalogues())
    {
        SCOPED_TRACE(c.why);
        t_scratch_folder folder;
        const std::string base = folder.path("library") + "/";
        // The base lies one level below the scratch folder, so that "../out" would land beside it
        // and show up in the listing of the scratch folder.
        ASSERT_EQ(mkdir(folder.path("library").c_str(), 0755), 0);
        // A skipped name does not count as a failure, hence 1 although seven of the eight names
        // are refused.
        EXPECT_EQ(c.run(names, base, true), 1);
        EXPECT_EQ(folder.file_names(), std::vector<std::string>{"library"})
            << "nothing outside the base folder";
        EXPECT_EQ(entries_of(base), std::vector<std::string>{"ok"});
        EXPECT_NE(library_file_text(base, "ok"), "");

        // Comes after the creating run because it makes no folders itself and needs the "ok"
        // folder to be there.
        EXPECT_EQ(c.run(names, base, false), 1);
        EXPECT_EQ(folder.file_names(), std::vector<std::string>{"library"});
        EXPECT_EQ(entries_of(base), std::vector<std::string>{"ok"});
    }
}

TEST(LibraryFolders, ExistingFoldersGetNothingAndAFailureStopsTheMaking)
{
    for (const Catalogue& c : catalogues())
    {
        SCOPED_TRACE(c.why);
        t_scratch_folder folder;
        const std::string base = folder.folder() + "/";
        ASSERT_EQ(mkdir(folder.path("there").c_str(), 0755), 0);
        ASSERT_TRUE(write_bytes(folder.path("blocked"), "a file where the folder would go"));
        // The order of names matters: "there" exists and is passed over, "made" is created,
        // "blocked" fails because a file holds that name, and "later" is never reached. The result
        // is 0, yet "made" stays.
        EXPECT_EQ(c.run({"there", "made", "blocked", "later"}, base, true), 0);
        EXPECT_EQ(folder.file_names(), (std::vector<std::string>{"blocked", "made", "there"}))
            << "no folder is made after the first failure";
        EXPECT_EQ(library_file_text(base, "there"), "") << "an existing folder gets nothing";
        EXPECT_NE(library_file_text(base, "made"), "") << "a made folder gets the library file";

        // "absent" has no folder and is passed over without failing the call, so the result is 1.
        EXPECT_EQ(c.run({"there", "absent"}, base, false), 1);
        EXPECT_NE(library_file_text(base, "there"), "") << "writing the library files fills existing folders";
        EXPECT_EQ(folder.file_names(), (std::vector<std::string>{"blocked", "made", "there"}))
            << "and makes none";
    }
}

} // namespace
