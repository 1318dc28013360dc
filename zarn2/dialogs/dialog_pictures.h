#ifndef ZARN_ZARN2_DIALOGS_DIALOG_PICTURES_H
#define ZARN_ZARN2_DIALOGS_DIALOG_PICTURES_H

// The 16 x 16 pictures of the dialogs, kept in the program as XPM images:
// an opened folder and a diskette for the project selector's buttons, and the
// About window's five-colour icon. Static data; any thread may read it.
extern const char* const g_open_folder_xpm[];
extern const char* const g_diskette_xpm[];
extern const char* const g_about_icon_xpm[];

#endif
