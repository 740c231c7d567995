// settingseams.cpp: stand-ins for the recent-file list's removal and the template slots' reopening.
#include "files/settingseams.h"

#include "engine/seamlog.h"

// SEAM: the files will empty the menu's list and its key; this records the menu identifier.
void FilRecentFilesClear()
{
    EngSeamRecord("FilRecentFilesClear", 42509);
}

// SEAM: the files will flush and reopen the slot; this records it.
void FilReopenTemplateSlot(int nSlot, const char* /*pszFile*/, const char* /*pszPrevious*/)
{
    EngSeamRecord("FilReopenTemplateSlot", nSlot);
}
