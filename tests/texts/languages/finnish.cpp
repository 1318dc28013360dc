// The figures and stated sequences of the Finnish texts (texts/translations/init_texts_finnish.cpp).
#include "tests/texts/support/language_checks_list.h"

t_language_checks finnish_checks()
{
    t_language_checks checks;
    // Off until the Finnish texts are written.
    checks.profile.on = false;
    return checks;
}
