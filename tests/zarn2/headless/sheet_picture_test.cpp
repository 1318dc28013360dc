/*
 * Renders sheets to picture files and reads them back, checking size, single pixels, leading bytes
 * and the reported fault. A test builds a sheet, adjusts the fixture's settings, renders into a
 * folder of its own and loads the result with wxImage. Frame arithmetic and path splitting are
 * tested directly, without files. The failed write runs in a forked child, so that its file size
 * limit does not reach the other tests.
 */
#include "zarn2/render/sheet_picture.h"

#include "geometry/list.h"
#include "project/settings/interface_settings.h"
#include "texts/init_texts.h"
#include "drawing/picture_frame.h"
#include "zarn2/render/picture_file.h"
#include "zarn2/render/results_pictures.h"

#include "drawing/result_sheets.h"
#include "tests/support/output_folder.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>

#include <cerrno>
#include <csignal>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

constexpr uint32_t k_white = 0xFFFFFF;

// Pictures are written below the test's working folder, where they can be looked at.
class SheetPictureTest : public ::testing::Test
{
  protected:
    static void SetUpTestSuite()
    {
        // the BMP handler comes with the GUI library's start-up, which these cases skip
        wxImage::InitStandardHandlers();
        wxInitAllImageHandlers();
    }
    // wxImage keeps its handlers in a static list that outlives the suite, so what was registered
    // above is taken away here.
    static void TearDownTestSuite() { wxImage::CleanUpHandlers(); }

    void SetUp() override
    {
        // The caption and the other texts come from global buffers, which must be filled before
        // anything is rendered.
        init_texts_english();
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        folder = wxGetCwd() + "/pictures/" + name + "/";
        // Emptied before the test and not after it, so the pictures stay for viewing. Files of an
        // earlier run would upset the checks that a file does not exist or is the only one.
        if (wxFileName::DirExists(folder))
            wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
        make_output_folder(folder.utf8_string());
    }

    // Plain joining works because folder ends in a slash.
    wxString path(const char* file) const { return folder + file; }

    wxString folder;
    // GoogleTest builds a new fixture for each test, so changed settings do not reach the next
    // one. Within a test they last from case to case.
    t_interface_settings settings;
};

// A true-shape sheet 2 wide and 1 high with a part on it, in model units of scale.
void two_to_one_sheet(t_nest_sheet& sheet, double scale)
{
    set_nest_layout(
        sheet, rectangle_shape(0, 0, 2 * scale, scale),
        {nest_part_of(rectangle_shape(0.1 * scale, 0.1 * scale, 0.5 * scale, 0.5 * scale), {}, 0, 0x00AA00)},
        {});
    // A fraction of the sheet: the part covers 0.5 * 0.5 = 0.25 and the sheet 2 * 1 = 2, in units
    // of scale squared, which gives 0.125.
    sheet.area_covered = 0.125;
}

std::string file_head(const wxString& path, size_t n)
{
    std::ifstream in(path.ToStdString(), std::ios::binary);
    std::string head(n, '\0');
    in.read(&head[0], static_cast<std::streamsize>(n));
    // Cut to what was really read. A short or missing file then gives a shorter string that
    // differs from the expected signature, not one padded with zero bytes.
    head.resize(static_cast<size_t>(in.gcount()));
    return head;
}

uint32_t pixel(const wxImage& image, int x, int y)
{
    // Red goes into the lowest byte and blue into the third, so pure red is 0x0000FF and pure blue
    // 0xFF0000. Expected colours must be written in this order.
    return static_cast<uint32_t>(image.GetRed(x, y)) | static_cast<uint32_t>(image.GetGreen(x, y)) << 8 |
           static_cast<uint32_t>(image.GetBlue(x, y)) << 16;
}

// -1 means that no ink was found, and it also keeps the outer loops of first_ink running.
struct Ink
{
    int left = -1;
    int top = -1;
};

