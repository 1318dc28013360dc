#ifndef ZARN_ZARN2_DIALOGS_VERSION_NUMBER_H
#define ZARN_ZARN2_DIALOGS_VERSION_NUMBER_H

// Dotted four-part version numbers ("2021.12.16.0") as the update check reads
// them from the version file and compares them with the program's own. Free of
// the GUI library; any thread.

// True with the four numbers when text starts with four numbers joined by
// dots; anything after the fourth number's dot-terminated field or the end of
// the text is ignored ("2021.12.16.0.7" and "2021.12.16.0\n" read as
// 2021.12.16.0). A field is read like "%d" reads it: blanks and a sign before
// the digits pass, reading stops at the first other character ("2021a" gives
// 2021). False, with the outputs untouched, for a null or empty text, fewer
// than four fields, a field that starts with a dot (a leading dot, two dots in
// a row), a last field that is empty or holds no number, and a number outside
// the int range.
bool parse_version(const char* text, int* a, int* b, int* c, int* d);

// True when version a is strictly newer than version b: the first of the four
// pairs that differs decides; equal versions are not newer.
bool is_newer_version(int a1, int a2, int a3, int a4, int b1, int b2, int b3, int b4);

#endif
