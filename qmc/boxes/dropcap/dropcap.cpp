// dropcap.cpp: the drop cap code, its reader, the drop cap edit and its commands and queries.
#include "boxes/dropcap/dropcap.h"

#include "boxes/attrs/attrhandlers.h"
#include "boxes/attrs/bordercmds.h"
#include "boxes/lines/extents.h"
#include "boxes/styles/textborder.h"
#include "boxes/support/support.h"
#include "cmdnumbers.h"
#include "core/qmexception.h"
#include "core/tokdispatch.h"
#include "core/token.h"
#include "engine/codeat.h"
#include "engine/codes.h"
#include "engine/deletion.h"
#include "engine/docoptions.h"
#include "engine/engstate.h"
#include "engine/insertion.h"
#include "engine/markers.h"
#include "engine/notices.h"
#include "engine/paragraphs.h"
#include "engine/pfxcontext.h"
#include "engine/textstore.h"
#include "engine/tokenparam.h"
#include "engine/dropcaprec.h"
#include "format/handlers/dropcap.h"
#include "platform/maker/wds/wds.h"
#include "platform/win/heap.h"

#include <algorithm>
#include <cstring>

namespace {

// First byte of the body BoxDropCapCodeBody builds, ahead of the id count and the ids.
constexpr BYTE kCodeFlagsWithIds = 0x80;
constexpr UINT kVarFrame = 7;               // size argument = body (flags byte first) + 7
// The writer puts 1 + 4*2 + 4 + 4 + 4 + 2 + 2 + 1 = 26 bytes ahead of this word, so a field added
// to the fixed part moves it and has to be added to reader and writer together.
constexpr UINT kOverrideSizeAt = 26;        // in the data: the override size word
// The override size counts the flags word but not itself, so 2 is the size of a code without any
// block.
constexpr UINT kOverrideFlagsBytes = 2;
constexpr BYTE kDefaultShading = 100;
constexpr LONG kDefaultCharSize = 3 * kDropCapFixedOne;
constexpr LONG kPercentAll = 100;
constexpr WORD kQueryFirstValue = 0x41C3;
constexpr WORD kQuerySecondValue = 0x41C2;
// What the style queries answer when there is no style name to give.
constexpr LONG kStyleNone = 127;

// Allocated in Begin and freed in EndEdit, which also gives back the packet uses it holds. The
// attribute handlers reach the edit through this pointer.
DROPCAP* g_pDropCap = nullptr;   // the open edit; null when none

WORD Get16(const BYTE* p)
{
    return WdsGetU16(p);
}
LONG Get32(const BYTE* p)
{
    return LONG(WdsGetU32(p));
}
// Low byte first; Put32 builds on it with the low word first, so 0x00030000 is stored as 00 00 03
// 00.
void Put16(std::vector<BYTE>& v, WORD w)
{
    v.push_back(BYTE(w));
    v.push_back(BYTE(w >> 8));
}
void Put32(std::vector<BYTE>& v, LONG l)
{
    Put16(v, WORD(DWORD(l)));
    Put16(v, WORD(DWORD(l) >> 16));
}

PFXAREA* Area()
{
    return PfxBoundArea();
}
// Id 0 stands for no packet and is not counted, and without a bound area nothing is counted. Each
// use taken for the edit has to be matched by a DropUse on the same id.
void TakeUse(WORD wId)
{
    if (wId != 0 && Area() != nullptr)
        (void)incrementPrefixCount(Area(), wId);
}
void DropUse(WORD wId)
{
    if (wId != 0 && Area() != nullptr)
        (void)deletePrefix(Area(), wId);
}

// The border sides the code lists line styles for: touched by a command and holding a line.
WORD ListedSides(const BORDEREDIT& e)
{
    // Both masks must agree: with touched 0x05 and present 0x04, only side 2 is listed. A line
    // that came with the border style and was not touched is neither written as an id nor counted
    // as a use.
    return WORD(e.wTouchedLines & e.wPresentLines);
}
// Ids come out in ascending side order. BoxDropCapCodeBody writes them in that order, and the load
// hands them back to the border overrides as a plain list, so the order is part of the stored
// format.
std::vector<WORD> ListedLines(const BORDEREDIT& e)
{
    std::vector<WORD> v;
    if (e.pData == nullptr)
        return v;
    for (UINT s = 0; s < kBdSides; ++s)
        if ((ListedSides(e) & (1u << s)) != 0)
            v.push_back(e.pData->awLines[s]);
    return v;
}

// The uses the edit holds: on its border's listed lines, its border and fill styles.
void ReleaseStyleUses(DROPCAP& dc)
{
    // The line ids are read out of the border data, so this has to run before FreeEditData, which
    // also clears the side masks.
    for (WORD w : ListedLines(dc.border))
        DropUse(w);
    DropUse(dc.wBorderId);
    DropUse(dc.wFillId);
}
// Frees memory only; the packet uses are a separate matter for ReleaseStyleUses. Resetting both
// parts leaves no pointer to freed data, so a second call finds nothing of the first.
void FreeEditData(DROPCAP& dc)
{
    BoxFreeBorderData(dc.border.pData);
    dc.border = BORDEREDIT{};
    BoxFreeFillStyle(dc.fill.pStyle);
    dc.fill = FILLEDIT{};
}

// Overwrites the whole edit without freeing or releasing anything, so it may be used only on one
// that owns no data and no uses. It also clears ids that a failed load left behind.
void SetDefaults(DROPCAP& dc)
{
    dc = DROPCAP{};
    dc.lCharSize = kDefaultCharSize;
    dc.bChars = 1;
    dc.abColour[3] = kDefaultShading;
}

// The fill override block applied to the edit's fill (its size word first).
void ApplyFillBlock(FILLEDIT& fill, const BYTE* p, UINT cb)
{
    // The block starts with four bytes that are stepped over below, its size word among them; a
    // shorter block is ignored.
    if (fill.pStyle == nullptr || p == nullptr || cb < 4)
        return;
    const UINT cbParts = cb - 4;
    if (!BoxFillApplyOverride(fill.pStyle, p + 4, cbParts))
        return;
    // Length alone tells whether colours lead the block: 8 bytes are colours alone, and 8 + 1 +
    // kind data are colours followed by a kind. Any other length is taken as a kind without
    // colours.
    const bool bColours = cbParts == 8 || cbParts == 8 + 1 + kFillKindDataPattern ||
                          cbParts == 8 + 1 + kFillKindDataGradient;
    const UINT cbKind = bColours ? cbParts - 8 : cbParts;
    // For a block of 12 bytes cbParts is 8 and cbKind 0, so only the colours count as changed.
    // Recording this makes EndEdit write the override again even if the user leaves the fill
    // alone.
    fill.bChange = BYTE((bColours ? kFillChangeColours : 0) | (cbKind != 0 ? kFillChangeKind : 0));
}

// Reads the drop cap code after the cursor into the edit, taking a use of every packet it names.
// false when there is none there or it does not read (nothing taken).
bool LoadCodeAfterCursor(DROPCAP& dc)
{
    VARCODEVIEW v{};
    if (!EngVarCodeAtCursor(&v))
        return false;
    DROPCAPCODE code{};
    if (!BoxDropCapReadCode(v.pIds, v.nIds, v.pData, v.cbData, &code))
        return false;
    // The ids are now in the edit but no use has been taken for them, which is why the failure
    // path below frees data and drops no use.
    dc = code.values;
    // A border style that cannot be loaded does not fail the read; the edit goes on with an empty
    // border and keeps the id.
    if (BoxLoadBorderData(&dc.border, dc.wBorderId) != 0)
        dc.border = BORDEREDIT{};
    if (code.pBorderBlock != nullptr) {
        // Overrides can exist without a loaded style, so they get fresh border data to be applied
        // to.
        if (dc.border.pData == nullptr)
            dc.border.pData = BoxNewBorderData();
        // The line ids are passed as raw bytes, which relies on WORDs in memory having the same
        // low-byte-first layout as the ids in the code.
        if (dc.border.pData == nullptr ||
            !BoxApplyBorderOverrides(&dc.border, code.pBorderBlock, code.cbBorderBlock,
                                     reinterpret_cast<const BYTE*>(code.lineIds.data()), UINT(code.lineIds.size()))) {
            FreeEditData(dc);
            return false;
        }
        // The overrides may have replaced side lines, so the extents are worked out again from the
        // final border.
        BoxBorderExtents(&dc.border);
    }
    // The fill block changes a loaded style, so with fill id 0 or a failed load it is left out.
    if (dc.wFillId != 0 && BoxLoadFillStyle(&dc.fill, dc.wFillId) == 0)
        ApplyFillBlock(dc.fill, code.pFillBlock, code.cbFillBlock);
    dc.fill.wStyleId = dc.wFillId;
    // Uses are taken after the last point of failure, so a false return leaves nothing to give
    // back. The listed lines are read after the overrides have been applied, since those decide
    // which sides are listed.
    TakeUse(dc.wOwnId);
    TakeUse(dc.wBorderId);
    TakeUse(dc.wFillId);
    for (WORD w : ListedLines(dc.border))
        TakeUse(w);
    return true;
}

// A parameter as 16.16: a real cell as it is, an integer as whole units.
LONG ParamFixed(const CQMToken& tok, UINT i)
{
    if (!tok.HasParam(i))
        return 0;
    // Integer 3 becomes 0x00030000. The shift is done unsigned so that a negative integer is well
    // defined: -1 becomes 0xFFFF0000, which is -1.0.
    return tok.Param(i).dwType == kTpReal ? tok.GetParamFixed(i) : LONG(DWORD(tok.ParamValue(i)) << 16);
}
// A parameter as an integer (a real cell truncated).
LONG ParamInt(const CQMToken& tok, UINT i)
{
    if (!tok.HasParam(i))
        return 0;
    // Division truncates toward zero: 2.75 gives 2 and -1.5 gives -1.
    return tok.Param(i).dwType == kTpReal ? tok.GetParamFixed(i) / kDropCapFixedOne : tok.ParamValue(i);
}
bool ParamIsFlag(const CQMToken& tok, UINT i)
{
    if (!tok.HasParam(i))
        return false;
    const LONG l = ParamFixed(tok, i);
    // Accepts exactly 0 or 1 in either cell type; a real 0.5 is refused here, before ParamInt
    // could truncate it to 0.
    return l == 0 || l == kDropCapFixedOne;
}

// The caller owns the text and frees it, as ResolveNameParam does. Without a parameter the result
// is an empty name.
ENGCOUNTEDTEXT NameParam(const CQMToken& tok)
{
    ENGCOUNTEDTEXT n{};
    if (tok.HasParam(0))
        EngParamToCounted(&tok.Param(0), 0, &n);
    return n;
}

void SetFlag(DROPCAP& dc, BYTE bFlag, const CQMToken& tok)
{
    if (ParamInt(tok, 0) != 0)
        dc.bFlags |= bFlag;
    else
        dc.bFlags = BYTE(dc.bFlags & ~bFlag);
}

int EndEdit(bool bSave)
{
    DROPCAP* p = g_pDropCap;
    // With no edit open, closing does nothing and reports success.
    if (p == nullptr)
        return 0;
    int nResult = 0;
    if (bSave && g_eng.pText != nullptr) {
        // Old codes go first, so that the new one does not end up beside them in the paragraph.
        BoxRemoveDropCapCodes();
        // The flags set while editing are replaced here by what the border and fill record as
        // changed. The body is built from these flags, so this must come before
        // BoxDropCapCodeBody.
        p->wOverride = WORD((p->border.wChange != 0 ? kDropCapBorderOverride : 0) |
                            (p->fill.pStyle != nullptr && p->fill.bChange != 0 ? kDropCapFillOverride : 0));
        std::vector<BYTE> body = BoxDropCapCodeBody(*p);
        // The mark brings the cursor back after the move and the insertion.
        const BYTE hBack = EngMarkHere();
        EngParagraphBack(0, 1);
        // The size argument covers the body and the frame around it: a body of 40 bytes is passed
        // as 47.
        nResult = EngInsertCode(kDropCapGroup, kDropCapSubgroup, UINT(body.size()) + kVarFrame, body.data(), nullptr,
                                nullptr);
        EngMarkReturn(hBack);
        if (nResult == 1)
            (void)EngQueueNoticeCode(kEngNoticeNoMemory);
        g_eng.doc.bFmtFlags |= kEngFmtReformat;
    }
    // The code just written holds uses of its own; those the edit took are given back.
    DropUse(p->wOwnId);
    // Order matters: the uses are found through the border data, which the next call frees, and
    // the edit itself goes last.
    ReleaseStyleUses(*p);
    FreeEditData(*p);
    HeapFree(EngHeap(), 0, p);
    g_pDropCap = nullptr;
    // Must name the same three handlers that Begin pushed.
    BoxPopAttrHandlers(BoxDropCapAttrCommand, BoxDropCapAttrState, BoxDropCapAttrQuery);
    // Result 1 has already been reported as a memory notice, so the caller sees success; other
    // results are passed on.
    return nResult == 1 ? 0 : nResult;
}

int Begin()
{
    // Beginning again abandons the open edit without saving it, which also returns its uses and
    // handlers.
    if (g_pDropCap != nullptr)
        (void)EndEdit(false);
    auto* p = static_cast<DROPCAP*>(HeapAlloc(EngHeap(), HEAP_ZERO_MEMORY, sizeof(DROPCAP)));
    // BoxDropCapCommand catches this and turns it into a notice.
    if (p == nullptr)
        throw CQuillmarkException(kEngNoticeNoMemory);
    // The searches move the cursor, and loading reads the code at the place where the search
    // stopped, so the position is restored only after the load.
    const DWORD dwHere = g_eng.pText != nullptr ? EngTextCursorOffset() : 0;
    // Without a text there is nothing to search: the edit starts from the defaults.
    const bool bFound = g_eng.pText != nullptr &&
                        (EngFindParagraphCode(kDropCapCode, -1) != 0 || EngFindParagraphCode(kDropCapCode, 1) != 0);
    if (!bFound || !LoadCodeAfterCursor(*p))
        SetDefaults(*p);
    if (g_eng.pText != nullptr)
        EngTextMoveRawTo(dwHere);
    // Set before the handlers are pushed, because EndEdit in the catch block finds the edit
    // through this pointer and would otherwise leave it allocated.
    g_pDropCap = p;
    try {
        BoxPushAttrHandlers(BoxDropCapAttrCommand, BoxDropCapAttrState, BoxDropCapAttrQuery);
    } catch (...) {
        (void)EndEdit(false);
        throw;
    }
    return 0;
}

// The style packet parameter 0 names, resolved in the document and its templates.
template <typename RESOLVE>
WORD ResolveNameParam(const CQMToken& tok, RESOLVE resolve)
{
    ENGCOUNTEDTEXT n = NameParam(tok);
    const WORD wId = resolve(n.nLength, n.pwzText, TRUE);
    // The name is needed only for resolving; callers keep just the packet id.
    EngHeapFree(n.pwzText);
    return wId;
}

void SetFillStyle(DROPCAP& dc, const CQMToken& tok)
{
    const WORD wId = ResolveNameParam(tok, BoxResolveFillStyle);
    // Choosing the current style again is no change, so overrides already made to it survive.
    if (wId == dc.wFillId)
        return;
    DropUse(dc.wFillId);
    BoxFreeFillStyle(dc.fill.pStyle);
    dc.fill = FILLEDIT{};
    dc.wFillId = wId;
    TakeUse(wId);
    // With id 0 no style is loaded and pStyle stays null, which makes BoxDropCapAttrState refuse
    // fill commands.
    if (wId != 0)
        (void)BoxLoadFillStyle(&dc.fill, wId);
    dc.fill.wStyleId = wId;
    // Overrides belonged to the previous style and went with its data.
    dc.wOverride = WORD(dc.wOverride & ~kDropCapFillOverride);
}

void SetBorderStyle(DROPCAP& dc, const CQMToken& tok)
{
    const WORD wId = ResolveNameParam(tok, [](SHORT n, LPCWSTR16 p, BOOL b) { return BoxResolveBorderStyle(n, p, b); });
    if (wId == dc.wBorderId)
        return;
    // Read from the old border data, so this has to precede BoxFreeBorderData.
    for (WORD w : ListedLines(dc.border))
        DropUse(w);
    DropUse(dc.wBorderId);
    BoxFreeBorderData(dc.border.pData);
    dc.border = BORDEREDIT{};
    dc.wBorderId = wId;
    TakeUse(wId);
    if (BoxLoadBorderData(&dc.border, wId) != 0)
        dc.border = BORDEREDIT{};
    dc.wOverride = WORD(dc.wOverride & ~kDropCapBorderOverride);
}

bool IsFill(WORD w)
{
    // A plain range test: it holds as long as the fill commands keep consecutive numbers between
    // these two. The border and side line tests rely on the same.
    return w >= kCmdFillColors && w <= kCmdFillSetGradient;
}
bool IsBorder(WORD w)
{
    return w >= kCmdBorderCornerRadius && w <= kCmdBorderFillColors;
}
bool IsSideLine(WORD w)
{
    // BoxDropCapAttrCommand subtracts kCmdBorderLeftLine to get the side index, so the side
    // commands must keep the order of the sides in awLines.
    return w >= kCmdBorderLeftLine && w < kCmdBorderSeparatorLine;
}

TOKENPARAM* StyleName(const ENGCOUNTEDTEXT* pName, int* pnCount)
{
    if (pName == nullptr)
        return EngParamCellInt(kStyleNone, pnCount);
    if (pName->nLength > 0 && pName->pwzText != nullptr)
        return EngParamCellsWithString(1, pName->pwzText, pnCount);
    // A length of zero or less carries a number instead of text: -5 answers 5 and 0 answers 0.
    return EngParamCellInt(-pName->nLength, pnCount);
}
TOKENPARAM* Real(LONG lFixed, int* pnCount)
{
    TOKENPARAM* p = EngParamCells(1, pnCount);
    if (p != nullptr)
        (void)p[0].SetReal(lFixed, 0);
    return p;
}
TOKENPARAM* TypeF(LONG l, int* pnCount)
{
    TOKENPARAM* p = EngParamCells(1, pnCount);
    if (p != nullptr)
        (void)p[0].SetTypeF(l, 0);
    return p;
}
TOKENPARAM* Flag(const DROPCAP& dc, BYTE b, int* pnCount)
{
    return EngParamCellInt((dc.bFlags & b) != 0 ? 1 : 0, pnCount);
}

}  // namespace

