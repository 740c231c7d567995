// adoption.cpp: re-pointing the references of text from another prefix and adopting a copied
// text packet's children and text.
#include "engine/adoption.h"

#include "core/charmap.h"
#include "engine/engstate.h"
#include "engine/internal.h"
#include "engine/reformat.h"
#include "engine/markers.h"
#include "engine/deletion.h"
#include "core/qmexception.h"
#include "engine/textdelete.h"
#include "engine/pfxcontext.h"
#include "engine/pfximport.h"
#include "engine/readers.h"
#include "engine/textstore.h"
#include "platform/maker/qstr/codesize.h"
#include "platform/maker/wds/wds.h"

#include <algorithm>
#include <vector>

namespace {

// Rewrites text taken from another file so that its packet ids and characters fit the current
// document. EngWalkCodeIds steps through text code by code and hands packet ids to a callback,
// here RemapId, which translates them through an import map. EngAdoptPacketText imports a packet's
// children, then re-points and converts its text; EngConvertInsertedText and EngFinishInsertedText
// do the like for text at the cursor. Ids are translated before characters are converted, because
// conversion changes widths and offsets. The last functions insert whole codes and replace data
// inside one, keeping both copies of its size in step.
constexpr int kAdoptCodeBracket = 0xF1;
constexpr int kAdoptVarFirst = 0xD0;
constexpr int kAdoptVarLast = 0xEF;
constexpr int kAdoptFixedFirst = 0xF0;
constexpr int kAdoptCodeRefGroup = 0xD4;
constexpr BYTE kAdoptFlagHasIds = 0x80;
constexpr BYTE kAdoptKindMask = 0x07;
constexpr BYTE kAdoptKindRewritten = 7;
constexpr BYTE kAdoptKindSix = 6;
constexpr BYTE kAdoptBracketNoCount = 0x02;
constexpr WORD kAdoptLeastVarCode = 6;
constexpr BYTE kAdoptUnknownSize = 255;
constexpr BYTE kAdoptExtendedChar = 0xF0;
constexpr BYTE kAdoptSpace = 0x20;
constexpr int kUpgradeFrom26 = 26;   // the code upgrade: reference subgroups 26 and 27 become 78 and 79
constexpr int kUpgradeFrom27 = 27;
constexpr int kUpgradeStep = 52;
constexpr UINT kUpgradeBelow = 156;   // only codes shorter than this
constexpr BYTE kUpgradeEditChanged = 0x01;

// Subgroups of group D4 whose kind bits EngWalkCodeIds may rewrite; 78 and 79 are the upgraded
// forms of 26 and 27.
bool RewrittenSubgroup(int nSub)
{
    return nSub == 24 || nSub == 26 || nSub == 27 || nSub == 28 || nSub == 78 || nSub == 79;
}

// Bytes per character of the current document's map.
DWORD CharWidth()
{
    // Without a map, a character counts as one byte.
    const CHARMAP* pMap = g_eng.pfx.context.pCharMap;
    return pMap != nullptr && pMap->wWidth == 2 ? 2 : 1;
}

// Overwrites the n bytes before the reader's position.
bool WriteBack(CODEREADER* r, DWORD n, const BYTE* p)
{
    // The write moves the reader forward again by n, so the caller goes on from where it stood.
    EngReaderBack(r, LONG(n));
    return EngReaderWrite(r, n, p) == n;
}

// A text packet's header after its child list: start, piece lengths; false when any part
// lies outside the packet.
struct TEXTHEAD {
    LONG lHeadAt = 0;          // the piece count's offset
    DWORD dwStart = 0;         // the text's offset in the packet
    std::vector<DWORD> lengths;
    DWORD cbText = 0;
};

// Reads a 2-byte piece count, a 4-byte text start and a 4-byte length per piece. With the header
// at 8 and 3 pieces, the lengths end at 8 + 6 + 12 = 26, so the text must start at 26 or later. On
// false, pHead may be partly filled and must not be used.
bool ReadTextHead(PFXAREA* pArea, WORD wId, LONG lHeadAt, TEXTHEAD* pHead)
{
    const LONG lSize = getPrefixSize(pArea, wId);
    BYTE ab[6];
    if (lSize < lHeadAt + 6 || readPrefixData(pArea, wId, lHeadAt, ab, 6) != 6)
        return false;
    const DWORD cPieces = WdsGetU16(ab);
    pHead->lHeadAt = lHeadAt;
    pHead->dwStart = WdsGetU32(ab + 2);
    // The sums are 64-bit, so that a damaged start or length cannot wrap round and pass the
    // checks.
    const LONGLONG llLengthsEnd = LONGLONG(lHeadAt) + 6 + 4LL * cPieces;
    if (llLengthsEnd > lSize || pHead->dwStart < llLengthsEnd)
        return false;
    std::vector<BYTE> raw(4 * size_t(cPieces));
    if (cPieces != 0 && readPrefixData(pArea, wId, lHeadAt + 6, raw.data(), LONG(raw.size())) != LONG(raw.size()))
        return false;
    LONGLONG llSum = 0;
    pHead->lengths.resize(cPieces);
    for (DWORD i = 0; i < cPieces; ++i) {
        pHead->lengths[i] = WdsGetU32(&raw[4 * i]);
        llSum += pHead->lengths[i];
    }
    if (pHead->dwStart + llSum > LONGLONG(lSize))
        return false;
    pHead->cbText = DWORD(llSum);
    return true;
}

// Appends one character of the file's map in the document's map: a space stays one byte; a
// character the document's map lacks becomes F0, its 16-bit value, F0.
}  // namespace

