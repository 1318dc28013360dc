#include "geometry/code_point.h"
#include "geometry/windows_1252.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <iconv.h>

namespace
{

// The character the C library's converter gives for one Windows-1252 byte,
// or k_no_code_point when it takes the byte for no character.
uint32_t converted(iconv_t to_ucs4, unsigned char byte)
{
    char in[1] = {static_cast<char>(byte)};
    unsigned char out[4] = {};
    char* from = in;
    char* to = reinterpret_cast<char*>(out);
    size_t in_left = 1;
    size_t out_left = sizeof out;
    iconv(to_ucs4, nullptr, nullptr, nullptr, nullptr);
    if (iconv(to_ucs4, &from, &in_left, &to, &out_left) == static_cast<size_t>(-1))
        return k_no_code_point;
    return uint32_t(out[0]) << 24 | uint32_t(out[1]) << 16 | uint32_t(out[2]) << 8 | out[3];
}

} // namespace

// The code page's table against the C library's own: every byte the same
// character, the five undefined bytes no character.
TEST(Windows1252, EveryByteIsTheCharacterTheSystemConverterGives)
{
    const iconv_t to_ucs4 = iconv_open("UCS-4BE", "WINDOWS-1252");
    // glibc's converters come with the C library itself (libc6 on Debian).
    ASSERT_NE(to_ucs4, reinterpret_cast<iconv_t>(-1)) << "the C library has no Windows-1252 converter";
    for (unsigned byte = 0; byte < 256; ++byte)
        EXPECT_EQ(windows_1252_code_point(static_cast<unsigned char>(byte)),
                  converted(to_ucs4, static_cast<unsigned char>(byte)))
            << "byte " << byte;
    iconv_close(to_ucs4);
    for (unsigned char undefined : {0x81, 0x8D, 0x8F, 0x90, 0x9D})
        EXPECT_EQ(windows_1252_code_point(undefined), k_no_code_point);
}
