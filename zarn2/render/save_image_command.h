#ifndef ZARN_ZARN2_RENDER_SAVE_IMAGE_COMMAND_H
#define ZARN_ZARN2_RENDER_SAVE_IMAGE_COMMAND_H

class t_picture_file_chooser;
class wxIcon;
class wxWindow;
struct t_interface_settings;
struct t_layout_display_state;
struct t_list;

// The Save picture command of the main window, which binds it to its button
// and passes its records: parent (the main window, parent of the size
// dialog), the window icon, the view (the sheet it shows), the controller's
// result lists (t_nest_sheet* and t_sheet_result*), the interface settings
// and the window's file chooser.
//
// Does nothing while the view shows no sheet. Otherwise asks in
// g_image_size_dialog (made on first use from settings' image_size_to_file)
// for the height and what to save, then for the file, offering
// "Sheet_<time stamp>"; a cancel in either leaves settings and files alone.
// Then stores the height and the choice in image_size_to_file and
// save_all_images and writes the shown sheet's picture, or all sheets'
// (export_results_images). A picture that could not be written is reported
// as "Cannot create file: <path>", titled "Error". Main thread only.
void on_save_image_clicked(wxWindow* parent, const wxIcon& icon, const t_layout_display_state& view,
                           const t_list* results_nest, const t_list* results_2d,
                           t_interface_settings& settings, t_picture_file_chooser& chooser);

#endif
