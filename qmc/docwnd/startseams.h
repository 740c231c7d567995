// startseams.h: the document window's pieces that the settings bootstrap calls before any
// window exists: the cursor kind of the start, and stand-ins for the view's command and title.
#pragma once

#include "docwnd/cursors.h"
#include "docwnd/docservices.h"
#include "platform/win/wintypes.h"

// The cursor kind of the application's start.
inline constexpr int kVwCursorAppStarting = kVwCursorStock;

// Hands a token of the command with one integer cell 1 straight to the command's handler, not
// through the dispatcher (the zoom commands of a new document and of a window's fit zoom).
void VwRunCommand(WORD wCommand);
// Hands a document's title to its view.
void VwSetDocumentTitle(LPCSTR pszTitle);
