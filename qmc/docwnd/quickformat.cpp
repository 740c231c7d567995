// quickformat.cpp: QuickFormat: the pick-up of each mode, the uniformity of picked-up cell
// formatting, the unique style names, the application at a release, the commands and the focus
// handlers' save, end and restore.
#include "docwnd/quickformat.h"

#include "cmdnumbers.h"
#include "core/token.h"
#include "display/dspstate.h"
#include "display/driver/update.h"
#include "docwnd/cursors.h"
#include "docwnd/mouse.h"
#include "docwnd/uphooks.h"
#include "docwnd/windowlock.h"
#include "docwnd/wndstate.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/reformat.h"
#include "engine/tokenparam.h"
#include "graphics/selrec.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/codepage.h"
#include "platform/win/cursor.h"
#include "platform/win/winuser.h"
#include "tables/cellrange.h"

#include <algorithm>
#include <vector>

// Copies formatting from one place onto later selections, with g_vwQf as the state shared by both
// halves. VwQuickFormatPickUp fills it for a mode, and VwQuickFormatApply reads it through a const
// reference, so one pick-up can serve one selection after another. QuickFormatToggle only chooses
// a mode and sends the QuickFormat command, whose handler does the pick-up. Styles, tables and
// boxes are reached through the hooks of g_wndUpHooks and through command tokens. For the focus
// handlers the order counts: save, then end, then restore.
VWQFSTATE g_vwQf;

