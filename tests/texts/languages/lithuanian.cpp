// The figures and stated sequences of the Lithuanian texts (texts/translations/init_texts_lithuanian.cpp).
#include "tests/texts/support/language_checks_list.h"

t_language_checks lithuanian_checks()
{
    t_language_checks checks;
    // Off until the Lithuanian texts are written.
    checks.profile.on = false;
    return checks;
}
