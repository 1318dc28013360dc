#include "dxf/dxf_cut_text.h"
#include "dxf/shape_importer.h"

#include "dxf_test_files.h"
#include "import_capture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{

std::string file_text(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The fixture named, with every line that is exactly from made to.
std::string with_lines_replaced(const std::string& name, const std::string& from, const std::string& to)
{
    std::string text = file_text(fixture_path(name));
    const std::string line = "\n" + from + "\n";
    for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + to.size() + 1))
        text.replace(at, line.size(), "\n" + to + "\n");
    return text;
}

// A drawing written to a file of its own, removed with the object.
struct t_drawing_file
{
    std::string path;

    explicit t_drawing_file(const std::string& text)
    {
        char name[] = "/tmp/zarn_dxf_names_XXXXXX";
        const int fd = mkstemp(name);
        path = fd >= 0 ? name : "";
        if (fd >= 0)
            close(fd);
        std::ofstream out(path, std::ios::binary);
        out << text;
    }
    t_drawing_file(const t_drawing_file&) = delete;
    t_drawing_file& operator=(const t_drawing_file&) = delete;
    ~t_drawing_file() { std::remove(path.c_str()); }
};

} // namespace

// A layer or block named in another encoding than UTF-8 reached the window as
// an empty name, or, with bytes past the last character, stopped the program
// on the toolkit's assert. A name that is not UTF-8 reads as the Windows-1252
// name it is, as every text of a data file does; the entities still find
// their layer and the inserts their block.
TEST(DxfNames, NamesInAnotherEncodingReadAsWindows1252)
{
    const struct
    {
        const char* why;
        const char* bytes;
        const char* read;
    } names[] = {
        {"Latin-1", "T\xDCR", "T\xC3\x9CR"},
        {"bytes past U+10FFFF", "B\xF4\x90\x80\x81", "B\xC3\xB4\xC2\x90\xE2\x82\xAC\xC2\x81"},
        {"a surrogate written as UTF-8", "B\xED\xA0\x80", "B\xC3\xAD\xC2\xA0\xE2\x82\xAC"},
        {"an overlong form and a cut sequence", "\xC0\xAF\xE4\xB8", "\xC3\x80\xC2\xAF\xC3\xA4\xC2\xB8"},
    };
    for (const auto& name : names)
    {
        SCOPED_TRACE(name.why);
        const ImportCapture untouched = import_file(fixture_path("mixed_layers.dxf"), k_default_linking, 1);
        const t_drawing_file layer(with_lines_replaced("mixed_layers.dxf", "B", name.bytes));
        const ImportCapture layered = import_file(layer.path, k_default_linking, 1);
        EXPECT_EQ(layered.status, k_import_done);
        EXPECT_EQ(layered.groups, std::string("0:0 | Defpoints:0 | A:0 | ") + name.read + ":1");
        EXPECT_EQ(layered.items, untouched.items);

        const t_drawing_file block(with_lines_replaced("plate_stretched.dxf", "PLATE", name.bytes));
        std::string refused = "unset";
        const ImportCapture result = import_file(block.path, k_default_linking, 0,
                                                 [&](t_shape_importer& importer)
                                                 {
                                                     char text[64];
                                                     importer.get_refused_block(text, sizeof text);
                                                     refused = text;
                                                 });
        EXPECT_EQ(result.status, k_import_insert_scale_refused) << "the insert found its block";
        EXPECT_EQ(refused, name.read);
    }
}

// A name cut to fit a caller's buffer was cut inside a character, and the
// part of it left made the whole name unreadable for the window.
TEST(DxfNames, ANameCutToFitLosesWholeCharacters)
{
    const struct
    {
        const char* why;
        const char* text;
        size_t size;
        const char* cut;
    } cases[] = {
        {"fits", "T\xC3\x9CR", 5, "T\xC3\x9CR"},
        {"a cut inside a two-byte character drops it", "T\xC3\x9CR", 3, "T"},
        {"a cut after it keeps it", "T\xC3\x9CR", 4, "T\xC3\x9C"},
        {"a cut inside a four-byte character drops it", "a\xF0\x9F\x94\xA7", 4, "a"},
        {"room for the terminator only", "T", 1, ""},
        {"no text", nullptr, 4, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.why);
        char buffer[8] = "unset";
        copy_cut_text(c.text, buffer, c.size);
        EXPECT_STREQ(buffer, c.cut);
    }
    char untouched[] = "keep";
    copy_cut_text("text", untouched, 0);
    EXPECT_STREQ(untouched, "keep");
}
