#include "geometry/list.h"
#include "project/results/bar_result.h"
#include "project/settings/interface_settings.h"
#include "project/results/nest_sheet.h"
#include "project/job/parts_list.h"
#include "project/files/project_file.h"
#include "project/results/result_record_lists.h"
#include "project/results/sheet_result.h"
#include "project/job/stock_list.h"
#include "project/settings/technical_parameters.h"
#include "controller/optimizer.h"
#include "zarn2/app/app_paths.h"
#include "zarn2/app/batch/batch_arguments.h"
#include "zarn2/app/batch/batch_mode.h"

#include "batch_messages.h"
#include "program_run.h"
#include "written_project.h"
#include "dxf/written_dxf_readers.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{

const std::string k_error_file_text = "2021.12.16.0.beta\nERROR: Cannot open input file!\n";

// A project without parts or stock: it loads, and a run of it finds nothing.
std::string write_empty_project(const std::string& folder)
{
    const std::string path = folder + "/empty.xml";
    t_parts_list parts;
    t_stock_list stock;
    t_technical_parameters parameters;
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
        bool project_is_folder = false;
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
        // It was told as a lack of memory.
        {"a folder named as the project", "folder", nullptr, {"out.xml", "out.dxf"}, "out.xml", true},
    };
    int index = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        const std::string work = fresh_test_folder("work" + std::to_string(index));
        const std::string home = fresh_test_folder("home" + std::to_string(index++));
        std::set<std::string> expected_entries = {c.error_file};
        if (c.project_text != nullptr)
        {
            std::ofstream(work + "/" + c.project) << c.project_text;
            expected_entries.insert(c.project);
        }
        if (c.project_is_folder)
        {
            ASSERT_EQ(mkdir((work + "/" + c.project).c_str(), 0700), 0);
            expected_entries.insert(c.project);
        }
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

TEST(BatchRun, OutputsAreWrittenAndFailuresNamedOnStandardError)
{
    struct Case
    {
        const char* why;
        std::vector<std::string> outputs; // in the work folder
        const char* existing_stop_file;   // made before the start when not null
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
         "missing/out.xml: No such file or directory"},
    };
    int index = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        const std::string work = fresh_test_folder("work" + std::to_string(index));
        const std::string home = fresh_test_folder("home" + std::to_string(index++));
        const std::string project = write_empty_project(work);
        if (c.existing_stop_file != nullptr)
            std::ofstream(work + "/" + c.existing_stop_file) << "";
        std::vector<std::string> arguments = {project};
        for (const std::string& output : c.outputs)
            arguments.push_back(work + "/" + output);

        const t_program_run run = run_program(arguments, home);

        EXPECT_EQ(run.status, 0) << run.error_text;
        std::set<std::string> expected = c.written;
        expected.insert("empty.xml");
        EXPECT_EQ(folder_entries(work), expected);
        if (c.reported != nullptr)
            EXPECT_NE(run.error_text.find(work + "/" + c.reported), std::string::npos) << run.error_text;
        else
            EXPECT_EQ(run.error_text, "");
        EXPECT_TRUE(folder_entries(home).empty());
        if (expected.count("out.xml") != 0)
        {
            t_written_project written;
            EXPECT_EQ(written.read(work + "/out.xml"), 1);
        }
    }
}

void (t_optimizer::*const k_true_shape_sample)() = &t_optimizer::load_sample_true_shape_project;
void (t_optimizer::*const k_rectangular_sample)() = &t_optimizer::load_sample_rectangular_project;

// The shipped samples are the built-in projects with the default technical
// parameters, written by the program's own project writer.
TEST(Samples, TheShippedFilesAreTheBuiltInProjects)
{
    struct Case
    {
        const char* file;
        void (t_optimizer::*load)();
    };
    const std::vector<Case> cases = {{"true_shape.xml", k_true_shape_sample},
                                     {"rectangular.xml", k_rectangular_sample}};
    const std::string work = fresh_test_folder("written");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        t_optimizer optimizer;
        (optimizer.*c.load)();
        const t_technical_parameters defaults;
        const std::string written = work + "/" + c.file;
        ASSERT_TRUE(save_project_file(written.c_str(), *optimizer.parts, true, *optimizer.stock, true,
                                      defaults, true, nullptr, nullptr, nullptr, nullptr, false, nullptr,
                                      nullptr, nullptr, nullptr));
        EXPECT_EQ(bytes_of(written), bytes_of(std::string(SAMPLES_DIR) + "/" + c.file))
            << "the samples follow the code: copy " << written << " into samples/";
    }
}

