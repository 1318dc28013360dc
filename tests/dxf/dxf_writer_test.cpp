/*
 * Fills a t_dxf_writer, saves it, and checks the file in two ways: by its exact bytes and by what
 * independent DXF readers make of it. The byte checks pin the order of groups, the handles and the
 * line breaks, while the readers show that the whole is a valid drawing. One test looks at the
 * fixed texts instead, whose joins and handles the written entities depend on. The last tests
 * check that a writer keeps its content after a failed save and what clear leaves behind.
 */
#include "dxf/dxf_writer.h"

#include "dxf/dxf_fixed_texts.h"

#include "written_dxf_readers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace
{

// Returns what lies between the first from and the first to after it, without the markers. A
// marker that is not found comes back as a text naming it, so the failing comparison shows which
// one is missing.
std::string between(const std::string& text, const std::string& from, const std::string& to)
{
    const size_t start = text.find(from);
    if (start == std::string::npos)
        return "<no " + from + ">";
    const size_t end = text.find(to, start + from.size());
    if (end == std::string::npos)
        return "<no " + to + ">";
    return text.substr(start + from.size(), end - start - from.size());
}

// The group pairs of a fixed text, codes and values stripped of the layout's
// leading whitespace.
std::vector<std::pair<int, std::string>> group_pairs(const std::string& text)
{
    std::vector<std::pair<int, std::string>> pairs;
    std::istringstream lines(text);
    std::string code;
    std::string value;
    // Takes two lines per pass, so the text must begin with a code line. A last code without its
    // value is dropped, as happens with the lone 9 at the end of the header text.
    while (std::getline(lines, code) && std::getline(lines, value))
    {
        const size_t start = value.find_first_not_of(" \t");
        // std::stoi skips leading whitespace by itself, so only the value is stripped by hand. A
        // value of nothing but blanks needs its own branch, because substr would throw on npos.
        pairs.emplace_back(std::stoi(code), start == std::string::npos ? std::string() : value.substr(start));
    }
    return pairs;
}

TEST(DxfWriter, AnEmptyWriterWritesAWholeFileWithAnEmptyEntitiesSection)
{
    const std::string path = written_dxf_folder() + "/empty.dxf";
    t_dxf_writer writer;
    ASSERT_TRUE(writer.save(path.c_str()));
    const std::string bytes = file_bytes(path);
    EXPECT_NE(bytes.find("0\nSECTION\n2\nENTITIES\n0\nENDSEC\n"), std::string::npos);
    // Without this check a shorter file would make size() - 4 wrap round, and substr would throw.
    ASSERT_GE(bytes.size(), 4u);
    EXPECT_EQ(bytes.substr(bytes.size() - 4), "\nEOF") << "the last line has no line break";
    EXPECT_EQ(bytes.find('\r'), std::string::npos) << "single line feeds";
    expect_read_by_both(path, {});
}

TEST(DxfWriter, EntitiesGetRisingHandlesAndTheirGroupsInOrder)
{
    const std::string path = written_dxf_folder() + "/entities.dxf";
    t_dxf_writer writer;
    // Added out of their written order: chains come first, then circles, then texts.
    writer.add_text("T", "first", 0, 1.0, 2.0, 5.0, 40.0, 0.0);
    writer.add_circle("C", 1, 30.0, 40.0, 2.5);
    writer.add_rectangle("R", 0.0, 0.0, 100.0, 50.0);
    writer.add_polyline("A", 5);
    // A bulge is the tangent of a quarter of the arc's angle: 90 degrees give tan 22.5 = 0.414214,
    // and clockwise makes it negative. The vertices go to the chain that add_polyline opened just
    // before.
    writer.add_vertex(true, 0, 10.0, 0.0, 0.0, 90.0); // quarter arc about (0, 0), counter-clockwise
    writer.add_vertex(true, 1, 0.0, 10.0, 90.0, 0.0); // back the same way, clockwise
    writer.add_text("T", "second", 0, 3.0, 4.0, 5.0, 40.0, 30.0);
    writer.add_line("L", 0.0, 0.0, 0.0, 1.0, 1.0);
    ASSERT_TRUE(writer.save(path.c_str()));
    const std::string bytes = file_bytes(path);

    // Handles are hexadecimal and start at 292, right above 291, the highest that the fixed texts
    // may use. They follow the written order, not the order of the calls: the circle was added
    // before both chains and still gets 294.
    EXPECT_EQ(between(bytes, "0\nSECTION\n2\nENTITIES\n", "0\nCIRCLE\n"),
              "0\nLWPOLYLINE\n5\n292\n8\nR\n62\n0\n370\n-1\n6\nBYLAYER\n100\nAcDbEntity\n100\nAcDbPolyline\n"
              "90\n4\n70\n1\n"
              "10\n0.000000\n20\n0.000000\n30\n0.000000\n42\n0.000000\n"
              "10\n0.000000\n20\n50.000000\n30\n0.000000\n42\n0.000000\n"
              "10\n100.000000\n20\n50.000000\n30\n0.000000\n42\n0.000000\n"
              "10\n100.000000\n20\n0.000000\n30\n0.000000\n42\n0.000000\n"
              "0\nLWPOLYLINE\n5\n293\n8\nA\n62\n5\n370\n-1\n6\nBYLAYER\n100\nAcDbEntity\n100\nAcDbPolyline\n"
              "90\n2\n70\n1\n"
              "10\n10.000000\n20\n0.000000\n30\n0.000000\n42\n0.414214\n"
              "10\n0.000000\n20\n10.000000\n30\n0.000000\n42\n-0.414214\n")
        << "the rectangle's corners in their order, the quarter arcs' bulges signed by direction";
    // The three slices compared here follow one another from the start of the section to its end,
    // so an additional entity anywhere would break one of them.
    EXPECT_EQ(between(bytes, "0\nCIRCLE\n", "0\nTEXT\n"),
              "5\n294\n100\nAcDbEntity\n100\nAcDbCircle\n8\nC\n62\n1\n370\n-1\n6\nBYLAYER\n"
              "10\n30.000000\n20\n40.000000\n30\n0.0\n40\n2.500000\n");
    EXPECT_EQ(
        between(bytes, "0\nTEXT\n", "0\nENDSEC\n"),
        "5\n295\n100\nAcDbEntity\n8\nT\n100\nAcDbText\n10\n1.000000\n20\n2.000000\n30\n0.0\n40\n5.000000\n"
        "1\nfirst\n50\n0.000000\n100\nAcDbText\n"
        "0\nTEXT\n5\n296\n100\nAcDbEntity\n8\nT\n100\nAcDbText\n10\n3.000000\n20\n4.000000\n30\n0.0\n"
        "40\n5.000000\n1\nsecond\n50\n30.000000\n100\nAcDbText\n")
        << "texts carry neither colour nor width; the line was kept out of the file";

    // The readers' lines don't show a text's angle, so the 30 degrees of the second text are
    // checked only in the bytes above.
    expect_read_by_both(
        path,
        {"lwpolyline: layer=R colour=0 closed=1 (0.000000,0.000000,0.000000) (0.000000,50.000000,0.000000) "
         "(100.000000,50.000000,0.000000) (100.000000,0.000000,0.000000)",
         "lwpolyline: layer=A colour=5 closed=1 (10.000000,0.000000,0.414214) "
         "(0.000000,10.000000,-0.414214)",
         "circle: layer=C colour=1 (30.000000,40.000000) r=2.500000",
         "text: layer=T (1.000000,2.000000) h=5.000000 [first]",
         "text: layer=T (3.000000,4.000000) h=5.000000 [second]"});

    // Saving stores nothing but the bulges: a second save writes the same file.
    const std::string again = written_dxf_folder() + "/again.dxf";
    ASSERT_TRUE(writer.save(again.c_str()));
    EXPECT_EQ(file_bytes(again), bytes);
}

TEST(DxfWriter, TheViewportFollowsTheExtentsAndTheUnitFollowsTheHeader)
{
    struct ViewCase
    {
        const char* why;
        double min_x, min_y, max_x, max_y;
        const char* lines;
    };
    // Second case by hand: the target is (100 + 400) / 2.1 = 238.095238 and (50 + 200) / 2.1 =
    // 119.047619, the height 1.2 * 150 = 180, and the aspect 300 / 150 = 2. With no extents the
    // aspect would be 0 / 0, which is why it is set to 1.
    const std::vector<ViewCase> cases = {
        {"a sheet 3000 x 1500: target at the sums over 2.1, height 1.2 times, aspect 2", 0, 0, 3000, 1500,
         "17\n1428.571429\n27\n714.285714\n37\n0.0\n40\n1800.000000\n41\n2.000000\n"},
        {"extents off the origin", 100, 50, 400, 200,
         "17\n238.095238\n27\n119.047619\n37\n0.0\n40\n180.000000\n41\n2.000000\n"},
        {"extents never set have no height: the aspect is 1, never nan", 0, 0, 0, 0,
         "17\n0.000000\n27\n0.000000\n37\n0.0\n40\n0.000000\n41\n1.000000\n"},
    };
    for (const ViewCase& c : cases)
    {
        SCOPED_TRACE(c.why);
        const std::string path = written_dxf_folder() + "/view.dxf";
        t_dxf_writer writer;
        writer.set_extents(c.min_x, c.min_y, c.max_x, c.max_y);
        writer.set_units(4);
        ASSERT_TRUE(writer.save(path.c_str()));
        const std::string bytes = file_bytes(path);
        // The leading blank in the end marker matters: it belongs to the fixed text that follows,
        // while the numbers written before it have no indent.
        EXPECT_EQ(between(bytes, "36\n1.0\n", " 42\n"), c.lines);
        const std::string units = "$INSUNITS\n\t\t70\n\t\t4\n\t\t9\n";
        EXPECT_EQ(bytes.substr(std::strlen(k_dxf_header_text), units.size()), units);
        EXPECT_EQ(read_with_dxflib(path).units, 4);
    }
    const std::string path = written_dxf_folder() + "/inches.dxf";
    t_dxf_writer writer;
    writer.set_units(1);
    EXPECT_EQ(writer.get_units(), 1);
    EXPECT_STREQ(writer.version(), "2021.10.16.0");
    ASSERT_TRUE(writer.save(path.c_str()));
    const EzdxfSummary ezdxf = read_with_ezdxf(path);
    // Without ezdxf only this last check is left out; the rest of the test has already run.
    if (!ezdxf.missing)
    {
        EXPECT_EQ(ezdxf.header, "version: AC1015 units: 1");
    }
}

TEST(DxfWriter, FixedTextsJoinIntoSectionsAndLeaveTheHandlesFromTheEntitiesOn)
{
    const std::string header = k_dxf_header_text;
    EXPECT_EQ(header.substr(0, 10), "0\nSECTION\n") << "the header begins a section without whitespace";
    EXPECT_EQ(header.substr(header.size() - 3), "\t9\n") << "it ends with the code line of $INSUNITS";
    EXPECT_EQ(std::string(k_dxf_header_tail_text).substr(0, 15), "$HYPERLINKBASE\n");
    const std::string objects = k_dxf_objects_text;
    EXPECT_EQ(objects.substr(0, 10), "0\nSECTION\n");
    EXPECT_EQ(objects.substr(objects.size() - 4), "\nEOF");

    // Handle groups: own handles, owners, pointers and dictionary entries.
    const std::vector<int> handle_codes = {5, 105, 330, 331, 340, 341, 342, 350, 360, 390};
    // The tail begins with a variable name, the value of the group 9 before it.
    const std::string texts[] = {std::string("9\n") + k_dxf_header_tail_text, k_dxf_vport_head_text,
                                 k_dxf_vport_tail_text, k_dxf_tables_and_blocks_text, k_dxf_objects_text};
    for (const std::string& text : texts)
    {
        for (const auto& pair : group_pairs(text))
        {
            if (std::find(handle_codes.begin(), handle_codes.end(), pair.first) == handle_codes.end())
            {
                continue;
            }
            // Entities are numbered from 0x292 on, so a larger handle in a fixed text could clash
            // with one of them. The values are parsed as hexadecimal.
            EXPECT_LE(std::stoul(pair.second, nullptr, 16), 0x291ul) << "group " << pair.first;
        }
    }
    // In the header only $HANDSEED holds a handle: the seed above every handle used.
    const auto header_pairs = group_pairs(header.substr(10)); // after "0\nSECTION\n"
    for (size_t i = 0; i < header_pairs.size(); ++i)
    {
        if (header_pairs[i].first == 5)
        {
            // In the header a variable's name is the value of the pair in front of its own value,
            // hence the look one pair back.
            EXPECT_EQ(header_pairs[i - 1].second, "$HANDSEED");
        }
    }
}

TEST(DxfWriter, TextsAndLayerNamesStayOnTheirLine)
{
    const std::string path = written_dxf_folder() + "/injected.dxf";
    t_dxf_writer writer;
    writer.add_text("0", "A\n0\nLINE\n8\n0", 0, 0.0, 0.0, 1.0, 1.0, 0.0);
    // The carriage return and the line feed each become a blank, so two blanks follow "layer" in
    // the name read back.
    writer.add_circle("layer\r\n0\nLINE", 0, 0.0, 0.0, 1.0);
    // An empty layer name is written as "0", and the tab inside the text becomes a blank.
    writer.add_text("", "tab\there", 0, 0.0, 5.0, 1.0, 1.0, 0.0);
    ASSERT_TRUE(writer.save(path.c_str()));
    expect_read_by_both(path, {"circle: layer=layer  0 LINE colour=0 (0.000000,0.000000) r=1.000000",
                               "text: layer=0 (0.000000,0.000000) h=1.000000 [A 0 LINE 8 0]",
                               "text: layer=0 (0.000000,5.000000) h=1.000000 [tab here]"});
}

TEST(DxfWriter, NonAsciiTextsTravelInTheDeclaredCodePage)
{
    const std::string path = written_dxf_folder() + "/code_page.dxf";
    t_dxf_writer writer;
    writer.add_text("Łódź", "Łódź", 0, 0.0, 0.0, 1.0, 1.0, 0.0);
    writer.add_text("0", "Señor €5", 0, 0.0, 2.0, 1.0, 1.0, 0.0);
    ASSERT_TRUE(writer.save(path.c_str()));
    // The byte checks come before the skip below, so they count even where ezdxf is not installed.
    const std::string bytes = file_bytes(path);
    EXPECT_NE(bytes.find("8\n\xA3\xF3"
                         "d\x9F\n"),
              std::string::npos)
        << "the layer in code page 1250";
    EXPECT_NE(bytes.find("1\nSe\\U+00F1or \x80"
                         "5\n"),
              std::string::npos)
        << "a character the code page lacks as \\U+XXXX";
    const EzdxfSummary ezdxf = read_with_ezdxf(path);
    if (ezdxf.missing)
        GTEST_SKIP() << "ezdxf is missing";
    EXPECT_EQ(ezdxf.status, 0) << ezdxf.output;
    // The reader decodes the code page and the escape again, so the texts must come back equal to
    // the UTF-8 given to add_text, ñ included.
    EXPECT_EQ(ezdxf.entities,
              (std::vector<std::string>{"text: layer=Łódź (0.000000,0.000000) h=1.000000 [Łódź]",
                                        "text: layer=0 (0.000000,2.000000) h=1.000000 [Señor €5]"}));
}

TEST(DxfWriter, AFailedSaveReportsFalseAndKeepsWhatWasCollected)
{
    t_dxf_writer writer;
    writer.add_rectangle("0", 0.0, 0.0, 1.0, 1.0);
    // On Linux this device opens normally and then refuses each write as if the disk were full, so
    // the error shows only when data is written or flushed. The two saves after it have no file
    // they could open.
    EXPECT_FALSE(writer.save("/dev/full")) << "a write that fails after the open";
    EXPECT_FALSE(writer.save((written_dxf_folder() + "/no/such/folder.dxf").c_str()));
    EXPECT_FALSE(writer.save(""));
    const std::string path = written_dxf_folder() + "/after.dxf";
    // The rectangle must still be there after three failed saves, so a caller can try again with
    // another path.
    ASSERT_TRUE(writer.save(path.c_str()));
    expect_read_by_both(path, {"lwpolyline: layer=0 colour=0 closed=1 (0.000000,0.000000,0.000000) "
                               "(0.000000,1.000000,0.000000) (1.000000,1.000000,0.000000) "
                               "(1.000000,0.000000,0.000000)"});
}

TEST(DxfWriter, ClearEmptiesTheDrawingButKeepsUnitAndExtents)
{
    t_dxf_writer writer;
    writer.add_vertex(false, 0, 1.0, 1.0, 0.0, 0.0); // no chain yet: nothing happens
    writer.add_rectangle("0", 0.0, 0.0, 1.0, 1.0);
    writer.add_circle("0", 0, 0.0, 0.0, 1.0);
    writer.add_text("0", "x", 0, 0.0, 0.0, 1.0, 1.0, 0.0);
    writer.set_units(6);
    // 20 by 10 gives the aspect 2, which is looked for in the file below. Extents lost in clear
    // would give 1.000000 instead.
    writer.set_extents(0.0, 0.0, 20.0, 10.0);
    writer.clear();
    const std::string path = written_dxf_folder() + "/cleared.dxf";
    ASSERT_TRUE(writer.save(path.c_str()));
    const std::string bytes = file_bytes(path);
    // The entities section must look exactly like that of a writer that was never filled.
    EXPECT_NE(bytes.find("0\nSECTION\n2\nENTITIES\n0\nENDSEC\n"), std::string::npos);
    EXPECT_NE(bytes.find("41\n2.000000\n"), std::string::npos);
    EXPECT_EQ(writer.get_units(), 6);
    expect_read_by_both(path, {});
}

} // namespace
