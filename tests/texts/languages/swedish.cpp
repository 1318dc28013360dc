// The figures and stated sequences of the Swedish texts (texts/translations/init_texts_swedish.cpp).
#include "tests/texts/support/language_checks_list.h"

t_language_checks swedish_checks()
{
    t_language_checks checks;
    // Off until the Swedish texts are written.
    checks.profile.on = false;
    return checks;
}
