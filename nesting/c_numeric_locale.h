#ifndef ZARN_NESTING_C_NUMERIC_LOCALE_H
#define ZARN_NESTING_C_NUMERIC_LOCALE_H

#include <locale.h>

// Holds the "C" numeric locale on the calling thread for its lifetime, so that
// printf-style formatting and atof read and write a decimal point whatever
// locale the application has set. Restores the thread's previous locale.
class TCNumericLocale
{
  public:
    TCNumericLocale();
    ~TCNumericLocale();
    TCNumericLocale(const TCNumericLocale&) = delete;
    TCNumericLocale& operator=(const TCNumericLocale&) = delete;

  private:
    locale_t c_locale;
    locale_t previous;
};

#endif
