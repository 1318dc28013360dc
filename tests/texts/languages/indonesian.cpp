// The figures and stated sequences of the Indonesian texts (texts/translations/init_texts_indonesian.cpp).
#include "tests/texts/support/language_checks_list.h"

t_language_checks indonesian_checks()
{
    t_language_checks checks;
    // Off until the Indonesian texts are written.
    checks.profile.on = false;
    return checks;
}