void EngConvertInsertedChar(const CHARMAP* pFrom, const CHARMAP* pTo, WORD wCode, std::vector<BYTE>* pOut)
{
    if (wCode == kAdoptSpace) {
        pOut->push_back(kAdoptSpace);
        return;
    }
    const WCHAR16 wc = SysCharMapToChar(pFrom, wCode);
    const WORD wTo = wc == 0 ? 0 : SysCharMapFromChar(pTo, wc);
    // The escape holds the value low byte first: 0x2022 becomes F0 22 20 F0.
    if (wTo == 0) {
        pOut->insert(pOut->end(), {kAdoptExtendedChar, BYTE(wc), BYTE(wc >> 8), kAdoptExtendedChar});
        return;
    }
    // A two-byte code goes out high byte first, the opposite of the escape above: 0x2134 becomes
    // 21 34.
    if (pTo->wWidth == 2)
        pOut->push_back(BYTE(wTo >> 8));
    pOut->push_back(BYTE(wTo));
}

namespace {

// Converts the characters of one piece of text from one map to another; codes are copied by
// their sizes. False when a code runs past the piece.
bool ConvertPiece(const BYTE* p, size_t cb, const CHARMAP* pFrom, const CHARMAP* pTo, std::vector<BYTE>* pOut)
{
    size_t i = 0;
    while (i < cb) {
        const BYTE b = p[i];
        // Bytes 01 to 7F start a character. A second byte belongs to it only when the source map
        // has both the high bit of bKind and width 2.
        if (b >= 0x01 && b <= 0x7F) {
            const bool bWide = (pFrom->bKind & 0x80) != 0 && pFrom->wWidth == 2;
            if (bWide && i + 1 >= cb)
                return false;
            EngConvertInsertedChar(pFrom, pTo, bWide ? WORD(b << 8 | p[i + 1]) : b, pOut);
            i += bWide ? 2 : 1;
            continue;
        }
        // Bytes 00 and 80 to CF are copied singly. Codes D0 to EF carry their length as a word at
        // offset 2, so 4 bytes must be present before it is read: D4 1A 0C 00 starts a 12-byte
        // code.
        size_t cbCode = 1;
        if (b >= kAdoptVarFirst && b <= kAdoptVarLast) {
            if (i + 4 > cb)
                return false;
            cbCode = WdsGetU16(p + i + 2);
            if (cbCode < kAdoptLeastVarCode)
                return false;
        } else if (b >= kAdoptFixedFirst) {
            const BYTE bSize = CrbctSize(b);
            // A code without a known size is copied as one byte, and the bytes after it are then
            // read as text in their own right.
            cbCode = bSize == 0 || bSize == kAdoptUnknownSize ? 1 : bSize;
        }
        if (i + cbCode > cb)
            return false;
        pOut->insert(pOut->end(), p + i, p + i + cbCode);
        i += cbCode;
    }
    return true;
}

// Converts a text packet's pieces from one map to another and writes them back with their new
// lengths and the packet's new size: 0, kEngMapTextDamaged when the text cannot be read or a
// piece does not hold together (nothing written then), kEngMapTextWrite when a write fails.
int ConvertPacketText(PFXAREA* pArea, WORD wId, const TEXTHEAD& head, const CHARMAP* pFrom, const CHARMAP* pTo)
{
    std::vector<BYTE> text(head.cbText);
    if (head.cbText != 0 && readPrefixData(pArea, wId, LONG(head.dwStart), text.data(), LONG(head.cbText)) != LONG(head.cbText))
        return kEngMapTextDamaged;
    // All pieces are converted in memory first, so that damaged text is found before the packet is
    // changed.
    std::vector<BYTE> out;
    std::vector<BYTE> lengths;
    size_t iAt = 0;
    for (DWORD cbPiece : head.lengths) {
        const size_t cbBefore = out.size();
        if (!ConvertPiece(text.data() + iAt, cbPiece, pFrom, pTo, &out))
            return kEngMapTextDamaged;
        iAt += cbPiece;
        // A piece's new length is what the output grew by: 40 bytes before and 52 after record 12.
        const DWORD cbNew = DWORD(out.size() - cbBefore);
        lengths.insert(lengths.end(), {BYTE(cbNew), BYTE(cbNew >> 8), BYTE(cbNew >> 16), BYTE(cbNew >> 24)});
    }
    // The number of pieces does not change, so the length table keeps its size and dwStart stays
    // valid. The packet then ends where the text ends.
    const LONG lNewSize = LONG(head.dwStart + out.size());
    if (!lengths.empty() && writePrefixData(pArea, wId, head.lHeadAt + 6, lengths.data(), LONG(lengths.size())) != LONG(lengths.size()))
        return kEngMapTextWrite;
    // The size is set before the text is written, so that text grown by the conversion has room.
    if (setPrefixSize(pArea, wId, lNewSize) != 0)
        return kEngMapTextWrite;
    if (!out.empty() && writePrefixData(pArea, wId, LONG(head.dwStart), out.data(), LONG(out.size())) != LONG(out.size()))
        return kEngMapTextWrite;
    return 0;
}

}  // namespace

