/*
 * Turns the loss counts of a parts list into a text of several lines, and shows it when there is
 * one. The table pairs each kind of loss with its caption, and its order is the order of the
 * lines. An empty text is the signal between the two functions that no box is needed.
 */
#include "zarn2/app/parts_text_loss_message.h"

#include "project/files/parts_text_losses.h"
#include "texts/ui_text_table.h"
#include "zarn2/prompts/message_box.h"

#include <utility>

namespace
{

// The name each field lost goes by, in the order the lines name them.
const std::pair<t_parts_text_loss, const char*> k_field_names[] = {
    {k_text_loses_shape, g_txt_shape},
    {k_text_loses_grain, g_txt_texture},
    {k_text_loses_turn_flag, g_txt_allow_rotation},
    {k_text_loses_rotation_table, g_txt_rotation_angles},
    {k_text_loses_edge_bands, g_txt_edge_bands},
    {k_text_loses_end_angles, g_txt_end_angles},
    {k_text_loses_use_it, g_txt_use_it},
    {k_text_loses_label, g_txt_label},
    {k_text_loses_material, g_txt_material},
    {k_text_loses_customer, g_txt_customer},
    {k_text_loses_id, g_txt_id},
};
// Compares the number of entries only: a new kind of loss stops the build until it gets a row
// here.
static_assert(sizeof k_field_names / sizeof k_field_names[0] == k_parts_text_loss_kinds,
              "every field the text form loses has its name");

} // namespace

std::string parts_text_loss_text(const t_parts_text_losses& losses)
{
    // Without this return, the heading and the closing advice would appear with no field between
    // them.
    if (!losses.any())
        return std::string();
    std::string text = std::string(g_txt_parts_text_not_written) + ":";
    for (const auto& field : k_field_names)
        if (losses.parts[field.first] > 0)
            text += "\n" + std::string(field.second) + ": " + std::to_string(losses.parts[field.first]);
    return text + "\n" + g_txt_xml_parts_file_keeps_them;
}

void report_parts_text_losses(const t_parts_text_losses& losses, wxWindow* parent)
{
    const std::string text = parts_text_loss_text(losses);
    if (text.empty())
        return;
    show_message_box(wxString::FromUTF8(text.c_str()), "Info", wxOK | wxICON_INFORMATION, parent);
}
