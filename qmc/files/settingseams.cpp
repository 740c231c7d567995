// settingseams.cpp: a stand-in for the recent-file list's removal.
#include "files/settingseams.h"

#include "engine/seamlog.h"

// SEAM: the files will empty the menu's list and its key; this records the menu identifier.
void FilRecentFilesClear()
{
    EngSeamRecord("FilRecentFilesClear", 42509);
}
