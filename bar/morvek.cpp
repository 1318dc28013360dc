// The engine object: construction, parameters and the input tables.

#include "bar/morvek.h"

#include "bar/bar_limits.h"
#include "geometry/optimization_level.h"

#include <cstring>

namespace
{

const char k_component_version[] = "3.9.8.1";

// Input angles outside this open range are not valid end angles.
constexpr double k_lowest_angle = 1e-6;
// The bounds keep out 0 and 180, where the tangent is 0 and the mitre length width / tan(fold) has
// no finite value.
constexpr double k_highest_angle = 179.999999;

int32_t not_negative(int32_t v)
{
    return v > 0 ? v : 0;
}

// A length setting from 0 up to the engine's bound (bar_limits.h).
int32_t bounded_setting(int32_t v)
{
    return BoundedBarLength(not_negative(v));
}

// An angle that is not a number fails both comparisons and so counts as invalid.
bool valid_angle(double a)
{
    return a > k_lowest_angle && a < k_highest_angle;
}

} // namespace

TMorvek::TMorvek()
{
    // sizeof counts the terminating zero, so the check covers it and the memcpy below copies it
    // too; 7 characters take 8 of the 16 bytes.
    static_assert(sizeof k_component_version <= sizeof component_version, "version text does not fit");
    std::memcpy(component_version, k_component_version, sizeof k_component_version);
    for (THeuristicStatistics& row : HeuristicStatistics)
        row = THeuristicStatistics{0, 0, 0.0, 0.0, 0.0};
}

TMorvek::~TMorvek()
{
    // The group ends are plain new[] arrays held by raw pointers, so nothing else would release
    // them on destruction.
    FreeGroupEnds();
}

// Pointers and counts are reset together, so no count outlives its array and a second call, such
// as the destructor's, only deletes null pointers.
void TMorvek::FreeGroupEnds()
{
    delete[] repository_group_ends;
    repository_group_ends = nullptr;
    repository_group_count = 0;
    delete[] demand_group_ends;
    demand_group_ends = nullptr;
    demand_group_count = 0;
}

// ---- Parameters ------------------------------------------------------------

void TMorvek::set_OptimizationLevel(int32_t v)
{
    // The two ends are treated differently: 0 leaves the earlier level in place, while a value
    // past the highest level is stored as that highest level.
    if (IsIdle() && v >= k_lowest_optimization_level)
        OptimizationLevel = v < k_highest_bar_optimization_level ? v : k_highest_bar_optimization_level;
}

void TMorvek::set_Width(int32_t v)
{
    // During a run the value is dropped without any sign to the caller; get_Width shows what was
    // really stored.
    if (IsIdle())
        Width = bounded_setting(v);
}

void TMorvek::set_BladeWidth(int32_t v)
{
    if (IsIdle())
        BladeWidth = bounded_setting(v);
}

void TMorvek::set_RandomSeed(int32_t v)
{
    // There is no idle test here, unlike in the neighbouring setters, so a call made from a
    // callback changes the field in the middle of a run.
    RandomSeed = v;
}

void TMorvek::set_MaxPiecesPerBar(int32_t v)
{
    if (IsIdle())
        MaxPiecesPerBar = not_negative(v);
}

void TMorvek::set_OptimizationType(int32_t v)
{
    // The unsigned cast turns negative values into very large ones, so one comparison rejects both
    // sides: -1 becomes 4294967295 and is stored as 0.
    if (IsIdle())
        OptimizationType = static_cast<uint32_t>(v) <= 2 ? v : 0;
}

void TMorvek::set_OxRotationAllowed(int32_t v)
{
    // Any value but 0 switches the rotation on, so 2 and -1 are both stored as 1.
    if (IsIdle())
        OxRotationAllowed = v != 0 ? 1 : 0;
}

void TMorvek::set_OyRotationAllowed(int32_t v)
{
    if (IsIdle())
        OyRotationAllowed = v != 0 ? 1 : 0;
}

void TMorvek::set_OzRotationAllowed(int32_t v)
{
    if (IsIdle())
        OzRotationAllowed = v != 0 ? 1 : 0;
}

void TMorvek::set_SpaceBetweenCuts(double v)
{
    // The test is written as v >= 0.0 so that a value that is not a number fails it and becomes 0;
    // infinity passes it and is held at k_max_bar_length.
    if (IsIdle())
        SpaceBetweenCuts = v >= 0.0 ? (v < k_max_bar_length ? v : k_max_bar_length) : 0.0;
}

