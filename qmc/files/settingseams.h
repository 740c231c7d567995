// settingseams.h: the recent-file list's removal, as the preference commands use it, until the
// files' recent list is built.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: removes the recent-file entries (menu identifier 42509) from the main menu and deletes
// the registry sub-key that holds the list; records 42509.
void FilRecentFilesClear();
