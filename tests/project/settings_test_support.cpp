/*
 * Gives tests a temporary folder, whole-file reads and writes, flat views of XML elements and
 * guards over process-wide settings. The folder, the size limit and the locale are set up in a
 * constructor and undone in the destructor, so each lasts one scope. A body run through in_child
 * works in a forked copy, so its changes to such settings do not reach the parent.
 */
#include "project/settings_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/wait.h>
#include <unistd.h>

t_scratch_folder::t_scratch_folder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "zarn_settings_XXXXXX").string();
    // mkdtemp writes the chosen name over the six X characters, so it needs a writable, terminated
    // copy.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) != nullptr)
        m_folder = buffer.data();
    EXPECT_FALSE(m_folder.empty()) << "could not make a temporary folder";
}

t_scratch_folder::~t_scratch_folder()
{
    if (m_folder.empty())
        return;
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
}

std::string t_scratch_folder::path(const char* name) const
{
    return m_folder + "/" + name;
}

std::vector<std::string> t_scratch_folder::file_names() const
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(m_folder))
        names.push_back(entry.path().filename().string());
    // Directory iteration has no specified order; sorting lets a test compare with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

std::string file_bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

bool write_bytes(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

std::vector<std::pair<std::string, std::string>> child_texts(pugi::xml_node node)
{
    std::vector<std::pair<std::string, std::string>> out;
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element)
            out.emplace_back(c.name(), c.child_value());
    return out;
}

std::vector<std::string> child_names(pugi::xml_node node)
{
    std::vector<std::string> out;
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element)
            out.emplace_back(c.name());
    return out;
}

pugi::xml_node parse_element(pugi::xml_document& doc, const char* text)
{
    const pugi::xml_parse_result result = doc.load_string(text);
    EXPECT_TRUE(result) << "test XML does not parse: " << text;
    return doc.document_element();
}

t_file_size_limit::t_file_size_limit(rlim_t limit)
{
    m_ok = getrlimit(RLIMIT_FSIZE, &m_previous) == 0;
    // Ignored before the limit drops, because the signal's default action ends the process.
    m_old_handler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit lowered = m_previous;
    // Only the soft limit changes; with the hard limit kept, the destructor can raise the soft one
    // again without privileges.
    lowered.rlim_cur = limit;
    m_ok = m_ok && setrlimit(RLIMIT_FSIZE, &lowered) == 0;
}

t_file_size_limit::~t_file_size_limit()
{
    setrlimit(RLIMIT_FSIZE, &m_previous);
    std::signal(SIGXFSZ, m_old_handler);
}

// Copied into a string, since a later setlocale call may overwrite the returned text.
t_german_locale::t_german_locale() : m_previous(std::setlocale(LC_ALL, nullptr))
{
    m_active = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
}

t_german_locale::~t_german_locale()
{
    std::setlocale(LC_ALL, m_previous.c_str());
}

int in_child(const std::function<int()>& body)
{
    const pid_t child = fork();
    if (child < 0)
        return -1;
    // _exit skips the stdio flush, which would write output buffered before the fork a second
    // time.
    if (child == 0)
        _exit(body());
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    // Only the low eight bits arrive: 3 comes back as 3, 256 as 0.
    return WEXITSTATUS(status);
}
