// The figures and stated sequences of the Russian texts (texts/translations/init_texts_russian.cpp).
#include "tests/texts/support/language_checks_list.h"

t_language_checks russian_checks()
{
    t_language_checks checks;
    // Off until the Russian texts are written.
    checks.profile.on = false;
    return checks;
}
