/*
 * Fills the text fields of a project with variations of one test text, writes the project out as
 * six kinds of file, reads four of them back and compares texts field by field. set_texts and
 * expect_same_texts are two halves of one list: a field set in the first is verified only if the
 * second compares it. Both index straight into the lists and results, so the records must be
 * filled beforehand. write_every_file and read_every_list_file find each path by its t_every_file
 * index, and failures go to gtest, mostly without stopping the run.
 */
#include "saved_text_fields.h"

#include "project/files/interface_file.h"
#include "project/files/parts_file.h"
#include "project/files/stock_file.h"
#include "project/files/technical_file.h"
#include "project/results/bar_result.h"
#include "project/results/nest_sheet.h"
#include "project/results/sheet_result.h"
#include "project/settings/interface_store.h"
#include "tests/support/xml/xml_file_checks.h"

#include <gtest/gtest.h>

std::string field_text(const t_text_case& c, const char* word)
{
    // With the word "label" and the text "door\r" this gives "label door\r"; with alone set it
    // gives just "door\r". The brackets matter: word + " " would try to add two char pointers, so
    // the std::string has to come in first.
    return c.alone ? c.text : word + (" " + c.text);
}

void set_texts(t_project_records& project, const t_text_case& c)
{
    // Item 0 is taken without looking at the count, so an empty parts list must not reach this
    // point. The same holds below for the stock, the sheets, the bars and the nests.
    t_part& part = project.parts.items[0];
    part.label = field_text(c, "label").c_str();
    part.material = field_text(c, "material").c_str();
    part.customer = field_text(c, "customer").c_str();
    part.edge_band.top_name = field_text(c, "band").c_str();
    part.edge_band.left_name = field_text(c, "left band").c_str();
    part.edge_band.bottom_name = field_text(c, "bottom band").c_str();
    part.edge_band.right_name = field_text(c, "right band").c_str();
    // The extension follows the text, so a break at the end of the case lands inside the name:
    // "door\r" becomes "door\r.dxf". An alone case gets no extension, as the field would otherwise
    // no longer consist of blanks only.
    part.shape.filename = (c.alone ? c.text : c.text + ".dxf").c_str();
    t_stock_item& item = project.stock.items[0];
    item.label = field_text(c, "stock").c_str();
    item.material = field_text(c, "material").c_str();
    // Index 1, so the material list needs at least two entries; expect_same_texts compares the
    // same entry.
    project.materials.items[1].label = field_text(c, "raw").c_str();
    project.inventory_labels.text1 = field_text(c, "workshop").c_str();
    project.demand_labels.text1 = field_text(c, "cut list").c_str();
    t_interface_settings& settings = project.settings;
    settings.language = field_text(c, "language").c_str();
    t_company_address& company = settings.my_company;
    // Paired by position with address_words below. The loop takes its length from this array, so a
    // field added here without a word there would read past the end of the words.
    t_string* const address[] = {&company.name, &company.address_line1, &company.address_line2, &company.city,
                                 &company.zip,  &company.email,         &company.phone};
    const char* const address_words[] = {"company", "street", "yard", "city", "zip", "mail", "phone"};
    for (size_t k = 0; k < sizeof address / sizeof address[0]; ++k)
        *address[k] = field_text(c, address_words[k]).c_str();
    settings.font.set_face(field_text(c, "face").c_str());
    settings.font_grid.set_face(field_text(c, "grid face").c_str());
    settings.font_print.set_face(field_text(c, "print face").c_str());
    settings.dxf_export_options.parts_layer_name = field_text(c, "layer").c_str();
    settings.dxf_export_options.text_layer_name = field_text(c, "text layer").c_str();
    settings.dxf_export_options.sheet_layer_name = field_text(c, "sheet layer").c_str();
    settings.show_info_2d.custom_text_for_parts = field_text(c, "custom").c_str();
    // The cast is unchecked: item 0 must really be a t_sheet_result and hold at least one piece.
    // The bar and nest casts below rely on the same kind of match.
    auto* layout = static_cast<t_sheet_result*>(project.sheets.item_at(0));
    layout->sheet.label = field_text(c, "sheet").c_str();
    layout->pieces[0].label = field_text(c, "piece").c_str();
    layout->pieces[0].customer = field_text(c, "customer").c_str();
    auto* bar = static_cast<t_bar_result*>(project.bars.item_at(0));
    bar->label = field_text(c, "bar").c_str();
    auto* nest = static_cast<t_nest_sheet*>(project.nests.item_at(0));
    nest->material = field_text(c, "material").c_str();
    nest->pieces[0].label = field_text(c, "nested").c_str();
}

