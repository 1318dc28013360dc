#ifndef ZARN_ZARN2_APP_UPDATE_CHECK_H
#define ZARN_ZARN2_APP_UPDATE_CHECK_H

#include <wx/string.h>

#include <cstddef>
#include <string>

class wxInputStream;
class wxWindow;

// The Updates command: reads the version file from the maker's server over
// plain HTTP, compares the number it starts with against the program's own
// version text and tells the user the outcome. Runs on the main thread while
// the user waits; nothing is retried, logged or stored.

// The version file's address. The program's own is fixed; the environment
// variable ZARNLINE_VERSION_ADDRESS, when set and not empty, replaces it
// (the tests point it at a server of their own).
wxString version_file_address();

// Reads stream until its end, an error or limit bytes, whichever comes
// first, into bytes (replaced). The server's answer is outside input: an
// endless or huge answer must not fill the memory.
void read_bounded(wxInputStream& stream, std::size_t limit, std::string* bytes);

// The most the check reads of the answer; the number it needs is at the start.
constexpr std::size_t k_version_answer_limit = 1024;

// The whole check, for program_version (the dotted version text). Its
// messages go through the shell's message box (caption "Message", no
// parent); a newer version opens the updates window, made once over parent.
void check_for_updates(wxWindow* parent, const wxString& program_version);

#endif
