#include "geometry/c_numeric_scope.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <locale.h>
#include <string>

namespace
{

// 1.5 as "%.1f" prints it in the calling thread's locale.
std::string one_and_a_half()
{
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", 1.5);
    return text;
}

// The calling thread in a German locale, whose numbers have a decimal comma,
// while it lives; the process locale is left alone.
class t_thread_german
{
  public:
    t_thread_german()
        : german(newlocale(LC_ALL_MASK, "de_DE.UTF-8", static_cast<locale_t>(0))),
          previous(static_cast<locale_t>(0))
    {
        if (german != static_cast<locale_t>(0))
            previous = uselocale(german);
    }
    ~t_thread_german()
    {
        if (german == static_cast<locale_t>(0))
            return;
        uselocale(previous);
        freelocale(german);
    }
    t_thread_german(const t_thread_german&) = delete;
    t_thread_german& operator=(const t_thread_german&) = delete;

    locale_t german;

  private:
    locale_t previous;
};

// A file writer holds one scope around all its numbers and the field writers
// one around each: the inner ones make no locale of their own, yet every
// number is written with a point, and the end of the outermost gives the
// thread its comma back. A locale switched inside a scope is the thread's:
// a scope opened under it makes its own and gives it back.
TEST(CNumericScope, NestedScopesWriteAPointAndTheOutermostGivesTheThreadItsLocaleBack)
{
    t_thread_german thread;
    ASSERT_NE(thread.german, static_cast<locale_t>(0)) << "de_DE.UTF-8 is not installed (test.sh makes it)";
    ASSERT_EQ(one_and_a_half(), "1,5");
    {
        const t_c_numeric_scope file;
        EXPECT_EQ(one_and_a_half(), "1.5");
        {
            const t_c_numeric_scope field;
            EXPECT_EQ(one_and_a_half(), "1.5");
            const t_c_numeric_scope deeper;
            EXPECT_EQ(one_and_a_half(), "1.5");
        }
        EXPECT_EQ(one_and_a_half(), "1.5") << "an inner scope's end leaves the file's scope in force";
        const locale_t file_locale = uselocale(thread.german);
        EXPECT_EQ(one_and_a_half(), "1,5");
        {
            const t_c_numeric_scope under_a_switch;
            EXPECT_EQ(one_and_a_half(), "1.5");
        }
        EXPECT_EQ(one_and_a_half(), "1,5") << "the switched locale is given back";
        uselocale(file_locale);
        {
            const t_c_numeric_scope field;
            EXPECT_EQ(one_and_a_half(), "1.5");
        }
        EXPECT_EQ(one_and_a_half(), "1.5");
    }
    EXPECT_EQ(one_and_a_half(), "1,5") << "the thread's locale is back";
    {
        const t_c_numeric_scope again;
        EXPECT_EQ(one_and_a_half(), "1.5") << "a later scope makes its own";
    }
    EXPECT_EQ(one_and_a_half(), "1,5");
}

} // namespace
