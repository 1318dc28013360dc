#include "geometry/c_numeric_scope.h"

t_c_numeric_scope::t_c_numeric_scope() : m_previous(static_cast<locale_t>(0)), m_own(static_cast<locale_t>(0))
{
    const locale_t current = uselocale(static_cast<locale_t>(0));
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
}

t_c_numeric_scope::~t_c_numeric_scope()
{
    if (m_own == static_cast<locale_t>(0))
        return;
    uselocale(m_previous);
    freelocale(m_own);
}
