#include <gtest/gtest.h>

#include <cstdlib>

namespace
{

// Pictures are painted without a display, as batch mode paints them: the
// cases run with the display variables removed.
class NoDisplay : public ::testing::Environment
{
  public:
    void SetUp() override
    {
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
    }
};

::testing::Environment* const g_no_display = ::testing::AddGlobalTestEnvironment(new NoDisplay);

} // namespace
