// The figures and stated sequences of the Hindi texts (texts/translations/init_texts_hindi.cpp).
#include "tests/texts/support/language_checks_list.h"

t_language_checks hindi_checks()
{
    t_language_checks checks;
    // Off until the Hindi texts are written.
    checks.profile.on = false;
    return checks;
}
