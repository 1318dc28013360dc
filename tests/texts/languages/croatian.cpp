// The figures and stated sequences of the Croatian texts (texts/translations/init_texts_croatian.cpp).
#include "tests/texts/support/language_checks_list.h"

t_language_checks croatian_checks()
{
    t_language_checks checks;
    // Off until the Croatian texts are written.
    checks.profile.on = false;
    return checks;
}
