// fmtservices.cpp: small shared routines: parameter measures as document units, bit sets, the
// line-fit test, the identity matrix, file time freshness and box sizing.
#include "format/fonts/fmtservices.h"

#include "core/token.h"
#include "engine/tokenparam.h"
#include "engine/breaks.h"
#include "engine/codes.h"
#include "engine/deletion.h"
#include "engine/engstate.h"
#include "engine/numbering.h"
#include "engine/stepping.h"
#include "engine/subdocs.h"
#include "engine/textstore.h"
#include "format/fmtstate.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wio/wio.h"
#include "platform/win/codepage.h"
#include "platform/win/dialog.h"
#include "platform/win/heap.h"
#include "platform/win/winuser.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace {
constexpr DWORD kFileFreshUnits = 96;   // stamp units a file may be newer than the given time
constexpr int kBitSetWordBits = 16;
}  // namespace

LONG FmtParamToDocUnits(const TOKENPARAM& cell)
{
    // The cell's type picks the reading. Types E and W keep the sign of the 16-bit value while X
    // drops it, so the bits 0xFFFF give -1 for the first two and 65535 for X.
    switch (cell.dwType) {
    case kTpCentimetres:
    case kTpInches:
    case kTpMillimetres:
    case kTpPoints: return cell.GetMeasureLong();
    case kTpTypeE:
    case kTpTypeW: return cell.GetShort();
    case kTpTypeX: return static_cast<WORD>(cell.GetShort());
    default: return 0;
    }
}

LONG FmtTokenParamToDocUnits(const CQMToken& token, int i)
{
    // The sign test must come before the cast, which would turn a negative index into a huge
    // unsigned one. HasParam then guards the Param call below.
    if (i < 0 || !token.HasParam(static_cast<UINT>(i)))
        return 0;
    return FmtParamToDocUnits(token.Param(static_cast<UINT>(i)));
}

int FmtBitSetTest(const FMTBITSET& set, int n)
{
    if (n < 0 || n >= set.cBits || set.pWords == nullptr)
        return 0;
    // The quotient picks the word and the remainder the bit, lowest bit first: n = 19 reads bit 3
    // of word 1.
    return (set.pWords[n / kBitSetWordBits] >> (n % kBitSetWordBits)) & 1;
}

void FmtBitSetCopy(FMTBITSET& dst, const FMTBITSET& src, int at)
{
    if (at < 0 || at >= dst.cBits || dst.pWords == nullptr)
        return;
    // The copy is cut at the end of dst: with 10 source bits, 20 destination bits and at = 16,
    // only 4 bits are copied, to positions 16 to 19.
    const int n = std::min(src.cBits, dst.cBits - at);
    for (int i = 0; i < n; ++i) {
        const int j = at + i;
        const WORD wBit = static_cast<WORD>(1u << (j % kBitSetWordBits));
        // Clear source bits are written too, so old bits of dst in the range do not survive. A src
        // without words reads as all zeros through FmtBitSetTest and therefore clears the range.
        if (FmtBitSetTest(src, i) != 0)
            dst.pWords[j / kBitSetWordBits] |= wBit;
        else
            dst.pWords[j / kBitSetWordBits] &= static_cast<WORD>(~wBit);
    }
}

int FmtLineFits(LONG lWidth)
{
    // Tested before the width, so that once a break was taken the call never sets kFmtModeAtRight,
    // however short the line is.
    if ((g_fmt.fmtMode & kFmtModeBreakTaken) != 0)
        return 1;
    // The comparison is strict. With a space width of 100 and a limit of 1000, a width of 900
    // falls through, sets the flag and answers 0, while 901 answers 1 and leaves fmtMode alone.
    if (lWidth + static_cast<LONG>(g_fmt.spaceWidth) > static_cast<LONG>(g_fmt.lineLimit))
        return 1;
    g_fmt.fmtMode |= kFmtModeAtRight;
    return 0;
}

void FmtInitIdentityMatrix(CTFMMATRIX* pMatrix)
{
    *pMatrix = CTFMMATRIX{kTfmIdentityFlags, 1.0, 0.0, 0.0, 1.0, 0.0, 0.0};
}

