// boxqueries.cpp: the envBox system-variable queries. Every answer is a counted cell array on the
// private heap; no answer is a null array with count 0.
#include "boxes/queries/boxqueries.h"

#include "boxes/drawobj/drawobj.h"

#include "boxes/boxquery.h"
#include "boxes/commands/internal.h"
#include "boxes/content/contentcmds.h"
#include "boxes/edit/editcycle.h"
#include "boxes/edit/lookup.h"
#include "boxes/model/boxcode.h"
#include "boxes/families/families.h"
#include "boxes/seams.h"
#include "cmdnumbers.h"
#include "commands/answers.h"
#include "core/qmexception.h"
#include "engine/docoptions.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/notices.h"
#include "engine/pfxtext.h"
#include "engine/readers.h"
#include "engine/tokenparam.h"
#include "files/namepacket.h"
#include "platform/maker/wds/wds.h"
#include "platform/win/heap.h"

#include <string>
#include <vector>

namespace {

// The type byte of a retired packet, which holds its id and nothing the document uses.
constexpr int kBoxRetiredPacketType = '.';

// A box code that the box numbering counts, among the codes of a packet's text.
bool IsNumberedBoxCode(const BYTE* pCode, UINT cbCode)
{
    return cbCode > 1 && pCode[0] == kBoxCodeGroup && pCode[1] != kBoxCodeHiddenSubgroup;
}

bool IsPositionQuery(WORD w)
{
    return w == kCmdEnvBoxStaysOnPage || w == kCmdEnvBoxOverlap || (w >= kCmdEnvBoxAttachTo && w <= kCmdEnvBoxHeight)
           || w == 0x41F2 || w == kEdtQryBoxNotUpperLayer || w == kCmdEnvBoxSuppressed || w == kCmdEnvBoxSizeIsNotLimited;
}

// The number the box code of the current box has, counted from 1: the box codes before its
// current marker plus 1.
TOKENPARAM* BoxNumber(const BOXINST* pBox, int* pnCount)
{
    const BYTE hCursor = EngMarkHere();
    if ((pBox->wFlags & kBoxInstFromCode) != 0)
        EngMarkSeek(pBox->hCurrentMark);
    const WORD wCount = BoxCountAtCursor();
    EngMarkSeekFree(hCursor);
    return BoxAnswerInteger(LONG(wCount) + 1, pnCount);
}

}  // namespace

TOKENPARAM* BoxAnswerInteger(LONG lValue, int* pnCount)
{
    return EngParamCellInt(lValue, pnCount);
}

TOKENPARAM* BoxAnswerPacketName(WORD wPacket, int* pnCount)
{
    *pnCount = 0;
    QMFNAME* pName = FilLoadNamePacket(g_eng.pfx.pArea, wPacket, kFilNameModeRecord, EngHeap());
    if (pName == nullptr)
        return nullptr;
    TOKENPARAM* pCells = EngParamCells(1, pnCount);
    if (pCells != nullptr && pCells[0].SetFileName(pName, 0) == 0) {
        EngParamArrayFree(pCells);
        pCells = nullptr;
        *pnCount = 0;
        (void)EngQueueNoticeCode(kEngNoticeNoMemory);
    }
    HeapFree(EngHeap(), 0, pName);
    return pCells;
}

TOKENPARAM* BoxAnswerStyle(WORD wId, int* pnCount)
{
    *pnCount = 0;
    PFXAREA* pArea = g_eng.pfx.pArea;
    if (wId == 0 || pArea == nullptr)
        return nullptr;
    BYTE ab[2] = {};
    if (readPrefixData(pArea, wId, 0, ab, 2) != 2)
        return nullptr;
    const LONG lAt = 2 * LONG(WdsGetU16(ab)) + 8;
    if (readPrefixData(pArea, wId, lAt, ab, 2) != 2)
        return nullptr;
    // The name's length; 0 or less for a predefined style, whose number it holds negated.
    const SHORT nLength = SHORT(WdsGetU16(ab));
    if (nLength <= 0) {
        TOKENPARAM* p = EngParamCellInt(-LONG(nLength), pnCount);
        if (p == nullptr)
            throw CQuillmarkException(1);
        return p;
    }
    std::vector<BYTE> name(size_t(nLength) + 2);
    if (readPrefixData(pArea, wId, lAt + 2, name.data(), nLength) != nLength)
        return nullptr;
    std::vector<WCHAR16> text(size_t(nLength) / 2 + 1);
    for (size_t i = 0; i < size_t(nLength) / 2; ++i)
        text[i] = WdsGetU16(name.data() + 2 * i);
    TOKENPARAM* p = EngParamCellString(reinterpret_cast<LPCWSTR16>(text.data()), pnCount);
    if (p == nullptr)
        throw CQuillmarkException(1);
    return p;
}

