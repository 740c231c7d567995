// elemlistseams.h: what the document window asks of the SGML element list for the element
// items of its context menu, until the element list is built.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

#include <vector>

struct DOCSTATE;

// What the stand-ins answer; tests set it.
struct SGCELEMLISTSEAMS {
    BOOL fElementList;                          // the document has an element list
    std::vector<const WCHAR16*> docNames;       // the document's own element names
    std::vector<const WCHAR16*> sharedNames;    // the shared table, after the document's
};
extern SGCELEMLISTSEAMS g_sgcElemListSeams;

// SEAM: whether the document is an SGML or XML document with an element list.
[[nodiscard]] BOOL SgcHasElementList(DOCSTATE* hDoc);
// SEAM: the name of element wIndex: the document's table first, then the shared one; null
// past both.
[[nodiscard]] LPCWSTR16 SgcElementName(DOCSTATE* hDoc, WORD wIndex);
// SEAM: the element list fills the empty element popup; records the call.
void SgcFillElementPopup(HMENU hPopup);
