// The figures and stated sequences of the Turkish texts (texts/translations/init_texts_turkish.cpp).
#include "tests/texts/support/language_checks_list.h"

t_language_checks turkish_checks()
{
    t_language_checks checks;
    // Off until the Turkish texts are written.
    checks.profile.on = false;
    return checks;
}
