// docvars.cpp: document variables (see docvars.h).
#include "codes/docvars.h"

#include "codes/styledefs.h"
#include "codes/styledlg.h"
#include "codes/stylelib.h"
#include "codes/styletree.h"
#include "commands/cmdframe.h"
#include "commands/undo.h"
#include "core/token.h"
#include "engine/engstate.h"
#include "engine/fmtsupport.h"
#include "engine/namedpackets.h"
#include "engine/notices.h"
#include "engine/pfxcache.h"
#include "engine/pfxcontext.h"
#include "engine/pfxlayout.h"
#include "engine/resstring.h"
#include "engine/styleonoff.h"
#include "engine/stylepackets.h"
#include "engine/tokenparam.h"
#include "platform/maker/qstr/wstr.h"
#include "platform/maker/wds/wds.h"
#include "platform/win/winuser.h"

#include "cmdnumbers.h"

#include <string>
#include <vector>

// Finds, creates, inserts and lists variables, which are style packets told apart by one flag bit.
// A name lookup walks the style packets of the bound area, passes over those without the bit and
// compares cached names. Creation builds and writes its packet here, while deleting, editing,
// retrieving and saving check or rearrange the parameters and then call the style commands. The
// list and the queries read the packets' descriptors afresh on each call.
BOOL StyVarIsVariable(WORD wId)
{
    PFXAREA* pArea = PfxBoundArea();
    if (pArea == nullptr || wId == 0 || getPrefixType(pArea, wId) != kPfxStyleType)
        return FALSE;
    BYTE bFlags = 0;
    if (readPrefixData(pArea, wId, kStyleFlagsAt, &bFlags, 1) != 1)
        return FALSE;
    return (bFlags & kStyVarFlag) != 0 ? TRUE : FALSE;
}

WORD StyVarFindByName(LPCWSTR16 pwzName)
{
    PFXAREA* pArea = PfxBoundArea();
    if (pArea == nullptr || pwzName == nullptr || pwzName[0] == 0)
        return 0;
    // Each step asks for the next style packet from id + 1 on, so gaps between ids do no harm. The
    // counter is a DWORD: after 0xFFFF the search goes on from 0x10000 instead of wrapping to 0
    // and starting over.
    for (DWORD id = getPrefix(pArea, kPfxStyleType, 1); id != 0 && id <= 0xFFFF;
         id = getPrefix(pArea, kPfxStyleType, id + 1)) {
        if (!StyVarIsVariable(WORD(id)))
            continue;
        const PFXCACHEENTRY* e = PfxCacheGet(id);
        if (e != nullptr && wwstricmp(e->szName, pwzName) == 0)
            return WORD(id);
    }
    return 0;
}

WORD StyVarLookup(LPCWSTR16 pwzName, WORD* pwId)
{
    *pwId = StyVarFindByName(pwzName);
    return *pwId != 0 ? WORD(0) : kStyNoticeNoVariable;
}

int StyVarExists(LPCWSTR16 pwzName)
{
    return StyVarFindByName(pwzName) != 0 ? 1 : 0;
}

// ---- Commands and queries ----------------------------------------------------------------------

namespace {

constexpr BYTE kStylesEdited = 0x02;      // g_styTree.bStyleEdit: styles are being edited
constexpr LONG kVarsRetrieved = 128;      // the retrieval's selection of the variables alone
constexpr LONG kVarsSaved = 136;          // the save's StyleType of the variables alone
constexpr LONG kAutomaticType = 6;

LPCWSTR16 W16(const std::u16string& s)
{
    return reinterpret_cast<LPCWSTR16>(s.c_str());
}

// Two separate states count as busy: an open edit, which has its g_pStyEdit object, and the bit in
// g_styTree, which can be set without one.
bool EditBusy()
{
    return g_pStyEdit != nullptr || (g_styTree.bStyleEdit & kStylesEdited) != 0;
}

// The library commands of the styles with the variables' selection in parameter 1 and the
// library from parameter 1 of pToken in parameter 2.
bool VariablesToken(CQMToken* pToken, WORD wCommand, LONG lSelect, CQMToken* pOut)
{
    // Parameter 1 is taken by the selection, so the caller's library moves up one place: (file,
    // library) becomes (file, 128, library) for a retrieval. A parameter the caller left out stays
    // unset in the new token, and false means the token is incomplete and must not be used.
    pOut->TokSetId(wCommand);
    if (pOut->SetParamCount(3) == 0)
        return false;
    if (pToken->HasParam(0) && pOut->CopyParams(0, *pToken, 0, 1, 0) == 0)
        return false;
    (void)pOut->SetParamInteger(1, lSelect);
    if (pToken->HasParam(1) && pOut->CopyParams(2, *pToken, 1, 1, 0) == 0)
        return false;
    return true;
}

}  // namespace

