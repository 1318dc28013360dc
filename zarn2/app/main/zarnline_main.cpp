#include "zarn2/app/batch/batch_app.h"
#include "zarn2/app/zarn_app.h"

#include <wx/init.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
constexpr int k_batch_argument_count = 3;

bool has_display()
{
    const char* x_display = std::getenv("DISPLAY");
    const char* wayland_display = std::getenv("WAYLAND_DISPLAY");
    return (x_display != nullptr && *x_display != '\0') ||
           (wayland_display != nullptr && *wayland_display != '\0');
}
} // namespace

// Batch mode runs without a desktop: the window's application object cannot
// start without a display, so a project with outputs gets the console
// application object, which takes the arguments as the bytes given.
int main(int argc, char** argv)
{
    if (argc >= k_batch_argument_count)
    {
        wxApp::SetInstance(new t_batch_app(std::vector<std::string>(argv, argv + argc)));
    }
    else if (!has_display())
    {
        std::fputs("Zarnline: the window needs a display (DISPLAY or WAYLAND_DISPLAY is not set).\n"
                   "A project with outputs runs without one: zarnline project.xml result.xml out.dxf\n",
                   stderr);
        return 1;
    }
    else
    {
        wxApp::SetInstance(new ZARNApp());
    }
    return wxEntry(argc, argv);
}