namespace {

static_assert(sizeof(char16_t) == sizeof(WCHAR16), "style names go to the cells as 16-bit text");

// The commands QuickFormat sends.
constexpr WORD kCmdQfBoxStyle = 0x0423;
constexpr WORD kQueryQfStyleCells = 0x4162;

// StyleCreate's style types, StyleEnterKeySetting's settings.
constexpr LONG kQfStyleTypeParagraph = 3;
constexpr LONG kQfStyleTypeCharacter = 2;
constexpr LONG kQfEnterKeyStyleOff = 4;
constexpr LONG kQfEnterKeyHardReturn = 0;
constexpr LONG kQfSelectWord = 2;

// The refresh word's bit for an insertion point in a table; the selection's whole-table bits.
constexpr WORD kQfRefreshInTable = 0x01;
constexpr WORD kQfSelWholeRows = 0x0200;
constexpr WORD kQfSelWholeColumns = 0x0400;
// The redraw word's bit for a full redraw.
constexpr WORD kQfRedrawFull = 0x04;
// The bars' idle refresh kind.
constexpr int kQfIdleBars = 53;
// Mode 1 gives the font object a third of the stored size.
constexpr float kQfSizeFactor = 0.33333334f;
// The QuickFormat cursor of the modes that pick up styles, cells, tables and boxes (kind 18 is
// the one of attributes and character styles).
constexpr int kQfCursorTable = 17;
constexpr WORD kQfSafetyCount = 0xFFFF;   // names tried before VwQuickFormatStyleName gives up

bool QfInTable()
{
    return (g_eng.wRefreshWord & kQfRefreshInTable) != 0;
}

bool QfHasSelection()
{
    return g_eng.hDocCurrent != nullptr && g_eng.hDocCurrent->wSelection != 0;
}

// The pointer leads into the string's own buffer, so the string must outlive its use and stay
// unchanged meanwhile.
LPCWSTR16 QfW16(const std::u16string& s)
{
    return reinterpret_cast<LPCWSTR16>(s.c_str());
}

// Sends a command whose first cell is a name and whose others are integers.
int QfSendNamed(WORD wNumber, const std::u16string& name, std::initializer_list<LONG> after)
{
    CQMToken tok(wNumber);
    // One cell for the name plus one for each integer: {3, 1, 0} makes four cells, the integers in
    // cells 1 to 3. A failure here sends nothing and answers -96.
    if (tok.SetParamCount(UINT(1 + after.size())) == 0 || tok.SetParamString(0, QfW16(name)) == 0)
        return -96;
    UINT i = 1;
    for (LONG l : after)
        (void)tok.SetParamInteger(i++, l);
    return tok.Send();
}

// Font with the face and the record's size, five enumerations and integer.
void QfSendFont(const FNTQFFONT& font)
{
    CQMToken tok(kCmdFont);
    if (tok.SetParamCount(8) == 0 || tok.SetParamString(0, QfW16(font.face)) == 0)
        return;
    (void)tok.SetParamInteger(1, font.lSize);
    // The enumerations fill cells 2 to 6, between the size in cell 1 and the extra integer in cell
    // 7. The count of 8 therefore depends on alEnum having five entries.
    for (UINT i = 0; i < font.alEnum.size(); ++i)
        (void)tok.SetParamInteger(2 + i, font.alEnum[i]);
    (void)tok.SetParamInteger(7, font.lExtra);
    (void)tok.Send();
}

// The size and the attributes through the font object, then the Asian face and size likewise
// when Asian text support is on.
void QfApplySizeAndAsian(const VWQFSTATE& q)
{
    // One bit for each switch, including those that are off in dwAttributes: 3 switches would give
    // (1 << 3) - 1 = 7. The shift needs fewer than 32 switches.
    const DWORD dwAll = (1u << kFntAttributeSwitches) - 1;
    // A stored size of 36 reaches the font object as 12.
    FntObjectApply(float(q.font.lSize) * kQfSizeFactor, q.dwAttributes, dwAll, FALSE);
    if (FntAsianTextSupport()) {
        QfSendFont(q.asianFont);
        FntObjectApply(float(q.asianFont.lSize) * kQfSizeFactor, q.dwAttributes, dwAll, TRUE);
    }
}

// The cell font: the face, then the size and attributes.
void QfApplyFont(const VWQFSTATE& q)
{
    QfSendFont(q.font);
    QfApplySizeAndAsian(q);
}

// The style picked up for modes 2, 3 and 7: the current one, or for 3 and 7 a new one made from
// the current formatting when there is none that can be used.
WORD QfPickUpStyle(DWORD dwMode, bool fSelection)
{
    // Starts as FALSE, so a style counts as usable only when the hook says so.
    BOOL fUsable = FALSE;
    WORD wId = dwMode == kVwQfCharacterStyle ? EngCallHook(g_wndUpHooks.pfnStyCurrentCharacterStyle, WORD(0), &fUsable) : EngCallHook(g_wndUpHooks.pfnStyCurrentParagraphStyle, WORD(0), &fUsable);
    // Mode 2 takes the id as it is, even 0, and neither creates a style nor sets the link;
    // QfApplyStyle deals with 0.
    if (dwMode == kVwQfStyles)
        return wId;
    if (wId == 0 || !fUsable) {
        const std::u16string name = VwQuickFormatStyleName();
        const bool fChar = dwMode == kVwQfCharacterStyle;
        (void)QfSendNamed(kCmdStyleCreate, name, {fChar ? kQfStyleTypeCharacter : kQfStyleTypeParagraph, 1, 0});
        // The setting and the end of the edit are sent only when the edit was opened, so an end is
        // not sent without its begin.
        if (QfSendNamed(kCmdStyleEditBegin, name, {}) == 0) {
            (void)TokSendIntegers(kCmdStyleEnterKeySetting, {fChar ? kQfEnterKeyHardReturn : kQfEnterKeyStyleOff});
            (void)TokSendIntegers(kCmdStyleEditEnd, {1});
        }
        // With no selection a word is selected first, so that the new character style has text to
        // go on.
        if (fChar && !fSelection)
            (void)TokSendIntegers(kCmdSelectOn, {kQfSelectWord});
        (void)QfSendNamed(kCmdStyleSystemOn, name, {});
        // The id can be asked for only once the style exists, hence the look-up by name after the
        // create.
        wId = EngCallHook(g_wndUpHooks.pfnStyIdOfName, WORD(0), name);
    }
    // Reached by an existing usable style and by a new one alike; QuickFormatDiscontinue takes the
    // link off again with FALSE.
    EngCallHook(g_wndUpHooks.pfnStyQuickFormatLink, wId, TRUE);
    return wId;
}

// Compares a border style with the one stored, storing it when none is yet.
void QfCompareStyle(SHORT* psStored, SHORT sValue, WORD wBit)
{
    // The first value seen becomes the reference and is kept even when a later one differs: 2, 2,
    // 5 leaves 2 stored and the bit cleared. This works only while no real border style equals
    // kVwQfNotSeen.
    if (*psStored == kVwQfNotSeen)
        *psStored = sValue;
    else if (*psStored != sValue)
        g_vwQf.wMask &= WORD(~wBit);
}

// Bits are cleared here and not set again, so one differing cell settles the property for the
// whole selection.
void QfCompareField(bool fSame, WORD wBit)
{
    if (!fSame)
        g_vwQf.wMask &= WORD(~wBit);
}

// Whether the pointer lies over the active document window.
bool QfPointerOverDocWindow(POINT* pPoint)
{
    const HWND hWnd = g_vwWnd.hCurWnd;
    if (hWnd == nullptr || !::IsWindow(hWnd) || !::GetCursorPos(pPoint))
        return false;
    // The window under the pointer must be the document window itself; a child window lying over
    // it does not count. The point is in screen coordinates.
    return ::WindowFromPoint(*pPoint) == hWnd;
}

// Reads each target cell's record, overlays the properties whose mask bit survived the pick-up,
// writes it back and then applies the font. A property in which the source cells differed thus
// keeps the target's own value.
void QfApplyCells(const VWQFSTATE& q)
{
    TBLCELLRANGE r{};
    if (!EngCallHook(g_wndUpHooks.pfnTblGetSelectedCellRange, FALSE, &r))
        return;
    CmdBeginWaitCursor();
    // Without this bit a border goes only to cells on that edge of the target range: in a 2 by 2
    // range the top left cell takes left and top. With it each cell takes all four, as far as the
    // mask allows.
    const bool fEveryCell = (q.wMask & kVwQfMaskOneBlock) != 0;
    for (int iRow = r.iFirstRow; iRow <= r.iLastRow; ++iRow) {
        for (int iCol = r.iFirstCol; iCol <= r.iLastCol; ++iCol) {
            TBLQFCELL c{};
            if (!EngCallHook(g_wndUpHooks.pfnTblQfCellRecord, FALSE, iRow, iCol, &c) || !c.fOwnStart)
                continue;
            const bool abEdge[4] = {iCol == r.iFirstCol, iRow == r.iFirstRow, iCol == r.iLastCol, iRow == r.iLastRow};
            // Must follow the order of asBorder: left, top, right, bottom. The mask values run
            // left, right, top, bottom, so the bit cannot be had by shifting with i.
            const WORD awBit[4] = {kVwQfMaskLeft, kVwQfMaskTop, kVwQfMaskRight, kVwQfMaskBottom};
            for (size_t i = 0; i < 4; ++i)
                if ((q.wMask & awBit[i]) != 0 && (abEdge[i] || fEveryCell))
                    c.asBorder[i] = q.asBorder[i];
            if ((q.wMask & kVwQfMaskInside) != 0) {
                // kVwQfInsideNone is a marker and no line style, so it sets the flag, and the
                // style field takes the first source cell's value instead of -2.
                c.fInsideNone = q.sInside == kVwQfInsideNone;
                c.sInside = q.sInside == kVwQfInsideNone ? q.cell.sInside : q.sInside;
            }
            if ((q.wMask & kVwQfMaskFill) != 0)
                c.wFill = q.cell.wFill;
            if ((q.wMask & kVwQfMaskNext) != 0)
                c.wNext = q.cell.wNext;
            if ((q.wMask & kVwQfMaskAlign1) != 0)
                c.bAlign1 = q.cell.bAlign1;
            if ((q.wMask & kVwQfMaskAlign2) != 0)
                c.bAlign2 = q.cell.bAlign2;
            const WORD awColour[3] = {kVwQfMaskColour1, kVwQfMaskColour2, kVwQfMaskColour3};
            for (size_t i = 0; i < 3; ++i)
                if ((q.wMask & awColour[i]) != 0)
                    c.adwColour[i] = q.cell.adwColour[i];
            EngCallHook(g_wndUpHooks.pfnTblQfWriteCellRecord, iRow, iCol, c);
            QfApplyFont(q);
            // The next cell must not be taken for a selection.
            if (g_eng.hDocCurrent != nullptr)
                g_eng.hDocCurrent->wSelection = 0;
        }
    }
    CmdEndWaitCursor();
}

void QfApplyStructure(const VWQFSTATE& q)
{
    if (!q.fStructure)
        return;
    // The target's own record is read first and then changed, so whatever is not taken over keeps
    // its present value.
    TBLQFSTRUCT cur{};
    EngCallHook(g_wndUpHooks.pfnTblQfReadStructure, &cur);
    // A field is taken only when it was saved and the saved flag byte does not mask it.
    const BYTE abMask[3] = {0x08, 0x40, 0x10};
    // With saved flags of 0x40, for example, field 1 keeps the target's value, while fields 0 and
    // 2 are taken if they were saved.
    for (size_t i = 0; i < 3; ++i)
        if (q.structure.afFieldSaved[i] && (q.structure.bFlags & abMask[i]) == 0)
            cur.awField[i] = q.structure.awField[i];
    cur.bFlags = q.structure.bFlags;
    cur.awSize = q.structure.awSize;
    // Without a saved colour the target's colour and its flag stay as read.
    if (q.structure.fColour) {
        cur.dwColour = q.structure.dwColour;
        cur.fColour = TRUE;
    }
    cur.record = q.structure.record;
    EngCallHook(g_wndUpHooks.pfnTblQfWriteStructure, cur);
}

void QfApplyStyle(const VWQFSTATE& q)
{
    std::u16string name;
    LONG lBuiltin = -1;
    // No style picked up, or an id that no longer gives a name, ends in StyleSystemOn with 0
    // rather than in no command at all.
    if (q.wStyleId == 0 || !EngCallHook(g_wndUpHooks.pfnStyNameOfId, FALSE, q.wStyleId, &name, &lBuiltin)) {
        (void)TokSendIntegers(kCmdStyleSystemOn, {0});
        return;
    }
    // A built-in style goes by its number and any other by its name; both carry 1 as the second
    // parameter.
    if (lBuiltin >= 0)
        (void)TokSendIntegers(kCmdStyleSystemOn, {lBuiltin, 1});
    else
        (void)QfSendNamed(kCmdStyleSystemOn, name, {1});
}

void QfApplyAttributes(const VWQFSTATE& q)
{
    QfSendFont(q.font);
    // 0xFF is what VwQuickFormatReset stores for an underline style not yet picked up; it is no
    // style to send.
    if (q.abUnderline[0] != 0xFF)
        (void)TokSendIntegers(kCmdUnderlineStyle, {q.abUnderline[0]});   // the style alone
    (void)TokSendIntegers(kCmdUnderlineColor, {q.sUnderlineColour});
    QfApplySizeAndAsian(q);
}

void QfApplyBoxStyle(const VWQFSTATE& q)
{
    // The box may have gone since the pick-up, so its number is tested before the kept raw pointer
    // is used.
    if (!EngCallHook(g_wndUpHooks.pfnGfxBoxExists, FALSE, q.lSourceBox))
        return;
    std::u16string name;
    WORD wNumber = 0;
    EngCallHook(g_wndUpHooks.pfnGfxBoxStyle, q.pSourceBox, &name, &wNumber);
    CQMToken tok(kCmdQfBoxStyle);
    if (tok.SetParamCount(2) == 0)
        return;
    // The name has precedence; the number is sent only for a style without one.
    if (!name.empty())
        (void)tok.SetParamString(0, QfW16(name));
    else
        (void)tok.SetParamInteger(0, wNumber);
    (void)tok.SetParamPointer(1, const_cast<BOXRECORD*>(q.pSourceBox));
    (void)tok.Send();
}

}  // namespace