// The block pointers in pOut point into pData, so they last only as long as that buffer does. On
// false pOut may be partly filled and should not be used.
bool BoxDropCapReadCode(const BYTE* pIds, UINT nIds, const BYTE* pData, UINT cbData, DROPCAPCODE* pOut)
{
    *pOut = DROPCAPCODE{};
    if (nIds < kDropCapFixedIds || pIds == nullptr || pData == nullptr || cbData < kDropCapFixedBytes)
        return false;
    const UINT cbOverride = Get16(pData + kOverrideSizeAt);
    // The subtraction cannot wrap because cbData was checked against the fixed size above. Bytes
    // after the override part are tolerated.
    if (cbOverride < kOverrideFlagsBytes || cbData - kDropCapFixedBytes < cbOverride)
        return false;
    DROPCAP& v = pOut->values;
    v.wOwnId = Get16(pIds);
    v.wBorderId = Get16(pIds + 2);
    v.wFillId = Get16(pIds + 4);
    // Ids beyond the fixed ones are the border's listed lines, in side order.
    for (UINT i = kDropCapFixedIds; i < nIds; ++i)
        pOut->lineIds.push_back(Get16(pIds + 2 * i));
    const BYTE* p = pData;
    v.bChars = p[0];
    // The two 32-bit values are stored split: both low words first, then both high words.
    // BoxDropCapQuery joins the halves again.
    v.wFirstLow = Get16(p + 1);
    v.wSecondLow = Get16(p + 3);
    v.wFirstHigh = Get16(p + 5);
    v.wSecondHigh = Get16(p + 7);
    std::memcpy(v.abColour, p + 9, 4);
    v.lCharSize = Get32(p + 13);
    v.lVAdjust = Get32(p + 17);
    v.wKerning = Get16(p + 21);
    v.wHAdjust = Get16(p + 23);
    v.bFlags = p[25];
    v.wOverride = Get16(p + kDropCapFixedBytes);
    // The blocks follow the override flags, each counted by its own size word.
    const BYTE* q = p + kDropCapFixedBytes + kOverrideFlagsBytes;
    // What is left for the blocks once the flags word is taken off; each block reduces it.
    UINT cbLeft = cbOverride - kOverrideFlagsBytes;
    const auto take = [&](const BYTE** ppBlock, UINT* pcb) {
        if (cbLeft < 2)
            return false;
        // A block's size word does not count itself: a word of 10 makes a block of 12 bytes.
        // Checking for 2 bytes first keeps this read inside the override part, and the next test
        // does the same for the block.
        const UINT cb = 2u + Get16(q);
        if (cb > cbLeft)
            return false;
        *ppBlock = q;
        *pcb = cb;
        q += cb;
        cbLeft -= cb;
        return true;
    };
    // The border block precedes the fill block, as the writer lays them out. A set flag without a
    // complete block fails the whole code.
    if ((v.wOverride & kDropCapBorderOverride) != 0 && !take(&pOut->pBorderBlock, &pOut->cbBorderBlock))
        return false;
    if ((v.wOverride & kDropCapFillOverride) != 0 && !take(&pOut->pFillBlock, &pOut->cbFillBlock))
        return false;
    return true;
}

