#include "zarn2/app/update_check.h"

#include "texts/ui_text_table.h"
#include "zarn2/prompts/message_box.h"
#include "zarn2/app/window_icon.h"
#include "zarn2/dialogs/maker_addresses.h"
#include "zarn2/dialogs/updates_window.h"
#include "zarn2/dialogs/version_number.h"

#include <wx/stattext.h>
#include <wx/stream.h>
#include <wx/url.h>
#include <wx/utils.h>

#include <algorithm>
#include <memory>

namespace
{

constexpr const char* k_address_variable = "ZARNLINE_VERSION_ADDRESS";
// The user waits in the button handler: a server that does not answer must
// not hold the program for the socket library's default of ten minutes.
constexpr long k_timeout_seconds = 10;
// A UTF-8 sequence is at most four bytes; a cut one loses at most three.
constexpr int k_longest_cut_sequence = 3;

void show_check_message(const wxString& text)
{
    show_message_box(text, "Message", wxOK | wxCENTRE, nullptr);
}

// The answer as text. The read may have stopped inside a multi-byte
// character; the part of it that arrived is dropped rather than the whole text.
wxString answer_text(const std::string& bytes)
{
    for (int cut = 0; cut <= k_longest_cut_sequence && static_cast<size_t>(cut) <= bytes.size(); ++cut)
    {
        const wxString text = wxString::FromUTF8(bytes.data(), bytes.size() - static_cast<size_t>(cut));
        if (!text.empty() || bytes.size() == static_cast<size_t>(cut))
            return text;
    }
    return wxString();
}

} // namespace

wxString version_file_address()
{
    wxString address;
    if (wxGetEnv(k_address_variable, &address) && !address.empty())
        return address;
    return wxString(k_maker_version_file);
}

void read_bounded(wxInputStream& stream, std::size_t limit, std::string* bytes)
{
    bytes->clear();
    char buffer[256];
    while (bytes->size() < limit)
    {
        const std::size_t wanted = std::min(sizeof(buffer), limit - bytes->size());
        stream.Read(buffer, wanted);
        const std::size_t got = stream.LastRead();
        if (got == 0)
            break;
        bytes->append(buffer, got);
        if (!stream.IsOk())
            break;
    }
}

void check_for_updates(wxWindow* parent, const wxString& program_version)
{
    wxURL url(version_file_address());
    if (url.GetError() != wxURL_NOERR)
    {
        show_check_message(wxString::FromUTF8(g_txt_cannot_connect_internet_please));
        return;
    }
    url.GetProtocol().SetTimeout(k_timeout_seconds);

    std::unique_ptr<wxInputStream> stream(url.GetInputStream());
    if (!stream || !stream->IsOk())
    {
        show_check_message("Cannot read version file!");
        return;
    }
    std::string bytes;
    read_bounded(*stream, k_version_answer_limit, &bytes);
    const wxString answer = answer_text(bytes);

    int server[4] = {0, 0, 0, 0};
    if (!parse_version(answer.utf8_str(), &server[0], &server[1], &server[2], &server[3]))
    {
        show_check_message(wxString("Incomplete version number! Please contact us at") + " " + k_maker_email);
        return;
    }
    int own[4] = {0, 0, 0, 0};
    parse_version(program_version.utf8_str(), &own[0], &own[1], &own[2], &own[3]);
    if (!is_newer_version(server[0], server[1], server[2], server[3], own[0], own[1], own[2], own[3]))
    {
        show_check_message(wxString::FromUTF8(g_txt_you_already_have_latest));
        return;
    }

    if (g_updates_window == nullptr)
        g_updates_window = new t_updates_window(parent, wxString::FromUTF8(g_txt_updates), wxDefaultPosition,
                                                wxDefaultSize, window_icon());
    // The server's text is shown as it came, line breaks and all; as label
    // text, so that an "&" in it is not taken for a mnemonic.
    g_updates_window->current_version_text->SetLabelText(wxString::FromUTF8(g_txt_current_version) + ": " +
                                                         program_version);
    g_updates_window->new_version_text->SetLabelText(wxString::FromUTF8(g_txt_new_version) + ": " + answer);
    g_updates_window->download_address = k_maker_download_page;
    g_updates_window->Centre(wxBOTH);
    g_updates_window->ShowModal();
}
