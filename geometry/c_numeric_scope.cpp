#include "geometry/c_numeric_scope.h"

namespace
{
// The locale the innermost scope of this thread that made one installed;
// null outside every scope.
thread_local locale_t t_scope_locale = static_cast<locale_t>(0);
} // namespace

t_c_numeric_scope::t_c_numeric_scope()
    : m_previous(static_cast<locale_t>(0)), m_own(static_cast<locale_t>(0)),
      m_enclosing(static_cast<locale_t>(0))
{
    const locale_t current = uselocale(static_cast<locale_t>(0));
    // Making a locale costs more than formatting a number: a project writer
    // with a scope around each number spent two fifths of its work here.
    // A scope of this thread whose locale is still the thread's has the
    // numbers "C" already.
    if (t_scope_locale != static_cast<locale_t>(0) && current == t_scope_locale)
        return;
    locale_t base = duplocale(current);
    if (base == static_cast<locale_t>(0))
        return;
    m_own = newlocale(LC_NUMERIC_MASK, "C", base);
    if (m_own == static_cast<locale_t>(0))
    {
        freelocale(base);
        return;
    }
    m_previous = uselocale(m_own);
    m_enclosing = t_scope_locale;
    t_scope_locale = m_own;
}

t_c_numeric_scope::~t_c_numeric_scope()
{
    if (m_own == static_cast<locale_t>(0))
        return;
    uselocale(m_previous);
    t_scope_locale = m_enclosing;
    freelocale(m_own);
}
