// appelements.cpp: the application interface's operations on named elements: creating, finding,
// selecting, entering, positioning at, emptying, deleting, checking and renaming them. Each
// finds its element with the find command, which leaves the cursor before the element's code.
#include "frame/assistant/internal.h"

#include "cmdnumbers.h"
#include "codes/elementseams.h"
#include "core/appvariables.h"
#include "commands/selection.h"
#include "commands/selqueries.h"
#include "core/token.h"
#include "docwnd/caretrelease.h"
#include "docwnd/screen.h"
#include "engine/deletion.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/stepping.h"
#include "engine/textstore.h"
#include "format/codestep.h"
#include "format/fmtstate.h"
#include "graphics/boxpacketseams.h"
#include "graphics/gfxseams.h"
#include "graphics/pickseams.h"
#include "graphics/lineseams.h"
#include "platform/maker/wds/wds.h"
#include "tools/elementfindseams.h"
#include "display/dspstate.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr WORD kFindElementCommand = 0x858C;
// HeaderIndex and IsBox split an element code into a low byte for the group and a high byte for
// the member. The begin and end codes of a region or a table differ only in the high byte: 0x60D4
// opens a region and 0x61D4 closes it.
constexpr WORD kRegionBegin = 0x60D4;
constexpr WORD kRegionEnd = 0x61D4;
constexpr WORD kTableBegin = 0x2AD4;
constexpr WORD kTableEnd = 0x2BD4;
constexpr WORD kComment = 0x1DD4;
constexpr WORD kDefinition = 0x16D3;
constexpr WORD kDefinitionTextBegin = 0x08D3;
constexpr WORD kDefinitionTextEnd = 0x09D3;
constexpr WORD kFootnote = 0x00D7;
constexpr WORD kEndnote = 0x02D7;
constexpr WORD kPageBorder = 0x06D6;
// Commands without names in the command set.
constexpr WORD kElHeaderFirst = 0x00CF;       // header A to watermark B: 0xCF to 0xD4
constexpr WORD kElFootnoteEdit = 0x0104;
constexpr WORD kElEndnoteEdit = 0x0105;
constexpr WORD kElCommentEdit = 0x01EC;
constexpr WORD kElBoxCreate = 0x0119;
constexpr WORD kElBoxCreateEnd = 0x0121;
// CreateElement adds the kind's offset to this number: kind 5 sends 0xD5 and kind 6 sends 0xD6.
constexpr WORD kElNoteCreateFirst = 0x00D5;   // footnote 0xD5, endnote 0xD6
constexpr WORD kElPageBorderCmd = 0x03BF;
constexpr LONG kEditAction = 2;                // the element commands' "edit" action
constexpr LONG kBoxContentImage = 1;

// Null and "" count alike as no name. HasElement and RenameElement refuse such a name, while
// CreateElement uses the test only to decide whether it may build a missing tree.
bool ElIsEmpty(LPCSTR psz)
{
    return psz == nullptr || *psz == 0;
}

// Header A to watermark B: their index 0 to 5, or -1.
int HeaderIndex(WORD wCode)
{
    // A header code has low byte 0xD6 and its index in the high byte: 0x03D6 gives 3. The page
    // border, 0x06D6, shares the low byte, but its 6 is over the limit and gives -1, so it reaches
    // its own branch in the callers.
    if ((wCode & 0xFF) != 0xD6)
        return -1;
    const int i = wCode >> 8;
    return i <= 5 ? i : -1;
}

bool IsBox(WORD wCode)
{
    // Accepts 0x00DF to 0x03DF.
    return (wCode & 0xFF) == 0xDF && (wCode >> 8) <= 3;
}

// The element the find command found last.
STYELEMENT* Current()
{
    // The pointer belongs to the manager and is not owned here. Use it only after Find returned 0,
    // since otherwise it may still name the element of an earlier search.
    CVantelManager* pManager = FrmAssistantManager();
    return pManager != nullptr ? static_cast<STYELEMENT*>(pManager->currentElement) : nullptr;
}

// Sends the find command with the name: 0 with the cursor before the element's code.
int Find(LPCSTR pszName)
{
    // The wide copy lives until Send has returned, so the pointer handed to the token stays valid
    // while the command runs.
    const std::u16string name = VantelWiden(pszName);
    CQMToken tok(kFindElementCommand);
    (void)tok.SetParamCount(1);
    (void)tok.SetParamString(0, reinterpret_cast<const WCHAR16*>(name.c_str()));
    return tok.Send();
}

int SendCommand(WORD wNumber, std::initializer_list<LONG> integers = {})
{
    // Parameters go into the token in list order, starting at index 0. With an empty list no
    // parameter count is set at all.
    CQMToken tok(wNumber);
    if (integers.size() != 0) {
        (void)tok.SetParamCount(UINT(integers.size()));
        UINT i = 0;
        for (LONG l : integers)
            (void)tok.SetParamInteger(i++, l);
    }
    return tok.Send();
}

// A system variable of the current box, as an integer; -1 when it cannot be read.
LONG BoxVariable(WORD wNumber)
{
    // Because a failed read gives -1, the comparisons with kBoxContentImage treat an unreadable
    // content type as "not an image".
    LONG l = 0;
    return VantelBoxVariable(wNumber, &l) ? l : -1;
}