// The names of the children of the project file's root, in order.
std::vector<std::string> project_sections(const std::string& path)
{
    std::vector<std::string> names;
    pugi::xml_document doc;
    if (doc.load_file(path.c_str()))
        for (pugi::xml_node child : doc.child("data").children())
            names.push_back(child.name());
    return names;
}

// The pixel height a PNG file states in its header; -1 when it is no PNG.
int png_height(const std::string& path)
{
    const std::string bytes = bytes_of(path);
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0)
        return -1;
    int height = 0;
    for (size_t i = 20; i < 24; ++i)
        height = height * 256 + static_cast<unsigned char>(bytes[i]);
    return height;
}

// A sample run as a user runs it: the project with its results, one DXF file
// and one picture per result sheet, nothing below HOME.
TEST(BatchRun, TheSamplesRunToResultsDrawingsAndPictures)
{
    struct Case
    {
        const char* why;
        const char* sample;
        bool true_shape; // the kind of its results
    };
    const std::vector<Case> cases = {
        {"the true-shape sample nests its parts", "true_shape.xml", true},
        {"the rectangular sample cuts rectangles", "rectangular.xml", false},
    };
    int index = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        const std::string work = fresh_test_folder("work" + std::to_string(index));
        const std::string home = fresh_test_folder("home" + std::to_string(index++));
        const t_program_run run = run_program({std::string(SAMPLES_DIR) + "/" + c.sample,
                                               work + "/result.xml", work + "/out.dxf", work + "/out.png"},
                                              home);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.error_text, "");
        EXPECT_TRUE(folder_entries(home).empty()) << "nothing is created under HOME";

        const std::string result = work + "/result.xml";
        EXPECT_EQ(project_sections(result),
                  (std::vector<std::string>{"parts", "stock", "technical_parameters", "results"}));
        int sheet_count = 0;
        {
            t_written_project project;
            ASSERT_EQ(project.read(result), 1);
            EXPECT_GT(c.true_shape ? project.nests.count : project.sheets.count, 0);
            sheet_count = project.nests.count + project.sheets.count;
        }

        for (int n = 1; n <= sheet_count; ++n)
        {
            const std::string dxf = work + "/out_" + std::to_string(n) + ".dxf";
            SCOPED_TRACE(dxf);
            const DxflibSummary dxflib = read_with_dxflib(dxf);
            EXPECT_TRUE(dxflib.read);
            EXPECT_FALSE(dxflib.entities.empty());
            const EzdxfSummary ezdxf = read_with_ezdxf(dxf);
            if (!ezdxf.missing)
            {
                EXPECT_EQ(ezdxf.status, 0) << ezdxf.output;
                EXPECT_TRUE(ezdxf.audit_errors.empty()) << ezdxf.output;
                EXPECT_EQ(ezdxf.entities, dxflib.entities);
            }
            EXPECT_EQ(png_height(work + "/out_" + std::to_string(n) + ".png"), 720);
        }
        const std::string beyond = std::to_string(sheet_count + 1);
        EXPECT_FALSE(exists(work + "/out_" + beyond + ".dxf"));
        EXPECT_FALSE(exists(work + "/out_" + beyond + ".png"));
    }
}