void VwQuickFormatReset()
{
    g_vwQf = VWQFSTATE{};
    // Zero could be taken for a real colour, underline or border style, so these fields get values
    // of their own for nothing picked up. The saved mode is already cleared, so a later
    // VwQuickFormatRestore does nothing.
    g_vwQf.sUnderlineColour = -1;
    g_vwQf.abUnderline = {0xFF, 0xFF, 0xFF};
    g_vwQf.asBorder = {kVwQfNotSeen, kVwQfNotSeen, kVwQfNotSeen, kVwQfNotSeen};
    g_vwQf.sInside = kVwQfNotSeen;
    g_vwQf.wMask = 0xFFFF;
}

BYTE VwQuickFormatMode()
{
    // The modes end at 7, so the byte loses nothing.
    return BYTE(g_vwQf.dwMode);
}

std::u16string VwQuickFormatStyleName()
{
    const std::string base8 = WresLoadText(0, kStrQuickFormatStyle);
    std::u16string base;
    for (size_t i = 0; i < base8.size();) {
        // The resource texts are UTF-8; a name keeps whole characters.
        const unsigned char c = static_cast<unsigned char>(base8[i]);
        // The lead byte gives the length of the character: 0xC3 means 2 bytes and 0xE2 means 3.
        // The min below stops a sequence cut off at the end of the text from being read past it.
        const size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        WCHAR aw[8] = {};
        const int cw = MultiByteToWideChar(CP_UTF8, 0, base8.data() + i, int(std::min(n, base8.size() - i)), aw, 8);
        base.append(aw, aw + std::max(cw, 0));
        i += n;
    }
    // Counted in 16-bit units and cut before the number is added, so the digits are not lost; the
    // longest name is 18 + 5 = 23 units.
    if (base.size() > kVwQfNameBaseChars)
        base.resize(kVwQfNameBaseChars);
    std::u16string name;
    for (UINT n = 1; n <= kQfSafetyCount; ++n) {
        name = base;
        for (char c : std::to_string(n))
            name += char16_t(c);
        // The lowest free number wins: with 1 and 3 in use the answer ends in 2. The name is not
        // reserved, so callers create the style right away.
        if (!EngCallHook(g_wndUpHooks.pfnStyIsDocumentStyle, FALSE, name))
            break;
    }
    return name;
}