// Whether the current box names an image file.
bool BoxHasImageFile()
{
    CQMToken tok(kCmdEnvBoxContentFilename);
    // The size is checked before the first byte of the data is read. A result whose first byte is
    // zero is an empty file name and counts as no file.
    return CmdEvalAppEnvVariable(&tok) == 0 && tok.m_pResult != nullptr && tok.m_cbResult > kTokResultDataAt
           && tok.m_pResult[kTokResultDataAt] != 0;
}

int BoxEdit()
{
    // Works on the current box and takes no name, so callers run Find first. The command gets the
    // current box number plus one: number 0 is sent as 1.
    CQMToken tok(kCmdBoxEdit);
    (void)tok.SetParamCount(1);
    (void)tok.SetParamU16(0, LONG(EdtGetCurrentBoxNumber()) + 1);
    return tok.Send();
}

// Moves forward to just past the next code wCode; false (cursor where it was) at the end.
bool PassCode(WORD wCode)
{
    // The mark has to be given up on both ways out: EngMarkReturn goes back to it when the code is
    // missing, and EngMarkFree drops it when the cursor is to stay.
    const BYTE h = EngMarkSave();
    for (;;) {
        const WORD w = EngCodePeek();
        if (w == 0) {
            EngMarkReturn(h);
            return false;
        }
        (void)FmtCodeAdvance();
        // The code was read before the advance, so on a match the cursor already stands behind it.
        // Callers that want to stop before the code step back once with FmtCodeRetreat.
        if (w == wCode) {
            EngMarkFree(h);
            return true;
        }
    }
}

// From after a table or region's begin code: on over the skip codes, then code by code to the
// first code that stands for a character, stopping before it; back to where the skip ended when
// a region code or the end of the text comes first.
void EnterText()
{
    (void)EngSkipForwardWhile();
    // Marked after the skip, not before it, so that a table or region without text leaves the
    // cursor behind the skipped codes. In an empty region the end code comes at once and the
    // cursor stays just before it.
    const BYTE h = EngMarkSave();
    for (;;) {
        const WORD w = EngCodePeek();
        if (w == 0 || w == kRegionBegin || w == kRegionEnd) {
            EngMarkReturn(h);
            return;
        }
        // EdtCodeToChar gives 0 for a code that stands for no character. The test comes before the
        // advance, which leaves the cursor in front of the first character.
        if (EdtCodeToChar(w) != 0) {
            EngMarkFree(h);
            return;
        }
        (void)FmtCodeAdvance();
    }
}

// The end steps of EditElement and the element editing variant.
void EditEnd(const CVantelManager& m)
{
    // Runs on failure as well as success, because EditElement has by then hidden the caret and
    // held the display.
    VantelReleaseDisplay(m);
    VantelFocusView();
    // Holds on the caret can be nested, so the release is repeated until it reports 0. GotoElement
    // and RemoveElement release only once.
    while (EngCaretHoldRelease() != 0) {
    }
    FmtGotoSavedMark();
    VantelApplyCursorState();
}

bool IsSpaceLike(WCHAR16 ch)
{
    // Takes a character from EdtCodeToChar, not a code from the text.
    return ch == 0x20 || ch == 0xF909 || ch == 0xF90A || ch == 0xF90D;
}

// Deletes the neighbours of the place an element left, one code at a time, forward or back:
// the text's edge and region codes stop; codes that are no character are stepped over; spaces
// go; another character stops strength 0, goes with strength 2, and with strength 1 goes when
// the code after it is a space (with that space) or no character (alone).
void Trim(bool fForward, int nStrength)
{
    // peek and step hide the direction, so the loop below is written once for both sides of the
    // cursor.
    auto peek = [&] { return fForward ? EngCodePeek() : EngCodePeekBack(); };
    auto step = [&] { return fForward ? FmtCodeAdvance() : FmtCodeRetreat(); };
    // Each neighbour goes with the engine's deletion of the code after the cursor; one that
    // cannot be deleted ends the trimming.
    bool fStuck = false;
    // EngDeleteCode removes what follows the cursor. Going backward, the cursor must therefore
    // first step over the neighbour, which then lies after it.
    auto erase = [&] {
        if (!fForward)
            (void)FmtCodeRetreat();
        fStuck = fStuck || EngDeleteCode() == 0;
    };
    // The count ends the loop after 65536 rounds even if the cursor no longer moves. A failed
    // deletion ends it sooner.
    for (int nGuard = 0; nGuard < 0x10000 && !fStuck; ++nGuard) {
        const WORD w = peek();
        if (w == 0 || w == kRegionBegin || w == kRegionEnd)
            return;
        const WCHAR16 ch = EdtCodeToChar(w);
        if (ch == 0) {
            (void)step();
            continue;
        }
        // Spaces go at every strength. With strength 0 going forward, two spaces before "word" are
        // both deleted and the next round stops at the "w".
        if (IsSpaceLike(ch)) {
            erase();
            continue;
        }
        if (nStrength == 0)
            return;
        // Strength 2 goes on through characters and spaces alike until the text's edge or a region
        // code, so it can delete everything up to there.
        if (nStrength == 2) {
            erase();
            continue;
        }
        // Strength 1: a separator followed by its space goes with it; before a code that is no
        // character it goes alone; before anything else it stays.
        (void)step();
        // To see the neighbour's neighbour the cursor steps over the separator, peeks, and steps
        // back, so that erase starts again from the original place.
        const WORD wNext = peek();
        const WCHAR16 chNext = wNext == 0 ? 0 : EdtCodeToChar(wNext);
        if (fForward)
            (void)FmtCodeRetreat();
        else
            (void)FmtCodeAdvance();
        // Going forward before ", word", the comma and its space are deleted and "word" is left.
        // The return ends the trimming there, so of two spaces after the comma the second stays.
        if (wNext != 0 && chNext != 0 && IsSpaceLike(chNext)) {
            erase();
            erase();
            return;
        }
        // A region code or the text's edge behind the separator does not count as a code without a
        // character here, so the separator stays in front of those.
        if (wNext != 0 && chNext == 0 && wNext != kRegionBegin && wNext != kRegionEnd) {
            erase();
            return;
        }
        return;
    }
}

