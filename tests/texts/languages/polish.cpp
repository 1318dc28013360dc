// The figures and stated sequences of the Polish texts (texts/translations/init_texts_polish.cpp).
#include "tests/texts/support/language_checks_list.h"

t_language_checks polish_checks()
{
    t_language_checks checks;
    // Off until the Polish texts are written.
    checks.profile.on = false;
    return checks;
}
