// rawcommands.cpp: the raw-mode command runner of entity insertion and the font-command builder.
#include "commands/rawcommands.h"

#include "cmdnumbers.h"
#include "commands/apphooks.h"
#include "commands/docroutines.h"
#include "core/cmdtables.h"
#include "core/token.h"
#include "docwnd/windowlock.h"
#include "engine/engstate.h"
#include "format/fonts/fontcmds.h"
#include "platform/maker/oft/oft.h"
#include "sgml/seams.h"

#include <vector>

// Runs product commands for callers that bypass the normal command path. The raw runner switches
// on the token's number: typed text is written as codes and the token is rewritten to carry the
// byte count, a font command is rebuilt from a description, and any other number goes to its table
// handler. Font requests end in the builder, which fills a fresh token cell by cell and either
// calls the font handler directly or sends the token under the wait cursor.
int EdtSendFontCommand(const EDTFONTDESC* pFont, WORD wCommand, DWORD dwFlags)
{
    if (pFont == nullptr)
        return 0;
    CQMToken tok(wCommand);
    (void)tok.SetParamCount(kEdtFontCells);
    UINT i = 0;
    if ((dwFlags & kEdtFontLeadingOne) != 0)
        (void)tok.SetParamInteger(i++, 1);
    std::u16string strName = pFont->strFace;
    if (!pFont->strStyle.empty())
        strName += u" " + pFont->strStyle;
    (void)tok.SetParamString(i++, reinterpret_cast<LPCWSTR16>(strName.c_str()));
    // The equation font's second cell is its own; the description follows it.
    if (wCommand == kCmdBoxEquationFont)
        ++i;
    const LONG alValues[] = {pFont->bFamilyStyle, pFont->fFixedPitch, OftCodeFromWeight(pFont->nWeight), 0,
                             pFont->bFontType, pFont->bSubtype, pFont->bLast};
    // The running index makes each optional cell shift the rest. A plain Font command has the name
    // in cell 0 and these values in 1 to 7; BoxEquationFont with the leading 1 has the name in 1,
    // a gap at 2 and the values in 3 to 9.
    for (LONG lValue : alValues)
        (void)tok.SetParamInteger(i++, lValue);
    if (SgcIsSgmlDocument() && g_eng.bPassOn != 0)
        return FntFont(&tok);
    CmdBeginWaitCursor();
    const int nResult = tok.Send();
    CmdEndWaitCursor();
    return nResult;
}

int EdtRunRawCommand(CQMToken* pToken)
{
    if (pToken == nullptr)
        return 0;
    switch (pToken->m_wNumber) {
    case kCmdKeyType: {
        // The text must be written before the parameters are reset below, because pwzText points
        // to what parameter 0 holds. A parameter that is not a string is passed on as null.
        const auto pwzText = pToken->ParamIsString(0) ? static_cast<LPCWSTR16>(pToken->ParamPointer(0)) : nullptr;
        const DWORD cb = EdtWriteTextCodes(pwzText);
        (void)pToken->SetParamCount(1);
        (void)pToken->ResetParam(0);
        (void)pToken->SetParamInteger(0, LONG(cb));
        return 0;
    }
    case kCmdFont: {
        // The cast is unchecked, so whoever fills parameter 0 must store a pointer to an
        // EDTFONTDESC there.
        const auto* pFont = pToken->HasParam(0) ? static_cast<const EDTFONTDESC*>(pToken->ParamPointer(0)) : nullptr;
        return EdtSendFontCommand(pFont, kCmdFont, 0);
    }
    default: {
        const CMDENTRY* pEntry = CmdAppProductEntryForRun(pToken->m_wNumber);
        if (pEntry == nullptr || pEntry->pfnHandler == nullptr)
            return 0;
        return pEntry->pfnHandler(pToken);
    }
    }
}
