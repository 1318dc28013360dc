/*
 * Drives check_for_updates against a loopback HTTP server and compares what the user would see
 * with what the server sent. Each test passes an address to run_check, which hands it over through
 * an environment variable, answers the updates window if one opens, and returns the message boxes
 * that were shown. What the window displayed comes back in a t_window_seen, and addresses meant
 * for the browser land in a list shared by the whole file. The fixture empties that list and swaps
 * the browser launcher before each test, then puts the old launcher back.
 */
#include "texts/set_language_by_name.h"
#include "zarn2/app/update_check.h"
#include "zarn2/dialogs/dialog_services.h"
#include "zarn2/dialogs/maker_addresses.h"
#include "zarn2/dialogs/updates_window.h"

#include "app_test_support.h"
#include "zarn2/dialog_script.h"
#include "loopback_http_server.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/stattext.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace
{

// The suffix takes no part in the comparison: an answer of 2021.12.16.0 counts as the same
// version, yet the window shows the full text with ".beta".
constexpr const char* k_program_version = "2021.12.16.0.beta";

// A loopback port on which nothing listens: bound once, then let go.
int closed_port()
{
    // The zeroed address leaves the port at 0, so bind lets the system pick a free one and
    // getsockname reads back which it was. Since listen is never called, the port refuses
    // connections.
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof(address);
    bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size);
    close(probe);
    return ntohs(address.sin_port);
}

// record_browser is a plain function with no object to write to, so the list lives here as a
// static. It outlasts a single test, which is why SetUp clears it.
std::vector<wxString>& opened_addresses()
{
    static std::vector<wxString> all;
    return all;
}

bool record_browser(const wxString& address)
{
    opened_addresses().push_back(address);
    return true;
}

// What the updates window showed while it was open.
struct t_window_seen
{
    // Stays false if the dialog callback never runs, which is how tests prove that no window
    // opened.
    bool shown = false;
    wxString current;
    wxString newer;
    bool captured = false;
};

// Runs the check against address with the updates window (if any) answered:
// its texts are read, the window captured as capture_name and its Download
// button pressed.
std::vector<t_message_script::t_message> run_check(const std::string& address, t_window_seen* seen,
                                                   const char* capture_name)
{
    // Must be set before the check starts. It is unset at the end so that the address of one run
    // does not reach the next.
    setenv("ZARNLINE_VERSION_ADDRESS", address.c_str(), 1);
    wxFrame* parent = new wxFrame(nullptr, wxID_ANY, "Zarnline", wxPoint(50, 50), wxSize(500, 400));
    parent->Show();
    t_message_script messages({});
    t_dialog_script script({[seen, capture_name](wxDialog* dialog)
                            {
                                // The cast is unchecked, so the check may open no other kind of
                                // dialog while this script is active.
                                t_updates_window* window = static_cast<t_updates_window*>(dialog);
                                seen->shown = true;
                                seen->current = window->current_version_text->GetLabelText();
                                seen->newer = window->new_version_text->GetLabelText();
                                if (capture_name != nullptr)
                                    seen->captured = capture_window(window, capture_name);
                                // The button only triggers the download action here; EndModal then
                                // ends the modal loop so that check_for_updates can return.
                                press_button(window, window->download_button->GetId());
                                window->EndModal(wxID_OK);
                            }});
    check_for_updates(parent, k_program_version);
    pump_events();
    std::vector<t_message_script::t_message> shown = t_message_script::messages();
    if (g_updates_window != nullptr)
    {
        // The global pointer is reset along with the window, so a later run does not meet one left
        // from this run.
        g_updates_window->Destroy();
        g_updates_window = nullptr;
    }
    // wxWidgets delays the deletion of a destroyed frame, so events are pumped once more
    // afterwards.
    parent->Destroy();
    pump_events();
    unsetenv("ZARNLINE_VERSION_ADDRESS");
    return shown;
}

class UpdateCheckTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // The expected messages are compared word for word in English.
        set_language_by_name("English");
        opened_addresses().clear();
        previous_browser = set_browser_launcher(record_browser);
    }
    void TearDown() override { set_browser_launcher(previous_browser); }

    t_browser_launcher previous_browser = nullptr;
};