int FmtFileTimeFresh(WFILE* pFile, DWORD dwTime)
{
    if (pFile == nullptr || pFile->fd < 0)
        return 1;
    DWORD dwStamp = 0;
    if (wfiletime(pFile, &dwStamp) != 0)
        return 0;
    // The first test keeps the unsigned subtraction from wrapping when the stamp is the earlier
    // one. For dwTime 1000, a stamp of 1096 still answers 1 and 1097 answers 0.
    return dwStamp <= dwTime || dwStamp - dwTime <= kFileFreshUnits ? 1 : 0;
}

BYTE FmtBoxSize(FMTBOXSIZING& box, const FMTBOXCONTENT& content, BOOL* pfClamped)
{
    // Borders and margins do not scale with the content. They are taken off the fixed axis before
    // the proportion is applied and the other axis's own sum is added afterwards.
    const LONG lExtraH = box.lBorderH + box.lMarginH;
    const LONG lExtraV = box.lBorderV + box.lMarginV;
    const LONG lMaxWidth = box.lRightLimit - box.lLeft;
    BOOL fClamped = FALSE;
    // Mode 3 may become 1 or 2 once, after which the loop ends.
    for (int nPass = 0; nPass < 2; ++nPass) {
        switch (box.bMode) {
        case 3:
            if (content.cx > 0)
                box.lWidth = content.cx + lExtraH;
            if (content.cy > 0)
                box.lHeight = content.cy + lExtraV;
            break;
        case 1:
            // The content height is the divisor, hence the test; without it or without leave to
            // scale, lWidth keeps its incoming value. For content 400 x 200, height 120, lExtraV
            // 20 and lExtraH 10 the width is 400 * 100 / 200 + 10 = 210. The product is formed in
            // 64 bits because two LONG values can overflow 32.
            if (content.cy > 0 && box.fMayScale)
                box.lWidth = static_cast<LONG>(static_cast<long long>(content.cx) * (box.lHeight - lExtraV) /
                                               content.cy) + lExtraH;
            break;
        case 2:
            if (content.cx > 0 && box.fMayScale)
                box.lHeight = static_cast<LONG>(static_cast<long long>(content.cy) * (box.lWidth - lExtraH) /
                                                content.cx) + lExtraV;
            break;
        default:
            break;
        }
        // Both excesses are measured before either size is cut, since the choice of the next mode
        // below needs the unclamped amounts.
        const LONG lOverW = box.lWidth - lMaxWidth;
        const LONG lOverH = box.lHeight - box.lHeightLimit;
        if (lOverW > 0)
            box.lWidth = lMaxWidth;
        if (lOverH > 0)
            box.lHeight = box.lHeightLimit;
        if (lOverW <= 0 && lOverH <= 0)
            break;
        fClamped = TRUE;
        if (box.bMode != 3)
            break;
        // The axis that overflowed less is kept fixed and the other follows the proportions.
        box.bMode = lOverW < lOverH ? 2 : 1;
    }
    if (pfClamped != nullptr)
        *pfClamped = fClamped;
    return box.bMode;
}

// The sum always fits the WORD key: document 3 gives 1027 and the highest number, 255, gives 1279.
void FmtKeyIndexInit(FMTKEYREQUEST* pRequest, BYTE bDocNumber, void* pOwner)
{
    *pRequest = FMTKEYREQUEST{static_cast<WORD>(bDocNumber + kFmtKeyRequestBase), kFmtKeyRequestKind, 1, pOwner};
}

int FmtTableFind(const WORD* pList, WORD wValue)
{
    constexpr WORD kListEnd = 0xFFFF;
    if (pList == nullptr)
        return -1;
    // The end mark is tested before the value, so looking for 0xFFFF itself answers -1. A value
    // listed twice gives its first index.
    for (int i = 0; pList[i] != kListEnd; ++i) {
        if (pList[i] == wValue)
            return i;
    }
    return -1;
}