void expect_same_texts(const t_project_records& expected, const t_project_records& actual)
{
    // p is the expected part and q the one read back. The EXPECT checks carry on after a mismatch,
    // so one run reports every field that differs.
    const t_part& p = expected.parts.items[0];
    const t_part& q = actual.parts.items[0];
    EXPECT_STREQ(q.label.text, p.label.text);
    EXPECT_STREQ(q.material.text, p.material.text);
    EXPECT_STREQ(q.customer.text, p.customer.text);
    EXPECT_STREQ(q.edge_band.top_name.text, p.edge_band.top_name.text);
    EXPECT_STREQ(q.edge_band.left_name.text, p.edge_band.left_name.text);
    EXPECT_STREQ(q.edge_band.bottom_name.text, p.edge_band.bottom_name.text);
    EXPECT_STREQ(q.edge_band.right_name.text, p.edge_band.right_name.text);
    EXPECT_STREQ(q.shape.filename.text, p.shape.filename.text);
    EXPECT_STREQ(actual.stock.items[0].label.text, expected.stock.items[0].label.text);
    EXPECT_STREQ(actual.stock.items[0].material.text, expected.stock.items[0].material.text);
    EXPECT_STREQ(actual.materials.items[1].label.text, expected.materials.items[1].label.text);
    EXPECT_STREQ(actual.inventory_labels.text1.text, expected.inventory_labels.text1.text);
    EXPECT_STREQ(actual.demand_labels.text1.text, expected.demand_labels.text1.text);
    const t_interface_settings& settings = actual.settings;
    EXPECT_STREQ(settings.language.text, expected.settings.language.text);
    const t_company_address& company = settings.my_company;
    const t_company_address& expected_company = expected.settings.my_company;
    // The same seven fields as the address array in set_texts, reached through member pointers so
    // that one line compares them all. Keep the two lists in step, or a new field is set but never
    // compared.
    for (t_string t_company_address::*field :
         {&t_company_address::name, &t_company_address::address_line1, &t_company_address::address_line2,
          &t_company_address::city, &t_company_address::zip, &t_company_address::email,
          &t_company_address::phone})
        EXPECT_STREQ((company.*field).text, (expected_company.*field).text);
    EXPECT_STREQ(settings.font.face, expected.settings.font.face);
    EXPECT_STREQ(settings.font_grid.face, expected.settings.font_grid.face);
    EXPECT_STREQ(settings.font_print.face, expected.settings.font_print.face);
    for (t_string t_dxf_export_options::*layer :
         {&t_dxf_export_options::parts_layer_name, &t_dxf_export_options::text_layer_name,
          &t_dxf_export_options::sheet_layer_name})
        EXPECT_STREQ((settings.dxf_export_options.*layer).text,
                     (expected.settings.dxf_export_options.*layer).text);
    EXPECT_STREQ(settings.show_info_2d.custom_text_for_parts.text,
                 expected.settings.show_info_2d.custom_text_for_parts.text);
    // read_every_list_file does not fill the results, so a record that went only through it must
    // already hold a sheet, a bar and a nest before it is passed as actual.
    const auto* layout = static_cast<const t_sheet_result*>(actual.sheets.item_at(0));
    const auto* expected_layout = static_cast<const t_sheet_result*>(expected.sheets.item_at(0));
    EXPECT_STREQ(layout->sheet.label.text, expected_layout->sheet.label.text);
    EXPECT_STREQ(layout->pieces[0].label.text, expected_layout->pieces[0].label.text);
    EXPECT_STREQ(layout->pieces[0].customer.text, expected_layout->pieces[0].customer.text);
    EXPECT_STREQ(static_cast<const t_bar_result*>(actual.bars.item_at(0))->label.text,
                 static_cast<const t_bar_result*>(expected.bars.item_at(0))->label.text);
    const auto* nest = static_cast<const t_nest_sheet*>(actual.nests.item_at(0));
    const auto* expected_nest = static_cast<const t_nest_sheet*>(expected.nests.item_at(0));
    EXPECT_STREQ(nest->material.text, expected_nest->material.text);
    EXPECT_STREQ(nest->pieces[0].label.text, expected_nest->pieces[0].label.text);
}

