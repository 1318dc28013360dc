#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/module.h>
#include <wx/utils.h>

#include <unistd.h>

#include <cstdlib>

namespace
{

// A module of the GUI library, started and ended with it as every module is.
// With ZARN_TEST_HANG_AT_CLEAN_UP set its end waits for good, as a clean-up
// that waits on a thread or a service that never answers does.
class t_clean_up_that_may_hang : public wxModule
{
  public:
    bool OnInit() override { return true; }
    void OnExit() override
    {
        if (std::getenv("ZARN_TEST_HANG_AT_CLEAN_UP") == nullptr)
            return;
        for (;;)
            pause();
    }

  private:
    wxDECLARE_DYNAMIC_CLASS(t_clean_up_that_may_hang);
};

} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(t_clean_up_that_may_hang, wxModule);

namespace
{

// What a GUI case does: a window shown and destroyed, its events run.
TEST(ProcessEnd, AWindowShownAndDestroyedLeavesACleanUpToDo)
{
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "Zarnline");
    frame->Show();
    wxYield();
    EXPECT_TRUE(frame->IsShown());
    frame->Destroy();
    wxTheApp->ProcessPendingEvents();
    wxYield();
}

} // namespace
