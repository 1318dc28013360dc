#ifndef ZARN_TESTS_ZARN2_APP_EVERY_LANGUAGE_H
#define ZARN_TESTS_ZARN2_APP_EVERY_LANGUAGE_H

// Every language the program speaks, by the name the interface settings
// store, in the order of the language table.
const char* const k_every_language[] = {
    "Afrikaans", "Albanian",   "Arabic",    "Bulgarian", "Chinese", "Croatian",   "Czech",     "Danish",
    "Dutch",     "English",    "Estonian",  "Finnish",   "French",  "German",     "Greek",     "Hindi",
    "Hungarian", "Indonesian", "Italian",   "Korean",    "Latvian", "Lithuanian", "Malaysian", "Norwegian",
    "Polish",    "Portuguese", "Romana",    "Russian",   "Slovak",  "Slovenian",  "Spanish",   "Swedish",
    "Thai",      "Turkish",    "Ukrainian", "Vietnamese"};

#endif
