// The figures and stated sequences of the Vietnamese texts (texts/translations/init_texts_vietnamese.cpp).
#include "tests/texts/support/language_checks_list.h"

t_language_checks vietnamese_checks()
{
    t_language_checks checks;
    // Off until the Vietnamese texts are written.
    checks.profile.on = false;
    return checks;
}