std::vector<BYTE> BoxDropCapCodeBody(const DROPCAP& dc)
{
    const bool bBorder = (dc.wOverride & kDropCapBorderOverride) != 0;
    // A fill flag without a loaded style is dropped, since there would be nothing to build the
    // block from.
    const bool bFill = (dc.wOverride & kDropCapFillOverride) != 0 && dc.fill.pStyle != nullptr;
    const std::vector<WORD> lines = bBorder ? ListedLines(dc.border) : std::vector<WORD>{};
    std::vector<BYTE> v;
    v.push_back(kCodeFlagsWithIds);
    // Has to match the id words that follow: the own, border and fill ids, then one for each
    // listed line.
    v.push_back(BYTE(kDropCapFixedIds + lines.size()));
    Put16(v, dc.wOwnId);
    Put16(v, dc.wBorderId);
    Put16(v, dc.wFillId);
    for (WORD w : lines)
        Put16(v, w);
    v.push_back(dc.bChars);
    Put16(v, dc.wFirstLow);
    Put16(v, dc.wSecondLow);
    Put16(v, dc.wFirstHigh);
    Put16(v, dc.wSecondHigh);
    v.insert(v.end(), dc.abColour, dc.abColour + 4);
    Put32(v, dc.lCharSize);
    Put32(v, dc.lVAdjust);
    Put16(v, dc.wKerning);
    Put16(v, dc.wHAdjust);
    v.push_back(dc.bFlags);
    // The override size is known only once the blocks are written, so its place is remembered and
    // filled in at the end.
    const size_t atSize = v.size();
    Put16(v, 0);
    // Built from what is really written below rather than copied from the edit, so that the reader
    // finds a block for each flag.
    Put16(v, WORD((bBorder ? kDropCapBorderOverride : 0) | (bFill ? kDropCapFillOverride : 0)));
    if (bBorder) {
        const std::vector<BYTE> b = BoxBorderOverrideBlock(dc.border);
        v.insert(v.end(), b.begin(), b.end());
    }
    if (bFill) {
        // A shallow copy, made to set the style id while the edit stays const. It shares pStyle
        // with the edit and must not free it.
        FILLEDIT one = dc.fill;
        one.wStyleId = dc.wFillId;
        std::vector<BYTE> f(BoxFillOverrideSize(&one));
        (void)BoxFillOverrideWrite(f.data(), &one);
        v.insert(v.end(), f.begin(), f.end());
    }
    // Subtracting the size word itself leaves the flags and the blocks; without blocks that is 2,
    // the least the reader accepts.
    const WORD cbOverride = WORD(v.size() - atSize - 2);
    v[atSize] = BYTE(cbOverride);
    v[atSize + 1] = BYTE(cbOverride >> 8);
    return v;
}

