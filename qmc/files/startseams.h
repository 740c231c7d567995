// startseams.h: the file layer's pieces that start-up calls and whose own work is not built yet.
#pragma once

#include "platform/win/wintypes.h"

// Logs an event of the file activity log with its text.
void FilLogActivity(LPCSTR pszEvent, LPCSTR pszText);