// One recorded box token with integer (or, with fMeasures, measure) parameters; TRUE when it
// succeeded.
bool SendBoxStep(WORD wNumber, std::initializer_list<LONG> values, bool fMeasures = false)
{
    // The parameter count is the length of the list, so {0, 0, 0, 0} sends four parameters while
    // {2} sends one.
    CQMToken tok(wNumber);
    (void)tok.SetParamCount(UINT(values.size()));
    UINT i = 0;
    for (LONG l : values) {
        if (fMeasures)
            (void)tok.SetParamMeasure(i++, l);
        else
            (void)tok.SetParamInteger(i++, l);
    }
    return GfxSendTokenRecordResult(&tok) != FALSE;
}

// The page border: made, then given the page's box settings one recorded token after another
// while each succeeds; the chain's last result finishes the box. TRUE when the chain succeeded.
bool CreatePageBorder(const WCHAR16* pwzName, LONG lFlag)
{
    // A refused make command returns before the creation state is set and before there is anything
    // to leave. Once it has succeeded, the substructure exit and the box frame call below run
    // whatever the later steps give.
    GfxHideSelectionHandles();
    CQMToken make(kElPageBorderCmd);
    (void)make.SetParamCount(5);
    (void)make.SetParamInteger(0, 1);
    (void)make.SetParamInteger(1, 3);
    (void)make.SetParamString(3, pwzName);
    (void)make.SetParamU16(4, lFlag);
    if (make.Send() != 0)
        return false;
    GfxSetBoxCreationState(3);
    bool fChain = AppBoxCreateOrEdit(1, std::string()) != FALSE;
    if (fChain) {
        // The paper's width and length become the box's size. Together with the zero horizontal
        // and vertical positions they make the border box as large as the page.
        const LONG lWidth = BoxVariable(kCmdEnvPaperWidth);
        const LONG lLength = BoxVariable(kCmdEnvPaperLength);
        // The && operators stop the chain at the first step that fails, so no later setting is
        // sent.
        fChain = SendBoxStep(kCmdBoxAttachTo, {2}) && SendBoxStep(kCmdBoxContentPreserveAspectRatio, {0})
                 && SendBoxStep(kCmdBoxHorizontalPosition, {0}, true) && SendBoxStep(kCmdBoxVerticalPosition, {0}, true)
                 && SendBoxStep(kCmdBoxWidth, {lWidth}, true) && SendBoxStep(kCmdBoxHeight, {lLength}, true)
                 && SendBoxStep(kCmdBoxContentType, {3}) && SendBoxStep(kCmdBoxTextFlow, {15})
                 && SendBoxStep(kCmdBorderSetSpacing, {1}) && SendBoxStep(kCmdBorderOutsideSpacing, {0, 0, 0, 0}, true);
        // Also runs when a step failed, because the box was opened by then. It is skipped only
        // when AppBoxCreateOrEdit itself refused.
        GfxFinishBoxCreation(g_nGfxBoxDialogResult);
    }
    CQMToken exitSub(kCmdSubstructureExit);
    (void)exitSub.SetParamCount(1);
    (void)exitSub.SetParamInteger(0, 1);
    (void)exitSub.Send();
    GfxShowBoxFrame();
    return fChain;
}

}  // namespace

// ---- Entering an element ----

