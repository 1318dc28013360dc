/*
 * Saves and loads a stock list as an XML file of its own. The three writers differ only in the row
 * form they pass to write_rows, which builds the document, saves it and records the outcome in the
 * list.
 */
#include "project/files/stock_file.h"

#include "geometry/c_numeric_scope.h"
#include "project/job/stock_list.h"
#include "project/xml_document_load.h"
#include "project/xml_document_save.h"

#include <pugixml.hpp>

namespace
{

// The row form comes in as a pointer to a const member function, so writing leaves the items alone
// and only saved changes.
int32_t write_rows(t_stock_list& stock, const char* path,
                   int32_t (t_stock_list::*write)(pugi::xml_node) const)
{
    t_c_numeric_scope c_numbers;
    pugi::xml_document doc;
    (stock.*write)(doc.append_child("data").append_child("stock"));
    stock.saved = save_xml_document(doc, path) ? 1 : 0;
    return stock.saved;
}

} // namespace

int32_t write_stock_file(t_stock_list& stock, const char* path)
{
    return write_rows(stock, path, &t_stock_list::write_xml);
}

int32_t write_stock_file_rectangular(t_stock_list& stock, const char* path)
{
    return write_rows(stock, path, &t_stock_list::write_xml_rectangular);
}

int32_t write_stock_file_linear(t_stock_list& stock, const char* path)
{
    return write_rows(stock, path, &t_stock_list::write_xml_linear);
}

int32_t read_stock_file(t_stock_list& stock, const char* path)
{
    t_c_numeric_scope c_numbers;
    pugi::xml_document doc;
    if (!load_xml_document(doc, path))
        return 0;
    // A missing "data" gives a null node whose child is null too, so one test covers both levels.
    pugi::xml_node section = doc.child("data").child("stock");
    if (!section)
        return 0;
    stock.read_xml(section);
    return 1;
}