int FmtIsNotUnpairedStyle(WORD wCode)
{
    constexpr WORD kStyleGroup = 0xDD;
    constexpr WORD kPairedBit = 0x100;
    // Both conditions must hold for 0: 0x02DD answers 0, whereas 0x01DD has the paired bit and
    // answers 1, as does a word of another group.
    return (wCode & 0xFF) == kStyleGroup && (wCode & kPairedBit) == 0 ? 0 : 1;
}

namespace {
// The pairs FmtDisableCharPair took out, newest last: each byte and its old entry.
struct FMTCHARPAIRS {
    static constexpr int kMax = 4;
    int cPairs;
    BYTE abByte[kMax][2];
    BYTE abOld[kMax][2];
};
// One stack for all callers, so their nesting counts together against kMax. cPairs is both the
// number of pairs held and the next free slot.
FMTCHARPAIRS g_fmtCharPairs{};
}  // namespace

// A caller may call FmtRestoreCharPair only for a call that answered 1. After a 0 nothing was
// pushed, and a restore would put back the pair of an outer caller instead.
int FmtDisableCharPair(BYTE a, BYTE b)
{
    FMTCHARPAIRS& p = g_fmtCharPairs;
    if (p.cPairs >= FMTCHARPAIRS::kMax)
        return 0;
    const int i = p.cPairs++;
    p.abByte[i][0] = a;
    p.abByte[i][1] = b;
    // Both old entries are read before either is zeroed. If a equals b, zeroing in between would
    // record 0 as the second old entry.
    p.abOld[i][0] = g_eng.abPlain[a];
    p.abOld[i][1] = g_eng.abPlain[b];
    g_eng.abPlain[a] = 0;
    g_eng.abPlain[b] = 0;
    return 1;
}

void FmtRestoreCharPair()
{
    FMTCHARPAIRS& p = g_fmtCharPairs;
    if (p.cPairs == 0)
        return;
    // Pairs must come off in reverse order. When an inner pair shares a byte with an outer one,
    // the inner entry remembers the 0 left by the outer, and only the outer entry holds the real
    // value.
    const int i = --p.cPairs;
    // The second byte first: when both bytes are one, the first one's old entry is the true one.
    g_eng.abPlain[p.abByte[i][1]] = p.abOld[i][1];
    g_eng.abPlain[p.abByte[i][0]] = p.abOld[i][0];
}

void FmtMoveBackTo(DWORD dwOffset)
{
    const DWORD dwCursor = EngTextCursorOffset();
    // The test also keeps the unsigned difference from wrapping for an offset after the cursor.
    if (dwOffset < dwCursor)
        EngTextMoveBackLong(static_cast<LONG>(dwCursor - dwOffset));
}

WORD FmtDeleteCodeUnlessSeparator()
{
    constexpr WORD kBracket = 0xF1;
    constexpr WORD kSeparatorA = 0x01E2;
    constexpr WORD kSeparatorB = 0x02E2;
    const WORD wCode = EngCodePeek();
    // The bracket is matched by its low byte, whatever the high byte holds, but the separators as
    // whole words: 0x03E2 is not spared and gets deleted.
    if (wCode == 0 || (wCode & 0xFF) == kBracket || wCode == kSeparatorA || wCode == kSeparatorB)
        return 0;
    return EngDeleteCode();
}

int FmtReadCodeAhead(WORD* pwCode, WORD* pwId)
{
    *pwCode = 0;
    *pwId = 0;
    BYTE bLead = 0, bSub = 0;
    DWORD cb = 0;
    BYTE* pData = nullptr;
    BYTE* pContent = nullptr;
    // A failed decode and an empty code are treated alike: the cursor stays where it is and both
    // outputs keep the zeros set above.
    if (EngCodeDecode(&bLead, &bSub, &cb, &pData, &pContent) != 0 || cb == 0)
        return 1;
    if (bLead < kCodeVarFirst) {
        *pwCode = bLead;
    } else {
        *pwCode = static_cast<WORD>(bLead | (bSub << 8));
        // The flags byte, the id count and the ids lie inside the decoded code.
        if (bLead <= kCodeVarLast && pData != nullptr && (pData[0] & kVarFlagHasIds) != 0 && cb > kVarOffIds + 1 &&
            pData[1] > 0)
            *pwId = static_cast<WORD>(pData[2] | (pData[3] << 8));
    }
    // The step comes last because pData was obtained for the old cursor position and the packet id
    // is read through it. cb covers the whole code, so the next call starts on a code boundary.
    EngTextMoveForward(cb);
    return 0;
}