// Walks packet wPacketId or, when that is 0, the document's text; a negative lFrom means the
// packet's start or the cursor. Returns the bytes stepped over: fewer than cbLength when the text
// ends or a code is malformed, more when the last code crosses the end, since a code is counted
// whole.
DWORD EngWalkCodeIds(WORD wPacketId, DWORD cbLength, const ENGCODEWALK& walk, LONG lFrom)
{
    PFXAREA* pArea = PfxBoundArea();
    CODEREADER r;
    EngReaderClear(&r);
    if (lFrom < 0)
        lFrom = wPacketId != 0 ? 0 : LONG(EngTextCursorOffset());
    if (EngReaderOpen(&r, lFrom, wPacketId, pArea) < 0)
        return 0;
    const DWORD cbChar = CharWidth();
    // Counts the bracket codes still open; while it is above 0, ids are passed to the callback
    // with its second argument true.
    LONG nDepth = 0;
    DWORD dwUsed = 0;
    while (dwUsed < cbLength) {
        const DWORD dwAt = EngReaderOffset(&r);
        const int b = EngReaderGetByte(&r);
        if (b < 0)
            break;
        if (b >= 0x01 && b <= 0x7F) {
            // A negative step moves forward: with 2-byte characters this skips the second byte,
            // with 1-byte characters nothing.
            EngReaderBack(&r, -LONG(cbChar - 1));
            dwUsed += cbChar;
            continue;
        }
        if (b == kAdoptCodeBracket) {
            const int nKind = EngReaderGetByte(&r);
            static const BYTE abZero[2] = {0, 0};
            if (nKind < 0)
                break;
            // The bracket takes 5 bytes: F1, the kind, two serial bytes and one more. The serials
            // are either zeroed by a write or stepped over, and both ways advance the reader by 2.
            if (walk.bClearSerials && EngReaderWrite(&r, 2, abZero) != 2)
                break;
            if (!walk.bClearSerials)
                EngReaderBack(&r, -2);
            // Kind 0 adds 1 to the depth and kind 1 subtracts 1; with bit 02 set the depth stays
            // as it is.
            if ((nKind & kAdoptBracketNoCount) == 0)
                nDepth += (nKind & 0x01) != 0 ? -1 : 1;
            EngReaderBack(&r, -1);
            dwUsed += 5;
            continue;
        }
        if (b >= kAdoptFixedFirst) {
            const BYTE bSize = CrbctSize(BYTE(b));
            const DWORD cb = bSize == 0 || bSize == kAdoptUnknownSize ? 1 : bSize;
            EngReaderBack(&r, -LONG(cb - 1));
            dwUsed += cb;
            continue;
        }
        if (b < kAdoptVarFirst || b > kAdoptVarLast) {
            dwUsed += 1;
            continue;
        }
        // The reads follow the code's layout: subgroup at offset 1, total size at 2, flags at 4,
        // then, if flagged, an id count at 5 and the ids from 6.
        const int nSub = EngReaderGetByte(&r);
        const UINT uTotal = EngReaderGetWord(&r);
        const int nFlags = EngReaderGetByte(&r);
        // A size below 6 would put the next position inside the header just read, or on the same
        // code again, so the walk stops.
        if (nSub < 0 || nFlags < 0 || uTotal == kReaderWordEnd || uTotal < kAdoptLeastVarCode)
            break;
        // In upgrade mode, a code that is not D4 with subgroup 26 or 27, or that is 156 bytes or
        // longer, is skipped whole and its ids do not reach the callback.
        if (walk.bUpgradeRefs) {
            if (b != kAdoptCodeRefGroup || (nSub != kUpgradeFrom26 && nSub != kUpgradeFrom27) || uTotal >= kUpgradeBelow) {
                (void)EngReaderReopen(&r, LONG(dwAt + uTotal));
                dwUsed += uTotal;
                continue;
            }
            // 26 + 52 gives 78 and 27 + 52 gives 79. Only the byte at offset 1 changes; the reader
            // is then put back at offset 5, where it stood after the flags.
            const BYTE bNew = BYTE(nSub + kUpgradeStep);
            (void)EngReaderReopen(&r, LONG(dwAt + 1));
            if (EngReaderWrite(&r, 1, &bNew) != 1)
                break;
            g_eng.pfx.bEditContext |= kUpgradeEditChanged;
            (void)EngReaderReopen(&r, LONG(dwAt + 5));
        }
        const DWORD dwOptions = walk.dwKindOptions;
        if ((dwOptions & kEngRemapKindRewrite) != 0 && b == kAdoptCodeRefGroup && RewrittenSubgroup(nSub)) {
            const BYTE bKind = BYTE(nFlags & kAdoptKindMask);
            // Kind 6 is rewritten unless the options say keep, and force overrides keep. Kind 0 is
            // rewritten regardless of those two.
            const bool bSixGoes = (dwOptions & kEngRemapKind6Keep) == 0 || (dwOptions & kEngRemapKind6Force) != 0;
            if (bKind == 0 || (bKind == kAdoptKindSix && bSixGoes)) {
                // Only the low three bits change: flags 0x86 become 0x87, so the bit that
                // announces ids survives.
                const BYTE bNew = BYTE((nFlags & ~kAdoptKindMask) | kAdoptKindRewritten);
                if (!WriteBack(&r, 1, &bNew))
                    break;
            }
        }
        if ((nFlags & kAdoptFlagHasIds) != 0) {
            const int nIds = EngReaderGetByte(&r);
            // A break in here leaves only this loop; the reopen after it finds the next code from
            // the size in the header, however many ids were read.
            for (int i = 0; i < nIds; ++i) {
                const UINT uId = EngReaderGetWord(&r);
                if (uId == kReaderWordEnd)
                    break;
                // The callback runs even when bWriteIds is off, so a caller can look at the ids
                // without changing them.
                const WORD wTo = walk.pfnId(WORD(uId), nDepth > 0, walk.pContext);
                const BYTE ab[2] = {BYTE(wTo), BYTE(wTo >> 8)};
                if (walk.bWriteIds && !WriteBack(&r, 2, ab))
                    break;
            }
        }
        (void)EngReaderReopen(&r, LONG(dwAt + uTotal));
        dwUsed += uTotal;
    }
    return dwUsed;
}

