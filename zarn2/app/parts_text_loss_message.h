#ifndef ZARN_ZARN2_APP_PARTS_TEXT_LOSS_MESSAGE_H
#define ZARN_ZARN2_APP_PARTS_TEXT_LOSS_MESSAGE_H

#include <string>

class wxWindow;
struct t_parts_text_losses;

// What a parts list saved as text did not keep (parts_text_losses.h): the
// heading, ":", then on a line each the name of a field lost (the grids' and
// dialogs' caption where one names it), ": " and the number of parts that
// held it, and last that an XML parts file or a project keeps them. "" when
// nothing was lost. Reads the message buffers: main thread only.
std::string parts_text_loss_text(const t_parts_text_losses& losses);

// Shows that text in an "Info" box over parent when something was lost.
void report_parts_text_losses(const t_parts_text_losses& losses, wxWindow* parent);

#endif
