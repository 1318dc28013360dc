#include "geometry/xml_document_texts.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <sstream>
#include <string>

namespace
{

std::string printed(const pugi::xml_node& node)
{
    std::ostringstream text;
    node.print(text, "", pugi::format_raw);
    return text.str();
}

} // namespace

// Every text of a parsed document, at any depth, element text or CDATA
// section, takes the form the data files hold; names, attributes and clean
// texts are left as they are.
TEST(XmlDocumentTexts, EveryTextTakesTheFormOfTheDataFiles)
{
    const struct
    {
        const char* why;
        const char* document;
        const char* cleaned;
    } cases[] = {
        {"clean texts stay byte for byte", "<data><a>T\xC3\xBCr</a><b> x </b></data>",
         "<data><a>T\xC3\xBCr</a><b> x </b></data>"},
        {"a Latin-1 text at some depth", "<data><parts><row><label>T\xFCr</label></row></parts></data>",
         "<data><parts><row><label>T\xC3\xBCr</label></row></parts></data>"},
        {"a control left out", "<data><a>X&#7;Y</a></data>", "<data><a>XY</a></data>"},
        {"a CDATA section", "<data><a><![CDATA[ \xFC ]]></a></data>",
         "<data><a><![CDATA[ \xC3\xBC ]]></a></data>"},
        {"the texts beside and after a nested element", "<data><a>\xE4<b>\xF6</b>\xFC</a><c>\xDF</c></data>",
         "<data><a>\xC3\xA4<b>\xC3\xB6</b>\xC3\xBC</a><c>\xC3\x9F</c></data>"},
        {"attributes are no data texts", "<data a=\"\xFC\"><b/></data>", "<data a=\"\xFC\"><b/></data>"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.why);
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_string(c.document));
        clean_document_texts(doc);
        EXPECT_EQ(printed(doc), c.cleaned);
    }
    clean_document_texts(pugi::xml_node());
}

// The walk keeps its place in the document, not on the stack: a document
// nested as deep as a hostile file makes it is cleaned to its deepest text.
TEST(XmlDocumentTexts, ADeepDocumentIsCleanedWithoutRecursion)
{
    const int depth = 200000;
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += "<a>";
    text += "\xFC";
    for (int i = 0; i < depth; ++i)
        text += "</a>";
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(text.c_str()));
    clean_document_texts(doc);
    pugi::xml_node deepest = doc.first_child();
    while (deepest.first_child().type() == pugi::node_element)
        deepest = deepest.first_child();
    EXPECT_STREQ(deepest.child_value(), "\xC3\xBC");
}
