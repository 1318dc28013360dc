// The figures and stated sequences of the Latvian texts (texts/translations/init_texts_latvian.cpp).
#include "tests/texts/support/language_checks_list.h"

t_language_checks latvian_checks()
{
    t_language_checks checks;
    // Off until the Latvian texts are written.
    checks.profile.on = false;
    return checks;
}
