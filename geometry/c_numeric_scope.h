#ifndef ZARN_GEOMETRY_C_NUMERIC_SCOPE_H
#define ZARN_GEOMETRY_C_NUMERIC_SCOPE_H

#include <locale.h>

// While it lives, the calling thread formats and parses numbers in the "C" numeric
// locale ("%lf" writes and atof reads a point), whatever locale the user chose;
// the rest of the thread's locale and other threads are untouched. Scopes nest:
// inside a scope of the same thread whose locale is still in force, a scope
// makes no locale of its own and costs a look at the thread's locale, so that
// a file writer's one scope serves every number it writes. Not copyable.
//
// Only for the C-stream debug dumps and plain-text forms (fprintf/fscanf of
// whole records). Files and XML never need it: numbers meet text there through
// geometry/xml_text.h, which does not depend on the locale at all.
class t_c_numeric_scope
{
  public:
    t_c_numeric_scope();
    ~t_c_numeric_scope();
    t_c_numeric_scope(const t_c_numeric_scope&) = delete;
    t_c_numeric_scope& operator=(const t_c_numeric_scope&) = delete;

  private:
    locale_t m_previous;
    // Made and installed by this scope; null when an enclosing scope's
    // locale served.
    locale_t m_own;
    // The locale the enclosing scope of this thread installed, which this
    // one stands for until it ends; null when none.
    locale_t m_enclosing;
};

#endif