namespace {

// What the re-pointing passes to each id.
struct REMAPCTX {
    WFILE* pFile;
    // Held by pointer, so that a change made while translating one id is seen by the next.
    DWORD* pdwOptions;
    PFXIDMAP** ppMap;
    const CHARMAP* pFileMap;
};

WORD RemapId(WORD wId, bool bHidden, void* pContext)
{
    auto* c = static_cast<REMAPCTX*>(pContext);
    return PfxTranslatePacketId(c->pFile, wId, c->ppMap, c->pdwOptions, bHidden, 0, c->pFileMap);
}

}  // namespace

DWORD EngRemapTextReferences(WFILE* pFile, DWORD cbLength, DWORD* pdwOptions, WORD wPacketId, PFXIDMAP** ppMap,
                             const CHARMAP* pFileMap)
{
    REMAPCTX ctx{pFile, pdwOptions, ppMap, pFileMap};
    // The kind options are copied here, at the start of the walk, while RemapId works on the live
    // options through the context.
    const ENGCODEWALK walk{RemapId, &ctx, /*bClearSerials=*/true, /*bWriteIds=*/true, *pdwOptions};
    return EngWalkCodeIds(wPacketId, cbLength, walk);
}

// Returns wId on success and 0 on failure. A packet with neither children nor text has nothing to
// adopt and counts as a success.
WORD EngAdoptPacketText(WFILE* pFile, WORD wId, const CHARMAP* pFileMap, PFXIDMAP** ppMap, DWORD* pdwOptions)
{
    PFXAREA* pArea = PfxBoundArea();
    if (pArea == nullptr)
        return 0;
    const int nFlags = getPrefixFlags(pArea, wId);
    if ((nFlags & (kPfxFlagChildList | kPfxFlagText)) == 0)
        return wId;
    const LONG lSize = getPrefixSize(pArea, wId);
    LONG lHeadAt = 0;
    if ((nFlags & kPfxFlagChildList) != 0) {
        BYTE ab[2];
        if (lSize < 2 || readPrefixData(pArea, wId, 0, ab, 2) != 2)
            return 0;
        const WORD cChildren = WdsGetU16(ab);
        // The text header follows the child ids: with 3 children it starts at 2 + 6 = 8.
        lHeadAt = 2 + 2 * LONG(cChildren);
        if (lHeadAt > lSize)
            return 0;
        std::vector<BYTE> ids(2 * size_t(cChildren));
        if (cChildren != 0 && readPrefixData(pArea, wId, 2, ids.data(), LONG(ids.size())) != LONG(ids.size()))
            return 0;
        // The shared-ids bit added below is meant for the children alone, so it goes into a copy.
        DWORD dwChildOptions = *pdwOptions;
        if ((dwChildOptions & kPfxImportCopyNamed) != 0)
            dwChildOptions |= kPfxImportSharedIds;
        for (WORD i = 0; i < cChildren; ++i) {
            const WORD wChild = WdsGetU16(&ids[2 * size_t(i)]);
            // An id of 0 stays in its slot, so the other children keep their positions.
            if (wChild == 0)
                continue;
            const WORD wTo = PfxImportOrCount(pFile, wChild, ppMap, &dwChildOptions, FALSE, pFileMap);
            // The new ids are still only in memory, so a child that fails leaves the packet's
            // stored list as it was.
            if (wTo == 0)
                return 0;
            ids[2 * size_t(i)] = BYTE(wTo);
            ids[2 * size_t(i) + 1] = BYTE(wTo >> 8);
        }
        // The options keep what the children's imports remembered; the shared-ids bit was ours.
        *pdwOptions |= dwChildOptions & ~kPfxImportSharedIds;
        if (cChildren != 0 && writePrefixData(pArea, wId, 2, ids.data(), LONG(ids.size())) != LONG(ids.size()))
            return 0;
    }
    if ((nFlags & kPfxFlagText) == 0)
        return wId;
    TEXTHEAD head;
    if (!ReadTextHead(pArea, wId, lHeadAt, &head))
        return 0;
    const CHARMAP* pDocMap = g_eng.pfx.context.pCharMap;
    // A nonzero SysCharMapEqual means that the maps match. With matching maps, or with either one
    // missing, only the codes are worked on and the character bytes stay.
    if (pFileMap == nullptr || pDocMap == nullptr || SysCharMapEqual(pFileMap, pDocMap) != 0) {
        (void)EngRemapTextReferences(pFile, head.cbText, pdwOptions, wId, ppMap, pFileMap);
        return wId;
    }
    // Converted text first gets its references re-pointed with the file's widths, then changes
    // its characters.
    (void)EngRemapTextReferences(pFile, head.cbText, pdwOptions, wId, ppMap, pFileMap);
    return ConvertPacketText(pArea, wId, head, pFileMap, pDocMap) == 0 ? wId : 0;
}