// Turns a stored code into the formatter's record. When the code does not read, the record is left
// untouched.
BOOL BoxDropCapDefRead(const BYTE* pIds, UINT nIds, const BYTE* pDef, UINT cbDef, FMTDROPCAPREC* pRec)
{
    DROPCAPCODE code{};
    if (!BoxDropCapReadCode(pIds, nIds, pDef, cbDef, &code))
        return FALSE;
    const DROPCAP& v = code.values;
    FMTDROPCAPREC& r = *pRec;
    r.attrSet = v.wFirstLow;
    r.attrClear = v.wSecondLow;
    r.fontPacket = v.wOwnId;
    r.charCount = v.bChars;
    r.sizeLines = DWORD(v.lCharSize);
    // The record's field is unsigned, so a negative adjustment is raised to 0 instead of turning
    // into a huge gap.
    r.gapLines = DWORD(std::max<LONG>(0, v.lVAdjust));
    // The names cross over here: the edit's horizontal adjustment becomes the margin share, while
    // its kerning becomes the record's horizontal adjustment.
    r.marginShare = v.wHAdjust;
    r.hAdjust = v.wKerning;
    r.fillPacket = v.wFillId;
    r.fBorder = v.wBorderId != 0 ? 1 : 0;
    BYTE bOptions = 0;
    if ((v.bFlags & kDropCapDescender) != 0)
        bOptions |= kFmtDropCapOptDescent;
    if ((v.bFlags & kDropCapDiacritic) != 0)
        bOptions |= kFmtDropCapOptAccent;
    if ((v.bFlags & kDropCapNoWrap) != 0)
        bOptions |= kFmtDropCapOptReserve;
    // The colour is copied only when it is to be used; otherwise the record keeps what the caller
    // had there, so readers should check the option first.
    if ((v.bFlags & kDropCapUseColour) != 0) {
        bOptions |= kFmtDropCapOptColour;
        std::memcpy(r.abCapColour, v.abColour, sizeof r.abCapColour);
    }
    r.options = bOptions;
    return TRUE;
}

