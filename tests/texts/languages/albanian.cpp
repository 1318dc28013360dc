// The figures and stated sequences of the Albanian texts (texts/translations/init_texts_albanian.cpp).
#include "tests/texts/support/language_checks_list.h"

t_language_checks albanian_checks()
{
    t_language_checks checks;
    // Off until the Albanian texts are written.
    checks.profile.on = false;
    return checks;
}
