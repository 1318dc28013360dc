// The figures and stated sequences of the Danish texts (texts/translations/init_texts_danish.cpp).
#include "tests/texts/support/language_checks_list.h"

t_language_checks danish_checks()
{
    t_language_checks checks;
    // Off until the Danish texts are written.
    checks.profile.on = false;
    return checks;
}
