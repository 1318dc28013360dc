#ifndef ZARN_ZARN2_DIALOGS_MAKER_ADDRESSES_H
#define ZARN_ZARN2_DIALOGS_MAKER_ADDRESSES_H

// The maker's addresses that the About and updates windows show or open. Fixed
// in the program: never taken from a server, a settings or a project file.
// Placeholders on the reserved example domain until the real ones are known.
constexpr const char* k_maker_web_site = "https://www.example.com/zarnline/";
constexpr const char* k_maker_download_page = "https://www.example.com/zarnline/download/";
constexpr const char* k_maker_email = "support@example.com";
// The plain text file whose first line is the latest version number; read
// over plain HTTP by the update check.
constexpr const char* k_maker_version_file = "http://www.example.com/zarnline/version.txt";

#endif
