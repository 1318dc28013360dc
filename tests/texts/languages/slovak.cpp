// The figures and stated sequences of the Slovak texts (texts/translations/init_texts_slovak.cpp).
#include "tests/texts/support/language_checks_list.h"

t_language_checks slovak_checks()
{
    t_language_checks checks;
    // Off until the Slovak texts are written.
    checks.profile.on = false;
    return checks;
}
