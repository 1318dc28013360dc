#ifndef ZARN_TESTS_DXF_ENTITY_STEPS_H
#define ZARN_TESTS_DXF_ENTITY_STEPS_H

#include "geometry/list.h"
#include "dxf/records/dxf_circle.h"

#include "dxf_test_files.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

// The DXF text of a drawing given as steps among the entities, separated by
// ';': "B name [base_x base_y]" (BLOCK, about that base point, else the
// origin), "E" (ENDBLK), "C x y r" (CIRCLE), "O" (an ELLIPSE, which the
// import leaves out), "I name x y [scale_x scale_y] [word...]" (INSERT).
// The words of an insert: "a=degrees" its rotation, "m" drawn in a mirrored
// frame (extrusion (0, 0, -1); x and the rotation are then the frame's, as
// written), "cols=n", "rows=n", "cs=spacing", "rs=spacing" its array.
inline std::string entities_text(const std::string& steps)
{
    std::string text = "0\nSECTION\n2\nENTITIES\n";
    auto pair = [&text](const char* code, const std::string& value)
    { text += std::string(code) + "\n" + value + "\n"; };
    std::istringstream all(steps);
    std::string step;
    while (std::getline(all, step, ';'))
    {
        std::istringstream words(step);
        std::string kind;
        std::vector<std::string> args;
        words >> kind;
        for (std::string word; words >> word;)
            args.push_back(word);
        if (kind == "B")
        {
            pair("0", "BLOCK");
            pair("8", "0");
            pair("2", args.at(0));
            pair("70", "0");
            pair("10", args.size() == 3 ? args.at(1) : "0");
            pair("20", args.size() == 3 ? args.at(2) : "0");
            pair("30", "0");
        }
        else if (kind == "E")
        {
            pair("0", "ENDBLK");
            pair("8", "0");
        }
        else if (kind == "C")
        {
            pair("0", "CIRCLE");
            pair("8", "0");
            pair("10", args.at(0));
            pair("20", args.at(1));
            pair("30", "0");
            pair("40", args.at(2));
        }
        else if (kind == "O")
        {
            pair("0", "ELLIPSE");
            pair("8", "0");
            for (const char* code : {"10", "20", "30", "21", "31", "41"})
                pair(code, "0");
            pair("11", "1");
            pair("40", "0.5");
            pair("42", "6.283185307179586");
        }
        else if (kind == "I")
        {
            pair("0", "INSERT");
            pair("8", "0");
            pair("2", args.at(0));
            pair("10", args.at(1));
            pair("20", args.at(2));
            pair("30", "0");
            size_t next = 3;
            if (args.size() >= 5 && args.at(3).find('=') == std::string::npos && args.at(3) != "m")
            {
                pair("41", args.at(3));
                pair("42", args.at(4));
                next = 5;
            }
            for (; next < args.size(); ++next)
            {
                const std::string& word = args[next];
                const std::string value = word.substr(word.find('=') + 1);
                if (word == "m")
                {
                    pair("210", "0");
                    pair("220", "0");
                    pair("230", "-1");
                }
                else if (word.rfind("a=", 0) == 0)
                    pair("50", value);
                else if (word.rfind("cols=", 0) == 0)
                    pair("70", value);
                else if (word.rfind("rows=", 0) == 0)
                    pair("71", value);
                else if (word.rfind("cs=", 0) == 0)
                    pair("44", value);
                else if (word.rfind("rs=", 0) == 0)
                    pair("45", value);
                else
                    ADD_FAILURE() << "unknown insert word " << word;
            }
        }
        else
            ADD_FAILURE() << "unknown step " << step;
    }
    return text + "0\nENDSEC\n0\nEOF\n";
}

// The circles of a list as the case tables write them, " | " between them.
inline std::string circles_text(const t_list& circles)
{
    std::string text;
    for (const t_list_node* node = circles.head; node != nullptr; node = node->next)
    {
        const t_circle& c = static_cast<const t_dxf_circle*>(node->item)->circle;
        text += (text.empty() ? "" : " | ") + std::string("c") + point_text(c.centre.x, c.centre.y) + " r" +
                number_text(c.radius);
    }
    return text;
}

#endif
