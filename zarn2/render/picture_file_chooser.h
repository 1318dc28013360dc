#ifndef ZARN_ZARN2_RENDER_PICTURE_FILE_CHOOSER_H
#define ZARN_ZARN2_RENDER_PICTURE_FILE_CHOOSER_H

#include <wx/string.h>

class wxFileDialog;
class wxWindow;

// Where Save picture asks for the file to write: offered default_name, true
// with *path set to the chosen full path, false when the user cancelled
// (*path untouched). Tests put their own in place of the file dialog.
class t_picture_file_chooser
{
  public:
    virtual ~t_picture_file_chooser() = default;
    virtual bool choose(const wxString& default_name, wxString* path) = 0;
};

// The main window's picture file dialog: a save dialog with overwrite
// prompt for PNG, JPEG and BMP, made once with its parent and reused. The
// dialog is a child of parent and destroyed with it, so this chooser lives
// no longer than parent (the main window holds it as a member).
class t_picture_file_dialog : public t_picture_file_chooser
{
  public:
    explicit t_picture_file_dialog(wxWindow* parent);
    bool choose(const wxString& default_name, wxString* path) override;

  private:
    wxFileDialog* dialog;
};

#endif
