/*
 * Covers batch runs at two levels. One test hands argument lists straight to the sorting function,
 * and two start the whole program through run_program and judge it from outside, by exit status,
 * standard error and the files left behind. The tests loop over tables of cases, with the case's
 * description as the trace of a failure. In the program runs each case gets its own work and home
 * folder, so a folder listing can be compared as an exact set without leftovers from an earlier
 * case.
 */
#include "geometry/list.h"
#include "project/bar_result.h"
#include "project/interface_settings.h"
#include "project/nest_sheet.h"
#include "project/parts_list.h"
#include "project/project_file.h"
#include "project/result_record_lists.h"
#include "project/sheet_result.h"
#include "project/stock_list.h"
#include "project/technical_parameters.h"
#include "zarn2/app/batch_arguments.h"

#include "program_run.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace
{

// Compared byte for byte with the error file, so the first line and both line ends count as much
// as the message. A change to any of them in the program has to be repeated here.
const std::string k_error_file_text = "2021.12.16.0.beta\nERROR: Cannot open input file!\n";

// A project without parts or stock: it loads, and a run of it finds nothing.
std::string write_empty_project(const std::string& folder)
{
    // The file name is relied on by the output test below, which adds "empty.xml" to the files it
    // expects in the work folder.
    const std::string path = folder + "/empty.xml";
    t_parts_list parts;
    t_stock_list stock;
    t_technical_parameters parameters;
    // A failed save is recorded but does not stop the helper: ASSERT macros need a function
    // returning void, and this one returns the path.
    EXPECT_TRUE(save_project_file(path.c_str(), parts, true, stock, true, parameters, true, nullptr, nullptr,
                                  nullptr, nullptr, false, nullptr, nullptr, nullptr, nullptr));
    return path;
}

TEST(BatchArguments, OutputsAreSortedByTheLowerCasedExtensionOfTheirFileName)
{
    struct Case
    {
        const char* why;
        std::vector<std::string> arguments; // after the program and the project
        // Filled in the order project, dxf, picture, stop file; an empty string means that no
        // argument of that kind was given.
        t_batch_outputs expected;
    };
    const std::vector<Case> cases = {
        {"one of each kind",
         {"r.xml", "d.dxf", "p.png", "stop.flag"},
         {"r.xml", "d.dxf", "p.png", "stop.flag"}},
        {"upper-case extensions count as lower-case ones",
         {"R.XML", "D.Dxf", "sheet.PNG"},
         {"R.XML", "D.Dxf", "sheet.PNG", ""}},
        {"the last argument of a kind counts", {"a.png", "b.jpg", "c.jpeg", "d.bmp"}, {"", "", "d.bmp", ""}},
        {"an argument without extension is the stop file", {"out.xml", "stop"}, {"out.xml", "", "", "stop"}},
        {"a dot in a folder name is no extension", {"a.b/stop"}, {"", "", "", "a.b/stop"}},
        {"an extension outside the table is the stop file",
         {"out.txt", "x.dxf"},
         {"", "x.dxf", "", "out.txt"}},
        {"only the last dot starts the extension", {"plan.xml.png"}, {"", "", "plan.xml.png", ""}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        std::vector<std::string> command_line = {"zarnline", "project.xml"};
        command_line.insert(command_line.end(), c.arguments.begin(), c.arguments.end());
        // The 2 is the index of the first output argument. Starting at 1 would sort "project.xml"
        // as an output too, and the cases that expect an empty project would fail.
        const t_batch_outputs sorted = sort_batch_arguments(command_line, 2);
        EXPECT_EQ(sorted.project, c.expected.project);
        EXPECT_EQ(sorted.dxf, c.expected.dxf);
        EXPECT_EQ(sorted.picture, c.expected.picture);
        EXPECT_EQ(sorted.stop_file, c.expected.stop_file);
    }
}

// A project that cannot be read leaves exactly the error file in the first
// output and nothing else; the status stays 0.
TEST(BatchRun, AProjectThatCannotBeReadWritesOnlyTheErrorFile)
{
    struct Case
    {
        const char* why;
        const char* project;      // in the work folder
        const char* project_text; // written first when not null
        std::vector<std::string> outputs;
        const char* error_file;
    };
    const std::vector<Case> cases = {
        {"a missing project with out.xml", "missing.xml", nullptr, {"out.xml"}, "out.xml"},
        {"the text goes into the first output whatever its extension",
         "missing.xml",
         nullptr,
         {"out.png", "out.xml", "out.dxf"},
         "out.png"},
        {"a project that is not XML", "broken.xml", "not a project", {"out.xml", "stop"}, "out.xml"},
        {"XML without the root element",
         "other.xml",
         "<?xml version=\"1.0\"?><other/>",
         {"out.xml"},
         "out.xml"},
    };
    int index = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        const std::string work = fresh_test_folder("work" + std::to_string(index));
        // The index is raised here, in the second use, so that both folders of a case carry the
        // same number.
        const std::string home = fresh_test_folder("home" + std::to_string(index++));
        // The project joins this set only if the case writes it, so a missing project must still
        // be missing after the run.
        std::set<std::string> expected_entries = {c.error_file};
        if (c.project_text != nullptr)
        {
            // The temporary stream is destroyed at the end of the statement, which flushes and
            // closes the file before the program starts.
            std::ofstream(work + "/" + c.project) << c.project_text;
            expected_entries.insert(c.project);
        }
        // The order matters: the project comes first, then the outputs as listed, since the error
        // text is expected in the first of them. With out.png, out.xml and out.dxf it must land in
        // out.png, and the other two must not exist.
        std::vector<std::string> arguments = {work + "/" + c.project};
        for (const std::string& output : c.outputs)
            arguments.push_back(work + "/" + output);

        const t_program_run run = run_program(arguments, home);

        EXPECT_EQ(run.status, 0) << run.error_text;
        EXPECT_EQ(bytes_of(work + "/" + c.error_file), k_error_file_text);
        EXPECT_EQ(folder_entries(work), expected_entries);
        EXPECT_TRUE(folder_entries(home).empty());
    }
}

// An output that cannot be written shows only on standard error; the exit status is expected to be
// 0 in every case.
TEST(BatchRun, OutputsAreWrittenAndFailuresNamedOnStandardError)
{
    struct Case
    {
        const char* why;
        std::vector<std::string> outputs; // in the work folder
        const char* existing_stop_file;   // made before the start when not null
        // A stop file made beforehand is listed here as well, because it must survive the run.
        std::set<std::string> written;    // besides the project
        const char* reported;             // on standard error when not null
    };
    const std::vector<Case> cases = {
        {"the project with its results", {"out.xml"}, nullptr, {"out.xml"}, nullptr},
        {"an argument without extension names the stop file, never an output",
         {"out.xml", "a.b/stop"},
         nullptr,
         {"out.xml"},
         nullptr},
        {"a stop file present at the start is kept, and the outputs are still written",
         {"out.xml", "stop.flag"},
         "stop.flag",
         {"out.xml", "stop.flag"},
         nullptr},
        {"an output in a missing folder is reported, the others are written",
         {"missing/out.xml", "out.dxf"},
         nullptr,
         {},
         "missing/out.xml"},
    };
    int index = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        const std::string work = fresh_test_folder("work" + std::to_string(index));
        const std::string home = fresh_test_folder("home" + std::to_string(index++));
        const std::string project = write_empty_project(work);
        // Opening the stream is what creates the file; the empty text adds nothing to it.
        if (c.existing_stop_file != nullptr)
            std::ofstream(work + "/" + c.existing_stop_file) << "";
        std::vector<std::string> arguments = {project};
        for (const std::string& output : c.outputs)
            arguments.push_back(work + "/" + output);

        const t_program_run run = run_program(arguments, home);

        EXPECT_EQ(run.status, 0) << run.error_text;
        // The case names only what is there besides the project, so {"out.xml"} becomes
        // {"empty.xml", "out.xml"}.
        std::set<std::string> expected = c.written;
        expected.insert("empty.xml");
        EXPECT_EQ(folder_entries(work), expected);
        // A reported failure needs only the full path somewhere in the text, whatever the wording
        // around it. Without one, standard error must be completely empty, so even a harmless
        // warning fails the case.
        if (c.reported != nullptr)
            EXPECT_NE(run.error_text.find(work + "/" + c.reported), std::string::npos) << run.error_text;
        else
            EXPECT_EQ(run.error_text, "");
        EXPECT_TRUE(folder_entries(home).empty());
        // Reading the output back shows that it is a loadable project and not just a file of the
        // right name.
        if (expected.count("out.xml") != 0)
        {
            t_parts_list parts;
            t_stock_list stock;
            t_technical_parameters parameters;
            t_list sheets;
            t_list bars;
            t_list nests;
            t_interface_settings settings;
            // A failed load does not end the test here, so the deletes below are still reached.
            EXPECT_EQ(load_project_file((work + "/out.xml").c_str(), parts, true, stock, true, parameters,
                                        true, nullptr, false, sheets, true, bars, true, nests, true, settings,
                                        true, nullptr, nullptr),
                      1);
            // Each list is released with its own record type, matching the order in which the
            // lists were passed to the load: sheets, bars, nests.
            delete_result_records<t_sheet_result>(sheets);
            delete_result_records<t_bar_result>(bars);
            delete_result_records<t_nest_sheet>(nests);
        }
    }
}

} // namespace
