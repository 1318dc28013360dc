#ifndef ZARN_TESTS_PROJECT_SETTINGS_TEST_SUPPORT_H
#define ZARN_TESTS_PROJECT_SETTINGS_TEST_SUPPORT_H

#include "tests/support/process_status.h"

#include <pugixml.hpp>

#include <sys/resource.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

// A fresh folder below the system's temporary folder, removed with its
// contents when the object goes.
class t_scratch_folder
{
  public:
    t_scratch_folder();
    ~t_scratch_folder();
    t_scratch_folder(const t_scratch_folder&) = delete;
    t_scratch_folder& operator=(const t_scratch_folder&) = delete;

    // The path of name inside the folder.
    std::string path(const char* name) const;
    const std::string& folder() const { return m_folder; }
    // The names of the files in the folder, sorted.
    std::vector<std::string> file_names() const;

  private:
    std::string m_folder;
};

// The bytes of a file ("" when it cannot be read).
std::string file_bytes(const std::string& path);
// Writes text as the whole file; false on failure.
bool write_bytes(const std::string& path, const std::string& text);

// Names and texts of the element children of node, in document order.
std::vector<std::pair<std::string, std::string>> child_texts(pugi::xml_node node);
// Names of the element children of node, in document order.
std::vector<std::string> child_names(pugi::xml_node node);

// Parses text into doc and returns its document element (fails the test when
// the text does not parse).
pugi::xml_node parse_element(pugi::xml_document& doc, const char* text);

// While it lives, no file of the process may grow beyond limit bytes; a write
// past it fails with EFBIG instead of raising SIGXFSZ.
class t_file_size_limit
{
  public:
    explicit t_file_size_limit(rlim_t limit);
    ~t_file_size_limit();
    t_file_size_limit(const t_file_size_limit&) = delete;
    t_file_size_limit& operator=(const t_file_size_limit&) = delete;
    bool ok() const { return m_ok; }

  private:
    struct rlimit m_previous;
    void (*m_old_handler)(int);
    bool m_ok;
};

// Runs body in a child process and returns its exit status (-1 when it died).
int in_child(const std::function<int()>& body);

// Switches the whole process to a German locale, whose numbers use a decimal
// comma, as the GUI does for a German user; restores the previous one.
class t_german_locale
{
  public:
    t_german_locale();
    ~t_german_locale();
    t_german_locale(const t_german_locale&) = delete;
    t_german_locale& operator=(const t_german_locale&) = delete;
    bool active() const { return m_active; }

  private:
    std::string m_previous;
    bool m_active;
};

#endif