// The picture outputs of a run with results. An output is taken for a
// picture by its lower-cased extension, and "sheet.PNG" then wrote nothing
// and was named without a reason: it writes its pictures as "sheet.png"
// would, each name keeping the extension as given.
TEST(BatchRun, PictureOutputsFollowTheirExtension)
{
    struct Case
    {
        const char* why;
        std::vector<std::string> outputs;
        const char* written_first; // the first picture expected, "" for none
        std::string signature;     // its first bytes
        std::vector<std::string> absent;
    };
    const std::vector<Case> cases = {
        {"of two picture outputs only the last is written", {"a.png", "b.bmp"}, "b_1.bmp", "BM", {"a_1.png"}},
        {"sheet.PNG writes PNG pictures",
         {"out.xml", "sheet.PNG"},
         "sheet_1.PNG",
         "\x89PNG",
         {"sheet_1.png"}},
        {"a JPEG picture", {"plan.jpeg"}, "plan_1.jpeg", "\xFF\xD8\xFF", {}},
        {"plan.Jpg writes JPEG pictures", {"plan.Jpg"}, "plan_1.Jpg", "\xFF\xD8\xFF", {"plan_1.jpg"}},
        {"plan.BMP writes BMP pictures", {"plan.BMP"}, "plan_1.BMP", "BM", {"plan_1.bmp"}},
    };
    int index = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        const std::string work = fresh_test_folder("work" + std::to_string(index));
        const std::string home = fresh_test_folder("home" + std::to_string(index++));
        std::vector<std::string> arguments = {std::string(SAMPLES_DIR) + "/rectangular.xml"};
        for (const std::string& output : c.outputs)
            arguments.push_back(work + "/" + output);
        const t_program_run run = run_program(arguments, home);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.error_text, "");
        EXPECT_EQ(bytes_of(work + "/" + c.written_first).substr(0, c.signature.size()), c.signature);
        for (const std::string& name : c.absent)
            EXPECT_FALSE(exists(work + "/" + name)) << name;
    }
}

// Outputs that cannot be written were named on standard error without a
// reason. Each is named with the system's reason, and the others are
// written.
TEST(BatchRun, AnOutputNotWrittenIsNamedWithTheReason)
{
    const std::string no_folder = std::strerror(ENOENT);
    const std::string a_folder = std::strerror(EISDIR);
    const std::string no_room = std::strerror(ENOSPC);
    struct Case
    {
        const char* why;
        const char* project; // a sample, or "" for one that does not exist
        std::vector<std::string> outputs;
        std::vector<std::string> folders; // made in the work folder first
        const char* full_disc;            // a link to /dev/full made there first, when not null
        const char* named;                // the output named, in the work folder
        std::string reason;
        const char* written; // an output written all the same, "" for none
    };
    const std::vector<Case> cases = {
        {"a project in a missing folder",
         "rectangular.xml",
         {"missing/out.xml", "out.png"},
         {},
         nullptr,
         "missing/out.xml",
         no_folder,
         "out_1.png"},
        {"drawings in a missing folder",
         "rectangular.xml",
         {"missing/out.dxf", "out.xml"},
         {},
         nullptr,
         "missing/out.dxf",
         no_folder,
         "out.xml"},
        {"pictures in a missing folder",
         "rectangular.xml",
         {"out.xml", "missing/out.PNG"},
         {},
         nullptr,
         "missing/out.PNG",
         no_folder,
         "out.xml"},
        {"a folder at the project's path",
         "rectangular.xml",
         {"out.xml", "out.dxf"},
         {"out.xml"},
         nullptr,
         "out.xml",
         a_folder,
         "out_1.dxf"},
        {"a folder at the first drawing's path",
         "rectangular.xml",
         {"out.dxf"},
         {"out_1.dxf"},
         nullptr,
         "out.dxf",
         a_folder,
         ""},
        {"a folder at the first picture's path, the others written",
         "rectangular.xml",
         {"out.png"},
         {"out_1.png"},
         nullptr,
         "out.png",
         a_folder,
         "out_2.png"},
        {"a project on a disc without room",
         "rectangular.xml",
         {"out.xml"},
         {},
         "out.xml",
         "out.xml",
         no_room,
         ""},
        {"the error file of a project that cannot be read",
         "",
         {"missing/out.xml"},
         {},
         nullptr,
         "missing/out.xml",
         no_folder,
         ""},
    };
    int index = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        const std::string work = fresh_test_folder("work" + std::to_string(index));
        const std::string home = fresh_test_folder("home" + std::to_string(index++));
        for (const std::string& folder : c.folders)
            ASSERT_EQ(mkdir((work + "/" + folder).c_str(), 0700), 0);
        if (c.full_disc != nullptr)
        {
            ASSERT_EQ(symlink("/dev/full", (work + "/" + c.full_disc).c_str()), 0);
        }
        const std::string project =
            *c.project != '\0' ? std::string(SAMPLES_DIR) + "/" + c.project : work + "/missing.xml";
        std::vector<std::string> arguments = {project};
        for (const std::string& output : c.outputs)
            arguments.push_back(work + "/" + output);
        const t_program_run run = run_program(arguments, home);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.error_text, "Zarnline: cannot write " + work + "/" + c.named + ": " + c.reason + "\n");
        if (*c.written != '\0')
        {
            EXPECT_TRUE(exists(work + "/" + c.written)) << c.written;
        }
    }
}