TEST_F(UpdateCheckTest, EachAnswerOfTheServerEndsInItsMessage)
{
    struct Case
    {
        const char* why;
        const char* status;
        const char* body;
        const char* message;
    };
    const wxString incomplete = wxString("Incomplete version number! Please contact us at ") + k_maker_email;
    // In 2021.12.15.9 the third number decides: 15 is below 16, so the larger last number does not
    // make it newer. The 404 row carries a newer version in its body on purpose, showing that the
    // body of a failed answer is not used.
    const std::vector<Case> cases = {
        {"the same version is not newer", "HTTP/1.0 200 OK", "2021.12.16.0",
         "You already have the latest version installed!"},
        {"an older version is not newer either", "HTTP/1.0 200 OK", "2021.12.15.9\n",
         "You already have the latest version installed!"},
        {"three numbers are not a version", "HTTP/1.0 200 OK", "2021.12", incomplete.utf8_str()},
        {"an empty answer holds no version", "HTTP/1.0 200 OK", "", incomplete.utf8_str()},
        {"a missing file gives no stream", "HTTP/1.0 404 Not Found", "2021.12.17.0",
         "Cannot read version file!"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        t_loopback_http_server server(c.status, c.body);
        ASSERT_NE(server.port(), 0);
        t_window_seen seen;
        const std::vector<t_message_script::t_message> shown = run_check(server.address(), &seen, nullptr);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text, wxString::FromUTF8(c.message));
        EXPECT_EQ(shown[0].caption, "Message");
        EXPECT_EQ(shown[0].style, wxOK | wxCENTRE);
        EXPECT_FALSE(seen.shown);
    }
}

TEST_F(UpdateCheckTest, AServerThatCannotBeReachedOrAnAddressThatCannotBeUsedIsReported)
{
    struct Case
    {
        const char* why;
        std::string address;
        const char* message;
    };
    // The first address is well formed and fails only on connecting; the second fails earlier, on
    // its scheme. Each stage has its own message.
    const std::vector<Case> cases = {
        {"nothing listens: the stream cannot be opened",
         "http://127.0.0.1:" + std::to_string(closed_port()) + "/version.txt", "Cannot read version file!"},
        {"a scheme the reader does not know", "gopherish://127.0.0.1/version.txt",
         "Cannot connect to the Internet! Please visit our website from a browser."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        t_window_seen seen;
        const std::vector<t_message_script::t_message> shown = run_check(c.address, &seen, nullptr);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text, c.message);
        EXPECT_EQ(shown[0].caption, "Message");
        EXPECT_FALSE(seen.shown);
    }
}

TEST_F(UpdateCheckTest, ANewerVersionOpensTheUpdatesWindowWithTheTextAsRead)
{
    t_loopback_http_server server("HTTP/1.0 200 OK", "2021.12.17.0\n");
    t_window_seen seen;
    const std::vector<t_message_script::t_message> shown =
        run_check(server.address(), &seen, "updates_window");

    EXPECT_TRUE(shown.empty());
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.current, "Current version: 2021.12.16.0.beta");
    EXPECT_EQ(seen.newer, "New version: 2021.12.17.0\n") << "the line break of the file stays";
    EXPECT_TRUE(seen.captured);
    // Exactly one entry means that the single press of Download reached the launcher once.
    ASSERT_EQ(opened_addresses().size(), 1u);
    EXPECT_EQ(opened_addresses()[0], k_maker_download_page)
        << "the program's own page, never the server's text";
}

TEST_F(UpdateCheckTest, AHugeAnswerIsReadOnlyUpToTheBound)
{
    const std::string head = "2021.12.17.0\n";
    // 32 MiB of filler is far more than socket buffers would normally absorb, so the server can
    // send it all only if the client keeps reading.
    std::string body = head + std::string(32 * 1024 * 1024, 'x');
    t_window_seen seen;
    size_t sent = 0;
    {
        t_loopback_http_server server("HTTP/1.0 200 OK", body);
        run_check(server.address(), &seen, nullptr);
        // Read while the server still exists, after the check has finished.
        sent = server.body_bytes_sent();
    }
    ASSERT_TRUE(seen.shown);
    const wxString prefix = "New version: ";
    // The body is plain ASCII, one byte per character, so the byte limit can be compared with a
    // length in characters.
    EXPECT_EQ(seen.newer.length(), prefix.length() + k_version_answer_limit);
    EXPECT_TRUE(seen.newer.StartsWith(prefix + head));
    EXPECT_LT(sent, body.size()) << "the check stopped taking the answer";
}

TEST_F(UpdateCheckTest, ACharacterCutByTheBoundIsDroppedAndTheRestShown)
{
    // "é" is two bytes in UTF-8; placed so that the bound falls between them.
    const std::string head = "2021.12.17.0 ";
    // The head is 13 bytes and the filler is the limit minus 14, so together they end one byte
    // short of the limit. The byte C3 is the last one inside it and A9 the first one outside.
    std::string body =
        head + std::string(k_version_answer_limit - head.size() - 1, 'y') + "\xC3\xA9" + "tail";
    t_loopback_http_server server("HTTP/1.0 200 OK", body);
    t_window_seen seen;
    run_check(server.address(), &seen, nullptr);
    ASSERT_TRUE(seen.shown);
    // The lone C3 is dropped, leaving the limit minus one characters after the label; losing the
    // whole text over the broken character would fail here.
    EXPECT_EQ(seen.newer.length(), wxString("New version: ").length() + k_version_answer_limit - 1);
}

} // namespace
