#ifndef ZARN_TESTS_SUPPORT_TEXTS_SHOWN_MESSAGES_H
#define ZARN_TESTS_SUPPORT_TEXTS_SHOWN_MESSAGES_H

#include <cstddef>

// The 162 messages that some window, dialog, printout or check of the program
// reads and shows; the language profiles are checked over these alone.
extern char* const g_shown_messages[];
extern const std::size_t g_shown_message_count;

bool is_shown_message(const char* buffer);

#endif