BOOL BoxDropCapEditing()
{
    return g_pDropCap != nullptr ? TRUE : FALSE;
}

const DROPCAP* BoxDropCapCurrent()
{
    // The edit keeps ownership; the pointer is dead once EndEdit has run.
    return g_pDropCap;
}

void BoxRemoveDropCapCodes()
{
    if (g_eng.pText == nullptr)
        return;
    const BYTE hBack = EngMarkHere();
    // A deletion kept for undo leaves the code in a kept run, which the search passes over; a
    // code found again where the last one was has refused to go.
    DWORD dwLast = DWORD(-1);
    // The starting value of dwLast matches no real cursor offset, so the first code found is
    // tried. The loop ends when none is left, when the same place turns up twice or when a
    // deletion reports 0.
    while (EngFindParagraphCode(kDropCapCode, 0) != 0 && EngTextCursorOffset() != dwLast) {
        dwLast = EngTextCursorOffset();
        if (EngDeleteCode() == 0)
            break;
    }
    EngMarkReturn(hBack);
    g_eng.doc.bFmtFlags |= kEngFmtReformat;
}

int BoxParagraphHasDropCap()
{
    if (g_eng.pText == nullptr)
        return 0;
    const DWORD dwHere = EngTextCursorOffset();
    const int nFound = EngFindParagraphCode(kDropCapCode, 0);
    // A saved offset is enough here, because the search does not change the text; the removal
    // above shifts text and uses a mark.
    EngTextMoveRawTo(dwHere);
    return nFound;
}

