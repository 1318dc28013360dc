// The figures and stated sequences of the Spanish texts (texts/translations/init_texts_spanish.cpp).
#include "tests/texts/support/language_checks_list.h"

t_language_checks spanish_checks()
{
    t_language_checks checks;
    // Off until the Spanish texts are written.
    checks.profile.on = false;
    return checks;
}
