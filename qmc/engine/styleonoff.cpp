// styleonoff.cpp: switching a style on or off at the cursor (see styleonoff.h).
#include "engine/styleonoff.h"

#include "engine/afteredit.h"
#include "engine/codes.h"
#include "engine/codeat.h"
#include "engine/codewriter.h"
#include "engine/deletion.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/outlinenumbers.h"
#include "engine/pfxcontext.h"
#include "engine/pfxlayout.h"
#include "engine/textstore.h"
#include "platform/maker/wds/wds.h"

#include <vector>

namespace {

constexpr WORD kParaNumberBegin = 0x32D4;
constexpr WORD kParaNumberEnd = 0x33D4;
constexpr BYTE kParaNumberAtLevel = 3;   // the level is the code's own, and it starts the level
constexpr UINT kStyleAreas = 4;

}  // namespace

std::vector<BYTE> EngStyleSectionCodes(WORD wId, UINT iArea)
{
    PFXAREA* pArea = PfxBoundArea();
    if (pArea == nullptr || wId == 0 || iArea >= kStyleAreas)
        return {};
    // The header up to the section sizes: the text's offset, then the four sizes.
    BYTE abHead[kStyleSection4At + 4] = {};
    if (readPrefixData(pArea, wId, 0, abHead, LONG(sizeof abHead)) != LONG(sizeof abHead))
        return {};
    unsigned long long llAt = WdsGetU32(abHead + kStyleTextAt);
    for (UINT i = 0; i < iArea; ++i)
        llAt += WdsGetU32(abHead + kStyleSection1At + 4 * i);
    const unsigned long long cb = WdsGetU32(abHead + kStyleSection1At + 4 * iArea);
    const LONG lPacket = getPrefixSize(pArea, wId);
    if (cb == 0 || lPacket < 0 || llAt + cb > (unsigned long long)lPacket)
        return {};
    std::vector<BYTE> bytes(size_t(cb), 0);
    if (readPrefixData(pArea, wId, LONG(llAt), bytes.data(), LONG(cb)) != LONG(cb))
        return {};
    size_t at = 0;
    while (at < bytes.size()) {
        const UINT cbCode = EngRawCodeSize(bytes.data() + at, bytes.size() - at);
        if (cbCode == 0)
            break;
        at += cbCode;
    }
    bytes.resize(at);
    return bytes;
}

std::vector<BYTE> EngStyleOnCodes(WORD wId)
{
    std::vector<BYTE> codes = EngStyleSectionCodes(wId, kEngStyleAreaFormat);
    const std::vector<BYTE> more = EngStyleSectionCodes(wId, kEngStyleAreaMoreOn);
    codes.insert(codes.end(), more.begin(), more.end());
    return codes;
}

std::vector<BYTE> EngStyleOffCodes(WORD wId)
{
    return EngStyleSectionCodes(wId, kEngStyleAreaOff);
}

namespace {

// Each packet the copied codes list gains a use, as a code written through the code writer.
void TakeListedPackets(const std::vector<BYTE>& codes)
{
    PFXAREA* pArea = PfxBoundArea();
    size_t at = 0;
    while (at < codes.size()) {
        const UINT cbCode = EngRawCodeSize(codes.data() + at, codes.size() - at);
        if (cbCode == 0)
            return;
        VARCODEVIEW v{};
        if (cbCode > 1 && EngVarCodeParse(codes.data() + at, cbCode, &v)) {
            for (UINT i = 0; i < v.nIds && pArea != nullptr; ++i) {
                const WORD wPacket = WORD(v.pIds[2 * i] | (v.pIds[2 * i + 1] << 8));
                if (wPacket != 0)
                    (void)incrementPrefixCount(pArea, wPacket);
            }
        }
        at += cbCode;
    }
}

// Gives each paragraph number in the next cbRun bytes after the cursor its number and leaves
// the cursor after the run, however long the numbers made it.
void NumberTheRun(DWORD cbRun)
{
    // Counted from the end of the text, the run's end holds while the numbers go in before it.
    const DWORD dwFromEnd = EngTextLength() - (EngTextCursorOffset() + cbRun);
    while (EngTextCursorOffset() + dwFromEnd < EngTextLength()) {
        const WORD w = EngCodePeek();
        if (w == kParaNumberBegin) {
            VARCODEVIEW v{};
            if (EngVarCodeAtCursor(&v)) {
                const std::vector<BYTE> data(v.pData, v.pData + v.cbData);
                (void)EngRebuildParagraphNumber(data.data(), UINT(data.size()));
            }
        }
        if (EngTextSkipCode() == 0)
            break;
    }
    EngTextMoveRawTo(EngTextLength() - dwFromEnd);
}

}  // namespace

