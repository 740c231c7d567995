// viewroutines.cpp: the in-place object's rectangles, the case-conversion commands, the bookmark
// dialogs' launchers and controls' help records.
#include "cmdnumbers.h"
#include "commands/editqueries.h"
#include "core/viewroutines.h"

#include "commands/seams.h"
#include "core/appservices.h"
#include "core/appstate.h"
#include "core/exec.h"
#include "core/token.h"
#include "dialogs/21/dlgseams.h"
#include "dialogs/24/seams.h"
#include "display/wndservices.h"
#include "display/viewstate.h"
#include "engine/engstate.h"
#include "engine/statetest.h"
#include "objects/seams.h"
#include "platform/afx/oleinsert.h"
#include "platform/win/winuser.h"
#include "display/viewcaret.h"
#include "engine/windowglue.h"
#include "platform/maker/qstr/wstr.h"
#include "reference/wordseams.h"

#include <algorithm>
#include <vector>

// ---- Case conversion ----------------------------------------------------------------------

namespace {

constexpr int kResultNoText = -96;
constexpr int kResultNotMine = -93;

void SendProductCommand(WORD wNumber)
{
    CQMToken tok(wNumber);
    tok.Send();
}

// The selected text as the engine answers its query; false when the answer is not a text.
bool SelectedText(std::vector<WCHAR16>* pText)
{
    pText->clear();
    int cCells = 0;
    TOKENPARAM* pCells = TokRunEnvQuery(kCmdEnvSelectedText, nullptr, 0, &cCells);
    if (pCells == nullptr)
        return false;
    // A string cell may still hold a null pointer, so both are tested before the copy loop reads
    // through it. An empty string passes here and leaves pText empty with an answer of true, which
    // is why CaseToggle tests for empty text as well.
    const bool fText = cCells > 0 && pCells[0].IsString() && pCells[0].GetPointer() != nullptr;
    if (fText) {
        for (auto pwz = static_cast<LPCWSTR16>(pCells[0].GetPointer()); *pwz != 0; ++pwz)
            pText->push_back(*pwz);
    }
    // Reached on both outcomes, since a non-null answer has to be given back. The characters are
    // already in pText by now, so the caller does not depend on the array.
    EngParamArrayFree(pCells);
    return fText;
}

// The product command that toggles the text's case, or 0 when it has no cased letter.
WORD ToggleCommand(const std::vector<WCHAR16>& text)
{
    // Examples: "word" gives upper at the first letter; "WORD" gives lower, as its second cased
    // letter is upper too; "Word" gives upper; a lone "A" gives lower, having no second cased
    // letter; "123" gives 0 because iFirst stays -1.
    const int cch = static_cast<int>(text.size());
    int iFirst = -1;
    const int fFirstUpper = EdtFirstCasedLetterIsUpper(text.data(), cch, 0, &iFirst);
    if (iFirst < 0)
        return 0;
    if (!fFirstUpper)
        return kCmdCaseUpper;
    int iNext = -1;
    const int fNextUpper = EdtFirstCasedLetterIsUpper(text.data(), cch, iFirst + 1, &iNext);
    if (iNext < 0 || fNextUpper)
        return kCmdCaseLower;
    return kCmdCaseUpper;
}

// Tries the selection first and falls back to the word at the cursor, then reads the text again by
// the same query. The product command works on whatever is selected when it is sent, so it must go
// out before the selection made here is ended.
int CaseToggle()
{
    std::vector<WCHAR16> text;
    bool fSelectedHere = false;
    bool fHaveText = SelectedText(&text) && !text.empty();
    if (!fHaveText) {
        if (!EdtSelectWordForCommand(1))
            return kResultNoText;
        (void)EngSelectStart(0, /*nDirection=*/1);
        fSelectedHere = true;
        fHaveText = SelectedText(&text) && !text.empty();
    }
    if (fHaveText) {
        // Text without a cased letter sends nothing and still counts as success: the result below
        // depends only on whether there was text.
        if (const WORD wCommand = ToggleCommand(text))
            SendProductCommand(wCommand);
    }
    // Only a selection made by this function is ended; one that was there before the command is
    // left alone.
    if (fSelectedHere)
        AppEndModalState();
    return fHaveText ? 0 : kResultNoText;
}

} // namespace

int CmdConvertCase(CQMToken* pToken)
{
    WORD wCommand = 0;
    switch (pToken->m_wNumber) {
    case kCmdConvertCaseInitialCaps: wCommand = kCmdCaseInitialCaps; break;
    case kCmdConvertCaseLowercase: wCommand = kCmdCaseLower; break;
    case kCmdConvertCaseUppercase: wCommand = kCmdCaseUpper; break;
    // wCommand stays 0 here, and that is what sends the number to CaseToggle below. Foreign
    // numbers return before the wait cursor begins, so its begin and end calls stay paired.
    case kCmdCaseToggle: break;
    default: return kResultNotMine;
    }
    CmdBeginWaitCursor();
    int nResult = 0;
    if (wCommand != 0)
        SendProductCommand(wCommand);
    else
        nResult = CaseToggle();
    CmdEndWaitCursor();
    return nResult;
}

void VwUpdateInPlaceRects(HWND hWnd)
{
    OBJINPLACE* pObj = ObjActiveInPlace(hWnd);
    if (pObj == nullptr || pObj->pItem == nullptr)
        return;
    if (EngStateTest(&g_eng.dwStateFlags, 1))
        return;                                  // the view is locked: its rectangles are stale
    RECT rcPos{};
    RECT rcClip{};
    ObjInPlaceRects(pObj, &rcPos, &rcClip);
    pObj->dwFlags |= kObjInPlaceSettingRects;
    (void)pObj->pItem->SetItemRects(&rcPos, &rcClip);
    pObj->dwFlags &= ~kObjInPlaceSettingRects;
}

int DlgLaunchBookmark()
{
    (void)DlgRunBookmarkDlg();
    return 1;
}

int DlgLaunchBookmarkCreate()
{
    (void)DlgRunBookmarkCreateDlg();
    return 1;
}

const DLGHELPREC* DlgControlHelpRecord(HWND hControl)
{
    if (hControl == nullptr || !IsWindowVisible(hControl))
        return nullptr;
    // The fixed identifier is tested before the table, so an entry for it in a dialog's own list
    // would have no effect.
    const int nControl = GetDlgCtrlID(hControl);
    if (nControl == kDlgHelpFixedControl)
        return DlgHelpFixedRecord();
    int cEntries = 0;
    const DLGHELPENTRY* pEntries = DlgHelpTableList(DlgTemplateOfWindow(GetParent(hControl)), &cEntries);
    // The null test guards a template without a list; the first entry with a matching identifier
    // wins.
    for (int i = 0; pEntries != nullptr && i < cEntries; ++i) {
        if (pEntries[i].nControl == nControl)
            return &pEntries[i].rec;
    }
    return nullptr;
}