int BoxDropCapCommand(CQMToken* pToken)
{
    const CQMToken& t = *pToken;
    const WORD w = t.m_wNumber;
    try {
        // Begin and Off are handled ahead of the state test, since both have to work with no edit
        // open. Off removes codes from the text and leaves an open edit as it is.
        if (w == kCmdDropCapBegin)
            return Begin();
        if (w == kCmdDropCapOff) {
            BoxRemoveDropCapCodes();
            return 0;
        }
        // Also guards the dereference below: the state is nonzero whenever no edit is open.
        if (BoxDropCapState(pToken) != 0)
            return kTokBadParam;
        DROPCAP& dc = *g_pDropCap;
        // A setting without its value changes nothing. End goes on, and its missing parameter
        // reads as 0, which closes the edit without saving.
        if (w != kCmdDropCapEnd && !t.HasParam(0))
            return 0;
        switch (w) {
        case kCmdDropCapEnd: return EndEdit(ParamInt(t, 0) == 1);
        case kCmdDropCapCharacterSize: dc.lCharSize = ParamFixed(t, 0); break;
        case kCmdDropCapHorizontalAdjustment: {
            const LONG l = ParamFixed(t, 0);
            // The percentage is stored as a fraction of 65536: 50.0 is 50 * 65536 / 100 = 32768.
            // At 100 the result would be 65536, which does not fit the word, so a special value
            // stands for it. Negative input becomes 0.
            dc.wHAdjust = l >= kPercentAll * kDropCapFixedOne ? kDropCapAllInMargin
                                                              : WORD(std::max<LONG>(0, l / kPercentAll));
            break;
        }
        // Held to what a byte can store: 300 becomes 255.
        case kCmdDropCapCharacters: dc.bChars = BYTE(std::clamp<LONG>(ParamInt(t, 0), 0, 0xFF)); break;
        case kCmdDropCapFillStyle: SetFillStyle(dc, t); break;
        case kCmdDropCapBorderStyle: SetBorderStyle(dc, t); break;
        case kCmdDropCapKerning: dc.wKerning = WORD(t.GetParamMeasure(0)); break;
        case kCmdDropCapVerticalAdjustment: dc.lVAdjust = ParamFixed(t, 0); break;
        case kCmdDropCapContourWrap: SetFlag(dc, kDropCapContourWrap, t); break;
        case kCmdDropCapIncludeDescender: SetFlag(dc, kDropCapDescender, t); break;
        case kCmdDropCapNoWrap: SetFlag(dc, kDropCapNoWrap, t); break;
        case kCmdDropCapIncludeDiacritic: SetFlag(dc, kDropCapDiacritic, t); break;
        default: break;
        }
    } catch (const CQuillmarkException& e) {
        // Running out of memory becomes a notice and the command still answers 0; other exceptions
        // go on to the caller.
        if (e.GetCode() != kEngNoticeNoMemory)
            throw;
        (void)EngQueueNoticeCode(kEngNoticeNoMemory);
    }
    return 0;
}

