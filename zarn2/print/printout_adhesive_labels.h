#ifndef ZARN_ZARN2_PRINT_PRINTOUT_ADHESIVE_LABELS_H
#define ZARN_ZARN2_PRINT_PRINTOUT_ADHESIVE_LABELS_H

#include <wx/print.h>

#include <cstdint>

struct t_interface_store;
struct t_part;
struct t_parts_list;

// The first line of a part's label: its length, " x ", its width, each as
// the measure writes itself ("1000 x 500").
wxString label_size_line(const t_part& part);

// The printout of one adhesive label per piece to cut: every part of parts
// as many times as its quantity, in list order, filling the label paper of
// the store's demand label settings row by row. A label holds the part's
// size ("1000 x 500") and, as the settings ask, its label text (the line
// stays even when the text is empty), today's date (label_date.h) and the
// custom text, in the settings' font scaled by the page's horizontal
// resolution over the screen's (dc_resolution.h). The page count is fixed
// when made: no labels, or paper without label rows or columns, give no
// pages. parts and store are not owned and must not change while it prints.
// Main thread only.
class t_printout_adhesive_labels : public wxPrintout
{
  public:
    t_printout_adhesive_labels(t_parts_list* parts, t_interface_store* store, const wxString& title);
    ~t_printout_adhesive_labels() override;
    t_printout_adhesive_labels(const t_printout_adhesive_labels&) = delete;
    t_printout_adhesive_labels& operator=(const t_printout_adhesive_labels&) = delete;

    bool OnBeginDocument(int start_page, int end_page) override;
    bool HasPage(int page) override;
    // Draws the labels of page; false without a device context.
    bool OnPrintPage(int page) override;
    void GetPageInfo(int* min_page, int* max_page, int* page_from, int* page_to) override;

  private:
    t_interface_store* store;
    t_parts_list* parts;
    int32_t page_count;
    int32_t label_count;
};

#endif
