#ifndef ZARN_GEOMETRY_TIME_STAMP_H
#define ZARN_GEOMETRY_TIME_STAMP_H

#include <ctime>

// The time-stamp text of default file names: "%Y_%m_%d_%H_%M_%S" of the local
// time, e.g. 2024_03_07_14_05_09. The caller owns the returned text and frees
// it with delete[]; it is empty when the time cannot be formatted.
char* format_time_stamp();
char* format_time_stamp_of(const struct tm& time);

#endif