// The first column and row holding a pixel that is not white.
Ink first_ink(const wxImage& image)
{
    // Two separate scans, by columns for left and by rows for top, because the leftmost and the
    // topmost ink may be different pixels. The break leaves only the inner loop; the outer one
    // stops on its own condition. A blank picture gives -1 for both.
    Ink ink;
    for (int x = 0; x < image.GetWidth() && ink.left < 0; ++x)
        for (int y = 0; y < image.GetHeight(); ++y)
            if (pixel(image, x, y) != k_white)
            {
                ink.left = x;
                break;
            }
    for (int y = 0; y < image.GetHeight() && ink.top < 0; ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (pixel(image, x, y) != k_white)
            {
                ink.top = y;
                break;
            }
    return ink;
}

TEST_F(SheetPictureTest, TrueShapeSheetTwiceAsWideAsHigh)
{
    // placed off the origin: the offsets take the extent's minimum away
    t_nest_sheet sheet;
    set_nest_layout(sheet, rectangle_shape(100, 50, 600, 300),
                    {nest_part_of(rectangle_shape(150, 100, 100, 100), {}, 0, 0x00AA00)}, {});
    sheet.area_covered = 0.0555;
    // The pixel positions below are worked out from these two defaults, so a changed default stops
    // the test here and not at a puzzling pixel. The sheet gets 720 - 2 * 20 = 680 rows, a scale
    // of 680 / 300.
    ASSERT_EQ(settings.image_size_to_file, 720);
    ASSERT_EQ(settings.image_margin_2d, 20);
    ASSERT_TRUE(
        render_nest_sheet_bitmap(&sheet, path("plan.png"), settings, t_extension_case::exact).written());

    wxImage picture;
    ASSERT_TRUE(picture.LoadFile(path("plan.png"), wxBITMAP_TYPE_PNG));
    EXPECT_EQ(picture.GetWidth(), 1400) << "trunc(680 / 300 * 600 + 40)";
    EXPECT_EQ(picture.GetHeight(), 720);
    EXPECT_EQ(pixel(picture, 0, 0), k_white) << "white background";
    EXPECT_EQ(pixel(picture, 1399, 719), k_white);
    const Ink ink = first_ink(picture);
    EXPECT_EQ(ink.left, 20) << "the outline's leftmost column";
    EXPECT_EQ(ink.top, 20) << "the outline's top row";
    EXPECT_EQ(pixel(picture, 20, 360), 0u) << "the sheet outline is black";
    // Less the extent's minimum the part starts at (50, 50) and is 100 wide and high. At scale
    // 2.267 with the margin of 20 it fills columns and rows 133 to 360, so (150, 150) lies inside,
    // clear of its outline.
    EXPECT_EQ(pixel(picture, 150, 150), 0x00AA00u) << "the part filled in its colour";
    // the caption stands in the margin under the sheet
    int caption_ink = 0;
    // The sheet ends at 20 + 680 = 700, so only rows below its outline are counted and the outline
    // cannot pass for the caption.
    for (int y = 701; y < 720; ++y)
        for (int x = 0; x < 1400; ++x)
            caption_ink += pixel(picture, x, y) != k_white ? 1 : 0;
    EXPECT_GT(caption_ink, 0);
}

TEST_F(SheetPictureTest, RectangularSheetWithItsTexts)
{
    t_sheet_result sheet;
    set_board(sheet, 1000, 1000);
    set_layout(sheet, {piece_at(0, 0, 600, 400)}, {cut_of(600, 0, 600, 1000)}, {waste_at(600, 0, 400, 1000)});
    // An absolute area here, 600 * 400, not a fraction as for a true-shape sheet.
    sheet.area_covered = measure_of(240000);
    settings.show_info_2d.show_part_size_2d = 1;
    settings.image_size_to_file = 500;
    ASSERT_TRUE(render_sheet_bitmap(&sheet, path("sheet.png"), settings, t_extension_case::exact).written());

    wxImage picture;
    ASSERT_TRUE(picture.LoadFile(path("sheet.png"), wxBITMAP_TYPE_PNG));
    EXPECT_EQ(picture.GetWidth(), 500);
    EXPECT_EQ(picture.GetHeight(), 500);
    // scale 460 / 1000: the cut at x = 600 is column 20 + 276
    EXPECT_EQ(pixel(picture, 296, 470), 0x00FF00u) << "the cut line on top of the waste's hatch";
    // the sheet's length text stands in the top margin, above the sheet
    int length_ink = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 20; x < 480; ++x)
            length_ink += pixel(picture, x, y) != k_white ? 1 : 0;
    EXPECT_GT(length_ink, 0);
}