HRESULT FrmVantelEditNamedElement(LPCSTR pszName)
{
    // Finds the element and then enters it in the way its code asks for, mostly leaving its
    // content selected or open for editing. SelectElement passes its mode 1 here, and
    // RemoveElement calls it before emptying an element, so a change to what is left selected
    // changes what gets deleted.
    CVantelManager* pManager = VantelReadyManager();
    if (pManager == nullptr)
        return E_FAIL;
    // From here on there is no early return, so that the display is released and the view gets the
    // focus at the end on every path.
    VantelHoldDisplay(*pManager);
    CQMToken exitSub(kCmdSubstructureExit);
    (void)GfxSendTokenRecordResult(&exitSub);
    VantelEndBoxEditing();
    HRESULT hr = E_FAIL;
    // Current is read only when Find succeeded, which keeps an element left from an earlier search
    // from being entered.
    const STYELEMENT* pElement = Find(pszName) == 0 ? Current() : nullptr;
    const WORD wCode = pElement != nullptr ? pElement->wCode : 0;
    if (pElement == nullptr) {
        // Not found: nothing to enter.
    } else if (const int i = HeaderIndex(wCode); i >= 0) {
        // The code's index picks the command: 0x02D6 has index 2 and sends 0xCF + 2 = 0xD1.
        hr = SendCommand(WORD(kElHeaderFirst + i), {kEditAction}) == 0 ? S_OK : E_FAIL;
    } else if (wCode == kFootnote || wCode == kEndnote) {
        hr = SendCommand(wCode == kFootnote ? kElFootnoteEdit : kElEndnoteEdit) == 0 ? S_OK : E_FAIL;
        if (hr == S_OK && wCode == kEndnote) {
            // For an endnote the cursor goes on to the end of the text, where EngCodePeek gives 0.
            // A footnote stays where its edit command put the cursor.
            while (EngCodePeek() != 0)
                (void)FmtCodeAdvance();
            FmtRefreshAtCursor(0);
        }
    } else if (IsBox(wCode)) {
        hr = BoxEdit() == 0 ? S_OK : E_FAIL;
        // An image box that names no file has its content opened for editing as well. The
        // variables read the current box, so this has to come after BoxEdit.
        if (hr == S_OK && BoxVariable(kCmdEnvBoxContentType) == kBoxContentImage && !BoxHasImageFile()) {
            (void)SendCommand(kCmdBoxContentEdit);
            (void)FmtCodeAdvance();
        }
    } else if (wCode == kPageBorder) {
        (void)EdtSelectOn(3, 1, 0, kSelOptionsPlain);
        (void)FmtCodeAdvance();
        hr = S_OK;
    } else if (wCode == kDefinition) {
        (void)FmtCodeAdvance();
        // A definition may be followed directly by its text. The selection then starts before the
        // text's begin code and ends before its end code, because PassCode goes past that code and
        // the step back returns in front of it. Without text the cursor just stays behind the
        // definition.
        if (EngCodePeek() == kDefinitionTextBegin) {
            (void)EdtSelectOn(3, 1, 0, kSelOptionsPlain);
            (void)PassCode(kDefinitionTextEnd);
            (void)FmtCodeRetreat();
        }
        hr = S_OK;
    } else if (wCode == kComment) {
        hr = SendCommand(kElCommentEdit) == 0 ? S_OK : E_FAIL;
    } else if (wCode == kTableBegin) {
        (void)FmtCodeAdvance();
        // The selection is switched on only after EnterText, so that it starts at the first
        // character and not at the table's begin code.
        EnterText();
        (void)EdtSelectOn(3, 1, 0, kSelOptionsPlain);
        hr = S_OK;
    } else if (wCode == kRegionBegin) {
        // An earlier selection has to end before the cursor moves, since a new one is started from
        // the region's beginning below.
        VantelEndSelection();
        (void)FmtCodeAdvance();
        const BYTE hStart = EngMarkSave();
        // The packet id ties the end code to this region, so the end of a nested region is not
        // taken for it. The first search only proves that the end exists. The cursor then returns
        // to the start, the selection is switched on, and the second search extends it.
        if (FndFindElementCode(kRegionEnd, pElement->wPacketId, 1, 1)) {
            // The region's text, from after its begin code to its end code, is selected.
            EngMarkSeek(hStart);
            (void)EdtSelectOn(3, 1, 0, kSelOptionsPlain);
            (void)FndFindElementCode(kRegionEnd, pElement->wPacketId, 1, 1);
        }
        EngMarkFree(hStart);
        hr = S_OK;
    }
    VantelReleaseDisplay(*pManager);
    VantelFocusView();
    return hr;
}

// Puts the cursor into the element for typing and, unlike FrmVantelEditNamedElement, selects
// nothing in definitions, tables and regions. It also needs an existing element tree, and after
// the display is held every path leaves through EditEnd.
HRESULT CAppInterface::EditElement(LPCSTR pszName)
{
    CVantelManager* pManager = VantelReadyManager();
    if (pManager == nullptr || !StyTreeExists())
        return E_FAIL;
    CVantelManager& m = *pManager;
    (void)VwHideCaret(g_dsp.pView);
    VantelHoldDisplay(m);
    VantelEndBoxEditing();
    VantelEndSelection();
    if (Find(pszName) != 0) {
        EditEnd(m);
        return E_FAIL;
    }
    const STYELEMENT* pElement = Current();
    const WORD wCode = pElement != nullptr ? pElement->wCode : 0;
    HRESULT hr = E_FAIL;
    if (const int i = HeaderIndex(wCode); i >= 0) {
        hr = SendCommand(WORD(kElHeaderFirst + i), {kEditAction}) == 0 ? S_OK : E_FAIL;
    } else if (wCode == kFootnote || wCode == kEndnote) {
        hr = SendCommand(wCode == kFootnote ? kElFootnoteEdit : kElEndnoteEdit) == 0 ? S_OK : E_FAIL;
    } else if (IsBox(wCode)) {
        // A box that was found counts as success, whatever BoxEdit returns. That result only
        // decides whether the content of an empty image box is opened too.
        hr = S_OK;
        if (BoxEdit() == 0 && BoxVariable(kCmdEnvBoxContentType) == kBoxContentImage && !BoxHasImageFile()) {
            (void)SendCommand(kCmdBoxContentEdit);
            (void)FmtCodeAdvance();
        }
    } else if (wCode == kDefinition) {
        (void)FmtCodeAdvance();
        // Only a definition with text can be entered here. Without the begin code the result stays
        // E_FAIL, where FrmVantelEditNamedElement gives S_OK.
        if (EngCodePeek() == kDefinitionTextBegin) {
            (void)FmtCodeAdvance();
            FmtRefreshAtCursor(0);
            hr = S_OK;
        }
    } else if (wCode == kComment) {
        (void)SendCommand(kElCommentEdit);
        hr = S_OK;
    } else if (wCode == kTableBegin || wCode == kRegionBegin) {
        (void)FmtCodeAdvance();
        EnterText();
        hr = S_OK;
    }
    EditEnd(m);
    return hr;
}

