// The figures and stated sequences of the Slovenian texts (texts/translations/init_texts_slovenian.cpp).
#include "tests/texts/support/language_checks_list.h"

t_language_checks slovenian_checks()
{
    t_language_checks checks;
    // Off until the Slovenian texts are written.
    checks.profile.on = false;
    return checks;
}