void FmtListPrefixLength(LPCWSTR16 pwzText, WORD* pnValue, UINT* pcbLength, int* pnKind)
{
    *pnValue = 0;
    *pcbLength = 0;
    *pnKind = -1;
    if (pwzText == nullptr)
        return;
    constexpr std::u16string_view kLower = u"ivxlcdmqw";
    constexpr std::u16string_view kUpper = u"IVXLCDMQW";
    // The first letter fixes the case for the whole prefix. A text such as "iV) " stops after one
    // letter, finds no bracket there and is refused.
    const bool fLower = kLower.find(pwzText[0]) != std::u16string_view::npos;
    const std::u16string_view set = fLower ? kLower : kUpper;
    UINT n = 0;
    while (n < kEngRomanMaxChars && pwzText[n] != 0 && set.find(pwzText[n]) != std::u16string_view::npos)
        ++n;
    // The character after the bracket is read only once the bracket is found, so the test cannot
    // run past the terminating zero. "iv) " passes with n = 2, which gives the value 4 and a
    // length of (2 + 2) * 2 = 8 bytes.
    if (n == 0 || pwzText[n] != u')' || (pwzText[n + 1] != u' ' && pwzText[n + 1] != u'\t'))
        return;
    const UINT uMethod = fLower ? kEngNumRomanLower : kEngNumRomanUpper;
    WCHAR16 awLetters[kEngRomanMaxChars + 1] = {};
    // The letters are copied so that the conversion sees a zero-terminated numeral without the
    // bracket. The array has one element more than the longest run and starts zeroed.
    std::copy(pwzText, pwzText + n, awLetters);
    LPCWSTR16 pwz = awLetters;
    WORD nValue = 0;
    if (EngTextToNumber(uMethod, &nValue, &pwz) != 0 || nValue == 0)
        return;
    *pnValue = nValue;
    *pcbLength = (n + 2) * sizeof(WCHAR16);
    *pnKind = static_cast<int>(uMethod);
}

void EngNoOp()
{
}

// Only the new node's own links are set; the neighbours are not changed, so the caller must point
// them at the node to complete the insertion. With two null links the node forms a ring of one.
FMTNODE* FmtNodeNew(FMTNODE* pNext, FMTNODE* pPrev)
{
    auto* p = static_cast<FMTNODE*>(HeapAlloc(EngHeap(), 0, sizeof(FMTNODE)));
    if (p == nullptr)
        return nullptr;
    p->pNext = pNext != nullptr ? pNext : p;
    p->pPrev = pPrev != nullptr ? pPrev : p;
    return p;
}

int FmtPushBackItem(FMTITEMLIST* pList, void* pItem)
{
    // A list must start zeroed, since equal counts with a null array lead to the first allocation.
    // The room then grows 8, 12, 18, 27.
    if (pList->cItems == pList->cRoom) {
        const UINT cRoom = std::max<UINT>(8, pList->cRoom + pList->cRoom / 2);
        const size_t cb = size_t(cRoom) * sizeof(void*);
        void* pNew = pList->ppItems == nullptr ? HeapAlloc(EngHeap(), 0, cb)
                                               : HeapReAlloc(EngHeap(), 0, pList->ppItems, cb);
        // The result is held apart from ppItems until it is known to be good, because a failed
        // HeapReAlloc leaves the old block valid and still owned by the list.
        if (pNew == nullptr)
            return 0;
        pList->ppItems = static_cast<void**>(pNew);
        pList->cRoom = cRoom;
    }
    pList->ppItems[pList->cItems++] = pItem;
    return 1;
}

