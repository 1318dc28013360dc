#ifndef ZARN_ZARN2_APP_ZARN_APP_H
#define ZARN_ZARN2_APP_ZARN_APP_H

#include <wx/app.h>

#include <cstdint>

// The application object of the window. OnInit starts the program (with two
// or more arguments it runs batch mode instead and opens no window), OnRun
// runs the event loop until the main window has closed, OnExit writes the
// settings and frees the program's objects. The exit status is 0 in every
// case. Main thread only.
class ZARNApp : public wxApp
{
  public:
    ZARNApp();
    ~ZARNApp() override;

    bool OnInit() override;
    int OnRun() override;
    int OnExit() override;

    uint8_t batch_mode; // 1 once batch mode has run
    wxString unused_text;
};

wxDECLARE_APP(ZARNApp);

#endif