void EngInsertStyleCodes(const std::vector<BYTE>& codes)
{
    if (codes.empty())
        return;
    (void)EngInsertRawBytes(codes.data(), DWORD(codes.size()));
    TakeListedPackets(codes);
    NumberTheRun(DWORD(codes.size()));
}

namespace {

bool PutStyleCode(WORD wCode, WORD wId, BYTE bLevel)
{
    // The source of a listed code: the count, the id, then the data.
    const BYTE abSource[] = {1, BYTE(wId), BYTE(wId >> 8), 0, 0, bLevel};
    if (EngPutVarCode(wCode, kVarFlagHasIds, abSource, sizeof abSource) == nullptr)
        return false;
    // The code holds a use of the style it lists, as every listing code does: the deletion or
    // Undo that takes the code out gives that use back, and a style whose last use goes is
    // removed. Without it, a style made in the same step as its first code (an outline's level
    // style) would be removed by the Undo of that step while its outline still names it.
    if (PFXAREA* pArea = PfxBoundArea(); pArea != nullptr)
        (void)incrementPrefixCount(pArea, wId);
    (void)EngTextSkipCode();
    return true;
}

int InsertParagraphNumber(BYTE bLevel)
{
    const BYTE abData[] = {0, 0, bLevel == kEngStyleNoLevel ? BYTE(0) : bLevel, kParaNumberAtLevel};
    VARCODEDEF begin{BYTE(kParaNumberBegin), BYTE(kParaNumberBegin >> 8), kVarKindPairOpen};
    begin.pData = abData;
    begin.cbData = sizeof abData;
    std::vector<BYTE> codes = EngVarCodeMake(begin);
    const std::vector<BYTE> end =
        EngVarCodeMake(VARCODEDEF{BYTE(kParaNumberEnd), BYTE(kParaNumberEnd >> 8), kVarKindPairClose});
    if (codes.empty() || end.empty())
        return 1;
    codes.insert(codes.end(), end.begin(), end.end());
    EngInsertStyleCodes(codes);
    return 0;
}

// The style's off codes and its off code from dwStart to the cursor, just written there, passed
// again with formatting: the running state takes the end of the style's attributes (its off
// codes, a heading's bold and size off, and the formatter's TokApplyStyleOff), so the text typed
// next is plain, and the line's later relayout, which steps back over the codes from the cursor,
// takes back only what this step forward gave. The formatter stood where the codes went in.
// Before, the off codes were left to the layout: a heading closed at Enter left the paragraph
// typed after it bold and large until the next layout of its line.
void PassLaidOut(DWORD dwStart)
{
    const DWORD dwFromEnd = EngTextLength() - EngTextCursorOffset();
    if (EngTextCursorOffset() <= dwStart)
        return;
    EngTextMoveRawTo(dwStart);
    while (EngTextCursorOffset() + dwFromEnd < EngTextLength())
        if (EngCodeAdvance() == 0)
            break;
    if (EngTextCursorOffset() + dwFromEnd != EngTextLength())
        EngTextMoveRawTo(EngTextLength() - dwFromEnd);
}

}  // namespace

int EngStyleOnOff(WORD wId, BYTE bOff, BYTE bLevel, int nFlag)
{
    // The codes go in inside the current step's brackets, as every code written at the cursor:
    // Undo takes them back with the step that wrote them, and only them.
    EngAfterEditUpdate();
    if (bOff == kEngStyleOn && nFlag == 0 && g_eng.wCurOutline != 0
        && (g_eng.bCurOutlineFlags & kEngOutlineNumbersOnly) != 0)
        return InsertParagraphNumber(bLevel);
    if (bOff != kEngStyleOn) {
        const DWORD dwOff = EngTextCursorOffset();
        EngInsertStyleCodes(EngStyleOffCodes(wId));
        const bool bPut = PutStyleCode(kEngStyleOffCode, wId, bLevel);
        PassLaidOut(dwOff);
        return bPut ? 0 : 1;
    }
    // The on code and the style's codes are passed laid out as the off path's are: the running
    // state at the cursor has the style open and its attributes on (bold switched on before
    // keeps its use), and the line's later relayout, stepping back over them, takes back only
    // what this step gave (written raw, the first step back took a use of bold never given).
    const DWORD dwOn = EngTextCursorOffset();
    if (!PutStyleCode(kEngStyleOnCode, wId, bLevel))
        return 1;
    EngInsertStyleCodes(EngStyleOnCodes(wId));
    PassLaidOut(dwOn);
    return 0;
}
