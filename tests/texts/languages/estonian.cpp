// The figures and stated sequences of the Estonian texts (texts/translations/init_texts_estonian.cpp).
#include "tests/texts/support/language_checks_list.h"

t_language_checks estonian_checks()
{
    t_language_checks checks;
    // Off until the Estonian texts are written.
    checks.profile.on = false;
    return checks;
}