// Two references are in use: fill, alignment, colours and the next field are compared with the
// first cell's record, the borders and inside lines with the first value seen in their place. The
// mask starts full and only loses bits.
void VwQuickFormatPickUpCells()
{
    VWQFSTATE& q = g_vwQf;
    TBLCELLRANGE r{};
    if (!EngCallHook(g_wndUpHooks.pfnTblGetSelectedCellRange, FALSE, &r))
        return;
    // Values left from an earlier pick-up would otherwise act as the reference in QfCompareStyle.
    q.asBorder = {kVwQfNotSeen, kVwQfNotSeen, kVwQfNotSeen, kVwQfNotSeen};
    q.sInside = kVwQfNotSeen;
    q.wMask = 0xFFFF;
    if (!EngCallHook(g_wndUpHooks.pfnTblQfSelectionIsOneBlock, FALSE))
        q.wMask &= WORD(~kVwQfMaskOneBlock);
    // Has to come before the loop, since the field comparisons there read q.cell.
    if (!EngCallHook(g_wndUpHooks.pfnTblQfCellRecord, FALSE, r.iFirstRow, r.iFirstCol, &q.cell))
        return;
    for (int iRow = r.iFirstRow; iRow <= r.iLastRow; ++iRow) {
        for (int iCol = r.iFirstCol; iCol <= r.iLastCol; ++iCol) {
            TBLQFCELL c{};
            // Positions without a record or without fOwnStart are passed over, as in QfApplyCells.
            if (!EngCallHook(g_wndUpHooks.pfnTblQfCellRecord, FALSE, iRow, iCol, &c) || !c.fOwnStart)
                continue;
            // Only cells on the rim of the range speak for its outer borders; a single cell lies
            // on all four edges.
            if (iCol == r.iFirstCol)
                QfCompareStyle(&q.asBorder[0], c.asBorder[0], kVwQfMaskLeft);
            if (iRow == r.iFirstRow)
                QfCompareStyle(&q.asBorder[1], c.asBorder[1], kVwQfMaskTop);
            if (iCol == r.iLastCol)
                QfCompareStyle(&q.asBorder[2], c.asBorder[2], kVwQfMaskRight);
            if (iRow == r.iLastRow)
                QfCompareStyle(&q.asBorder[3], c.asBorder[3], kVwQfMaskBottom);
            // Cells of the first row and column are left out, so a 2 by 2 range is judged by its
            // last cell alone. A range of one row or one column never stores a value and loses the
            // bit at the end.
            if (iCol != r.iFirstCol && iRow != r.iFirstRow)
                QfCompareStyle(&q.sInside, c.fInsideNone ? kVwQfInsideNone : c.sInside, kVwQfMaskInside);
            QfCompareField(c.wFill == q.cell.wFill, kVwQfMaskFill);
            QfCompareField(c.wNext == q.cell.wNext, kVwQfMaskNext);
            QfCompareField(c.bAlign1 == q.cell.bAlign1, kVwQfMaskAlign1);
            QfCompareField(c.bAlign2 == q.cell.bAlign2, kVwQfMaskAlign2);
            QfCompareField(c.adwColour[0] == q.cell.adwColour[0], kVwQfMaskColour1);
            QfCompareField(c.adwColour[1] == q.cell.adwColour[1], kVwQfMaskColour2);
            QfCompareField(c.adwColour[2] == q.cell.adwColour[2], kVwQfMaskColour3);
        }
    }
    // A border never seen has nothing to give.
    const WORD awBit[4] = {kVwQfMaskLeft, kVwQfMaskTop, kVwQfMaskRight, kVwQfMaskBottom};
    for (size_t i = 0; i < 4; ++i)
        if (q.asBorder[i] == kVwQfNotSeen)
            q.wMask &= WORD(~awBit[i]);
    if (q.sInside == kVwQfNotSeen)
        q.wMask &= WORD(~kVwQfMaskInside);
}

