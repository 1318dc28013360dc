#ifndef ZARN_ZARN2_APP_THREAD_COUNTS_H
#define ZARN_ZARN2_APP_THREAD_COUNTS_H

struct t_technical_parameters;

// Lowers the rectangular and the true-shape thread counts to the processor
// count (2 when the system does not tell) where they are larger; the bar
// count stays.
void limit_thread_counts(t_technical_parameters& parameters);

#endif