// Batch mode takes an output for a picture by its lower-cased extension and
// then wrote nothing for "out.PNG"; the window writes a picture only for an
// extension in lower case.
TEST_F(SheetPictureTest, ExtensionChoosesTheFormatInTheCaseAsked)
{
    const t_extension_case exact = t_extension_case::exact;
    const t_extension_case any = t_extension_case::any;
    struct Case
    {
        const char* why;
        const char* file;
        t_extension_case extension_case;
        std::string signature; // empty: nothing may be written
    };
    // File names differ between the cases because the folder is not emptied in the loop: a picture
    // left by one case would fail a later one that expects no file.
    const std::vector<Case> cases = {
        {"png", "plan.png", exact, "\x89PNG"},
        {"jpg", "plan.jpg", exact, "\xFF\xD8\xFF"},
        {"jpeg", "plan.jpeg", exact, "\xFF\xD8\xFF"},
        {"bmp", "plan.bmp", exact, "BM"},
        {"upper case is no picture extension when the case counts", "exact.PNG", exact, ""},
        {"not a picture", "plan.txt", exact, ""},
        {"no extension", "plan", exact, ""},
        {"the last dot counts", "plan.png.txt", exact, ""},
        {"PNG in any case", "any.PNG", any, "\x89PNG"},
        {"Jpg in any case", "any.Jpg", any, "\xFF\xD8\xFF"},
        {"JPEG in any case", "any.JPEG", any, "\xFF\xD8\xFF"},
        {"BMP in any case", "any.BMP", any, "BM"},
        {"lower case in any case", "any.png", any, "\x89PNG"},
        {"not a picture in any case", "any.TXT", any, ""},
    };
    t_nest_sheet sheet;
    two_to_one_sheet(sheet, 100);
    settings.image_size_to_file = 100;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        const wxString file = path(c.file);
        // The same sheet and settings serve every case, so only the name and the way its case is
        // treated decide the outcome.
        const t_picture_result result = render_nest_sheet_bitmap(&sheet, file, settings, c.extension_case);
        EXPECT_EQ(result.written(), !c.signature.empty()) << "the result tells whether a picture was written";
        EXPECT_EQ(result.fault, c.signature.empty() ? t_picture_fault::not_a_picture : t_picture_fault::none);
        EXPECT_EQ(wxFileExists(file), !c.signature.empty());
        if (!c.signature.empty())
        {
            // The leading bytes prove the format really written; the extension alone would not.
            EXPECT_EQ(file_head(file, c.signature.size()), c.signature);
        }
    }
}

TEST_F(SheetPictureTest, NothingToPictureOrNowhereToWriteIsReported)
{
    const t_extension_case exact = t_extension_case::exact;
    t_nest_sheet flat;
    set_nest_layout(flat, rectangle_shape(0, 0, 100, 0), {}, {});
    t_sheet_result narrow;
    set_board(narrow, 0, 100);
    t_nest_sheet sheet;
    two_to_one_sheet(sheet, 10);
    EXPECT_EQ(render_nest_sheet_bitmap(&flat, path("flat.png"), settings, exact).fault,
              t_picture_fault::nothing_to_draw)
        << "an outline without height";
    EXPECT_EQ(render_sheet_bitmap(&narrow, path("narrow.png"), settings, exact).fault,
              t_picture_fault::nothing_to_draw)
        << "a sheet without length";
    {
        // Silences wxWidgets' own log message about the expected failure. It works until the
        // closing brace, so the calls after it log as usual.
        wxLogNull quiet;
        const t_picture_result missing =
            render_nest_sheet_bitmap(&sheet, path("missing/folder/plan.png"), settings, exact);
        EXPECT_EQ(missing.fault, t_picture_fault::not_saved) << "a folder that does not exist";
        EXPECT_EQ(missing.system_error, ENOENT) << "the system's reason comes along";
    }
    EXPECT_FALSE(wxFileExists(path("flat.png")));
    EXPECT_FALSE(wxFileExists(path("narrow.png")));

    // written() is true here although no file appears: it tells that there was no fault, not that
    // a file exists. The check for none.png below covers the file itself.
    EXPECT_TRUE(render_nest_sheet_bitmap(nullptr, path("none.png"), settings, exact).written())
        << "no sheet, nothing to write";
    EXPECT_TRUE(render_sheet_bitmap(nullptr, path("none.png"), settings, exact).written());
    EXPECT_FALSE(wxFileExists(path("none.png")));
}

