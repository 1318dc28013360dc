#include "tests/bar/bar_run_fixture.h"
#include "bar/morvek.h"
#include "tests/support/temp_path.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>

namespace
{

std::string read_file(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string temp_path(const char* name)
{
    return own_temp_path(name);
}

const char* const k_default_parameters = "//PARAMETERS\n"
                                         "  Morvek1->set_OptimizationLevel(1);\n"
                                         "  Morvek1->set_Width(0);\n"
                                         "  Morvek1->set_BladeWidth(0);\n"
                                         "  Morvek1->set_RandomSeed(0);\n"
                                         "  Morvek1->set_MaxPiecesPerBar(0);\n"
                                         "  Morvek1->set_OptimizationType(0);\n"
                                         "  Morvek1->set_OxRotationAllowed(1);\n"
                                         "  Morvek1->set_OyRotationAllowed(1);\n"
                                         "  Morvek1->set_OzRotationAllowed(1);\n"
                                         "  Morvek1->set_SpaceBetweenCuts(0.000000);\n"
                                         "  Morvek1->set_CutNotMatchedAngles(0);\n"
                                         "  Morvek1->set_MaxGarbageWaste(0);\n"
                                         "  Morvek1->set_MinReusedWaste(0);\n";

TEST(ExampleSource, FoldsRunsOfIdenticalRecordsIntoLoops)
{
    TMorvek engine;
    set_pieces(engine, {{500}, {500}, {500, 45.0, 90.0}, {500}});
    set_stock(engine, {{6000}, {6000}, {6000}});
    const std::string path = temp_path("example_runs.txt");
    ASSERT_EQ(0, engine.SaveExampleSource(path.c_str(), 1, 1, 1));
    const std::string expected =
        std::string("//DO NOT EDIT!!!\n"
                    "//FormatVersion 2\n"
                    "//ComponentVersion 3.9.8.1\n"
                    "//SaveInputData 1\n"
                    "void Example_(TMorvek * Morvek1)\n"
                    "{\n"
                    "//DEMAND PARTS\n"
                    "  Morvek1->set_NumberOfDemandPieces (4);\n"
                    "  int k = 0;\n"
                    "  for (int i = 0; i < 2; i++, k++)\n"
                    "    Morvek1->SetDemandPiece3(k, 500, 90.000000, 90.000000, 0.000000, 0, k);\n"
                    "  Morvek1->SetDemandPiece3(k, 500, 45.000000, 90.000000, 0.000000, 0, k);\n"
                    "  k++;\n"
                    "  Morvek1->SetDemandPiece3(k, 500, 90.000000, 90.000000, 0.000000, 0, k);\n"
                    "  k++;\n"
                    "//REPOSITORY PARTS\n"
                    "  Morvek1->set_NumberOfRepositoryPieces (3);\n"
                    "  k = 0;\n"
                    "  for (int i = 0; i < 3; i++, k++)\n"
                    "    Morvek1->SetRepositoryPiece2(k, 6000, 1.000000, 0, k);\n"
                    "//SaveParameters 1\n") +
        k_default_parameters +
        "}\n"
        "//SaveResults 1\n"
        "//RESULTS\n"
        "//NumberOfBars 0\n";
    EXPECT_EQ(expected, read_file(path)) << "outside the finish callback there are no bars";
    std::remove(path.c_str());
}

TEST(ExampleSource, ARunIsComparedWithItsFirstRecord)
{
    // Each angle is within 1e-6 of its neighbour's, the third not of the first's.
    TMorvek engine;
    set_pieces(engine, {{500, 45.0, 90.0}, {500, 45.0000006, 90.0}, {500, 45.0000012, 90.0}});
    set_stock(engine, {});
    const std::string path = temp_path("example_first_record.txt");
    ASSERT_EQ(0, engine.SaveExampleSource(path.c_str(), 1, 0, 0));
    const std::string text = read_file(path);
    EXPECT_NE(std::string::npos,
              text.find("  for (int i = 0; i < 2; i++, k++)\n"
                        "    Morvek1->SetDemandPiece3(k, 500, 45.000000, 90.000000, 0.000000, 0, "
                        "k);\n"
                        "  Morvek1->SetDemandPiece3(k, 500, 45.000001, 90.000000, 0.000000, 0, k);\n"
                        "  k++;\n"))
        << text;
    std::remove(path.c_str());
}

TEST(ExampleSource, WithoutInputTheBraceAndParameterFlagStay)
{
    TMorvek engine;
    engine.set_BladeWidth(4);
    const std::string path = temp_path("example_no_input.txt");
    ASSERT_EQ(0, engine.SaveExampleSource(path.c_str(), 0, 1, 0));
    EXPECT_EQ("//DO NOT EDIT!!!\n"
              "//FormatVersion 2\n"
              "//ComponentVersion 3.9.8.1\n"
              "//SaveInputData 0\n"
              "//SaveParameters 1\n"
              "}\n"
              "//SaveResults 0\n",
              read_file(path));
    std::remove(path.c_str());
}

struct ResultWriter
{
    TMorvek* engine = nullptr;
    std::string path;
    int32_t status = -9;
};

void save_in_finish(void* context)
{
    ResultWriter& w = *static_cast<ResultWriter*>(context);
    w.status = w.engine->SaveExampleSource(w.path.c_str(), 0, 0, 1);
}

TEST(ExampleSource, InsideTheFinishCallbackTheBarsAreWritten)
{
    TMorvek engine;
    set_square_pieces(engine, {600, 300, 700});
    set_stock(engine, {{1000}, {900}});
    ResultWriter writer;
    writer.engine = &engine;
    writer.path = temp_path("example_results.txt");
    engine.finish_slot = TMorvekCallback{save_in_finish, &writer};
    engine.Optimize();
    ASSERT_EQ(0, writer.status);
    // Both stock lengths can be filled exactly (600 + 300 and 700 + 300);
    // the shorter is tried first and keeps the tie, so the 900 bar (record 1)
    // takes 600 and 300 and the 1000 bar (record 0) the 700.
    EXPECT_EQ("//DO NOT EDIT!!!\n"
              "//FormatVersion 2\n"
              "//ComponentVersion 3.9.8.1\n"
              "//SaveInputData 0\n"
              "//SaveParameters 0\n"
              "}\n"
              "//SaveResults 1\n"
              "//RESULTS\n"
              "//NumberOfBars 2\n"
              "//BarIndex 0 1 1001\n"
              "//NumberOfPieces 2\n"
              "//0 0 0 0\n"
              "//1 0 0 0\n"
              "//BarIndex 1 0 1000\n"
              "//NumberOfPieces 1\n"
              "//2 0 0 0\n",
              read_file(writer.path));
    std::remove(writer.path.c_str());
}

TEST(ExampleSource, AFailedSaveSaysSoAndKeepsWhatWasThere)
{
    TMorvek engine;
    EXPECT_NE(0, engine.SaveExampleSource(temp_path("no_such_folder/example.txt").c_str(), 1, 1, 1))
        << "a file that cannot be created is a failure";
    EXPECT_NE(0, engine.SaveExampleSource("", 1, 1, 1));

    // A folder in the way of the target: the text is written but cannot take
    // its place, and the folder stays.
    const std::string folder = temp_path("example_folder");
    const std::string inside = folder + "/kept.txt";
    std::remove(inside.c_str());
    ::rmdir(folder.c_str());
    ASSERT_EQ(0, ::mkdir(folder.c_str(), 0755));
    std::ofstream(inside) << "kept";
    EXPECT_NE(0, engine.SaveExampleSource(folder.c_str(), 1, 1, 1));
    EXPECT_EQ("kept", read_file(inside));
    std::ifstream partial(folder + ".partial");
    EXPECT_FALSE(partial.good()) << "no partial file is left behind";
    std::remove(inside.c_str());
    ::rmdir(folder.c_str());
}

} // namespace