// A project written on the spot from the sample of that kind, changed by edit.
std::string write_changed_sample(const std::string& folder, void (t_optimizer::*load)(),
                                 const std::function<void(t_optimizer&)>& edit)
{
    t_optimizer optimizer;
    (optimizer.*load)();
    edit(optimizer);
    const std::string path = folder + "/project.xml";
    EXPECT_TRUE(save_project_file(path.c_str(), *optimizer.parts, true, *optimizer.stock, true,
                                  *optimizer.parameters, true, nullptr, nullptr, nullptr, nullptr, false,
                                  nullptr, nullptr, nullptr, nullptr));
    return path;
}

void (t_optimizer::*const k_bar_sample)() = &t_optimizer::load_sample_bar_project;

// Projects that once aborted the program ("Unhandled unknown exception",
// exit 255, nothing written) or ran for minutes: a level of INT32_MAX, bar
// parts of quantity 1e9 (48 GB asked for), a part of quantity 2147483647.
// Each ends normally: the level is taken within the settings' range and the
// run writes its results; a material whose pieces together pass the engines
// is refused, with its message on standard error and, as nothing was made,
// in the first output.
TEST(BatchRun, HostileProjectsEndWithTheirMessageAndStatusZero)
{
    const std::string too_big =
        "The number is too big or it has too many digits after the decimal separator!: ";
    struct Case
    {
        const char* why;
        void (t_optimizer::*load)();
        std::function<void(t_optimizer&)> edit;
        const char* refused; // the material's pieces together; null: the run writes its results
    };
    const std::vector<Case> cases = {
        {"an optimisation level of 2147483647", k_true_shape_sample,
         [](t_optimizer& o)
         {
             // Two copies of one outline keep the run short at the top level.
             while (o.parts->count > 1)
                 o.parts->remove_at(o.parts->count - 1);
             o.parts->items[0].quantity = 2;
             o.parameters->true_shape.optimization_level = std::numeric_limits<int32_t>::max();
             o.parameters->rectangular.optimization_level = std::numeric_limits<int32_t>::max();
         },
         nullptr},
        {"bar parts of quantity 1e9", k_bar_sample,
         [](t_optimizer& o) { o.parts->items[0].quantity = 1000000000; }, "1000000051"},
        {"a sheet part of quantity 2147483647", k_rectangular_sample,
         [](t_optimizer& o) { o.parts->items[0].quantity = std::numeric_limits<int32_t>::max(); },
         "2147483654"},
    };
    int index = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        const std::string work = fresh_test_folder("hostile" + std::to_string(index));
        const std::string home = fresh_test_folder("home" + std::to_string(index++));
        const std::string project = write_changed_sample(work, c.load, c.edit);

        const t_program_run run = run_program({project, work + "/out.xml", work + "/out.dxf"}, home);

        EXPECT_EQ(run.status, 0) << run.error_text;
        if (c.refused == nullptr)
        {
            EXPECT_EQ(run.error_text, "");
            EXPECT_EQ(project_sections(work + "/out.xml"),
                      (std::vector<std::string>{"parts", "stock", "technical_parameters", "results"}));
            continue;
        }
        const std::string message = too_big + c.refused;
        EXPECT_EQ(run.error_text, "Zarnline: " + message + "\n");
        EXPECT_EQ(bytes_of(work + "/out.xml"), "2021.12.16.0.beta\nERROR: " + message + "\n");
        EXPECT_EQ(folder_entries(work), (std::set<std::string>{"project.xml", "out.xml"}))
            << "a refused run writes nothing else";
    }
}