// On a full disc the picture was written in place: the old picture was gone,
// a truncated one left and success reported. A child process whose files may
// not grow past a few bytes stands for the full disc: the save fails, says
// so with the system's reason, and the old picture and the folder stay as
// they were.
TEST_F(SheetPictureTest, AFailedWriteKeepsTheOldPictureAndIsReported)
{
    const std::string old_picture = "old picture bytes";
    const wxString target = path("plan.png");
    {
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the file. The old bytes are thus on disk before the fork and before the save looks at
        // the target.
        std::ofstream(target.ToStdString(), std::ios::binary) << old_picture;
    }
    t_nest_sheet sheet;
    two_to_one_sheet(sheet, 100);
    settings.image_size_to_file = 100;
    // The signal setting and the size limit below belong to the child alone. The parent keeps its
    // own, which the second save at the end of the test needs.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        // By default SIGXFSZ ends the process. Ignored, it lets the write that passes the limit
        // return with EFBIG, the error the save has to hand on.
        std::signal(SIGXFSZ, SIG_IGN);
        // 64 bytes hold the start of a PNG but not the whole picture, so the save fails part way
        // and not at opening the file.
        const struct rlimit limit = {64, 64};
        setrlimit(RLIMIT_FSIZE, &limit);
        const t_picture_result result =
            render_nest_sheet_bitmap(&sheet, target, settings, t_extension_case::exact);
        // _exit ends the child without running exit handlers, flushing stream buffers copied from
        // the parent or going on with the remaining tests. The code carries the result: 1 for a
        // save reported as written, 0 for the expected fault with EFBIG, 2 for any other outcome.
        _exit(result.written()                                                             ? 1
              : result.fault == t_picture_fault::not_saved && result.system_error == EFBIG ? 0
                                                                                           : 2);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child killed by a signal has no exit status, so this must hold before WEXITSTATUS is read.
    ASSERT_TRUE(WIFEXITED(status));
    // Code 1 fails both checks and code 2 only the second, which tells a false success from a
    // wrong or missing reason.
    EXPECT_NE(WEXITSTATUS(status), 1) << "the failed write was reported as written";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the failure came without the system's reason, a file too large";
    std::ifstream kept(target.ToStdString(), std::ios::binary);
    // The extra parentheses round the first iterator keep the line from being parsed as a function
    // declaration.
    const std::string bytes((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes, old_picture);
    wxArrayString entries;
    // GetAllFiles also goes into subfolders and takes hidden files by default, so a leftover would
    // be found there too.
    wxDir::GetAllFiles(folder, &entries);
    EXPECT_EQ(entries.size(), 1u) << "no temporary file is left beside it";

    // With room the same save replaces it.
    ASSERT_TRUE(render_nest_sheet_bitmap(&sheet, target, settings, t_extension_case::exact).written());
    EXPECT_EQ(file_head(target, 4), "\x89PNG");
}

TEST_F(SheetPictureTest, PictureSizesAreBounded)
{
    struct Case
    {
        const char* why;
        double L, H;
        int32_t height;
        int32_t margin;
        int expected_width;
        int expected_height;
    };
    // The default picture: (720 - 40) / 100 = 6.8, and 200 * 6.8 + 40 = 1400. A margin of 50 on
    // both sides uses up all 100 rows, so it is dropped and the scale is 1. The thin sheet would
    // need 100000 * 40 + 10 = 4000010 columns; the cap cuts the width and leaves the height at 50.
    const std::vector<Case> cases = {
        {"the default picture", 200, 100, 720, 20, 1400, 720},
        {"the largest height the dialog allows", 100, 100, 4096, 0, 4096, 4096},
        {"a height of 0 from a project file counts as 720", 200, 100, 0, 20, 1400, 720},
        {"a height above 4096 counts as 720", 200, 100, 4097, 20, 1400, 720},
        {"a negative margin counts as 0", 200, 100, 100, -30, 200, 100},
        {"a margin leaving no pixel between counts as 0", 200, 100, 100, 50, 200, 100},
        {"a long thin sheet is capped at 8192 pixels", 100000, 1, 50, 5, 8192, 50},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        t_nest_sheet sheet;
        set_nest_layout(sheet, rectangle_shape(0, 0, c.L, c.H), {}, {});
        settings.image_size_to_file = c.height;
        settings.image_margin_2d = c.margin;
        // Each case overwrites the same file. The assertion ends the test on a failed save, so the
        // picture of the case before is not loaded in its place.
        ASSERT_TRUE(render_nest_sheet_bitmap(&sheet, path("bounded.bmp"), settings, t_extension_case::exact)
                        .written());
        wxImage picture;
        ASSERT_TRUE(picture.LoadFile(path("bounded.bmp"), wxBITMAP_TYPE_BMP));
        EXPECT_EQ(picture.GetWidth(), c.expected_width);
        EXPECT_EQ(picture.GetHeight(), c.expected_height);
        EXPECT_EQ(settings.image_size_to_file, c.height) << "the settings themselves stay as they are";
    }
}

TEST(PictureFrameTest, ScaleAndOffsetsOfTheFrame)
{
    t_drawing drawing;
    drawing.add_layer("sheet");
    drawing.add_rectangle(0, -50, 10, 100000, 1);
    drawing.update_extent();
    t_picture_frame frame;
    ASSERT_TRUE(fit_picture_frame(drawing, 100, 10, &frame));
    EXPECT_EQ(frame.width, 8192);
    EXPECT_DOUBLE_EQ(frame.scale, (8192 - 20) / 100000.0) << "the width cap lowers the scale";
    // An offset is the margin less the extent's minimum times the scale. With 8172 / 100000 =
    // 0.08172 the minimum x of -50 gives 10 + 4.086, and the minimum y of 10 gives 10 - 0.8172.
    EXPECT_DOUBLE_EQ(frame.offset_x, 10 + 50 * frame.scale);
    EXPECT_DOUBLE_EQ(frame.offset_y, 10 - 10 * frame.scale);

    t_drawing lines_only;
    lines_only.add_layer("sheet");
    // Lines do not count in the extent, so a drawing holding nothing else has an empty one
    // although something is drawn.
    lines_only.add_line(0, 0, 0, 100, 100);
    lines_only.update_extent();
    // The frame still holds 8192 from the call above; -1 is a value no fitted frame has, so a
    // write on failure would show.
    frame.width = -1;
    EXPECT_FALSE(fit_picture_frame(lines_only, 720, 20, &frame)) << "an empty extent";
    EXPECT_EQ(frame.width, -1) << "left untouched";
}

TEST_F(SheetPictureTest, SaveAllNumbersTrueShapeSheetsFirst)
{
    // true-shape sheets twice as wide as high, rectangular ones square: the widths tell them apart
    settings.image_size_to_file = 100;
    settings.image_margin_2d = 0;
    // The lists are handed the addresses of these elements, so the arrays are declared first and
    // outlive the lists.
    t_nest_sheet nest[3];
    t_sheet_result rect[2];
    t_list nest_list;
    t_list rect_list;
    for (t_nest_sheet& s : nest)
    {
        two_to_one_sheet(s, 50);
        nest_list.append(&s);
    }
    for (t_sheet_result& s : rect)
    {
        set_board(s, 300, 300);
        rect_list.append(&s);
    }
    const t_extension_case exact = t_extension_case::exact;
    ASSERT_TRUE(
        export_results_images(path("Sheet_2021.png"), &nest_list, &rect_list, settings, exact).written());
    // One count runs through both lists: 1 to 3 are true-shape, 4 and 5 rectangular. With a height
    // of 100 and no margin the widths are 200 and 100.
    for (int n = 1; n <= 5; ++n)
    {
        SCOPED_TRACE(n);
        wxImage picture;
        ASSERT_TRUE(picture.LoadFile(path("Sheet_2021_") + wxString::Format("%d.png", n), wxBITMAP_TYPE_PNG));
        EXPECT_EQ(picture.GetWidth(), n <= 3 ? 200 : 100);
    }
    // Neither a sixth number nor the name without a number may appear: the given path only
    // supplies the parts of the numbered names.
    EXPECT_FALSE(wxFileExists(path("Sheet_2021_6.png")));
    EXPECT_FALSE(wxFileExists(path("Sheet_2021.png")));

    EXPECT_EQ(export_results_images(path("plan"), &nest_list, &rect_list, settings, exact).fault,
              t_picture_fault::not_a_picture)
        << "numbered names ending in a dot are no pictures";
    EXPECT_FALSE(wxFileExists(path("plan_1.")));
    EXPECT_TRUE(export_results_images(path("empty.png"), nullptr, nullptr, settings, exact).written())
        << "no sheets at all";
}

TEST(PicturePathTest, SplitsAtTheLastSeparatorAndTheLastDotOfTheName)
{
    struct Case
    {
        const char* path;
        const char* folder;
        const char* name;
        const char* extension;
    };
    // The folder keeps its closing separator, and the dot before the extension is dropped. A dot
    // in a folder name, as in /x.y/plan, starts no extension. A name ending in a dot gives the
    // same empty extension as one without a dot.
    const std::vector<Case> cases = {
        {"/x/Sheet_2021.png", "/x/", "Sheet_2021", "png"},
        {"plan.tar.jpeg", "", "plan.tar", "jpeg"},
        {"/x.y/plan", "/x.y/", "plan", ""},
        {"/x/plan.", "/x/", "plan", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        wxString folder, name, extension;
        split_picture_path(c.path, &folder, &name, &extension);
        EXPECT_EQ(folder, c.folder);
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(extension, c.extension);
    }
}

} // namespace