// ---- Finding and positioning ----

HRESULT CAppInterface::HasElement(LPCSTR pszName)
{
    if (!StyTreeExists() || ElIsEmpty(pszName))
        return E_FAIL;
    const std::u16string name = VantelWiden(pszName);
    // The tree is asked whether the name is free, so the answer is turned round: a free name means
    // there is no such element. The cursor does not move.
    return StyTreeNameIsFree(reinterpret_cast<const WCHAR16*>(name.c_str()), int(name.size())) ? E_FAIL : S_OK;
}

// Gives 1 when the tree renamed the element, 0 when it refused, and E_FAIL without a tree or an
// old name. Since S_OK is also 0, callers must compare the value itself and not test for success.
HRESULT CAppInterface::RenameElement(LPCSTR pszName, LPCSTR pszNewName)
{
    if (!StyTreeExists() || ElIsEmpty(pszName))
        return E_FAIL;
    const std::u16string oldName = VantelWiden(pszName);
    const std::u16string newName = VantelWiden(pszNewName);
    return StyTreeRename(reinterpret_cast<const WCHAR16*>(oldName.c_str()), int(oldName.size()),
                         reinterpret_cast<const WCHAR16*>(newName.c_str()), int(newName.size()))
               ? 1
               : 0;
}

// Places the cursor by lWhere: 0 and 2 stay before the element, and other values go past it. Only
// regions know further places: 4 is just after the begin code, 5 just before the end code, and 7
// after the last character.
HRESULT CAppInterface::GotoElement(LPCSTR pszName, LONG lWhere)
{
    CVantelManager* pManager = VantelReadyManager();
    if (pManager == nullptr)
        return E_FAIL;
    CVantelManager& m = *pManager;
    VantelHoldDisplay(m);
    HRESULT hr = E_FAIL;
    const STYELEMENT* pElement = Find(pszName) == 0 ? Current() : nullptr;
    if (pElement != nullptr) {
        hr = S_OK;
        const WORD wCode = pElement->wCode;
        if (lWhere == 0 || lWhere == 2) {
            // Before the element's code, where the find left the cursor.
        } else if (HeaderIndex(wCode) >= 0 || wCode == kPageBorder || wCode == kFootnote || wCode == kEndnote
                   || IsBox(wCode) || wCode == kComment) {
            (void)FmtCodeAdvance();
        } else if (wCode == kDefinition) {
            (void)FmtCodeAdvance();
            // The text that follows a definition counts as part of it, so "after" means behind the
            // text's end code.
            if (EngCodePeek() == kDefinitionTextBegin)
                (void)PassCode(kDefinitionTextEnd);
        } else if (wCode == kTableBegin) {
            // The search stops before the table's own end code, matched by packet id, and one more
            // step goes past it. A table without that code gives E_FAIL.
            if (FndFindElementCode(kTableEnd, pElement->wPacketId, 1, 1))
                (void)FmtCodeAdvance();
            else
                hr = E_FAIL;
        } else if (wCode == kRegionBegin && lWhere == 4) {
            (void)FmtCodeAdvance();
        } else if (wCode == kRegionBegin) {
            // All remaining places are reckoned from the end code. For 7, with "ab", one code
            // without a character and then the end code, the cursor backs over that one code and
            // stands after "b". In an empty region the begin code stops it.
            if (!FndFindElementCode(kRegionEnd, pElement->wPacketId, 1, 1)) {
                hr = E_FAIL;
            } else if (lWhere == 5) {
                // Just before the end code.
            } else if (lWhere == 7) {
                // Back over codes to the region's last character, then after it.
                while (EngCodePeekBack() != 0 && EngCodePeekBack() != kRegionBegin
                       && EdtCodeToChar(EngCodePeekBack()) == 0)
                    (void)FmtCodeRetreat();
            } else {
                (void)FmtCodeAdvance();
            }
        }
        if (hr == S_OK)
            FmtRefreshAtCursor(0);
    }
    VantelReleaseDisplay(m);
    VantelFocusView();
    (void)EngCaretHoldRelease();
    return hr;
}

