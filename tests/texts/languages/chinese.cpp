// The figures and stated sequences of the Chinese texts (texts/translations/init_texts_chinese.cpp).
#include "tests/texts/support/language_checks_list.h"

t_language_checks chinese_checks()
{
    t_language_checks checks;
    // Off until the Chinese texts are written.
    checks.profile.on = false;
    return checks;
}
