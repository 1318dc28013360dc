#ifndef ZARN_ZARN2_APP_BATCH_BATCH_APP_H
#define ZARN_ZARN2_APP_BATCH_BATCH_APP_H

#include <wx/app.h>

#include <string>
#include <vector>

// The application object of batch mode, which needs no display: OnInit runs
// the project of the arguments (batch_mode.h) to its end, OnRun returns 0 at
// once without an event loop, OnExit frees the controller and writes no
// settings. Installed by the program's entry before the GUI library starts.
// Main thread only.
class t_batch_app : public wxAppConsole
{
  public:
    // arguments: the command line as given, UTF-8 bytes, the program first.
    explicit t_batch_app(std::vector<std::string> arguments);

    bool OnInit() override;
    int OnRun() override;
    int OnExit() override;

  private:
    std::vector<std::string> command_line;
};

#endif