// Converts characters only; packet ids inside the text are not translated. A packet without text
// returns 0, as a success.
int EngConvertPacketTextMap(PFXAREA* pArea, WORD wId, const CHARMAP* pFrom, const CHARMAP* pTo)
{
    const int nFlags = getPrefixFlags(pArea, wId);
    if ((nFlags & kPfxFlagText) == 0)
        return 0;
    LONG lHeadAt = 0;
    if ((nFlags & kPfxFlagChildList) != 0) {
        BYTE ab[2];
        if (readPrefixData(pArea, wId, 0, ab, 2) != 2)
            return kEngMapTextDamaged;
        lHeadAt = 2 + 2 * LONG(WdsGetU16(ab));
    }
    TEXTHEAD head;
    if (!ReadTextHead(pArea, wId, lHeadAt, &head))
        return kEngMapTextDamaged;
    return ConvertPacketText(pArea, wId, head, pFrom, pTo);
}

namespace {

constexpr BYTE kInsTypeFinish = 21;
constexpr BYTE kInsSubgroupRef = 26;
constexpr BYTE kInsSubgroupRefLong = 78;
// Offset of the first id: lead, subgroup, size, flags and id count take 1 + 1 + 2 + 1 + 1 = 6
// bytes.
constexpr UINT kInsRefIdAt = 6;

// The import's ids of cb bytes of document text from the cursor, translated in place.
void TranslateInsertedIds(WFILE* pFile, DWORD cb, DWORD* pdwOptions)
{
    // Here the ids go through the engine-wide import map, with no file map. Bracket serials stay
    // as they are, and the zero options turn off the rewriting of kinds.
    REMAPCTX ctx{pFile, pdwOptions, &g_eng.pImportMap, nullptr};
    const ENGCODEWALK walk{RemapId, &ctx, /*bClearSerials=*/false, /*bWriteIds=*/true, 0};
    (void)EngWalkCodeIds(0, cb, walk);
}

}  // namespace

