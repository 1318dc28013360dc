#ifndef ZARN_GEOMETRY_C_NUMERIC_SCOPE_H
#define ZARN_GEOMETRY_C_NUMERIC_SCOPE_H

#include <locale.h>

// While it lives, the calling thread formats and parses numbers in the "C" numeric
// locale ("%lf" writes and atof reads a point), whatever locale the user chose;
// the rest of the thread's locale and other threads are untouched. Scopes nest.
class t_c_numeric_scope
{
  public:
    t_c_numeric_scope();
    ~t_c_numeric_scope();
    t_c_numeric_scope(const t_c_numeric_scope&) = delete;
    t_c_numeric_scope& operator=(const t_c_numeric_scope&) = delete;

  private:
    locale_t m_previous;
    locale_t m_own;
};

#endif
