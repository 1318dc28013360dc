// The figures and stated sequences of the Thai texts (texts/translations/init_texts_thai.cpp).
#include "tests/texts/support/language_checks_list.h"

t_language_checks thai_checks()
{
    t_language_checks checks;
    // Off until the Thai texts are written.
    checks.profile.on = false;
    return checks;
}