// The cursor must stand at the start of the text, and on success it stands there again. Returns 0
// on success and 1 on failure; the caller's length changes only when text was replaced.
int EngConvertInsertedText(WFILE* pFile, DWORD* pcbLength, const CHARMAP* pFileMap, DWORD* pdwOptions, int nMode)
{
    const CHARMAP* pDocMap = g_eng.pfx.context.pCharMap;
    if (pFileMap == nullptr || pDocMap == nullptr)
        return 1;
    // Done before the bytes are copied out, so that the converted copy carries the new ids.
    if (nMode == 0)
        TranslateInsertedIds(pFile, *pcbLength, pdwOptions);
    const DWORD dwCursor = EngTextCursorOffset();
    // Compares with what is left after the cursor; adding the length to the cursor instead could
    // overflow.
    if (*pcbLength > EngTextLength() - dwCursor)
        return 1;
    std::vector<BYTE> old(*pcbLength);
    CODEREADER r;
    EngReaderClear(&r);
    if (!old.empty() && EngReaderOpen(&r, LONG(dwCursor), 0, PfxBoundArea()) < 0)
        return 1;
    for (BYTE& b : old) {
        const int n = EngReaderGetByte(&r);
        if (n < 0)
            return 1;
        b = BYTE(n);
    }
    std::vector<BYTE> out;
    if (!ConvertPiece(old.data(), old.size(), pFileMap, pDocMap, &out))
        return 1;
    // When conversion changes nothing, the insert and delete are skipped and the length stays
    // valid.
    if (out == old)
        return 0;
    // The new text goes in before the old, which then goes: a failure leaves the old text.
    try {
        EngInsertBytes(out.data(), DWORD(out.size()), 0);
    } catch (const CQuillmarkException&) {
        return 1;
    }
    (void)EngTextMoveForward(DWORD(out.size()));
    // The cursor now stands between the new text and the old, so this removes exactly the old
    // bytes; the move back then returns to the start.
    EngDeleteBytes(DWORD(old.size()));
    EngTextMoveBack(DWORD(out.size()));
    *pcbLength = DWORD(out.size());
    return 0;
}

