#ifndef ZARN_ZARN2_RENDER_PICTURE_MESSAGES_H
#define ZARN_ZARN2_RENDER_PICTURE_MESSAGES_H

class wxString;
class wxWindow;

// Where Save picture and its size dialog send their messages (the size
// checks, "Cannot create file: "). The default shows a modal message box of
// that style over parent (null: no parent); tests install their own.
// Main thread only.
typedef void (*t_picture_message_box)(const wxString& message, const wxString& caption, long style,
                                      wxWindow* parent);
// Installs box; null restores the default. Returns the function it replaced.
t_picture_message_box set_picture_message_box(t_picture_message_box box);
void show_picture_message(const wxString& message, const wxString& caption, long style, wxWindow* parent);

#endif
