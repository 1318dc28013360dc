/*
 * Reads a written DXF file back with two independent readers, dxflib inside the test process and
 * ezdxf in a Python child process, and reduces both to the same one-line-per-entity text, so that
 * one list of expected lines checks both. A test takes its folder from written_dxf_folder, writes
 * there, and passes the path and the lines to expect_read_by_both. dxflib delivers entities
 * through callbacks, while the ezdxf side is sorted by line prefix from the script's standard
 * output. DXF_OUTPUT_DIR and READ_WRITTEN_DXF_SCRIPT have to be defined before this header is
 * included.
 */
#ifndef ZARN_TESTS_DXF_WRITTEN_DXF_READERS_H
#define ZARN_TESTS_DXF_WRITTEN_DXF_READERS_H

#include <dxflib/dl_creationadapter.h>
#include <dxflib/dl_dxf.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <ftw.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

// Passes on the result of remove: a non-zero value stops nftw, so the first entry that cannot be
// deleted leaves the rest in place.
inline int remove_entry(const char* path, const struct stat*, int, struct FTW*)
{
    return remove(path);
}

// Files the writer tests write, one folder per test under the build tree,
// emptied when a test first asks for it so that a run starts from nothing.
inline std::string written_dxf_folder()
{
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // Remembers one folder, so a second call in the same test keeps what was already written
    // there.
    static std::string emptied_for;
    std::string folder = std::string(DXF_OUTPUT_DIR);
    mkdir(folder.c_str(), 0777);
    folder += "/" + std::string(test->test_suite_name()) + "." + test->name();
    if (emptied_for != folder)
    {
        // FTW_DEPTH visits a folder's contents before the folder, because remove deletes only
        // empty folders; FTW_PHYS deletes a symbolic link itself instead of walking into its
        // target. The folder goes too, hence the mkdir below.
        nftw(folder.c_str(), remove_entry, 16, FTW_DEPTH | FTW_PHYS);
        emptied_for = folder;
    }
    mkdir(folder.c_str(), 0777);
    return folder;
}

inline std::string file_bytes(const std::string& path)
{
    // A file that cannot be opened gives an empty string, the same as an empty file.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline bool file_exists(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

// A number as both readers' summaries print it.
inline std::string summary_number(double v)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.6f", v);
    // A value such as -1e-9 rounds to "-0.000000"; dropping the sign keeps it equal to a plain
    // zero in the expected lines.
    return std::string(text) == "-0.000000" ? "0.000000" : text;
}

// What dxflib delivers, one line per entity in the form read_written_dxf.py
// prints, so that both readers compare with one expectation.
class DxflibSummary : public DL_CreationAdapter
{
  public:
    bool read = false;
    int units = -1;
    std::vector<std::string> entities;

    void addPolyline(const DL_PolylineData& data) override
    {
        entities.push_back("lwpolyline: " + layer_and_colour() + " closed=" + std::to_string(data.flags & 1));
    }
    void addVertex(const DL_VertexData& data) override
    {
        // A vertex is added to the line pushed last, so this counts on dxflib sending a polyline's
        // vertices straight after the polyline itself.
        if (!entities.empty())
            entities.back() += " (" + summary_number(data.x) + "," + summary_number(data.y) + "," +
                               summary_number(data.bulge) + ")";
    }
    void addCircle(const DL_CircleData& data) override
    {
        entities.push_back("circle: " + layer_and_colour() + " (" + summary_number(data.cx) + "," +
                           summary_number(data.cy) + ") r=" + summary_number(data.radius));
    }
    void addText(const DL_TextData& data) override
    {
        entities.push_back("text: layer=" + getAttributes().getLayer() + " (" + summary_number(data.ipx) +
                           "," + summary_number(data.ipy) + ") h=" + summary_number(data.height) + " [" +
                           data.text + "]");
    }
    // These leave a line so that an entity nobody expected breaks the comparison instead of going
    // unseen.
    void addLine(const DL_LineData&) override { entities.push_back("other: LINE"); }
    void addArc(const DL_ArcData&) override { entities.push_back("other: ARC"); }
    void addMText(const DL_MTextData&) override { entities.push_back("other: MTEXT"); }
    void addInsert(const DL_InsertData&) override { entities.push_back("other: INSERT"); }
    void setVariableInt(const std::string& key, int value, int) override
    {
        if (key == "$INSUNITS")
            units = value;
    }

  private:
    std::string layer_and_colour()
    {
        return "layer=" + getAttributes().getLayer() +
               " colour=" + std::to_string(getAttributes().getColor());
    }
};

inline DxflibSummary read_with_dxflib(const std::string& path)
{
    DxflibSummary summary;
    DL_Dxf dxf;
    summary.read = dxf.in(path, &summary);
    return summary;
}

// What ezdxf, run by /usr/bin/python3, finds in the file.
struct EzdxfSummary
{
    bool missing = false; // the module cannot be imported
    int status = -1;      // 0 read with a clean audit
    std::string header;   // "version: AC1015 units: 4"
    std::vector<std::string> entities;
    std::vector<std::string> audit_errors;
    std::string output;
};

inline EzdxfSummary read_with_ezdxf(const std::string& path)
{
    EzdxfSummary summary;
    int fds[2];
    if (pipe(fds) != 0)
        return summary;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Only standard output goes into the pipe. The copy has to come before the closes, which drop
    // the child's two original descriptors.
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    std::vector<std::string> args = {"/usr/bin/python3", READ_WRITTEN_DXF_SCRIPT, path};
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(&a[0]);
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its write end first, or read would never report end of file after the
    // child exits.
    close(fds[1]);
    char buffer[4096];
    ssize_t n = 0;
    // Drains the pipe before waitpid: a child that fills it blocks until someone reads, and
    // waiting first would then never end.
    while ((n = read(fds[0], buffer, sizeof buffer)) > 0)
        summary.output.append(buffer, static_cast<size_t>(n));
    close(fds[0]);
    if (spawned != 0)
        return summary;
    int status = 0;
    waitpid(pid, &status, 0);
    // Exit code 77 is taken as a missing module; a child ended by a signal gives -1.
    summary.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    summary.missing = summary.status == 77;
    std::istringstream lines(summary.output);
    std::string line;
    while (std::getline(lines, line))
    {
        // rfind with position 0 tests for a prefix. A line with no known prefix counts as an
        // entity, so stray output makes the comparison fail.
        if (line.rfind("audit error:", 0) == 0)
            summary.audit_errors.push_back(line);
        else if (line.rfind("version:", 0) == 0)
            summary.header = line;
        else if (line.rfind("entities:", 0) != 0)
            summary.entities.push_back(line);
    }
    return summary;
}

// Both readers read the file and see exactly these entities, in order;
// ezdxf's audit finds no error. The ezdxf half is skipped (with a note)
// only when the module is missing.
inline void expect_read_by_both(const std::string& path, const std::vector<std::string>& entities)
{
    SCOPED_TRACE(path);
    const DxflibSummary dxflib = read_with_dxflib(path);
    EXPECT_TRUE(dxflib.read) << "dxflib";
    EXPECT_EQ(dxflib.entities, entities) << "dxflib";
    const EzdxfSummary ezdxf = read_with_ezdxf(path);
    if (ezdxf.missing)
    {
        std::printf("note: ezdxf is missing, %s was read by dxflib only\n", path.c_str());
        return;
    }
    EXPECT_EQ(ezdxf.status, 0) << ezdxf.output;
    EXPECT_TRUE(ezdxf.audit_errors.empty()) << ezdxf.output;
    EXPECT_EQ(ezdxf.entities, entities) << "ezdxf";
}

#endif