void TMorvek::set_CutNotMatchedAngles(int32_t v)
{
    // Unlike the rotation flags, a value such as 2 does not count as on: everything except 0 and 1
    // is stored as 0.
    if (IsIdle())
        CutNotMatchedAngles = static_cast<uint32_t>(v) <= 1 ? v : 0;
}

void TMorvek::set_MaxGarbageWaste(int32_t v)
{
    if (IsIdle())
        MaxGarbageWaste = bounded_setting(v);
}

void TMorvek::set_MinReusedWaste(int32_t v)
{
    if (IsIdle())
        MinReusedWaste = bounded_setting(v);
}

void TMorvek::set_MaxStepsWithoutImprovement(int32_t v)
{
    if (IsIdle())
        MaxStepsWithoutImprovement = not_negative(v);
}

void TMorvek::set_SpareInt(int32_t v)
{
    if (IsIdle())
        SpareInt = v;
}

void TMorvek::set_SpareFlag(int32_t v)
{
    // Only the low byte survives: 256 is stored as 0 and -1 as 255, and get_SpareFlag returns the
    // stored byte, not the value passed.
    if (IsIdle())
        SpareFlag = static_cast<uint8_t>(v & 0xff);
}

// The parameter getters have no idle test and return the stored value, which may differ from the
// one passed to the setter because of the limits applied there.
void TMorvek::get_OptimizationLevel(int32_t& v) const
{
    v = OptimizationLevel;
}

void TMorvek::get_Width(int32_t& v) const
{
    v = Width;
}

void TMorvek::get_BladeWidth(int32_t& v) const
{
    v = BladeWidth;
}

void TMorvek::get_RandomSeed(int32_t& v) const
{
    v = RandomSeed;
}

void TMorvek::get_MaxPiecesPerBar(int32_t& v) const
{
    v = MaxPiecesPerBar;
}

void TMorvek::get_OptimizationType(int32_t& v) const
{
    v = OptimizationType;
}

void TMorvek::get_OxRotationAllowed(int32_t& v) const
{
    v = OxRotationAllowed;
}

void TMorvek::get_OyRotationAllowed(int32_t& v) const
{
    v = OyRotationAllowed;
}

void TMorvek::get_OzRotationAllowed(int32_t& v) const
{
    v = OzRotationAllowed;
}

void TMorvek::get_SpaceBetweenCuts(double& v) const
{
    v = SpaceBetweenCuts;
}

void TMorvek::get_CutNotMatchedAngles(int32_t& v) const
{
    v = CutNotMatchedAngles;
}

void TMorvek::get_MaxGarbageWaste(int32_t& v) const
{
    v = MaxGarbageWaste;
}

void TMorvek::get_MinReusedWaste(int32_t& v) const
{
    v = MinReusedWaste;
}

void TMorvek::get_MaxStepsWithoutImprovement(int32_t& v) const
{
    v = MaxStepsWithoutImprovement;
}

void TMorvek::get_SpareInt(int32_t& v) const
{
    v = SpareInt;
}

void TMorvek::get_SpareFlag(int32_t& v) const
{
    v = SpareFlag;
}

void TMorvek::get_NumberOfDemandPieces(int32_t& v) const
{
    // Counts the allocated records, including those that no setter has filled yet.
    v = demand_table.count;
}

void TMorvek::get_NumberOfRepositoryPieces(int32_t& v) const
{
    v = repository_table.count;
}

// ---- Demand table ------------------------------------------------------------

// A count past the engine's bound is refused like one below 1: the table is
// emptied and nothing is allocated (bar_limits.h).
void TMorvek::set_NumberOfDemandPieces(int32_t n)
{
    // The count has to be set before the records, since SetDemandPiece3 ignores every index at or
    // past it.
    if (IsIdle())
        demand_table.Allocate(BarRecordCountAllowed(n) ? n : 0);
}

void TMorvek::SetDemandPiece3(int32_t index, int32_t length, double angle1, double angle2, double utility,
                              int32_t group, uint64_t user_data)
{
    // The null test covers a table without records. There is no idle test, so a call during a run
    // would write into the table.
    if (demand_table.records == nullptr || index < 0 || index >= demand_table.count)
        return;
    TDemandPiece& piece = demand_table.records[index];
    piece.length = length;
    piece.group = group;
    piece.user_data = user_data;
    // Written as utility >= 0.0 so that a value that is not a number also ends up as 0.
    piece.utility = utility >= 0.0 ? utility : 0.0;
    // The record carries its own table position, so a copy that has been moved in another table
    // still names its source.
    piece.index = index;
    // The angles are accepted or replaced as a pair: 45 with 180 is stored as 90 and 90, not as 45
    // and 90.
    const bool valid = valid_angle(angle1) && valid_angle(angle2);
    piece.angle1 = valid ? angle1 : 90.0;
    piece.angle2 = valid ? angle2 : 90.0;
}

