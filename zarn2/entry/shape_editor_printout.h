#ifndef ZARN_ZARN2_ENTRY_SHAPE_EDITOR_PRINTOUT_H
#define ZARN_ZARN2_ENTRY_SHAPE_EDITOR_PRINTOUT_H

#include "project/settings/drawing_font.h"

#include <wx/print.h>

#include <cstdint>

struct t_drawing;

// One page holding the shape editor's drawing, fitted inside a margin of the
// print font's line height + 10 pixels. direction: 0 as it is, 1 turned a
// quarter turn, 2 whichever of the two comes out larger. drawing is the
// editor's and not owned; it must outlive the printout. Main thread only.
class t_printout_cad : public wxPrintout
{
  public:
    t_printout_cad(const wxString& title, int32_t direction, const t_drawing* drawing,
                   const t_drawing_font& font_print);
    ~t_printout_cad() override;

    bool OnBeginDocument(int start_page, int end_page) override;
    bool HasPage(int page) override;
    bool OnPrintPage(int page) override;
    void GetPageInfo(int* min_page, int* max_page, int* from_page, int* to_page) override;

  private:
    int32_t direction;
    const t_drawing* drawing;
    t_drawing_font font;
};

#endif