// With mode 1 the element's content is selected through FrmVantelEditNamedElement. With other
// modes the element is selected here, which RemoveElement relies on before it deletes.
HRESULT CAppInterface::SelectElement(LPCSTR pszName, LONG lMode)
{
    CVantelManager* pManager = VantelReadyManager();
    if (pManager == nullptr || !StyTreeExists())
        return E_FAIL;
    if (lMode == 1)
        return FrmVantelEditNamedElement(pszName);
    CVantelManager& m = *pManager;
    VantelHoldDisplay(m);
    // Saved before Find moves the cursor, so that a name that is not found leaves the cursor where
    // it was.
    const BYTE hMarker = EngMarkSave();
    HRESULT hr = E_FAIL;
    const STYELEMENT* pElement = Find(pszName) == 0 ? Current() : nullptr;
    if (pElement == nullptr) {
        EngMarkReturn(hMarker);
    } else {
        // The element was found and the cursor is to stay with it, so the mark is dropped without
        // going back.
        EngMarkFree(hMarker);
        VantelEndSelection();
        VantelEndBoxEditing();
        const WORD wCode = pElement->wCode;
        if (HeaderIndex(wCode) >= 0 || wCode == kPageBorder || wCode == kComment) {
            // The element's code alone is selected.
            (void)FmtCodeAdvance();
            // The selection is started behind the code and drawn back over it, which leaves the
            // cursor before the element. Notes, definitions and tables are selected the other way
            // and leave the cursor behind them.
            FmtRefreshAtCursor(0);
            (void)EdtSelectOn(3, 1, 0, kSelOptionsPlain);
            (void)FmtCodeRetreat();
            FmtRefreshAtCursor(0);
            hr = S_OK;
        } else if (wCode == kFootnote || wCode == kEndnote) {
            (void)EdtSelectOn(3, 1, 0, kSelOptionsPlain);
            (void)FmtCodeAdvance();
            hr = S_OK;
        } else if (IsBox(wCode)) {
            // A box gets no text selection: opening it for editing makes it the selected object.
            hr = BoxEdit() == 0 ? S_OK : E_FAIL;
        } else if (wCode == kDefinition) {
            (void)EdtSelectOn(3, 1, 0, kSelOptionsPlain);
            (void)FmtCodeAdvance();
            if (EngCodePeek() == kDefinitionTextBegin)
                (void)PassCode(kDefinitionTextEnd);
            hr = S_OK;
        } else if (wCode == kTableBegin) {
            (void)EdtSelectOn(3, 1, 0, kSelOptionsPlain);
            (void)SendCommand(kCmdPosTableEnd);
            FmtRefreshAtCursor(0);
            hr = S_OK;
        } else if (wCode == kRegionBegin) {
            (void)FmtCodeAdvance();
            const BYTE hStart = EngMarkSave();
            // Only what lies between the begin and end codes is selected. The search moves the
            // cursor to the end, so that place is marked, the selection is switched on at the
            // start, and the cursor jumps back to the mark. Without an end code the result stays
            // E_FAIL.
            if (FndFindElementCode(kRegionEnd, pElement->wPacketId, 1, 1)) {
                const BYTE hEnd = EngMarkSave();
                EngMarkSeek(hStart);
                (void)EdtSelectOn(3, 1, 0, kSelOptionsPlain);
                EngMarkSeek(hEnd);
                EngMarkFree(hEnd);
                hr = S_OK;
            }
            EngMarkFree(hStart);
        }
    }
    VantelReleaseDisplay(m);
    VantelFocusView();
    FmtGotoSavedMark();
    VantelApplyCursorState();
    return hr;
}

// ---- Emptying and deleting ----

HRESULT CAppInterface::RemoveElement(LPCSTR pszName, LONG lMode)
{
    // The mode picks the work: 0 deletes the element, 100 to 103 delete it and trim beside it, 1
    // only empties it, and 104 to 109 keep it and trim next to it. The result depends on the mode
    // too: deleting gives 0 when the element was selected and 1 when not, emptying gives 1 when
    // done and 0 when not, and 104 to 109 give GotoElement's result.
    CVantelManager* pManager = VantelReadyManager();
    if (pManager == nullptr || !StyTreeExists())
        return E_FAIL;
    CVantelManager& m = *pManager;
    const BYTE hMarker = VantelSaveMarker();
    VantelHoldDisplay(m);
    CQMToken exitSub(kCmdSubstructureExit);
    (void)GfxSendTokenRecordResult(&exitSub);
    VantelEndBoxEditing();
    HRESULT hr = S_OK;
    bool fTrim = false;
    if (lMode == 0 || (lMode >= 100 && lMode <= 103)) {
        const bool fSelected = SelectElement(pszName, 0) == S_OK;
        if (fSelected)
            (void)SendCommand(kCmdDeleteCharNext);
        hr = fSelected ? 0 : 1;
        fTrim = lMode != 0;
    } else if (lMode == 1) {
        if (FrmVantelEditNamedElement(pszName) != S_OK) {
            hr = 0;
        } else {
            const STYELEMENT* pElement = Current();
            const WORD wCode = pElement != nullptr ? pElement->wCode : 0;
            if (IsBox(wCode)) {
                // The content type is read before it is changed, because a box is emptied by
                // switching it to another type and then back to this one.
                const LONG lType = BoxVariable(kCmdEnvBoxContentType);
                CQMToken clear(kCmdBoxContentType);
                (void)clear.SetParamCount(1);
                (void)clear.SetParamInteger(0, 127);
                (void)GfxSendTokenRecordResult(&clear);
                CQMToken restore(kCmdBoxContentType);
                (void)restore.SetParamCount(1);
                (void)restore.SetParamInteger(0, lType);
                (void)GfxSendTokenRecordResult(&restore);
                (void)SendCommand(kCmdBoxUpdateDisplay);
                VantelEndBoxEditing();
            } else {
                (void)SendCommand(kCmdDeleteCharNext);
                // Entering a header opened its substructure, so it is left again once its content
                // is deleted.
                if (HeaderIndex(wCode) >= 0) {
                    CQMToken exitAgain(kCmdSubstructureExit);
                    (void)GfxSendTokenRecordResult(&exitAgain);
                }
            }
            hr = 1;
        }
    } else if (lMode >= 104 && lMode <= 109) {
        // Place 3 has no special meaning in GotoElement and so means past the element, while 2
        // means before it.
        const bool fAfter = lMode == 104 || lMode == 105 || lMode == 108;
        hr = GotoElement(pszName, fAfter ? 3 : 2);
        fTrim = hr == S_OK;
    }
    if (fTrim) {
        // Forward modes trim what follows the cursor and the others what precedes it. This has to
        // agree with fAfter above: 104, 105 and 108 stand behind the element and trim away from
        // it, while 106, 107 and 109 stand before it and trim backward.
        const bool fForward = lMode == 100 || lMode == 101 || lMode == 104 || lMode == 105 || lMode == 108;
        // Apart from 108 and 109, even modes give strength 0 and odd ones strength 1: 102 gives 0,
        // 103 gives 1 and 108 gives 2.
        const int nStrength = (lMode == 108 || lMode == 109) ? 2 : ((lMode - 100) % 2 == 0 ? 0 : 1);
        Trim(fForward, nStrength);
    }
    VantelReleaseDisplay(m);
    VantelFocusView();
    // The mark is freed and not returned to, so the cursor stays where the deletion or trimming
    // ended.
    EngMarkFree(hMarker);
    FmtRefreshAtCursor(0);
    (void)EngCaretHoldRelease();
    return hr;
}

