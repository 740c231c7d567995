// openseams.h: what the open pipeline asks of the structured-document model: the state of its
// view, the import's failure flag, and the refresh of its element list, until that work lands.
#pragma once

#include "platform/win/wintypes.h"

// Bits of the structured-view flags that ask for the view to be redrawn.
inline constexpr DWORD kSgmViewRedrawA = 0x1000;
inline constexpr DWORD kSgmViewRedrawB = 0x2000;

// What the structured-document model keeps that the open reads and clears; tests set it.
struct SGMOPENSTATE {
    BOOL fStructuredMode;      // structured-document mode is on
    DWORD dwViewFlags;         // kSgmViewRedraw* among others
    BOOL fImportFailed;        // the structured import took a file and failed
};
extern SGMOPENSTATE g_sgmOpenState;

// Refreshes the element list for the template record iTemplate of the current window.
void SgmRefreshTemplateElements(int iTemplate);
// Redraws the structured view of the current window.
void SgmRedrawStructuredView();
// Sets up the structured view of a new document in structured-document mode.
void SgmInitNewDocumentView();
