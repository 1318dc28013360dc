#ifndef ZARN_ZARN2_APP_BATCH_OUTPUT_NOT_WRITTEN_H
#define ZARN_ZARN2_APP_BATCH_OUTPUT_NOT_WRITTEN_H

#include <string>

struct t_picture_result;

// Why an output of a batch run was not written, the words that end its line
// on standard error ("cannot write <path>: <reason>"). English, as every
// line of batch mode. Plain functions of their arguments.

// The reason the system gave (an errno value) as the C library words it in
// the "C" locale, "No such file or directory"; 0, a failure the system gave
// no reason for, says so.
std::string system_reason(int system_error);

// Why a picture was not written (zarn2/render/picture_file.h); a save the
// system refused gives the system's reason. "" for a picture written.
std::string picture_reason(const t_picture_result& result);

#endif
