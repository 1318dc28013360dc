#ifndef ZARN_TEXTS_LANGUAGE_PICKER_NAMES_H
#define ZARN_TEXTS_LANGUAGE_PICKER_NAMES_H

// The language names the two pickers offer (the language dialog and the
// interface settings), in alphabetical order; Chinese and Hindi are not offered.
constexpr int k_language_picker_count = 34;
// Position of "English" in the list, the pickers' default.
constexpr int k_language_picker_english = 8;

extern const char* const g_language_picker_names[k_language_picker_count];

#endif