TOKENPARAM* BoxAnswerFixed(LONG lValue, int* pnCount)
{
    TOKENPARAM* p = EngParamCells(1, pnCount);
    if (p != nullptr)
        (void)p[0].SetTypeF(lValue, 0);
    return p;
}

BOXINST* BoxQueryTarget()
{
    if (BOXINST* pBox = BoxCurrentInstance(); pBox != nullptr)
        return pBox;
    return BoxLists().pContentBox;
}

BOOL BoxPositionAttributes(BOXPOSITIONATTR* pAttr)
{
    const BOXINST* pBox = BoxQueryTarget();
    if (pBox == nullptr)
        return FALSE;
    *pAttr = pBox->working.position;
    return TRUE;
}

int BoxPacketInEdit(WORD wPacket)
{
    for (const BOXNODE* p = BoxLists().pHead; p != nullptr; p = p->pNext) {
        if (p->wPacketId == wPacket && p->pBox != nullptr && (p->pBox->wFlags & kBoxInstFromCode) != 0)
            return 1;
    }
    return 0;
}

WORD BoxCountDocument()
{
    // Each box code holds one use of its style packet beside the style list's own use. The edit
    // cycle takes no use of its own for a box opened from the text (the code writer and the
    // deletions keep the uses equal to the codes), so such a box is not taken off again.
    PFXAREA* pArea = g_eng.pfx.pArea;
    LONG lCount = 0;
    for (DWORD dwId = getPrefix(pArea, kBoxAttrPacketType, 1); dwId != 0;
         dwId = getPrefix(pArea, kBoxAttrPacketType, dwId + 1)) {
        const LONG c = getPrefixCount(pArea, dwId);
        if (c <= 1)
            continue;
        lCount += c - 1;
    }
    // The box codes in the texts that packets hold (headers, notes, a text box's text) hold
    // uses of their styles too, but are no boxes of this text: they come off again. A packet
    // with no use of either kind is gone from the document, and so are its codes' uses.
    const DWORD dwBound = DWORD(getPrefixCount(pArea, 0));
    for (DWORD dwId = 1; dwId < dwBound; ++dwId) {
        if ((getPrefixFlags(pArea, dwId) & kPfxFlagText) == 0)
            continue;
        const int nType = getPrefixType(pArea, dwId);
        if (nType == 0 || nType == kBoxRetiredPacketType)
            continue;
        if (getPrefixCount(pArea, dwId) == 0 && getHiddenPrefixCount(pArea, dwId) == 0)
            continue;
        lCount -= PfxCountTextCodes(pArea, dwId, IsNumberedBoxCode);
    }
    return WORD(lCount < 0 ? 0 : lCount);
}

