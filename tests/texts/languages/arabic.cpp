// The figures and stated sequences of the Arabic texts (texts/translations/init_texts_arabic.cpp).
#include "tests/texts/support/language_checks_list.h"

t_language_checks arabic_checks()
{
    t_language_checks checks;
    // Off until the Arabic texts are written.
    checks.profile.on = false;
    return checks;
}
