#include "project/xml_document_save.h"

#include "project/replacing_file.h"

#include <pugixml.hpp>

#include <cstdio>
#include <cstring>

namespace
{

// Writes the document's bytes to a file, each carriage return as the
// character reference "&#13;". pugixml writes one inside an element's text
// as the raw byte, and an XML reader takes a raw one for a line end: a label
// "door\r" came back "door\n" from the next load, "a\r\nb" came back "a\nb".
// The reference reads back as the character itself. pugixml ends its own
// lines in a line feed alone and already writes the reference inside
// attribute values, so every raw carriage return here comes from a text, and
// a document whose texts hold none is written byte for byte as pugixml
// writes it. In UTF-8 no other character holds the byte.
class t_carriage_return_writer : public pugi::xml_writer
{
  public:
    explicit t_carriage_return_writer(FILE* file) : m_file(file) {}

    void write(const void* data, size_t size) override
    {
        const char* from = static_cast<const char*>(data);
        const char* const end = from + size;
        while (from != end)
        {
            const void* found = std::memchr(from, '\r', static_cast<size_t>(end - from));
            const char* const stop = found != nullptr ? static_cast<const char*>(found) : end;
            std::fwrite(from, 1, static_cast<size_t>(stop - from), m_file);
            if (stop == end)
                break;
            static const char reference[] = "&#13;";
            std::fwrite(reference, 1, sizeof reference - 1, m_file);
            from = stop + 1;
        }
    }

  private:
    FILE* m_file; // not owned
};

} // namespace

bool save_xml_document(const pugi::xml_document& doc, const char* path)
{
    t_replacing_file target(path);
    if (target.file() == nullptr)
        return false;
    t_carriage_return_writer writer(target.file());
    doc.save(writer, "\t", pugi::format_default, pugi::encoding_auto);
    return target.commit();
}
