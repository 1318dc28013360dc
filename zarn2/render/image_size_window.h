#ifndef ZARN_ZARN2_RENDER_IMAGE_SIZE_WINDOW_H
#define ZARN_ZARN2_RENDER_IMAGE_SIZE_WINDOW_H

#include <wx/dialog.h>

#include <cstdint>

class wxRadioButton;
class wxShowEvent;
class wxStaticText;
class wxTextCtrl;

// The picture size dialog of Save picture (and of the shape editor's
// pictures): whether to save the shown sheet or all sheets, and the picture
// height in pixels, 1 to 4096. The height field starts from the height it is
// made with and afterwards keeps what was typed last; the radio buttons keep
// the last choice, starting on the shown sheet. Title and labels follow the
// current language at every show. OK ends the dialog only with a valid
// height; otherwise a "Message" box (through show_message_box) names the
// fault and the typed text, and the dialog stays open. The one instance is
// g_image_size_dialog, made on first use with the main window as parent and
// reused; destroying it (with its parent) clears that pointer. Main thread only.
class t_image_size_window : public wxDialog
{
  public:
    t_image_size_window(wxWindow* parent, const wxString& title, const wxPoint& position, const wxSize& size,
                        const wxIcon& icon, int32_t image_size_to_file);
    ~t_image_size_window() override;

    // The height text without trailing blanks read as a whole number; what
    // was read of a text that is not one (see parse_long_strict), kept
    // within the 32-bit range.
    int32_t get_height() const;
    bool get_save_all() const;
    // Title "Save", the two radio labels and the height caption with its range.
    void apply_texts();

  private:
    void on_show(wxShowEvent& event);
    void on_ok(wxCommandEvent& event);
    // "<message>: <typed>" titled "Message"; then the height field takes the focus.
    void report(const char* message, const wxString& typed);

    // Children of the dialog, destroyed with it.
    wxRadioButton* current;
    wxRadioButton* all;
    wxStaticText* caption;
    wxTextCtrl* height;
};

// Null until the first Save picture (or picture of the shape editor) makes it.
extern t_image_size_window* g_image_size_dialog;

#endif
