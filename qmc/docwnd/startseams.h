// startseams.h: stand-ins for the document window's pieces that the settings bootstrap calls
// before any window exists: the mouse cursor of a kind and the input-method support object.
#pragma once

#include "platform/win/wintypes.h"

// The cursor kind of the application's start.
inline constexpr int kVwCursorAppStarting = 37;
// Shows a cursor of a kind, with the system cursor that stands for it.
void VwSetMouseCursor(int nKind, LPCSTR pszSystemCursor);

// The input-method support object, made at start-up when the installation's country asks for
// it.
class CIME32 {
public:
    CIME32();
    ~CIME32();
    CIME32(const CIME32&) = delete;
    CIME32& operator=(const CIME32&) = delete;
};

struct DOCSTATE;
// Makes the engine document the current document of the view.
void VwSetCurrentDocument(DOCSTATE* hDoc);
// Runs a command through the current view's command path (the zoom commands of a new document).
void VwRunCommand(WORD wCommand);
// Hands a document's title to its view.
void VwSetDocumentTitle(LPCSTR pszTitle);
