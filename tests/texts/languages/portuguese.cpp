// The figures and stated sequences of the Portuguese texts (texts/translations/init_texts_portuguese.cpp).
#include "tests/texts/support/language_checks_list.h"

t_language_checks portuguese_checks()
{
    t_language_checks checks;
    // Off until the Portuguese texts are written.
    checks.profile.on = false;
    return checks;
}
