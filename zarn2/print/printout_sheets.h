#ifndef ZARN_ZARN2_PRINT_PRINTOUT_SHEETS_H
#define ZARN_ZARN2_PRINT_PRINTOUT_SHEETS_H

#include <wx/print.h>

#include <cstdint>

struct t_interface_settings;
struct t_list;

// Whether a sheet goes onto the paper rotated: never for "As it is", for
// "Automatic" only when the rotated picture comes out larger (equal scales
// stay upright), always for "Rotated" and any other value.
// upright_scale and rotated_scale are the fit scales of the two pictures.
bool print_sheet_rotated(int32_t direction, double upright_scale, double rotated_scale);

// The printout of every result sheet, one a page: the true-shape sheets
// (results_nest, t_nest_sheet*) first, then the rectangular ones (results_2d,
// t_sheet_result*); each record once, its quantity in its caption. A page is
// built afresh every time it is drawn, upright and rotated, with its texts in
// settings' font_print measured on the page itself, its fonts scaled by the
// page's resolution over the screen's (dc_resolution.h), and a margin of the
// height of "W" plus 10 pixels; direction picks the picture. The lists are
// read at every call (their counts may change between calls); the lists and
// settings are not owned and must outlive the printout (the controller's and
// the interface store's do). Main thread only.
class t_printout_sheets : public wxPrintout
{
  public:
    t_printout_sheets(const wxString& title, const t_list* results_nest, const t_list* results_2d,
                      const t_interface_settings* settings);
    ~t_printout_sheets() override;
    t_printout_sheets(const t_printout_sheets&) = delete;
    t_printout_sheets& operator=(const t_printout_sheets&) = delete;

    bool OnBeginDocument(int start_page, int end_page) override;
    bool HasPage(int page) override;
    // Draws the sheet of page; false without a device context. A page
    // without a sheet stays blank.
    bool OnPrintPage(int page) override;
    void GetPageInfo(int* min_page, int* max_page, int* page_from, int* page_to) override;

    // k_print_as_it_is, k_print_rotated or k_print_automatic
    // (print_direction_window.h); set by the caller after construction.
    int32_t direction;

  private:
    int32_t page_total() const;

    const t_list* nest_sheets;
    const t_list* rect_sheets;
    const t_interface_settings* interface_settings;
};

#endif