int BoxDropCapState(CQMToken* pToken)
{
    const CQMToken& t = *pToken;
    // Available exactly while an edit is open; the availability test asks without parameters.
    if (g_pDropCap == nullptr)
        return 1;
    // Without a parameter this asks only whether the command is available, so an open edit is
    // enough.
    if (!t.HasParam(0))
        return 0;
    const LONG l = ParamFixed(t, 0);
    switch (t.m_wNumber) {
    // Measured in lines as 16.16, so the smallest size is one whole line; the vertical adjustment
    // below may be 0.
    case kCmdDropCapCharacterSize: return t.HasParam(0) && l >= kDropCapFixedOne && l <= kDropCapMaxLines ? 0 : 1;
    case kCmdDropCapVerticalAdjustment: return t.HasParam(0) && l >= 0 && l <= kDropCapMaxLines ? 0 : 1;
    case kCmdDropCapEnd:
    case kCmdDropCapContourWrap:
    case kCmdDropCapIncludeDescender:
    case kCmdDropCapNoWrap: return ParamIsFlag(t, 0) ? 0 : 1;
    case kCmdDropCapFillStyle: return BoxFillNameParamOk(t, 0) ? 0 : 1;
    case kCmdDropCapBorderStyle: return BoxBorderStyleParamOk(t, 0) ? 0 : 1;
    // Commands without a case here are accepted with any value; the character count and the
    // horizontal adjustment are brought into range by BoxDropCapCommand.
    default: return 0;
    }
}

TOKENPARAM* BoxDropCapQuery(WORD wNumber, TOKENPARAM* /*pArgs*/, int /*nArgs*/, int* pnCount)
{
    *pnCount = 0;
    // This query and the next are answered with no edit open; the rest give null and a count of 0
    // then.
    if (wNumber == kCmdEnvDropCapState)
        return EngParamCellInt(g_pDropCap != nullptr ? 1 : 0, pnCount);
    if (wNumber == kCmdEnvDropCapInParagraph)
        return EngParamCellInt(BoxParagraphHasDropCap(), pnCount);
    if (g_pDropCap == nullptr)
        return nullptr;
    const DROPCAP& dc = *g_pDropCap;
    switch (wNumber) {
    case kCmdEnvDropCapCharacterSize: return Real(dc.lCharSize, pnCount);
    case kCmdEnvDropCapHorizontalAdjustment: return Real(dc.wHAdjust, pnCount);
    case kCmdEnvDropCapCharacters: return TypeF(dc.bChars, pnCount);
    case kCmdEnvDropCapFillStyle: return StyleName(dc.fill.pStyle != nullptr ? &dc.fill.pStyle->name : nullptr, pnCount);
    case kCmdEnvDropCapBorderStyle:
        // The id is tested too, because border data can exist for overrides alone, without a style
        // whose name could be given.
        return StyleName(dc.border.pData != nullptr && dc.wBorderId != 0 ? &dc.border.pData->name : nullptr, pnCount);
    case kCmdEnvDropCapKerning: {
        TOKENPARAM* p = EngParamCells(1, pnCount);
        if (p != nullptr)
            (void)p[0].SetTypeW(dc.wKerning, 0);
        return p;
    }
    case kCmdEnvDropCapVerticalAdjustment: return Real(dc.lVAdjust, pnCount);
    case kCmdEnvDropCapContourWrap: return Flag(dc, kDropCapContourWrap, pnCount);
    case kCmdEnvDropCapIncludeDescender: return Flag(dc, kDropCapDescender, pnCount);
    case kCmdEnvDropCapUseColor: return Flag(dc, kDropCapUseColour, pnCount);
    // Joins the halves stored apart: high 0x0001 and low 0x0002 answer 0x00010002.
    case kQuerySecondValue: return TypeF(LONG(DWORD(dc.wSecondLow) | (DWORD(dc.wSecondHigh) << 16)), pnCount);
    case kQueryFirstValue: return TypeF(LONG(DWORD(dc.wFirstLow) | (DWORD(dc.wFirstHigh) << 16)), pnCount);
    case kCmdEnvDropCapNoWrap: return Flag(dc, kDropCapNoWrap, pnCount);
    case kCmdEnvDropCapIncludeDiacritic: return Flag(dc, kDropCapDiacritic, pnCount);
    default: return nullptr;
    }
}

