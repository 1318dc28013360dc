/*
 * Declares one function per translated language, each returning that language's profile and
 * sequences by value, so that a single table can hold pointers to them without a header for each
 * language. English has no function here, because its directory row carries a null pointer
 * instead.
 */
#ifndef ZARN_TESTS_SUPPORT_TEXTS_LANGUAGE_CHECKS_LIST_H
#define ZARN_TESTS_SUPPORT_TEXTS_LANGUAGE_CHECKS_LIST_H

#include "tests/support/texts/language_checks.h"

// The checks of each language, one file each in tests/texts/languages.
t_language_checks afrikaans_checks();
// The declarations keep the order of the rows in g_translation_languages, which is not strictly
// alphabetical, so the two lists can be compared side by side.
t_language_checks albanian_checks();
t_language_checks arabic_checks();
t_language_checks bulgarian_checks();
t_language_checks czech_checks();
t_language_checks chinese_checks();
t_language_checks korean_checks();
t_language_checks croatian_checks();
t_language_checks danish_checks();
t_language_checks estonian_checks();
t_language_checks finnish_checks();
t_language_checks french_checks();
t_language_checks german_checks();
t_language_checks greek_checks();
t_language_checks hindi_checks();
t_language_checks indonesian_checks();
t_language_checks italian_checks();
t_language_checks latvian_checks();
t_language_checks lithuanian_checks();
t_language_checks hungarian_checks();
t_language_checks malaysian_checks();
t_language_checks dutch_checks();
t_language_checks norwegian_checks();
t_language_checks polish_checks();
t_language_checks portuguese_checks();
t_language_checks romana_checks();
t_language_checks russian_checks();
t_language_checks slovak_checks();
t_language_checks slovenian_checks();
t_language_checks spanish_checks();
t_language_checks swedish_checks();
t_language_checks thai_checks();
t_language_checks turkish_checks();
t_language_checks ukrainian_checks();
t_language_checks vietnamese_checks();

#endif