int StyVarCreate(CQMToken* pToken)
{
    if (EditBusy()) {
        (void)EngQueueNoticeCode(kStyNoticeEditOpen);
        return 0;
    }
    // The scope object takes the library from parameter 3 and lives until the function returns, so
    // the name check and the write below both run inside it.
    const StyLibraryScope library(pToken, 3);
    if (!library.ok())
        return 0;
    const std::u16string name = StyNameParam(pToken, 0);
    if (name.empty())
        return 0;
    // From here on nError carries the first failure: each later step runs only while it is 0, and
    // the single notice at the end reports it. Returning early instead would skip the release of
    // the work buffer.
    int nError = StyCheckStyleName(W16(name), 0);
    STYRECORD rec{};
    rec.bKind = kStyVarKind;
    rec.bFlags = kStyVarFlag;
    if (nError == 0)
        nError = StyDefSetText(&rec, W16(name), nullptr);
    // A work buffer made here is freed again; one the caller holds is kept.
    const bool bOwnBuffer = g_eng.pWorkBuffer == nullptr;
    std::vector<BYTE> codes;
    // Only a non-zero integer asks for the current formatting; a missing parameter, a string or 0
    // leaves codes empty, and the variable is then written with a first section of length 0.
    const bool bFromCurrent = pToken->HasParam(1) && !pToken->ParamIsString(1) && pToken->ParamValue(1) != 0;
    if (nError == 0 && bFromCurrent) {
        codes = StyCodesFromCurrent(kStyVarKind);
        rec.bFlags |= kStyFlagAutomatic;
    }
    if (nError == 0) {
        rec.acbSection[0] = DWORD(codes.size());
        WORD wId = 0;
        nError = StyWriteStyle(&rec, codes, &wId, TRUE);
    }
    if (bOwnBuffer)
        EngFreeWorkBuffer();
    if (nError != 0)
        (void)EngQueueNoticeCode(WORD(nError));
    return 0;
}

int StyVarDelete(CQMToken* pToken)
{
    const std::u16string name = StyNameParam(pToken, 0);
    if (StyVarExists(W16(name)) == 0) {
        (void)EngQueueNoticeCode(kStyNoticeNoVariable);
        return 0;
    }
    return StyleDelete(pToken);
}

int StyVarEditBegin(CQMToken* pToken)
{
    if (EditBusy()) {
        (void)EngQueueNoticeCode(kStyNoticeEditOpen);
        return 0;
    }
    // A parameter that is missing or not a string ends the command without a notice, before the
    // name lookup that would queue one.
    if (!pToken->HasParam(0) || !pToken->ParamIsString(0))
        return 0;
    const std::u16string name = StyNameParam(pToken, 0);
    if (StyVarExists(W16(name)) == 0) {
        (void)EngQueueNoticeCode(kStyNoticeNoVariable);
        return 0;
    }
    // The style edit gets a token of its own with the name and a second parameter of 0, so the
    // caller's token is left as it was.
    CQMToken edit(kCmdStyleEditBegin);
    if (edit.SetParamCount(2) == 0 || edit.SetParamString(0, W16(name)) == 0)
        return 0;
    (void)edit.SetParamInteger(1, 0);
    return StyleEditBegin(&edit);
}

int StyVarRetrieve(CQMToken* pToken)
{
    CQMToken retrieve(kCmdStyleRetrieve);
    if (!VariablesToken(pToken, kCmdStyleRetrieve, kVarsRetrieved, &retrieve))
        return 0;
    (void)StyleRetrieve(&retrieve);
    // The style command leaves its result in the local token, which goes away on return, so it has
    // to be handed to the caller's token here.
    pToken->SetResultFromBlock(retrieve.m_pResult);
    return 0;
}

int StyVarSave(CQMToken* pToken)
{
    CQMToken save(kCmdStyleSave);
    if (!VariablesToken(pToken, kCmdStyleSave, kVarsSaved, &save))
        return 0;
    return StyleSave(&save);
}

namespace {

constexpr UINT kStrNoStyle = 2575;
constexpr DWORD kVarItemData = 0xFF;

// The variables' names in id order.
std::vector<std::u16string> VariableNames()
{
    // A variable whose descriptor cannot be read or whose name is empty is left out, so the list
    // can be shorter than the number of flagged packets.
    std::vector<std::u16string> names;
    for (const WORD id : StyDocumentStyleIds()) {
        STYRECORD rec{};
        if (!StyVarIsVariable(id) || PfxReadEntryDescriptor(id, &rec) != 0)
            continue;
        std::u16string name = StyDefName(rec);
        if (!name.empty())
            names.push_back(std::move(name));
    }
    return names;
}

}  // namespace