// ---- Reading names and checking ----

HRESULT CAppInterface::GetCurrentElementName(LPSTR* ppszText)
{
    if (ppszText == nullptr)
        return E_POINTER;
    *ppszText = nullptr;
    CVantelManager* pManager = VantelReadyManager();
    if (pManager == nullptr || !StyTreeExists())
        return E_FAIL;
    WORD wCode = 0;
    WORD wPacketId = 0;
    // Asks the tree for the code and packet id at the current place. Both start as 0, and an id of
    // 0 matches no node below.
    StyTreeQueryCode(&wCode, &wPacketId);
    for (auto& p : StyTreeTopNodes()) {
        // Walks each top node's subtree with a stack of its own instead of recursion. The pointers
        // are borrowed from the tree, which must not change during the walk.
        std::vector<STYELEMENT*> stack{p.get()};
        while (!stack.empty()) {
            STYELEMENT* pNode = stack.back();
            stack.pop_back();
            if (pNode->wPacketId == wPacketId && wPacketId != 0) {
                // The name goes through the manager's shared buffer, which the next reader
                // overwrites. The caller gets its text from VantelGiveText.
                const int cch = StyTreeReadName(pNode, pManager->nameBuffer.get(), kVantelNameChars);
                if (cch <= 0)
                    return E_FAIL;
                return VantelGiveText(VantelNarrow(pManager->nameBuffer.get()), 0, ppszText);
            }
            for (auto& c : pNode->children)
                stack.push_back(c.get());
        }
    }
    return E_FAIL;
}

// Judges the element's code with FrmVantelValidCode and puts the cursor back afterwards. A name
// that is not found gives E_FAIL.
HRESULT CAppInterface::CheckElement(LPCSTR pszName, LONG /*lIgnored*/)
{
    CVantelManager* pManager = VantelReadyManager();
    if (pManager == nullptr || !StyTreeExists())
        return E_FAIL;
    CVantelManager& m = *pManager;
    const BYTE hMarker = VantelSaveMarker();
    VantelHoldDisplay(m);
    HRESULT hr = E_FAIL;
    if (Find(pszName) == 0) {
        const STYELEMENT* pElement = Current();
        if (pElement != nullptr && pElement->wCode == kDefinition)
            (void)EngTextEnsure(11);
        hr = pElement != nullptr ? FrmVantelValidCode(pElement->wCode) : E_FAIL;
    }
    // The cursor returns before the refresh, so that the refresh works on the original place and
    // not on the element checked.
    EngMarkReturn(hMarker);
    FmtRefreshAtCursor(0);
    VantelReleaseDisplay(m);
    VantelFocusView();
    return hr;
}

// ---- Creating ----