void TMorvek::SetDemandPiece2(int32_t index, int32_t length, double angle1, double angle2, double utility,
                              uint64_t user_data)
{
    SetDemandPiece3(index, length, angle1, angle2, utility, 0, user_data);
}

void TMorvek::SetDemandPiece(int32_t index, int32_t length, double angle1, double angle2, uint64_t user_data)
{
    // The short form writes every field, so using it on a record filled earlier resets its utility
    // and group to 0.
    SetDemandPiece3(index, length, angle1, angle2, 0.0, 0, user_data);
}

void TMorvek::GetDemandPiece(int32_t index, int32_t& length, double& angle1, double& angle2,
                             uint64_t& user_data) const
{
    // These locals only take the fields this form does not return; for a bad index the full getter
    // leaves all the caller's outputs untouched.
    double utility = 0.0;
    int32_t group = 0;
    GetDemandPiece3(index, length, angle1, angle2, utility, group, user_data);
}

void TMorvek::GetDemandPiece2(int32_t index, int32_t& length, double& angle1, double& angle2, double& utility,
                              uint64_t& user_data) const
{
    int32_t group = 0;
    GetDemandPiece3(index, length, angle1, angle2, utility, group, user_data);
}

void TMorvek::GetDemandPiece3(int32_t index, int32_t& length, double& angle1, double& angle2, double& utility,
                              int32_t& group, uint64_t& user_data) const
{
    if (demand_table.records == nullptr || index < 0 || index >= demand_table.count)
        return;
    const TDemandPiece& piece = demand_table.records[index];
    length = piece.length;
    angle1 = piece.angle1;
    angle2 = piece.angle2;
    utility = piece.utility;
    group = piece.group;
    user_data = piece.user_data;
}

// ---- Repository table ------------------------------------------------------------

void TMorvek::set_NumberOfRepositoryPieces(int32_t n)
{
    if (IsIdle())
        repository_table.Allocate(BarRecordCountAllowed(n) ? n : 0);
}

void TMorvek::SetRepositoryPiece2(int32_t index, int32_t length, double cost, int32_t group,
                                  uint64_t user_data)
{
    // A negative length drops the whole call and the record keeps its earlier contents. Demand
    // pieces are taken with any length instead, because LeaveOutUnusablePieces removes the
    // impossible ones at run time.
    if (repository_table.records == nullptr || index < 0 || index >= repository_table.count || length < 0)
        return;
    TRepositoryPiece& piece = repository_table.records[index];
    piece.length = length;
    piece.cost = cost;
    piece.group = group;
    piece.user_data = user_data;
    piece.index = index;
}

void TMorvek::SetRepositoryPiece(int32_t index, int32_t length, uint64_t user_data)
{
    // This stores cost 0.0 over the 1.0 of a default record, so a bar set this way and one never
    // set differ in cost.
    SetRepositoryPiece2(index, length, 0.0, 0, user_data);
}

void TMorvek::GetRepositoryPiece(int32_t index, int32_t& length, uint64_t& user_data) const
{
    double cost = 0.0;
    int32_t group = 0;
    GetRepositoryPiece2(index, length, cost, group, user_data);
}

void TMorvek::GetRepositoryPiece2(int32_t index, int32_t& length, double& cost, int32_t& group,
                                  uint64_t& user_data) const
{
    // The shared lookup does the bounds test, so a bad index returns before any output is written.
    const TRepositoryPiece* piece = RepositoryRecord(index);
    if (piece == nullptr)
        return;
    length = piece->length;
    cost = piece->cost;
    group = piece->group;
    user_data = piece->user_data;
}

// The pointer leads into the table itself, so it must not be kept across a call of
// set_NumberOfRepositoryPieces, which allocates the records anew.
const TRepositoryPiece* TMorvek::RepositoryRecord(int32_t index) const
{
    // An index of -1, used in the results for no record, gives null here, so callers test the
    // pointer instead of the index.
    if (repository_table.records == nullptr || index < 0 || index >= repository_table.count)
        return nullptr;
    return &repository_table.records[index];
}