int EngFinishInsertedText(WFILE* pFile, DWORD cbLength, const CHARMAP* pFileMap, DWORD* pdwOptions)
{
    PFXAREA* pArea = PfxBoundArea();
    if (pArea == nullptr)
        return 1;
    // An existing packet of this type is removed first, whichever path follows.
    if (const DWORD dwFinish = getPrefix(pArea, kInsTypeFinish, 1); dwFinish != 0)
        (void)deletePrefix(pArea, dwFinish);
    const CHARMAP* pDocMap = g_eng.pfx.context.pCharMap;
    // With different maps the conversion also translates the ids, as mode 0 asks; returning here
    // keeps them from being translated a second time below.
    if (pFileMap != nullptr && pDocMap != nullptr && SysCharMapEqual(pFileMap, pDocMap) == 0)
        return EngConvertInsertedText(pFile, &cbLength, pFileMap, pdwOptions, 0);
    const DWORD dwBoth = kPfxImportMarkA | kPfxImportMarkB;
    // In a modified document one mark bit alone is not enough: both must be set for the ids to be
    // translated. In an unmodified one they are translated regardless.
    if (g_eng.doc.bModified == 0 || (*pdwOptions & dwBoth) == dwBoth)
        TranslateInsertedIds(pFile, cbLength, pdwOptions);
    return 0;
}

// Inserts the buffer at the cursor, one whole code or single byte at a time, and returns how many
// bytes went in. A short count means that a code was malformed, cut off or could not be inserted,
// and it falls on a code boundary.
DWORD EngInsertCodeBuffer(WFILE* pFile, const BYTE* pBuffer, DWORD cb)
{
    (void)pFile;
    PFXAREA* pArea = PfxBoundArea();
    DWORD i = 0;
    while (i < cb) {
        const BYTE b = pBuffer[i];
        DWORD cbCode = 1;
        if (b >= kAdoptVarFirst && b <= kAdoptVarLast) {
            if (i + 4 > cb)
                break;
            cbCode = WdsGetU16(pBuffer + i + 2);
            if (cbCode < kAdoptLeastVarCode)
                break;
        } else if (b >= kAdoptFixedFirst) {
            const BYTE bSize = CrbctSize(b);
            // Unlike ConvertPiece, which copies such a byte singly, an unknown size ends the
            // insertion.
            if (bSize == 0 || bSize == kAdoptUnknownSize)
                break;
            cbCode = bSize;
        }
        if (i + cbCode > cb)
            break;
        WORD wUsed = 0;
        // A D4 code of subgroup 26 or 78 is read for an id at offset 6, so it must have at least 8
        // bytes. The packet's count is raised before the insertion; if that fails, wUsed becomes
        // 0, so that the handler below does not give back a use that was not taken.
        if (b == kAdoptCodeRefGroup && cbCode >= kInsRefIdAt + 2 && pArea != nullptr &&
            (pBuffer[i + 1] == kInsSubgroupRef || pBuffer[i + 1] == kInsSubgroupRefLong)) {
            wUsed = WdsGetU16(pBuffer + i + kInsRefIdAt);
            if (wUsed != 0 && incrementPrefixCount(pArea, wUsed) != 0)
                wUsed = 0;
        }
        try {
            EngInsertBytes(pBuffer, cbCode, i);
        } catch (const CQuillmarkException&) {
            if (wUsed != 0)
                (void)deletePrefix(pArea, wUsed);   // the code that was to hold it is not there
            break;
        }
        (void)EngTextMoveForward(cbCode);
        i += cbCode;
    }
    return i;
}

namespace {

constexpr DWORD kEngLeastVarCode = 10;    // the smallest variable-length code

bool IsReplaceableVarLead(BYTE b) { return b >= 0xD0 && b <= 0xEF; }

}  // namespace

// A variable-length code holds its size twice, at offset 2 and again 3 bytes before its end; this
// copies the first to the second. Returns 0 when the code lies within the loaded window, 1 when
// the cursor had to step over it and back, and -1 when no valid code stands at the cursor.
int EngCodeFixTrailingSize()
{
    TEXTBUF& t = EngCurText();
    if (EngTextEnsure(4) != 0 || !IsReplaceableVarLead(t.pGapEnd[0]))
        return -1;
    const WORD cbCode = WdsGetU16(t.pGapEnd + 2);
    if (cbCode < kEngLeastVarCode || cbCode > EngTextCursorDistance())
        return -1;
    if (EngTbAfter(t) >= cbCode) {
        // In a 12-byte code the word goes to offsets 9 and 10, and the group byte at 11 is
        // untouched.
        WdsPutU16(t.pGapEnd + cbCode - 3, cbCode);
        return 0;
    }
    // The code runs past the window: step over it to just before its group byte, so that the
    // trailing word lies directly before the gap.
    const DWORD cbOver = DWORD(cbCode) - 1;
    (void)EngTextMoveForward(cbOver);
    // A step of 11 over a 12-byte code leaves its last byte just after the gap and offsets 9 and
    // 10 just before it.
    WdsPutU16(t.pGapStart - 2, cbCode);
    (void)EngTextMoveBack(cbOver);
    return 1;
}

