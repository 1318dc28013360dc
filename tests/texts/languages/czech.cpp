// The figures and stated sequences of the Czech texts (texts/translations/init_texts_czech.cpp).
#include "tests/texts/support/language_checks_list.h"

t_language_checks czech_checks()
{
    t_language_checks checks;
    // Off until the Czech texts are written.
    checks.profile.on = false;
    return checks;
}
