#include "project/replacing_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace
{

TEST(ReplacingFile, DevicesAreWrittenInPlaceAndStayDevices)
{
    struct DeviceCase
    {
        const char* path;
        bool written;
    };
    for (const DeviceCase& c : {DeviceCase{"/dev/null", true}, DeviceCase{"/dev/full", false}})
    {
        SCOPED_TRACE(c.path);
        {
            t_replacing_file target(c.path);
            ASSERT_NE(target.file(), nullptr);
            std::fputs("bytes", target.file());
            EXPECT_EQ(target.commit(), c.written) << "a device that takes no bytes fails the write";
        }
        struct stat status;
        ASSERT_EQ(stat(c.path, &status), 0);
        EXPECT_TRUE(S_ISCHR(status.st_mode)) << "the device was not replaced by a file";
    }
}

} // namespace
