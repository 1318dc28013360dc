#ifndef ZARN_CONTROLLER_RESULT_MERGE_H
#define ZARN_CONTROLLER_RESULT_MERGE_H

struct t_nest_sheet;
struct t_sheet_result;

// Whether a new layout merges into one the result list keeps (which then
// stands for one more sheet): the two are equal within
// k_equal_result_tolerance and were cut from boards of the same stock row.
// A layout is booked to its row by Accept, the summaries and the saved
// project, so boards of two rows (two deliveries of one board, priced or
// trimmed apart) never make one layout, however alike their layouts; equal
// layouts of one row still merge. Pure; any thread.
bool merges_into(const t_nest_sheet& kept, const t_nest_sheet& added);
bool merges_into(const t_sheet_result& kept, const t_sheet_result& added);

#endif
