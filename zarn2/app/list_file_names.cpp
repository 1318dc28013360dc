/*
 * Builds the names for saved parts lists and stock backups from a time the caller passes in, and
 * keeps the one replaceable clock that app_local_time reads.
 */
#include "zarn2/app/list_file_names.h"

#include "geometry/time_stamp.h"
#include "texts/ui_text_table.h"

#include <wx/filename.h>

#include <memory>

namespace
{

// struct tm counts years from 1900 and months from 0.
constexpr int k_tm_year_base = 1900;
constexpr int k_tm_month_base = 1;

void read_system_clock(struct tm* now)
{
    const time_t seconds = time(nullptr);
    localtime_r(&seconds, now);
}

t_app_clock current_clock = read_system_clock;

} // namespace

t_app_clock set_app_clock(t_app_clock clock)
{
    const t_app_clock previous = current_clock;
    // Null is swapped for the default here, which lets app_local_time call current_clock without a
    // check.
    current_clock = clock != nullptr ? clock : read_system_clock;
    return previous;
}

struct tm app_local_time()
{
    struct tm now = {};
    current_clock(&now);
    return now;
}

wxString proposed_parts_file_name(const struct tm& now)
{
    // The formatter hands over a new char array; FromUTF8 copies its text before the unique_ptr
    // frees it.
    const std::unique_ptr<char[]> stamp(format_time_stamp_of(now));
    return wxString::FromUTF8(g_txt_pieces) + "_" + wxString::FromUTF8(stamp.get());
}

wxString stock_backup_file_name(const struct tm& now)
{
    wxString name("stock_");
    name << (now.tm_year + k_tm_year_base) << "_" << (now.tm_mon + k_tm_month_base) << "_" << now.tm_mday
         << "_" << now.tm_hour << "_" << now.tm_min << "_" << now.tm_sec << ".xml";
    return name;
}

wxString lower_case_extension(const wxString& path)
{
    // Callers compare with lower-case literals, so "LIST.CSV" has to give "csv".
    return wxFileName(path).GetExt().Lower();
}
