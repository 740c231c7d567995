// clipscan.cpp: the packet scan of a copied range (see clipscan.h).
#include "commands/clipscan.h"

#include "commands/clipwrite.h"

#include "engine/codes.h"
#include "engine/engstate.h"
#include "engine/inshandlers.h"
#include "engine/predicates.h"
#include "engine/readers.h"
#include "platform/maker/qstr/codesize.h"
#include "platform/maker/wds/wds.h"

namespace {

constexpr BYTE kCsRegion = 0xF1;              // hidden region: type 0 opens, type 1 closes
constexpr BYTE kCsRegionOpen = 0, kCsRegionClose = 1;
constexpr BYTE kCsTableBit = 0x10;            // DOCSTATE::bTableState: follow the table codes
constexpr WORD kCsDefinition = 0x2AD4;
constexpr WORD kCsPartner = 0x100;            // a pair's closing code is the next subgroup

}  // namespace

int EdtScanCodeIsPlain(WORD wCode, BYTE bKind)
{
    // bKind must already be masked to three bits: an unmasked flags byte such as 0x82 matches
    // neither 1 nor 2, so a pair's code would pass as plain.
    return EngIsNotStateCode(wCode) == 1 && bKind != 1 && bKind != 2 ? 1 : 0;
}

// Two skip states run side by side: a hidden region, left at the closing code with its number, and
// a table pair, left at its partner's word. A variable-length code must get past both before its
// id list is read.
DWORD EdtScanRangePackets(PFXAREA* pTarget, DWORD dwStart, DWORD dwEnd)
{
    DWORD cIds = 0;
    WORD wRegion = 0;
    bool fRegion = false;
    WORD wPairSkip = 0;
    PFXAREA* pDoc = g_eng.pfx.pArea;
    CODEREADER r{};
    (void)EngReaderOpenAt(&r, LONG(dwStart));
    for (;;) {
        const DWORD dwAt = EngReaderOffset(&r);
        // Only a code's first byte is tested against dwEnd, so a code that starts inside the range
        // is followed whole even if it runs past it.
        if (dwAt >= dwEnd)
            return cIds;
        const int c = EngReaderGetByte(&r);
        if (c < 0)
            return cIds;
        const BYTE b = BYTE(c);
        const int nClass = EngCodeClass(b);
        if (nClass == 3 || nClass == 2)
            continue;
        if (nClass == 4) {
            if (b == kCsRegion) {
                const int t = EngReaderGetByte(&r);
                const UINT v = EngReaderGetWord(&r);
                (void)EngReaderGetByte(&r);
                if (t < 0 || v == kReaderWordEnd)
                    return cIds;
                // A close with another number leaves the region open.
                if (fRegion && t == kCsRegionClose) {
                    if (WORD(v) == wRegion)
                        fRegion = false;
                } else if (t == kCsRegionOpen) {
                    fRegion = true;
                    wRegion = WORD(v);
                }
                continue;
            }
            const BYTE cb = CrbctSize(b);
            if (cb == 0)
                return 1;
            // A negative count steps forward. The first byte is already read, so a code of size 4
            // moves on by 3.
            EngReaderBack(&r, -LONG(cb - 1));
            continue;
        }
        // A variable-length code: its word, its size, its flags.
        const int nSub = EngReaderGetByte(&r);
        const UINT cbCode = EngReaderGetWord(&r);
        // A size below 4 can't cover the code byte, subgroup and size word just read; a size of 0
        // would bring the scan back to this same code for ever.
        if (nSub < 0 || cbCode == kReaderWordEnd || cbCode < 4)
            return cIds;
        const WORD w = EngMakeCodeWord(b, BYTE(nSub));
        const DWORD dwNext = dwAt + cbCode;
        // The jump goes to an absolute offset, so it lands on the next code however many bytes of
        // this one were read.
        const auto skipRest = [&]() { (void)EngReaderReopen(&r, LONG(dwNext)); };
        // Tested before the region, so the partner ends the pair even inside a hidden region.
        if (wPairSkip != 0) {
            if (w == wPairSkip)
                wPairSkip = 0;
            skipRest();
            continue;
        }
        if (fRegion) {
            skipRest();
            continue;
        }
        const int f = EngReaderGetByte(&r);
        if (f < 0)
            return cIds;
        const bool fTableCode = EngIsNotTableBreak(w) == 0 || w == kCsDefinition;
        if (fTableCode && (g_eng.doc.bTableState & kCsTableBit) == 0) {
            // For an opening 0x2AD4 the partner is 0x2AD4 + 0x100 = 0x2BD4.
            if ((f & 7) == 2 || (f & 7) == 3)
                wPairSkip = WORD(w + kCsPartner);
            skipRest();
            continue;
        }
        if ((f & kVarFlagHasIds) != 0 && cbCode > kVarOffIds) {
            const int n = EngReaderGetByte(&r);
            if (n < 0)
                return cIds;
            // The stated count is added whole, zero ids included, even with a null pTarget, when
            // nothing is copied.
            cIds += DWORD(n);
            // The code's size also bounds the list: a count of 3 with room for two ids reads two.
            for (int i = 0; i < n && kVarOffIds + 2 * DWORD(i) + 2 <= cbCode; ++i) {
                const UINT id = EngReaderGetWord(&r);
                if (id == kReaderWordEnd)
                    return cIds;
                if (id == 0 || pDoc == nullptr || pTarget == nullptr)
                    continue;
                // The copy may move the text's blocks: the reader is opened again where it was.
                const DWORD dwHere = EngReaderOffset(&r);
                EdtClipCopyPacketWithChildren(pTarget, DWORD(id));
                (void)EngReaderOpenAt(&r, LONG(dwHere));
            }
        }
        skipRest();
    }
}
