#include "saved_text_fields.h"

#include "project/results/bar_result.h"
#include "project/results/nest_sheet.h"
#include "project/results/sheet_result.h"

#include <gtest/gtest.h>

std::string field_text(const t_text_case& c, const char* word)
{
    return c.alone ? c.text : word + (" " + c.text);
}

void set_texts(t_project_records& project, const t_text_case& c)
{
    t_part& part = project.parts.items[0];
    part.label = field_text(c, "label").c_str();
    part.material = field_text(c, "material").c_str();
    part.customer = field_text(c, "customer").c_str();
    part.edge_band.top_name = field_text(c, "band").c_str();
    part.shape.filename = (c.alone ? c.text : c.text + ".dxf").c_str();
    t_stock_item& item = project.stock.items[0];
    item.label = field_text(c, "stock").c_str();
    item.material = field_text(c, "material").c_str();
    project.materials.items[1].label = field_text(c, "raw").c_str();
    project.inventory_labels.text1 = field_text(c, "workshop").c_str();
    project.demand_labels.text1 = field_text(c, "cut list").c_str();
    t_interface_settings& settings = project.settings;
    settings.language = field_text(c, "language").c_str();
    settings.my_company.name = field_text(c, "company").c_str();
    settings.font.set_face(field_text(c, "face").c_str());
    settings.dxf_export_options.parts_layer_name = field_text(c, "layer").c_str();
    settings.show_info_2d.custom_text_for_parts = field_text(c, "custom").c_str();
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
    const t_part& p = expected.parts.items[0];
    const t_part& q = actual.parts.items[0];
    EXPECT_STREQ(q.label.text, p.label.text);
    EXPECT_STREQ(q.material.text, p.material.text);
    EXPECT_STREQ(q.customer.text, p.customer.text);
    EXPECT_STREQ(q.edge_band.top_name.text, p.edge_band.top_name.text);
    EXPECT_STREQ(q.shape.filename.text, p.shape.filename.text);
    EXPECT_STREQ(actual.stock.items[0].label.text, expected.stock.items[0].label.text);
    EXPECT_STREQ(actual.stock.items[0].material.text, expected.stock.items[0].material.text);
    EXPECT_STREQ(actual.materials.items[1].label.text, expected.materials.items[1].label.text);
    EXPECT_STREQ(actual.inventory_labels.text1.text, expected.inventory_labels.text1.text);
    EXPECT_STREQ(actual.demand_labels.text1.text, expected.demand_labels.text1.text);
    const t_interface_settings& settings = actual.settings;
    EXPECT_STREQ(settings.language.text, expected.settings.language.text);
    EXPECT_STREQ(settings.my_company.name.text, expected.settings.my_company.name.text);
    EXPECT_STREQ(settings.font.face, expected.settings.font.face);
    EXPECT_STREQ(settings.dxf_export_options.parts_layer_name.text,
                 expected.settings.dxf_export_options.parts_layer_name.text);
    EXPECT_STREQ(settings.show_info_2d.custom_text_for_parts.text,
                 expected.settings.show_info_2d.custom_text_for_parts.text);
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
