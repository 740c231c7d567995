// settingseams.h: the recent-file list's removal and the template slots' reopening, as the
// preference commands use them, until the files' recent list and slot handling are built.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: removes the recent-file entries (menu identifier 42509) from the main menu and deletes
// the registry sub-key that holds the list; records 42509.
void FilRecentFilesClear();
// SEAM: flushes the template store of the slot (0 the default template, 1 the additional
// objects template) and opens the file there, falling back to the previous one; records the
// slot. The files will reopen the slot's store.
void FilReopenTemplateSlot(int nSlot, const char* pszFile, const char* pszPrevious);