void VwQuickFormatPickUp(DWORD dwMode)
{
    VWQFSTATE& q = g_vwQf;
    // Both are noted before anything changes, because the steps below end the selection and
    // overwrite the mode.
    const bool fWasOn = q.dwMode != kVwQfOff;
    const bool fSelection = QfHasSelection();
    if (dwMode == kVwQfGraphics) {
        q.pSourceBox = g_gfxSel.pSelected;
        q.lSourceBox = g_gfxSel.lSelectedNumber;
    }
    // This tests the old mode, so it must stand before the new one is stored. Picking up mode 5
    // again fills the record anew below; when no structure is available, fStructure stays FALSE
    // and QfApplyStructure does nothing.
    if (q.dwMode == kVwQfTableStruct) {
        q.fStructure = FALSE;
        q.structure = TBLQFSTRUCT{};
    }
    if (QfInTable()) {
        if (dwMode == kVwQfTableCells && g_eng.hDocCurrent != nullptr &&
            (g_eng.hDocCurrent->wSelection & kEngSelCellKind) != 0)
            VwQuickFormatPickUpCells();
        if (dwMode == kVwQfTableStruct && EngCallHook(g_wndUpHooks.pfnTblQfStructureAvailable, FALSE)) {
            EngCallHook(g_wndUpHooks.pfnTblQfReadStructure, &q.structure);
            q.fStructure = TRUE;
        }
    }
    // Font and attributes are read in whatever mode, as table cells need them too, and before
    // QfPickUpStyle, whose commands may turn on another style.
    FntUnderlineSettings(&q.abUnderline, &q.sUnderlineColour);
    q.dwAttributes = FntAttributeSwitches();
    FntCurrentFont(&q.font, FALSE);
    if (FntAsianTextSupport())
        FntCurrentFont(&q.asianFont, TRUE);
    WORD wStyle = 0;
    if (dwMode == kVwQfStyles || dwMode == kVwQfStylesAndAttributes || dwMode == kVwQfCharacterStyle)
        wStyle = QfPickUpStyle(dwMode, fSelection);
    // The selection is ended only now, because a style created by QfPickUpStyle is turned on while
    // it still stands.
    if (fSelection)
        EngCallHook(g_wndUpHooks.pfnEndSelection);
    q.wStyleId = wStyle;
    q.dwMode = dwMode;
    if (dwMode != kVwQfOff && !fSelection && EngCallHook(g_wndUpHooks.pfnReadingMode, FALSE, g_vwWnd.hCurWnd))
        (void)TokSendIntegers(kCmdHighlightToggle, {});
    const bool fOn = dwMode != kVwQfOff;
    POINT pt{};
    // The pointer is touched only when QuickFormat goes on or off; a change from mode 1 to mode 7
    // leaves it alone. Going off posts a mouse move in client coordinates, which lets the window
    // choose its cursor again without the mouse being moved.
    if (fWasOn != fOn && QfPointerOverDocWindow(&pt)) {
        if (fOn) {
            const bool fAlt = dwMode == kVwQfAttributes || dwMode == kVwQfCharacterStyle;
            VwSetMouseCursor(fAlt ? kVwCursorQuickFormat : kQfCursorTable);
        } else {
            ::ScreenToClient(g_vwWnd.hCurWnd, &pt);
            ::PostMessageA(g_vwWnd.hCurWnd, WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
        }
    }
    EngCallHook(g_wndUpHooks.pfnRequestIdleUiUpdate, kQfIdleBars);
}

void VwQuickFormatApply()
{
    const VWQFSTATE& q = g_vwQf;
    // A copy, so that the nesting count is lowered under the same test that raised it, even if a
    // command sent below changes the mode.
    const DWORD dwMode = q.dwMode;
    EngCallHook(g_wndUpHooks.pfnEdtSetCommandMark, WORD(kCmdQuickFormat));
    (void)EngBatchBegin();
    if (dwMode != kVwQfTableCells)
        ++g_vwMouse.clickNesting;
    switch (dwMode) {
    case kVwQfGraphics:
        QfApplyBoxStyle(q);
        break;
    case kVwQfTableStruct:
        // Both table modes do nothing when the insertion point is outside a table.
        if (QfInTable())
            QfApplyStructure(q);
        break;
    case kVwQfTableCells:
        if (QfInTable())
            QfApplyCells(q);
        break;
    // All three rest on the style id alone; the font and attributes also picked up are not sent
    // for them.
    case kVwQfStyles:
    case kVwQfStylesAndAttributes:
    case kVwQfCharacterStyle:
        QfApplyStyle(q);
        break;
    case kVwQfAttributes:
        QfApplyAttributes(q);
        break;
    default:
        break;
    }
    EngCallHook(g_wndUpHooks.pfnEndSelection);
    EngCallHook(g_wndUpHooks.pfnEdtSetCommandMark, 0);
    (void)EngBatchEnd();
    if (dwMode != kVwQfTableCells) {
        --g_vwMouse.clickNesting;
        g_eng.redraw.flags = WORD(g_eng.redraw.flags | kQfRedrawFull);
    }
    // The display is updated only after the batch has ended and the redraw flag is set.
    if (g_dsp.pView != nullptr)
        DspUpdateDisplay();
}

void VwQuickFormatSave()
{
    // Must run before VwQuickFormatEnd, which would leave only off to save. Mode 5 is stored as
    // off, so it does not come back.
    g_vwQf.dwSavedMode = g_vwQf.dwMode == kVwQfTableStruct ? kVwQfOff : g_vwQf.dwMode;
}

void VwQuickFormatEnd()
{
    // Only the mode is cleared; the picked-up formatting and the saved mode stay for
    // VwQuickFormatRestore.
    g_vwQf.dwMode = kVwQfOff;
}

void VwQuickFormatRestore()
{
    // With nothing saved the current mode is left as it is, not turned off.
    if (g_vwQf.dwSavedMode == kVwQfOff)
        return;
    g_vwQf.dwMode = g_vwQf.dwSavedMode;
    // Cleared so that a second restore cannot bring the mode back again.
    g_vwQf.dwSavedMode = kVwQfOff;
}

int QuickFormat(CQMToken* pToken)
{
    if (pToken->m_cParams > 2)
        return -96;
    // No parameter counts as 0, which turns QuickFormat off.
    const LONG lMode = pToken->m_cParams > 0 ? pToken->ParamValue(0) : 0;
    // Checked while still signed, so -1 answers -95 instead of becoming a huge mode number.
    if (lMode < 0 || lMode > LONG(kVwQfLastMode))
        return -95;
    VwQuickFormatPickUp(DWORD(lMode));
    return 0;
}

int QuickFormatToggle(CQMToken* pToken)
{
    if (pToken->m_cParams != 0)
        return -96;
    if (g_vwQf.dwMode != kVwQfOff)
        return TokSendIntegers(kCmdQuickFormat, {kVwQfOff});
    const WORD wSel = g_eng.hDocCurrent != nullptr ? g_eng.hDocCurrent->wSelection : 0;
    TBLCELLRANGE r{};
    // Selected cells come before a selected box; when their range cannot be had, the box and then
    // the dialog are tried.
    if ((wSel & kEngSelCellKind) != 0 && EngCallHook(g_wndUpHooks.pfnTblGetSelectedCellRange, FALSE, &r)) {
        // In a table of 3 rows and 4 columns the range must run from 0, 0 to 2, 3. Otherwise both
        // whole-table bits together count as the whole table; one of them alone does not.
        const bool fWhole = (r.iFirstRow == 0 && r.iFirstCol == 0 && r.iLastRow == r.cRows - 1 &&
                             r.iLastCol == r.cCols - 1) ||
                            (wSel & (kQfSelWholeRows | kQfSelWholeColumns)) == (kQfSelWholeRows | kQfSelWholeColumns);
        return TokSendIntegers(kCmdQuickFormat, {fWhole ? LONG(kVwQfTableStruct) : LONG(kVwQfTableCells)});
    }
    // A box selected in another document does not count.
    if (g_gfxSel.bState != 0 && g_gfxSel.hSelectedDoc == g_eng.hDocCurrent)
        return TokSendIntegers(kCmdQuickFormat, {kVwQfGraphics});
    return TokSendIntegers(kCmdQuickFormatDlg, {});
}

int QuickFormatDiscontinue(CQMToken* pToken)
{
    if (pToken->m_cParams > 1)
        return -96;
    BOOL fUsable = FALSE;
    const WORD wStyle = EngCallHook(g_wndUpHooks.pfnStyCurrentParagraphStyle, WORD(0), &fUsable);
    if (wStyle == 0)
        return -95;
    // A missing parameter means 1, all paragraphs, and skips the copy.
    const LONG lAll = pToken->m_cParams == 0 ? 1 : pToken->ParamValue(0);
    if (lAll == 0) {
        // The other paragraphs keep the style's formatting under a copy of their own.
        const std::u16string name = VwQuickFormatStyleName();
        int cCells = 0;
        // The answered array is freed below, after the copy command has been sent.
        TOKENPARAM* pCells = EngCallHook(g_engHooks.pfnTokEnvQuery, nullptr, kQueryQfStyleCells, nullptr, 0, &cCells);
        CQMToken tok(kCmdStyleCopy);
        // No array or a negative count gives 0 style cells.
        const UINT cStyle = pCells != nullptr ? UINT(std::max(cCells, 0)) : 0;
        // The style's cells come first, then two zeros and the new name: 2 style cells make 5 in
        // all, with the name in cell 4.
        if (tok.SetParamCount(cStyle + 3) != 0) {
            for (UINT i = 0; i < cStyle; ++i)
                (void)tok.SetParamFromCell(i, pCells[i]);
            (void)tok.SetParamInteger(cStyle, 0);
            (void)tok.SetParamInteger(cStyle + 1, 0);
            (void)tok.SetParamString(cStyle + 2, QfW16(name));
            (void)tok.Send();
        }
        (void)EngParamArrayFree(pCells);
        (void)QfSendNamed(kCmdStyleSystemOn, name, {});
    }
    // Uses the id read at the start, since by now the copy may be the current style.
    EngCallHook(g_wndUpHooks.pfnStyQuickFormatLink, wStyle, FALSE);
    return 0;
}