// Replaces cbOld bytes at *ppPos, within the code at the cursor, with cbNew bytes, and points
// *ppPos at the data again, since the window may have moved. Returns 0 when done and 1 when
// refused.
int EngReplaceCodeData(const BYTE* pNew, BYTE** ppPos, UINT cbNew, UINT cbOld)
{
    TEXTBUF& t = EngCurText();
    if (ppPos == nullptr || *ppPos == nullptr || *ppPos < t.pGapEnd || *ppPos > t.pBufEnd || (pNew == nullptr && cbNew != 0))
        return 1;
    // Positions count from the cursor: block loads move the window's bytes.
    const DWORD offData = DWORD(*ppPos - t.pGapEnd);
    // 1. The old bytes must be text; the pieces below load what they reach.
    if (offData + cbOld > 0xFFFF || offData + cbNew > 0xFFFF || offData + cbOld > EngTextCursorDistance() ||
        EngTextEnsure(1) != 0)
        return 1;
    // Read before the edits; at the end it decides between clamping the dirty range and asking for
    // a reformat.
    const WORD wCode = EngCodePeek();
    const BYTE bLead = t.pGapEnd[0];
    // Head and new data are copied out before any text moves, so pNew may even point into the
    // window.
    std::vector<BYTE> bytes(t.pGapEnd, t.pGapEnd + offData);
    if (cbNew != 0)
        bytes.insert(bytes.end(), pNew, pNew + cbNew);
    // 2. The difference leaves or joins the text at the cursor; head and new data are then
    // written over the code's first bytes, window by window.
    if (cbNew < cbOld) {
        (void)EngMarkFreezeSides();
        // With offData 10, cbOld 8 and cbNew 5, 3 bytes go at the cursor; the 15 bytes of head and
        // new data then cover exactly what is left of the former 18.
        EngDeleteBytesChunked(cbOld - cbNew);
        EngMarkThawSides();
    } else if (cbNew > cbOld) {
        (void)EngMarkFreezeSides();
        const int nShift = EngMarksShiftForInsert(cbNew - cbOld);
        EngMarkThawSides();
        if (nShift != 0)
            return 1;
    }
    // 3.
    DWORD iDone = 0;
    // The window may hold less than the whole run, so each pass writes what is loaded and moves
    // on; iDone later brings the cursor back.
    while (iDone < bytes.size()) {
        if (EngTextEnsure(1) != 0)
            break;
        const DWORD cb = std::min(DWORD(bytes.size()) - iDone, EngTbAfter(t));
        std::copy(bytes.begin() + iDone, bytes.begin() + iDone + cb, t.pGapEnd);
        (void)EngTextMoveForward(cb);
        iDone += cb;
    }
    (void)EngTextMoveBack(iDone);
    // 4.
    if (cbNew != cbOld && IsReplaceableVarLead(bLead) && EngTextEnsure(4) == 0) {
        // Both stored sizes must follow the change: a 40-byte code with 8 bytes replaced by 5
        // becomes 37 here, and EngCodeFixTrailingSize then repeats the value near the code's end.
        WdsPutU16(t.pGapEnd + 2, WORD(WdsGetU16(t.pGapEnd + 2) + WORD(cbNew) - WORD(cbOld)));
        (void)EngCodeFixTrailingSize();
    }
    (void)EngTextEnsure(std::min(offData + cbNew, EngTextCursorDistance()) & 0xFFFF);
    *ppPos = t.pGapEnd + offData;
    // 5.
    if (wCode == kEngCodeExtendsDirty)
        (void)EngClampDirtyRange();
    else
        g_eng.doc.bFmtFlags |= kEngFmtReformat;
    return 0;
}
