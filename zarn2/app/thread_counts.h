#ifndef ZARN_ZARN2_APP_THREAD_COUNTS_H
#define ZARN_ZARN2_APP_THREAD_COUNTS_H

struct t_technical_parameters;

// Lowers the rectangular and the true-shape thread counts to the processor
// count (2 when the system does not tell) where they are larger; the bar
// count stays.
void limit_thread_counts(t_technical_parameters& parameters);

// Where the processor count comes from: the default asks the system for the
// processors online and gives -1 when it does not tell. Tests install their
// own. Main thread only.
typedef int (*t_processor_count_source)();
// Installs source; null restores the default. Returns the one it replaced.
t_processor_count_source set_processor_count_source(t_processor_count_source source);

#endif
