#ifndef ZARN_ZARN2_APP_COLOUR_CHOICE_H
#define ZARN_ZARN2_APP_COLOUR_CHOICE_H

class wxColour;
class wxWindow;

// Where the parts grid's Color cell asks for a colour: the default runs the
// system's colour dialog over parent, starting from start; true with *chosen
// set on OK, false (chosen untouched) otherwise. Tests install their own,
// since the system's colour dialog cannot be answered from a test. Main
// thread only.
typedef bool (*t_colour_chooser)(wxWindow* parent, const wxColour& start, wxColour* chosen);
// Installs chooser; null restores the default. Returns the one it replaced.
t_colour_chooser set_colour_chooser(t_colour_chooser chooser);
bool choose_colour(wxWindow* parent, const wxColour& start, wxColour* chosen);

#endif
