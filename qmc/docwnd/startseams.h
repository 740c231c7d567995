// startseams.h: stand-ins for the document window's pieces that the settings bootstrap calls
// before any window exists: the cursor kind of the start and the input-method support object.
#pragma once

#include "docwnd/cursors.h"
#include "docwnd/docservices.h"
#include "platform/win/wintypes.h"

// The cursor kind of the application's start.
inline constexpr int kVwCursorAppStarting = kVwCursorStock;

// The input-method support object, made at start-up when the installation's country asks for
// it.
class CIME32 {
public:
    CIME32();
    ~CIME32();
    CIME32(const CIME32&) = delete;
    CIME32& operator=(const CIME32&) = delete;
};

// Hands a token of the command with one integer cell 1 straight to the command's handler, not
// through the dispatcher (the zoom commands of a new document and of a window's fit zoom).
void VwRunCommand(WORD wCommand);
// Hands a document's title to its view.
void VwSetDocumentTitle(LPCSTR pszTitle);