int StyVarFillDropList(HWND hList)
{
    if (hList == nullptr)
        return 0;
    (void)SendMessageA(hList, LB_RESETCONTENT, 0, 0);
    // This row is added first and with data 0, which tells it from the variables' rows with 0xFF.
    // With three variables added after it the function answers 4. The loaded string is freed only
    // once its text has been used.
    WCHAR16* pwzNone = EngLoadStringW(kStrNoStyle);
    (void)StyListBoxAdd(hList, StyText(pwzNone, kEngMaxResStringChars), 0);
    EngFreeStringW(pwzNone);
    for (const std::u16string& name : VariableNames())
        (void)StyListBoxAdd(hList, name, kVarItemData);
    (void)SendMessageA(hList, LB_SETCURSEL, 0, 0);
    return int(SendMessageA(hList, LB_GETCOUNT, 0, 0));
}

BOOL StyVarInsert(LPCWSTR16 pwzName)
{
    WORD wId = 0;
    if (PfxBoundArea() == nullptr || StyVarLookup(pwzName, &wId) != 0) {
        (void)EngQueueNoticeCode(kStyNoticeNoVariable);
        return FALSE;
    }
    // Everything that can fail while the token is built comes before the undo step is opened, so
    // the early returns leave no step without its end.
    CQMToken on(kCmdStyleSystemOn);
    if (on.SetParamCount(3) == 0 || on.SetParamString(0, pwzName) == 0 || on.SetParamInteger(2, 1) == 0)
        return FALSE;
    // The variable goes in whole, as one step of undo: its style switched on, then ended at once,
    // so that the cursor stands behind the variable and the text typed there is plain. (A move
    // right over the end would pass the style's end code, which the moves step over, and the
    // character after it.)
    const WORD wOuter = EdtUndoCommandBegin(kCmdStyleSystemOn);
    (void)on.Send();
    // The answer rests on this call alone, since the result of the send is dropped. The undo step
    // is closed and the display refreshed even when the end could not be written.
    const bool bEnded = EngStyleOnOff(wId, kEngStyleOff, kEngStyleNoLevel, 1) == 0;
    EdtUndoCommandEnd(wOuter);
    CmdRefreshAfterChange();
    return bEnded ? TRUE : FALSE;
}

TOKENPARAM* StyVarListQuery(WORD /*wNumber*/, TOKENPARAM* /*pArgs*/, int /*nArgs*/, int* pnCount)
{
    *pnCount = 0;
    PFXAREA* pArea = PfxBoundArea();
    if (pArea == nullptr)
        return nullptr;
    return EngParamTextArray(VariableNames(), pnCount);
}

TOKENPARAM* StyVarInfoQuery(WORD /*wNumber*/, TOKENPARAM* pArgs, int nArgs, int* pnCount)
{
    *pnCount = 0;
    // Without a usable argument the name stays null, which the lookup takes as unknown, so that
    // case ends in the same notice as a wrong name.
    LPWSTR16 pwzName = nullptr;
    if (pArgs != nullptr && nArgs > 0)
        pArgs[0].StringOrChar(&pwzName);
    WORD wId = 0;
    STYRECORD rec{};
    if (StyVarLookup(pwzName, &wId) != 0 || PfxReadEntryDescriptor(wId, &rec) != 0) {
        (void)EngQueueNoticeCode(kStyNoticeNoVariable);
        return nullptr;
    }
    STYRECORD link{};
    // The second lead word holds the linked style's id. Id 0, or a linked packet that cannot be
    // read, gives an empty name instead of failing the query.
    const std::u16string linkName =
        rec.awLead[1] != 0 && PfxReadEntryDescriptor(rec.awLead[1], &link) == 0 ? StyDefName(link) : std::u16string();
    // The automatic flag outweighs the stored kind: a variable created from the current formatting
    // has kind 2 but is reported as 6.
    const LONG lType = (rec.bFlags & kStyFlagAutomatic) != 0 ? kAutomaticType : LONG(rec.bKind);
    const std::u16string desc = StyDefDescription(rec);
    TOKENPARAM* pCells = EngParamArrayAlloc(kStyVarInfoCells);
    // The chain stops at the first cell that cannot be set. The whole array is then given back and
    // the count stays 0, so a caller does not get a partly filled answer.
    const bool bFilled = pCells != nullptr && pCells[0].SetString(W16(desc), 0) != 0 &&
                         pCells[1].SetInteger(lType, 0) != 0 && pCells[2].SetInteger(rec.bFlags, 0) != 0 &&
                         pCells[3].SetString(W16(linkName), 0) != 0 &&
                         pCells[4].SetInteger(rec.acbSection[2] != 0 ? 1 : 0, 0) != 0;
    if (!bFilled) {
        (void)EngParamArrayFree(pCells);
        (void)EngQueueNoticeCode(kStyNoticeNoMemory);
        return nullptr;
    }
    *pnCount = kStyVarInfoCells;
    return pCells;
}
