/*
 * Positions matter here: "English" is entry 8, counted from 0, so a name inserted before it also
 * requires raising k_language_picker_english and the count.
 */
#include "texts/language_picker_names.h"

const char* const g_language_picker_names[k_language_picker_count] = {
    "Afrikaans", "Albanian",   "Arabic",     "Bulgarian", "Croatian",  "Czech",      "Danish",
    "Dutch",     "English",    "Estonian",   "Finnish",   "French",    "German",     "Greek",
    "Hungarian", "Indonesian", "Italian",    "Korean",    "Latvian",   "Lithuanian", "Malaysian",
    "Norwegian", "Polish",     "Portuguese", "Romana",    "Russian",   "Slovak",     "Slovenian",
    "Spanish",   "Swedish",    "Thai",       "Turkish",   "Ukrainian", "Vietnamese",
};