std::vector<std::string> write_every_file(t_project_records& project, const t_scratch_folder& folder,
                                          const std::string& comments)
{
    // The order must follow t_every_file, because each path is picked by its enumerator:
    // paths[k_stock_file] is entry 2, stock.xml. A new kind of file needs its place in both.
    const std::vector<std::string> paths = {folder.path("job.xml"),       folder.path("parts.xml"),
                                            folder.path("stock.xml"),     folder.path("interface.xml"),
                                            folder.path("technical.xml"), folder.path("sheet_bar.xml")};
    // Only the project file receives the comments. The checks here are EXPECT because ASSERT
    // returns without a value, which a function returning a vector cannot do; after a failed write
    // the remaining files are still tried and all six paths returned.
    EXPECT_TRUE(save_whole_project(project, paths[k_project_file], true, comments.c_str()));
    EXPECT_EQ(write_parts_file(project.parts, paths[k_parts_file].c_str()), 1);
    EXPECT_EQ(write_stock_file(project.stock, paths[k_stock_file].c_str()), 1);
    // The interface file is written from a store, while the project keeps the settings and the two
    // label sets as separate members, so they are gathered here first. Anything else in the store
    // keeps its initial value.
    t_interface_store store;
    store.settings = project.settings;
    store.demand_labels = project.demand_labels;
    store.inventory_labels = project.inventory_labels;
    EXPECT_TRUE(write_interface_file(store, paths[k_interface_file].c_str(), false, true, true));
    EXPECT_TRUE(write_technical_file(project.parameters, paths[k_technical_file].c_str(), false, true, true));
    t_material_list materials;
    materials = project.materials;
    EXPECT_EQ(materials.save_file(paths[k_materials_file].c_str()), 1);
    return paths;
}

void read_every_list_file(const std::vector<std::string>& paths, t_project_records& read)
{
    // Guards the indexing below: a shorter list would be read out of range. The ASSERT leaves only
    // this function, so the caller carries on with read unfilled.
    ASSERT_EQ(paths.size(), k_every_file_count);
    EXPECT_EQ(read_parts_file(read.parts, paths[k_parts_file].c_str()), 1);
    EXPECT_EQ(read_stock_file(read.stock, paths[k_stock_file].c_str()), 1);
    // Undoes the gathering in write_every_file, member by member. A failed read is reported but
    // does not stop the copying, so read then takes whatever the store holds. The technical file
    // is not opened here, and read.parameters keeps its value.
    t_interface_store store;
    EXPECT_TRUE(read_interface_file(store, paths[k_interface_file].c_str()));
    read.settings = store.settings;
    read.demand_labels = store.demand_labels;
    read.inventory_labels = store.inventory_labels;
    EXPECT_EQ(read.materials.load_file(paths[k_materials_file].c_str()), 1);
}

void expect_clean_file(const std::string& path)
{
    // Adds the path to any failure below, which tells the files apart when several are checked in
    // a row.
    SCOPED_TRACE(path);
    const std::string bytes = file_bytes(path);
    // An empty file is a failure of its own, and the character check then does not run.
    ASSERT_FALSE(bytes.empty());
    // An empty answer means no fault; otherwise the failure message shows the fault text itself.
    EXPECT_EQ(xml_character_fault(bytes), "");
}
