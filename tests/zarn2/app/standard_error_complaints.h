#ifndef ZARN_TESTS_ZARN2_APP_STANDARD_ERROR_COMPLAINTS_H
#define ZARN_TESTS_ZARN2_APP_STANDARD_ERROR_COMPLAINTS_H

#include <sstream>
#include <string>
#include <vector>

// The lines of the text that the toolkit or the GUI library write when
// something is wrong: toolkit criticals and warnings, the library's debug
// messages and warnings.
inline std::vector<std::string> complaints_in(const std::string& text)
{
    std::vector<std::string> found;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line))
        for (const char* mark : {"CRITICAL", "Gtk-WARNING", "Gdk-WARNING", "GLib-GObject-WARNING",
                                 "GLib-WARNING", "Debug:", "Warning:"})
            if (line.find(mark) != std::string::npos)
            {
                found.push_back(line);
                break;
            }
    return found;
}

// The complaints as lines of a failure message.
inline std::string listed_complaints(const std::vector<std::string>& complaints)
{
    std::string listed;
    for (const std::string& line : complaints)
        listed += "\n  " + line;
    return listed;
}

#endif