void FmtFreeItemList(FMTITEMLIST* pList)
{
    // Only the pointer array is freed. The items belong to whoever appended them.
    EngHeapFree(pList->ppItems);
    *pList = FMTITEMLIST{};
}

LONG FmtTableAlignStart(BYTE bAlign, LONG lLeft, LONG lLimit, LONG lColumnsWidth, LONG lAbsolute)
{
    constexpr BYTE kAlignRight = 1, kAlignCentre = 2, kAlignAbsolute = 4;
    // For left 100, limit 1100 and columns 600 the room is 400, so a right-aligned row starts at
    // 500 and a centred one at 300.
    const LONG lRoom = lLimit - lLeft - lColumnsWidth;
    switch (bAlign) {
    case kAlignRight: return lRoom > 0 ? lLimit - lColumnsWidth : lLeft;
    case kAlignCentre: return lRoom > 0 ? lLeft + lRoom / 2 : lLeft;
    case kAlignAbsolute: return lAbsolute;
    default: return lLeft;
    }
}

BOOL FmtSetDlgNumber(HWND hDlg, int nItem, WORD nValue, UINT uMethod)
{
    HWND hItem = GetDlgItem(hDlg, nItem);
    if (hItem == nullptr)
        return FALSE;
    constexpr UINT kNumberChars = 64;
    WCHAR16 awText[kNumberChars] = {};
    // The formatter answers the end of what it wrote, and the distance from awText is the text's
    // length for the conversion.
    LPWSTR16 pwzEnd = EngFormatNumberStyle(nValue, uMethod, nullptr, awText, kNumberChars);
    const std::string strText =
        PlatUtf16ToUtf8(reinterpret_cast<const WCHAR*>(awText), static_cast<size_t>(pwzEnd - awText));
    SetDlgItemTextA(hDlg, nItem, strText.c_str());
    InvalidateRect(hItem, /*lpRect=*/nullptr, /*bErase=*/TRUE);
    UpdateWindow(hItem);
    return TRUE;
}

// Mind the sense of the answer: 0 means yes. The bytes are read only to prove that the packet is
// long enough, and the buffer is then dropped.
int FmtIsFontPacket(DWORD dwId)
{
    constexpr int kFontPacketType = '0';
    constexpr LONG kFontPacketBytes = 184;
    PFXAREA* pArea = g_eng.pfx.pArea;
    if (pArea == nullptr || getPrefixType(pArea, dwId) != kFontPacketType)
        return 1;
    BYTE ab[kFontPacketBytes];
    return readPrefixData(pArea, dwId, 0, ab, kFontPacketBytes) == kFontPacketBytes ? 0 : 1;
}

int FmtAdvanceToHardBreak()
{
    constexpr int kLineEndAtEnd = 1;
    for (;;) {
        // Reaching the end of the text is tested first, so a last line without a hard break still
        // ends the loop.
        if (EngForwardToLineEnd() == kLineEndAtEnd)
            return 1;
        // The line ends after its break: the code before the cursor tells what kind it is.
        if (EngIsNotHardBreak(EngCodePeekBack()) == 0)
            return 0;
    }
}

int FmtInsertShiftMarks(DWORD dwValue)
{
    constexpr DWORD kValueBytes = 4;
    if (EngMarksShiftForInsert(kValueBytes) != 0)
        return 1;
    // pGapEnd is read after the call above has made the room, so that the bytes land inside it.
    // The value 0x12345678 is stored as 78 56 34 12.
    BYTE* p = g_eng.pText->pGapEnd;
    for (DWORD i = 0; i < kValueBytes; ++i)
        p[i] = static_cast<BYTE>(dwValue >> (8 * i));
    return 0;
}

DOCSTATE* FmtSubdocForPage(const DSPLISTS* /*pPages*/, WORD wId)
{
    if (wId == 0 || g_eng.hDocCurrent == nullptr)
        return nullptr;
    return EngLookupSubDocument(g_eng.hDocCurrent, wId);
}