int BoxDropCapAttrCommand(CQMToken* pToken)
{
    // A pass guarantees an open edit, a loaded fill style for fill commands, and border data for
    // the border commands that get past the early return below.
    if (BoxDropCapAttrState(pToken) != 0)
        return kTokBadParam;
    DROPCAP& dc = *g_pDropCap;
    const CQMToken& t = *pToken;
    const WORD w = t.m_wNumber;
    if (IsFill(w)) {
        // The override is flagged only if the fill command was applied.
        if (BoxApplyFillCommand(&dc.fill, t) == 0)
            dc.wOverride |= kDropCapFillOverride;
        return 0;
    }
    if (w == kCmdBorderSeparatorLine || w == kCmdBorderFillColors)
        return 0;
    // A side's line: the edit holds a use of each line it set; a side it had set before gives its
    // old line's use back.
    const UINT s = IsSideLine(w) ? UINT(w - kCmdBorderLeftLine) : kBdSides;
    // Must be read before the command is applied, which can change both the side masks and the
    // line id. A line that was not listed held no use, so none is given back for it.
    const bool bHeld = s < kBdSides && (ListedSides(dc.border) & (1u << s)) != 0;
    const WORD wOld = s < kBdSides && dc.border.pData != nullptr ? dc.border.pData->awLines[s] : 0;
    if (BoxApplyBorderCommand(&dc.border, t, FALSE) != 0)
        return 0;
    if (s < kBdSides) {
        // The new line's use is taken before the old one's is dropped, so setting the same line
        // again does not let its count fall to zero in between.
        if ((dc.border.wPresentLines & (1u << s)) != 0)
            TakeUse(dc.border.pData->awLines[s]);
        if (bHeld)
            DropUse(wOld);
    }
    dc.wOverride |= kDropCapBorderOverride;
    // A command that changes a border's measurements must not be added to these exceptions, or the
    // extents would go stale.
    if (w != kCmdBorderCornerRadius && w != kCmdBorderColor && w != kCmdBorderUseBorderColor)
        BoxBorderExtents(&dc.border);
    return 0;
}

int BoxDropCapAttrState(CQMToken* pToken)
{
    const CQMToken& t = *pToken;
    const WORD w = t.m_wNumber;
    if (g_pDropCap == nullptr)
        return 1;
    const DROPCAP& dc = *g_pDropCap;
    if (IsFill(w))
        return dc.fill.pStyle != nullptr ? BoxFillCommandParamState(t) : 1;
    // These handlers answer for fill and border commands alone; other numbers are reported as
    // unavailable.
    if (!IsBorder(w))
        return 1;
    // Reported as available even without a border, so that BoxDropCapAttrCommand quietly ignores
    // them instead of answering kTokBadParam.
    if (w == kCmdBorderSeparatorLine || w == kCmdBorderFillColors)
        return 0;
    // Border commands need a chosen style as well as data, so a border made of overrides alone
    // cannot be edited until a style is set.
    if (dc.wBorderId == 0 || dc.border.pData == nullptr)
        return 1;
    return BoxBorderCommandParamState(t);
}

TOKENPARAM* BoxDropCapAttrQuery(WORD wNumber, TOKENPARAM* /*pArgs*/, int /*nArgs*/, int* pnCount)
{
    *pnCount = 0;
    if (g_pDropCap == nullptr)
        return nullptr;
    if (BoxIsFillQuery(wNumber))
        return BoxFillQuery(&g_pDropCap->fill, wNumber, pnCount);
    // A null result with a count of 0 marks a query not answered here; the separator line is ruled
    // out before the general border test.
    if (wNumber == kCmdEnvBorderSeparatorLine || !BoxIsBorderQuery(wNumber))
        return nullptr;
    return BoxBorderQuery(&g_pDropCap->border, wNumber, pnCount);
}