// The pieces of each label on the rectangular layouts of a written project,
// each layout counted as many times as the sheets it stands for.
std::map<std::string, int> placed_pieces_by_label(const t_written_project& project)
{
    std::map<std::string, int> placed;
    for (const t_list_node* node = project.sheets.head; node != nullptr; node = node->next)
    {
        const t_sheet_result& sheet = *static_cast<const t_sheet_result*>(node->item);
        for (int32_t i = 0; i < sheet.num_pieces; ++i)
            placed[sheet.pieces[i].label.text] += sheet.quantity;
    }
    return placed;
}

// Regression: a project that mixed decimal and fractional sizes made no
// layout, wrote its outputs with empty results and said nothing; one whose
// pieces were not all placed wrote the results without them, also in
// silence. Both are named on standard error in the window's words. The
// refused run makes nothing, so its text goes into the first output as for
// any refused run; a run with pieces left over writes its outputs with what
// it placed. Sizes of one kind, and a part as large as the largest sheet,
// run with nothing said.
TEST(BatchRun, ARunThatEndsShortIsNamedOnStandardErrorInTheWindowsWords)
{
    const std::string mixed = "You cannot mix fractional values with real values! "
                              "PIECES row # 1=1200.500000 PIECES row # 2=5 1/2";
    struct Case
    {
        const char* why;
        const char* project;               // in tests/data/batch
        std::string message;               // on standard error; "" for nothing
        bool refused;                      // only the error file is written
        std::map<std::string, int> placed; // pieces by label; the other parts are left over
    };
    const std::vector<Case> cases = {
        {"decimal and fractional sizes mixed are refused",
         "mixed_decimal_and_fractional_sizes.xml",
         mixed,
         true,
         {}},
        {"a part larger than every sheet is left over and named, the others are written",
         "part_larger_than_every_stock.xml",
         k_not_all_placed + "\nPIECES row # 2: This part is larger than every sheet",
         false,
         {{"fits", 2}}},
        {"a material without stock is left over, the others are written",
         "material_without_stock.xml",
         k_not_all_placed,
         false,
         {{"fits", 2}}},
        {"decimal sizes alone run", "decimal_sizes.xml", "", false, {{"decimal", 4}}},
        {"fractional sizes alone run", "fractional_sizes.xml", "", false, {{"fractional", 4}}},
        {"a part as large as the largest sheet is placed",
         "part_as_large_as_the_largest_stock.xml",
         "",
         false,
         {{"fits", 2}, {"as_large", 1}}},
    };
    int index = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        const std::string work = fresh_test_folder("work" + std::to_string(index));
        const std::string home = fresh_test_folder("home" + std::to_string(index++));
        const std::string project = std::string(TEST_DATA_DIR) + "/batch/" + c.project;

        const t_program_run run = run_program({project, work + "/out.xml", work + "/out.dxf"}, home);

        EXPECT_EQ(run.status, 0) << run.error_text;
        EXPECT_EQ(run.error_text, c.message.empty() ? "" : "Zarnline: " + c.message + "\n");
        EXPECT_TRUE(folder_entries(home).empty());
        if (c.refused)
        {
            EXPECT_EQ(bytes_of(work + "/out.xml"), "2021.12.16.0.beta\nERROR: " + c.message + "\n");
            EXPECT_EQ(folder_entries(work), (std::set<std::string>{"out.xml"}))
                << "a refused run writes nothing else";
            continue;
        }
        t_written_project out;
        ASSERT_EQ(out.read(work + "/out.xml"), 1);
        EXPECT_EQ(project_sections(work + "/out.xml"),
                  (std::vector<std::string>{"parts", "stock", "technical_parameters", "results"}));
        EXPECT_EQ(placed_pieces_by_label(out), c.placed);
        EXPECT_GT(out.sheets.count, 0);
        EXPECT_TRUE(exists(work + "/out_1.dxf"));
    }
}