TOKENPARAM* BoxQueryAttrs(const BOXATTRS& w, WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount)
{
    *pnCount = 0;
    if (wNumber == kCmdEnvBoxStyleName)
        return BoxStyleRefQuery(w.style, pnCount);
    if (wNumber == kCmdEnvBoxCounter)
        return BoxCounterQuery(w.counter, pnCount);
    if (IsPositionQuery(wNumber))
        return EdtBoxPositionQuery(wNumber, pArgs, nArgs, pnCount);
    if (wNumber >= kCmdEnvBoxCaptionPositionSide && wNumber <= kCmdEnvBoxCaptionDefaultNumberStyle
        && wNumber != kCmdEnvBoxContentHorizontalPosition && wNumber != kCmdEnvBoxContentVerticalPosition)
        return BoxCaptionQuery(w.caption, wNumber, pnCount);
    if (wNumber == kCmdEnvBoxContentHorizontalPosition || wNumber == kCmdEnvBoxContentVerticalPosition
        || wNumber == kCmdEnvBoxContentPreserveAspectRatio || wNumber == kCmdEnvBoxContentType
        || (wNumber >= 0x40C1 && wNumber <= 0x40D5) || (wNumber >= 0x40D7 && wNumber <= 0x40DE)
        || (wNumber >= 0x419D && wNumber <= 0x41A3) || wNumber == kCmdEnvBoxContentInternal
        || wNumber == kCmdEnvBoxContentFilename)
        return BoxContentQuery(w.content, wNumber, pArgs, nArgs, pnCount);
    const bool fDrawing = (w.wOverride & kBoxOvDrawingMask) != 0;
    if (fDrawing && ((wNumber >= 0x406D && wNumber <= 0x407C) || (wNumber >= 0x408E && wNumber <= 0x4093)
                     || (wNumber >= 0x422D && wNumber <= 0x4234)))
        return DrawObjQuery(w.drawObject, wNumber, pnCount);
    if (BoxIsFillQuery(wNumber))
        return BoxFillFamilyQuery(w.fill, wNumber, pnCount);
    if (wNumber == kCmdEnvBoxWrapping || wNumber == kCmdEnvBoxWrappingType)
        return BoxWrapQuery(w.wrap, wNumber, pnCount);
    if (!fDrawing && wNumber != kCmdEnvBorderSeparatorLine)
        return BoxBorderFamilyQuery(w.border, wNumber, pnCount);
    return nullptr;
}

TOKENPARAM* BoxQueryValue(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount)
{
    *pnCount = 0;
    BOXINST* pCurrent = BoxCurrentInstance();
    BOXINST* pTarget = BoxQueryTarget();
    if (pTarget == nullptr)
        return nullptr;
    switch (wNumber) {
    case kCmdEnvBoxNumber:
        return pCurrent != nullptr ? BoxNumber(pCurrent, pnCount) : nullptr;
    case kCmdEnvBoxCount:
        return BoxAnswerInteger(BoxCountDocument(), pnCount);
    case kCmdEnvWebBoxHTMLProperties: {
        if (pCurrent == nullptr)
            return nullptr;
        const std::u16string text = BoxHtmlPropertiesText(pCurrent->working);
        TOKENPARAM* p = EngParamCellString(reinterpret_cast<LPCWSTR16>(text.c_str()), pnCount);
        if (p == nullptr)
            throw CQuillmarkException(1);
        return p;
    }
    case kBoxQuerySelectionSize:
        if (pCurrent == nullptr)
            return nullptr;
        return BoxAnswerInteger(BoxLists().pSelection == nullptr ? 1 : BoxCountSelected(), pnCount);
    case kBoxQueryStyleList:
    case kBoxQueryCounterValue:
    case kBoxQueryImageValue:
    case kBoxQueryContentPacket:
        // FIXME: the style list, counter value, image value and content packet answers come
        // with the style list query and the content families.
        return nullptr;
    default:
        break;
    }
    // The text style and equation settings of a box opened from the text are those of the box
    // whose content is being edited.
    if (wNumber >= kCmdEnvBoxTextDefaultStyle && wNumber <= kCmdEnvBoxEquationFont) {
        BOXINST* pBox = pCurrent != nullptr && (pCurrent->wFlags & kBoxInstFromCode) == 0 ? pCurrent
                                                                                          : BoxLists().pContentBox;
        return pBox != nullptr ? BoxQueryAttrs(pBox->working, wNumber, pArgs, nArgs, pnCount) : nullptr;
    }
    return BoxQueryAttrs(pTarget->working, wNumber, pArgs, nArgs, pnCount);
}

LONG BoxQueryValue(WORD wNumber)
{
    if (wNumber == kBoxQueryCount)
        return LONG(BoxCountDocument());
    int cCells = 0;
    TOKENPARAM* p = BoxQueryValue(wNumber, nullptr, 0, &cCells);
    const LONG lValue = p != nullptr && cCells > 0 ? p[0].GetValue() : 0;
    EngParamArrayFree(p);
    return lValue;
}

BOOL BoxHasFrame()
{
    const BOXINST* pBox = BoxCurrentInstance();
    if (pBox == nullptr)
        return FALSE;
    const BOXCAPTIONATTR& c = pBox->working.caption;
    if ((c.bPresence & kBoxCaptionHasText) != 0 && c.wTextId != 0)
        return TRUE;
    // The border the box is drawn with: its own style when it names one, else its style's.
    return BoxBorderFamilyStyle(pBox->working.border) != 0 ? TRUE : FALSE;
}
