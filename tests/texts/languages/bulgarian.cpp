// The figures and stated sequences of the Bulgarian texts (texts/translations/init_texts_bulgarian.cpp).
#include "tests/texts/support/language_checks_list.h"

t_language_checks bulgarian_checks()
{
    t_language_checks checks;
    // Off until the Bulgarian texts are written.
    checks.profile.on = false;
    return checks;
}