HRESULT CAppInterface::CreateElement(LPCSTR pszKind, LPCSTR pszName, LONG lForce)
{
    // Checks the tree, the name and the kind before anything is sent, then builds the command for
    // that kind. All refusals come before the display is held, so they have nothing to undo.
    CVantelManager* pManager = VantelReadyManager();
    if (pManager == nullptr)
        return E_FAIL;
    CVantelManager& m = *pManager;
    // 1. The tree: built when missing unless the name is empty or the tree is being rebuilt.
    const bool fTree = (ElIsEmpty(pszName) || StyTreeRebuilding()) ? StyTreeExists() : StyTreeBuild();
    if (!fTree || !StyTreeTracking())
        return E_FAIL;
    // 2. A free name unless forced; a known kind.
    const std::u16string name = VantelWiden(pszName);
    const auto* pwzName = reinterpret_cast<const WCHAR16*>(name.c_str());
    // A nonzero lForce skips this test. The same value also travels with most of the commands as
    // their flag.
    if (lForce == 0 && !StyTreeNameIsFree(pwzName, int(name.size())))
        return E_FAIL;
    const int nKind = kVantelKindNames.Find(pszKind);
    if (nKind == 0)
        return E_FAIL;
    VantelHoldDisplay(m);
    // 3. The kind's commands; the first send decides.
    const LONG lFlag = SHORT(lForce);
    // Stays -1 for a known kind that has no case below, which makes the call end with E_FAIL.
    int nResult = -1;
    // The flag belongs in the slot right after the name: with iName 3 the name is parameter 3 and
    // the flag 4. The parameter count must already cover both.
    auto nameFlag = [&](CQMToken& tok, UINT iName, bool fFlag) {
        (void)tok.SetParamString(iName, pwzName);
        if (fFlag)
            (void)tok.SetParamU16(iName + 1, lFlag);
    };
    auto exitSub = [](LONG lValue, bool fWithValue) {
        CQMToken tok(kCmdSubstructureExit);
        if (fWithValue) {
            (void)tok.SetParamCount(1);
            (void)tok.SetParamInteger(0, lValue);
        }
        (void)tok.Send();
    };
    switch (nKind) {
    case 1:
    case 27: {
        CQMToken tok(kCmdInsertNamedRegion);
        (void)tok.SetParamCount(2);
        nameFlag(tok, 0, true);
        nResult = tok.Send();
        // Kind 27 is inserted as an ordinary named region and then marked in the tree, which finds
        // it by its name.
        if (nKind == 27)
            StyTreeMarkText(pwzName, int(name.size()));
        break;
    }
    case 2:
    case 3:
    case 4: {
        // The first parameter is (nKind - 2) * 2, so kinds 2, 3 and 4 send 0, 2 and 4.
        CQMToken tok(kElBoxCreate);
        (void)tok.SetParamCount(3);
        (void)tok.SetParamInteger(0, (nKind - 2) * 2);
        nameFlag(tok, 1, true);
        nResult = tok.Send();
        // The follow-up commands name no box and act on the one just made, so they are sent only
        // when the creation succeeded.
        if (nResult == 0) {
            (void)SendCommand(kCmdBoxAttachTo, {0x40});
            (void)SendCommand(kElBoxCreateEnd, {1});
        }
        break;
    }
    case 5:
    case 6: {
        CQMToken tok(WORD(kElNoteCreateFirst + (nKind - 5)));
        (void)tok.SetParamCount(2);
        nameFlag(tok, 0, true);
        nResult = tok.Send();
        if (nResult == 0)
            exitSub(0, false);
        break;
    }
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
    case 12: {
        // Kinds 7 to 12 map to commands 0xCF to 0xD4. The first parameter is 1 here, where the
        // editing functions send kEditAction to the same commands.
        CQMToken tok(WORD(kElHeaderFirst + (nKind - 7)));
        (void)tok.SetParamCount(5);
        (void)tok.SetParamInteger(0, 1);
        nameFlag(tok, 3, true);
        nResult = tok.Send();
        if (nResult == 0)
            exitSub(1, true);
        break;
    }
    case 14: {
        CQMToken tok(kCmdCommentCreate);
        (void)tok.SetParamCount(2);
        nameFlag(tok, 0, true);
        nResult = tok.Send();
        if (nResult == 0)
            exitSub(1, true);
        break;
    }
    case 15: {
        CQMToken tok(kCmdTableCreate);
        (void)tok.SetParamCount(4);
        (void)tok.SetParamU16(0, 3);
        (void)tok.SetParamU16(1, 2);
        nameFlag(tok, 2, true);
        nResult = tok.Send();
        break;
    }
    case 16:
    case 17:
    case 19: {
        // Definitions: name, level numbers, 4, then "no text" and the name again; the
        // authorities and list definitions carry the flag, the contents definition not.
        const WORD wCommand = nKind == 16 ? kCmdTOADefinition : nKind == 17 ? kCmdTOCDefine : kCmdListDefinition;
        // The slots differ by kind: the authorities definition has the name again in 6 and the
        // flag in 7, the contents definition has the name in 6 and ends there, and the list
        // definition has the name in 5 and the flag in 6.
        const UINT cParams = nKind == 16 ? 8 : 7;
        CQMToken tok(wCommand);
        (void)tok.SetParamCount(cParams);
        (void)tok.SetParamString(0, pwzName);
        (void)tok.SetParamInteger(1, nKind == 16 ? 32 : nKind == 17 ? 24 : 31);
        (void)tok.SetParamInteger(2, 4);
        (void)tok.SetParamInteger(3, 0);
        if (nKind == 19) {
            (void)tok.SetParamString(5, pwzName);
            (void)tok.SetParamU16(6, lFlag);
        } else {
            (void)tok.SetParamInteger(4, 0);
            (void)tok.SetParamString(6, pwzName);
            if (nKind == 16)
                (void)tok.SetParamU16(7, lFlag);
        }
        nResult = tok.Send();
        break;
    }
    case 18: {
        // The index definition has the name only in its last slot, 6, and carries no flag.
        CQMToken tok(kCmdIndexDefinition);
        (void)tok.SetParamCount(7);
        (void)tok.SetParamInteger(0, 29);
        (void)tok.SetParamInteger(1, 30);
        (void)tok.SetParamInteger(2, 4);
        (void)tok.SetParamInteger(3, 1);
        (void)tok.SetParamString(6, pwzName);
        nResult = tok.Send();
        break;
    }
    case 13:
        // Sends its own series of commands, so its outcome is turned into 0 or 1 to fit the common
        // test at the end.
        nResult = CreatePageBorder(pwzName, lFlag) ? 0 : 1;
        break;
    default:
        break;
    }
    // 4. The end.
    VantelReleaseDisplay(m);
    VantelFocusView();
    return nResult == 0 ? S_OK : E_FAIL;
}
