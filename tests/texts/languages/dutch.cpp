// The figures and stated sequences of the Dutch texts (texts/translations/init_texts_dutch.cpp).
#include "tests/texts/support/language_checks_list.h"

t_language_checks dutch_checks()
{
    t_language_checks checks;
    // Off until the Dutch texts are written.
    checks.profile.on = false;
    return checks;
}
