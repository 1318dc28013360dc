// The figures and stated sequences of the Afrikaans texts (texts/translations/init_texts_afrikaans.cpp).
#include "tests/texts/support/language_checks_list.h"

t_language_checks afrikaans_checks()
{
    t_language_checks checks;
    // Off until the Afrikaans texts are written.
    checks.profile.on = false;
    return checks;
}
