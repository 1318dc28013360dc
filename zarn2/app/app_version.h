#ifndef ZARN_ZARN2_APP_APP_VERSION_H
#define ZARN_ZARN2_APP_APP_VERSION_H

// The application's version text is the base text followed by the release
// mark; the start-up joins them into the interface store's version.
constexpr const char* k_app_base_version = "2021.12.16.0";
constexpr const char* k_app_release_mark = ".beta";

// Where the start-up and shutdown messages send the user.
constexpr const char* k_app_contact_address = "zarnline@example.org";

#endif
