#ifndef ZARN_TESTS_PROJECT_SETTINGS_TEST_SUPPORT_H
#define ZARN_TESTS_PROJECT_SETTINGS_TEST_SUPPORT_H

#include <pugixml.hpp>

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

#endif
