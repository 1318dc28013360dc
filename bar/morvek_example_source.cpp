// The example source writer: the engine's input as source text that fills a
// fresh engine the same way, runs of identical records folded into loops,
// followed by the result of the run being finished.

#include "bar/bar.h"
#include "bar/morvek.h"
#include "geometry/xml_text.h"

#include <cstdio>
#include <string>

namespace
{

constexpr int32_t k_format_version = 2;

// Text pieces of one line; numbers are printed without regard to any locale.
class t_line
{
  public:
    t_line& text(const char* t)
    {
        line_ += t;
        return *this;
    }
    t_line& integer(int64_t v)
    {
        char buffer[k_int_text_size];
        format_int(buffer, sizeof buffer, v);
        line_ += buffer;
        return *this;
    }
    t_line& real(double v)
    {
        char buffer[k_real_text_size];
        format_real(buffer, sizeof buffer, v);
        line_ += buffer;
        return *this;
    }
    void put(FILE* file)
    {
        line_ += '\n';
        std::fputs(line_.c_str(), file);
        line_.clear();
    }

  private:
    std::string line_;
};

void put_text(FILE* file, const char* text)
{
    t_line().text(text).put(file);
}

void put_flag(FILE* file, const char* name, int64_t value)
{
    t_line().text(name).integer(value).put(file);
}

void put_setter(FILE* file, const char* name, int64_t value)
{
    t_line().text("  Morvek1->").text(name).text("(").integer(value).text(");").put(file);
}

// Lines of one run of `run` identical records: a single record is set and
// counted, a longer run becomes a loop over its first record's call.
template <class WriteCall> void put_run(FILE* file, int32_t run, WriteCall write_call)
{
    t_line line;
    if (run == 1)
    {
        write_call(line.text("  "));
        line.put(file);
        put_text(file, "  k++;");
        return;
    }
    t_line().text("  for (int i = 0; i < ").integer(run).text("; i++, k++)").put(file);
    write_call(line.text("    "));
    line.put(file);
}

// A run starts at record i and takes every following record equal to record i.
template <class Record, class WriteCall>
void put_runs(FILE* file, const Record* records, int32_t count, WriteCall write_call)
{
    for (int32_t i = 0; i < count;)
    {
        int32_t run = 1;
        while (i + run < count && Record::Equals(records[i + run], records[i]))
            ++run;
        const Record& r = records[i];
        put_run(file, run, [&r, &write_call](t_line& line) { write_call(line, r); });
        i += run;
    }
}

} // namespace

int32_t TMorvek::SaveExampleSource(const char* path, int32_t SaveInputData, int32_t SaveParameters,
                                   int32_t SaveResults) const
{
    if (path == nullptr || *path == '\0')
        return -1;
    // Written beside the target and moved over it only when complete, so a
    // failed write leaves an existing file as it was.
    const std::string partial = std::string(path) + ".partial";
    FILE* file = std::fopen(partial.c_str(), "w");
    if (file == nullptr)
        return -1;

    put_text(file, "//DO NOT EDIT!!!");
    put_flag(file, "//FormatVersion ", k_format_version);
    t_line().text("//ComponentVersion ").text(component_version).put(file);
    put_flag(file, "//SaveInputData ", SaveInputData);
    if (SaveInputData != 0)
    {
        put_text(file, "void Example_(TMorvek * Morvek1)");
        put_text(file, "{");
        put_text(file, "//DEMAND PARTS");
        t_line()
            .text("  Morvek1->set_NumberOfDemandPieces (")
            .integer(demand_table.count)
            .text(");")
            .put(file);
        put_text(file, "  int k = 0;");
        put_runs(file, demand_table.records, demand_table.count,
                 [](t_line& line, const TDemandPiece& p)
                 {
                     line.text("Morvek1->SetDemandPiece3(k, ")
                         .integer(p.length)
                         .text(", ")
                         .real(p.angle1)
                         .text(", ");
                     line.real(p.angle2).text(", ").real(p.utility).text(", ").integer(p.group).text(", k);");
                 });
        put_text(file, "//REPOSITORY PARTS");
        t_line()
            .text("  Morvek1->set_NumberOfRepositoryPieces (")
            .integer(repository_table.count)
            .text(");")
            .put(file);
        put_text(file, "  k = 0;");
        put_runs(file, repository_table.records, repository_table.count,
                 [](t_line& line, const TRepositoryPiece& p)
                 {
                     line.text("Morvek1->SetRepositoryPiece2(k, ").integer(p.length).text(", ").real(p.cost);
                     line.text(", ").integer(p.group).text(", k);");
                 });
    }
    // kept: the parameter lines belong to the input block, while this line and
    // the closing brace are written in every case; stored examples read so.
    put_flag(file, "//SaveParameters ", SaveParameters);
    if (SaveInputData != 0)
    {
        put_text(file, "//PARAMETERS");
        put_setter(file, "set_OptimizationLevel", OptimizationLevel);
        put_setter(file, "set_Width", Width);
        put_setter(file, "set_BladeWidth", BladeWidth);
        put_setter(file, "set_RandomSeed", RandomSeed);
        put_setter(file, "set_MaxPiecesPerBar", MaxPiecesPerBar);
        put_setter(file, "set_OptimizationType", OptimizationType);
        put_setter(file, "set_OxRotationAllowed", OxRotationAllowed);
        put_setter(file, "set_OyRotationAllowed", OyRotationAllowed);
        put_setter(file, "set_OzRotationAllowed", OzRotationAllowed);
        t_line().text("  Morvek1->set_SpaceBetweenCuts(").real(SpaceBetweenCuts).text(");").put(file);
        put_setter(file, "set_CutNotMatchedAngles", CutNotMatchedAngles);
        put_setter(file, "set_MaxGarbageWaste", MaxGarbageWaste);
        put_setter(file, "set_MinReusedWaste", MinReusedWaste);
    }
    put_text(file, "}");
    put_flag(file, "//SaveResults ", SaveResults);
    if (SaveResults != 0)
    {
        put_text(file, "//RESULTS");
        put_flag(file, "//NumberOfBars ", best_solution.bars.count);
        int32_t k = 0;
        for (const t_list_node* node = best_solution.bars.head; node; node = node->next, ++k)
        {
            const TBar& bar = *best_solution.BarAt(node);
            const TRepositoryPiece* record = RepositoryRecord(bar.stock_index);
            // The user data is the caller's 64-bit value, printed signed.
            const int64_t user_data = record ? static_cast<int64_t>(record->user_data) : 0;
            t_line()
                .text("//BarIndex ")
                .integer(k)
                .text(" ")
                .integer(bar.stock_index)
                .text(" ")
                .integer(user_data)
                .put(file);
            put_flag(file, "//NumberOfPieces ", bar.num_utilized);
            for (int32_t i = 0; i < bar.num_utilized; ++i)
            {
                const TBarPiece& piece = bar.pieces[i];
                t_line()
                    .text("//")
                    .integer(piece.demand_index)
                    .text(" ")
                    .integer(piece.Ox)
                    .text(" ")
                    .integer(piece.Oy)
                    .text(" ")
                    .integer(piece.Oz)
                    .put(file);
            }
        }
    }
    const bool written = std::ferror(file) == 0;
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed || std::rename(partial.c_str(), path) != 0)
    {
        std::remove(partial.c_str());
        return -1;
    }
    return 0;
}
