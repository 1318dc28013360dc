/*
 * Turns a failed output into English words: picture_reason maps each fault to a fixed phrase, and
 * hands a save the system refused to system_reason, which words the errno value.
 */
#include "zarn2/app/batch/output_not_written.h"

#include "zarn2/render/picture_file.h"

#include <cstring>

#include <locale.h>

std::string system_reason(int system_error)
{
    if (system_error == 0)
        return "the system gave no reason";
    // the words of the "C" locale, whatever locale the process took
    const locale_t c_locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    // When the "C" locale cannot be made, strerror still gives a reason, though worded in the
    // locale the process took.
    if (c_locale == static_cast<locale_t>(0))
        return std::strerror(system_error);
    // Copied into a string before freelocale, since the text strerror_l returns need not outlive
    // the locale.
    const std::string words = strerror_l(system_error, c_locale);
    freelocale(c_locale);
    return words;
}

std::string picture_reason(const t_picture_result& result)
{
    switch (result.fault)
    {
    case t_picture_fault::none:
        return std::string();
    case t_picture_fault::not_a_picture:
        return "its extension names no picture format";
    case t_picture_fault::nothing_to_draw:
        return "a sheet has no width or no height to draw";
    case t_picture_fault::not_painted:
        return "the picture could not be painted";
    case t_picture_fault::not_encoded:
        return "no image handler writes its format";
    case t_picture_fault::not_saved:
        return system_reason(result.system_error);
    }
    return std::string();
}
