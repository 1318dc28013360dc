#ifndef ZARN_ZARN2_PRINT_PRINT_DIRECTION_WINDOW_H
#define ZARN_ZARN2_PRINT_PRINT_DIRECTION_WINDOW_H

#include <wx/dialog.h>

class wxIcon;
class wxRadioBox;

// Directions of a sheet on the paper, the items of the direction dialog.
// Printouts take any other value as rotated.
constexpr int32_t k_print_as_it_is = 0;
constexpr int32_t k_print_rotated = 1;
constexpr int32_t k_print_automatic = 2;

// Asks how sheets go on the paper before a print or preview: "As it is",
// "Rotated" (a quarter turn) or "Automatic" (per page, whichever comes out
// larger). It keeps its last choice from one use to the next (a new dialog
// starts on "As it is") and takes the texts of the language in force each
// time it is shown (apply_texts). The one instance is
// g_print_direction_dialog, made on first use with the main window as parent
// and shared with the shape editor; destroying it (with its parent) clears
// that pointer. Main thread only.
class t_print_direction_selector_window : public wxDialog
{
  public:
    t_print_direction_selector_window(wxWindow* parent, const wxString& title, const wxPoint& position,
                                      const wxSize& size, const wxIcon& icon);
    ~t_print_direction_selector_window() override;

    // k_print_as_it_is, k_print_rotated or k_print_automatic.
    int32_t get_direction() const;
    // Title "Print", the box label and the item texts from the message
    // buffers as they stand now; the choice stays.
    void apply_texts();

  private:
    // "radioBox": a child of the dialog, destroyed with it.
    wxRadioBox* directions;
};

// Null until the first print or preview makes it.
extern t_print_direction_selector_window* g_print_direction_dialog;

#endif
