// The figures and stated sequences of the Norwegian texts (texts/translations/init_texts_norwegian.cpp).
#include "tests/texts/support/language_checks_list.h"

t_language_checks norwegian_checks()
{
    t_language_checks checks;
    // Off until the Norwegian texts are written.
    checks.profile.on = false;
    return checks;
}
