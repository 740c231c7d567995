// statusseams.h: stand-ins for what the application bar shows of SGML and XML documents.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

// SEAM: the name of the element that holds the insertion point into pwzOut (cchMax characters
// with the terminator); empty outside an element. The element tree will answer the element
// under the cursor; the stand-in copies g_sgmStatusSeam.wzTag.
void SgmCurrentTagForStatus(LPWSTR16 pwzOut, UINT cchMax);
// SEAM: the name of the current compiled logic into pszOut (cbMax bytes with the terminator);
// empty when none is loaded. The compiled-logic loader will answer its name; the stand-in copies
// g_sgmStatusSeam.szLogic.
void SgmCompiledLogicName(LPSTR pszOut, UINT cbMax);
struct SGMSTATUSSEAM {
    WCHAR16 wzTag[64] = {};
    char szLogic[64] = {};
};
extern SGMSTATUSSEAM g_sgmStatusSeam;
