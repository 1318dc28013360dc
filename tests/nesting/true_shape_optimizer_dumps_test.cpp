/*
 * Writes a small nesting problem to disk as XML and as text and checks what arrives in the files.
 * DefineAABA supplies the shared problem, whose part order A, A, B, A tells runs of equal
 * neighbours from equal parts that are apart. The tests save to a temporary path, read the file
 * back and remove it. Paths that cannot be written must give false or do nothing.
 */
#include "nesting_problems.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{

// The process id in the name keeps test processes that run side by side from writing to the same
// file.
std::string TempPath(const char* name)
{
    return std::string(::testing::TempDir()) + name + "_" + std::to_string(::getpid());
}

// A file that cannot be opened gives an empty string, so a missing dump shows up as missing text
// in the checks that expect some.
std::string ReadAll(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Parts A, A, B, A (A a 10 x 5 rectangle, B an L) on one stock.
void DefineAABA(TTrueShapeOptimizer& o)
{
    const TTestPart a{TTestPart::rectangle, 10, 5};
    const TTestPart b{TTestPart::l_shape, 12, 9};
    TTestStock stock;
    stock.length = 100;
    stock.width = 50;
    DefineProblem(o, {a, a, b, a}, {stock});
}

TEST(TrueShapeOptimizerDumps, ProblemXmlHoldsSectionsInOrderWithRunsOfEqualParts)
{
    TTrueShapeOptimizer o;
    DefineAABA(o);
    const std::string path = TempPath("problem.xml");
    ASSERT_TRUE(o.SaveNestingProblemXml(path.c_str()));

    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(path.c_str()));
    pugi::xml_node root = doc.child("data");
    std::vector<std::string> names;
    for (pugi::xml_node c = root.first_child(); c; c = c.next_sibling())
        names.push_back(c.name());
    EXPECT_EQ(names,
              (std::vector<std::string>{"version", "parts", "stock", "technical_parameters", "results"}));
    EXPECT_STREQ(root.child("version").text().get(), "2020.10.30.0");
    std::vector<int> quantities;
    for (pugi::xml_node row = root.child("parts").child("row"); row; row = row.next_sibling("row"))
        quantities.push_back(row.child("quantity").text().as_int());
    // The first two parts share a row with quantity 2. The last A gets its own row because B
    // stands between.
    EXPECT_EQ(quantities, (std::vector<int>{2, 1, 1})) << "runs of equal neighbours become one row each";
    EXPECT_TRUE(root.child("technical_parameters").child("true_shape"));
    EXPECT_TRUE(root.child("results").child("true_shape"));
    // This looks at the raw text because the parser drops white space between elements.
    EXPECT_NE(ReadAll(path).find("\n\t<version>"), std::string::npos) << "indented with one tab";
    std::remove(path.c_str());
}

TEST(TrueShapeOptimizerDumps, UnwritablePathsFailQuietly)
{
    TTrueShapeOptimizer o;
    DefineAABA(o);
    const std::string bad = "/nonexistent-folder/sub/problem";
    EXPECT_FALSE(o.SaveNestingProblemXml(bad.c_str()));
    EXPECT_FALSE(o.SaveNestingProblemXml(nullptr));
    o.DumpNestingText(bad.c_str(), true, true, true, true, true, true, 0xFF);
    o.DumpNestingText(nullptr, true, true, true, true, true, true, 0);
    // The failed calls must not have created the missing folder either.
    EXPECT_NE(::access("/nonexistent-folder", F_OK), 0);
}

TEST(TrueShapeOptimizerDumps, TextDumpFollowsTheFlags)
{
    TTrueShapeOptimizer o;
    DefineAABA(o);
    const std::string sep(63, '-');
    struct Case
    {
        const char* why;
        bool parts, stocks, parameters;
        uint32_t options;
        std::vector<std::string> present;
        std::vector<std::string> absent;
    };
    // Part 1 equals part 0 just before it and is left out, while part 3 follows the L and is
    // written in full. Option 256 is bit 8 and turns this shortening off.
    const Case cases[] = {
        {"parts: an equal neighbour is only a separator",
         true,
         false,
         false,
         0,
         {"2020.10.30.0\n", "PARTS" + sep + "\n", "optimizer.parts count=4\n", "PART #0\n", "PART #2\n",
          "PART #3\n"},
         {"PART #1\n", "STOCKS", "CutterDiameter", "SOLUTION"}},
        {"bit 8 dumps every part", true, false, false, 256, {"PART #1\n"}, {}},
        {"stocks and parameters",
         false,
         true,
         true,
         0,
         {"STOCKS" + sep + "\n", "optimizer.stock count=1\n", "STOCK #0\n",
          "  CutterDiameter=", "  OptimizationStartingDirection="},
         {"PARTS", "SOLUTION"}},
        {"a low option bit adds the solution heading",
         false,
         false,
         false,
         1,
         {sep + "\nSOLUTION\n" + sep + "\n"},
         {"PARTS"}},
    };
    for (const auto& c : cases)
    {
        const std::string path = TempPath("dump.txt");
        o.DumpNestingText(path.c_str(), false, false, false, c.parts, c.stocks, c.parameters, c.options);
        const std::string text = ReadAll(path);
        for (const auto& s : c.present)
            EXPECT_NE(text.find(s), std::string::npos) << c.why << ": missing " << s;
        for (const auto& s : c.absent)
            EXPECT_EQ(text.find(s), std::string::npos) << c.why << ": unexpected " << s;
        // All cases use the same path, so removing the file keeps one case's text out of the next.
        std::remove(path.c_str());
    }
}

} // namespace
