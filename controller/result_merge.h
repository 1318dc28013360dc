#ifndef ZARN_CONTROLLER_RESULT_MERGE_H
#define ZARN_CONTROLLER_RESULT_MERGE_H

struct t_nest_sheet;
struct t_sheet_result;

// Whether a new layout merges into one the result list keeps (which then
// stands for one more sheet): the two are equal within
// k_equal_result_tolerance, were cut from boards of the same stock row and
// hold pieces of the same part rows. A layout is booked to its rows by
// Accept, the summaries and the saved project, so boards of two rows (two
// deliveries of one board, priced or trimmed apart) never make one layout,
// nor do pieces of two part rows (a row and its twin), however alike their
// layouts; equal layouts of the same rows still merge. Pure; any thread.
bool merges_into(const t_nest_sheet& kept, const t_nest_sheet& added);
bool merges_into(const t_sheet_result& kept, const t_sheet_result& added);

#endif