// A row whose length is not a number, and one whose grinding is not, are
// left out of the job, each named on standard error under its cause, and the
// other rows still run.
TEST(BatchRun, RowsWhoseSizeIsNoNumberAreLeftOutAndCounted)
{
    const std::string work = fresh_test_folder("left_out");
    const std::string home = fresh_test_folder("home");
    const std::string written = write_changed_sample(work, k_rectangular_sample,
                                                     [](t_optimizer& o)
                                                     {
                                                         o.parts->items[0].label = "bad";
                                                         o.parts->items[1].label = "bad";
                                                     });
    // The writer prints valid measures: put the unreadable ones in their place.
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(written.c_str()));
    pugi::xml_node row = doc.child("data").child("parts").child("row");
    row.child("length").text().set("nan");
    row.next_sibling("row").child("grinding").child("top_thick").text().set("x");
    ASSERT_TRUE(doc.save_file(written.c_str()));

    const t_program_run run = run_program({written, work + "/out.xml"}, home);

    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.error_text,
              "Zarnline: Rows left out because their length or width is not a valid number: 1\n"
              "Zarnline: Rows left out because a trim or grinding is not a valid number: 1\n");
    t_written_project out;
    ASSERT_EQ(out.read(work + "/out.xml"), 1);
    const t_parts_list& parts = out.parts;
    EXPECT_GT(parts.count, 0);
    for (int32_t i = 0; i < parts.count; ++i)
        EXPECT_STRNE(parts.items[i].label.text, "bad");
    EXPECT_GT(out.sheets.count, 0);
}

// Regression: lengths written with another digit-group mark ("1'200", a thin
// space) or a fraction whose whole part was no number of its own ("5-1/2")
// were optimised as parts of lengths 1, 1 and 2.5, with nothing said. They
// are left out and counted on standard error; a mixed fraction, and one with
// a unit after it, still read as their numbers.
TEST(BatchRun, SizesWithOtherDigitGroupMarksOrABrokenFractionAreLeftOutAndCounted)
{
    const std::string work = fresh_test_folder("marks");
    const std::string home = fresh_test_folder("home");
    const std::string written = write_changed_sample(work, k_rectangular_sample, [](t_optimizer&) {});
    const struct
    {
        const char* length;
        const char* label;
        double read_as; // 0 for a row left out
    } rows[] = {
        {"1'200", "bad", 0.0},        {"1\u2009200", "bad", 0.0},
        {"5-1/2", "bad", 0.0},        {"5 1/2", "mixed fraction", 5.5},
        {"12 1/2\"", "inches", 12.5},
    };
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(written.c_str()));
    pugi::xml_node parts_node = doc.child("data").child("parts");
    const pugi::xml_node first = parts_node.child("row");
    for (const auto& r : rows)
    {
        pugi::xml_node row = parts_node.append_copy(first);
        row.child("length").text().set(r.length);
        row.child("quantity").text().set("1");
        row.child("label").text().set(r.label);
    }
    ASSERT_TRUE(doc.save_file(written.c_str()));

    const t_program_run run = run_program({written, work + "/out.xml"}, home);

    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.error_text,
              "Zarnline: Rows left out because their length or width is not a valid number: 3\n");
    t_written_project out;
    ASSERT_EQ(out.read(work + "/out.xml"), 1);
    const t_parts_list& parts = out.parts;
    for (const auto& r : rows)
    {
        SCOPED_TRACE(r.length);
        int found = 0;
        for (int32_t i = 0; i < parts.count; ++i)
        {
            if (std::string(parts.items[i].label.text) != r.label)
                continue;
            ++found;
            EXPECT_EQ(parts.items[i].length.to_double(), r.read_as);
        }
        EXPECT_EQ(found, r.read_as == 0.0 ? 0 : 1);
    }
    EXPECT_GT(out.sheets.count, 0);
}

} // namespace
