// linestyle.cpp: reading line style packets into records, loading and freeing them, line
// references and the measures and tests taken from a style's packet.
#include "boxes/lines/linestyle.h"

#include "engine/engstate.h"
#include "engine/linestyles.h"
#include "engine/pfxcache.h"
#include "engine/pfxcontext.h"
#include "platform/maker/wds/wds.h"

#include <new>

namespace {

// XML documents draw every line style 4 units wider than it is stored.
inline constexpr WORD kXmlExtraWidth = 4;
// The two packet types BoxLineStyleInUse searches for a reference to a style.
inline constexpr BYTE kBorderStylePacket = 'D';
inline constexpr BYTE kBoxStylePacket = 'A';
inline constexpr int kPacketFlagsWithIds = 9;

// Raised by BoxLoadLineStyle and lowered by BoxFreeLineStyle, so a record from the first must go
// back through the second. Records that callers supply themselves are not counted.
long s_cLoaded = 0;

// Reads the whole packet and parses it; false when it is missing or does not parse.
bool ReadPacket(DWORD dwId, LINESTYLEREC* pRec)
{
    LONG cb = 0;
    BYTE* p = PfxReadWholePacket(PfxBoundArea(), dwId, &cb);
    if (p == nullptr)
        return false;
    bool bOk = false;
    // The parser grows vectors and can run out of memory. Catching that here lets the packet
    // buffer be freed below and turns it into an ordinary failure.
    try {
        bOk = BoxLineStyleParse(p, cb, pRec);
    } catch (const std::bad_alloc&) {
        bOk = false;
    }
    EngHeapFree(p);
    return bOk;
}

// Whether the child-id list at the start of packet dwId names wWanted.
bool ChildListNames(PFXAREA* pArea, DWORD dwId, DWORD dwWanted)
{
    // The list is a 16-bit count followed by that many 16-bit ids, read piecemeal without loading
    // the packet. Three ids take 8 bytes, the last at offset 6.
    const LONG cbPacket = getPrefixSize(pArea, dwId);
    BYTE ab[2] = {};
    if (cbPacket < 2 || readPrefixData(pArea, dwId, 0, ab, 2) != 2)
        return false;
    const LONG cIds = WdsGetU16(ab);
    if (2 + 2 * cIds > cbPacket)
        return false;
    for (LONG i = 0; i < cIds; ++i) {
        if (readPrefixData(pArea, dwId, 2 + 2 * i, ab, 2) != 2)
            return false;
        if (WdsGetU16(ab) == dwWanted)
            return true;
    }
    return false;
}

}  // namespace

// The record must arrive freshly initialised, because segments are appended and unused name
// characters are not cleared. On false it may be partly filled, so callers discard or reset it.
bool BoxLineStyleParse(const BYTE* p, LONG cb, LINESTYLEREC* pRec)
{
    if (cb < 2)
        return false;
    // Skips the child-id list: with 2 ids the style's own data starts at offset 6.
    const LONG base = 2 + 2 * LONG(WdsGetU16(p));
    if (base + 8 > cb)
        return false;
    pRec->bStyle = p[base + 4];
    pRec->bMark = p[base + 5];
    pRec->nNameLength = SHORT(WdsGetU16(p + base + 6));
    // The length counts bytes, so an odd one is refused, and a negative one is read as no name.
    // The 6 bytes required after the name are the style value, the line byte, the total width and
    // the segment count.
    const LONG cbName = pRec->nNameLength > 0 ? pRec->nNameLength : 0;
    if (cbName % 2 != 0 || base + 8 + cbName + 6 > cb)
        return false;
    for (LONG i = 0; 2 * i < cbName && size_t(i) < kLineStyleNameChars; ++i)
        pRec->szName[i] = WdsGetU16(p + base + 8 + 2 * i);
    // Only the recorded length is cut to the buffer; cbName keeps the stored length, so the next
    // offset still lands behind the whole name.
    if (cbName > LONG(2 * kLineStyleNameChars))
        pRec->nNameLength = SHORT(2 * kLineStyleNameChars);
    LONG at = base + 8 + cbName;
    pRec->wStyleValue = WdsGetU16(p + at);
    at += 2;
    pRec->bLine = p[at];
    pRec->wTotal = WdsGetU16(p + at + 1);
    const int cLines = p[at + 3];
    at += 4;
    bool bAnyColour = false;
    for (int i = 0; i < cLines; ++i) {
        if (at + 2 + LONG(kLineSegBaseSize) > cb)
            return false;
        // The stored length leaves out its own two bytes, hence the 2 added wherever the offset
        // moves past a segment.
        const WORD cbRest = WdsGetU16(p + at);
        const BYTE* s = p + at + 2;
        if (cbRest < kLineSegBaseSize || at + 2 + cbRest > cb)
            return false;
        LINESEGMENT seg{};
        seg.bFlags = s[0];
        seg.wWidth = WdsGetU16(s + 1);
        seg.wSpacing = WdsGetU16(s + 3);
        seg.bRed = s[5];
        seg.bGreen = s[6];
        seg.bBlue = s[7];
        seg.bShading = s[8];
        if ((seg.bFlags & kLineSegUserDashes) != 0) {
            const size_t cDashes = s[9];
            // With user dashes the length must match the dash count exactly: 3 dashes need 10 + 6
            // = 16 bytes.
            if (cbRest != 2 * cDashes + 10)
                return false;
            for (size_t d = 0; d < cDashes; ++d)
                seg.dashes.push_back(WdsGetU16(s + 10 + 2 * d));
        } else {
            seg.bPatternCount = s[9];
            seg.bPattern = s[10];
        }
        bAnyColour = bAnyColour || seg.bRed != 0 || seg.bGreen != 0 || seg.bBlue != 0;
        pRec->segments.push_back(std::move(seg));
        at += 2 + cbRest;
    }
    // Shading has no say here: a grey made from black at a lower shading still counts as having no
    // colour.
    pRec->bColourFlags = bAnyColour ? 0 : kLineStyleNoColour;
    return true;
}

// The caller owns the result and returns it through BoxFreeLineStyle. Null stands for id 0, lack
// of memory or a packet that cannot be read.
LINESTYLEREC* BoxLoadLineStyle(WORD wId)
{
    if (wId == 0)
        return nullptr;
    auto* pRec = new (std::nothrow) LINESTYLEREC{};
    if (pRec == nullptr)
        return nullptr;
    if (!ReadPacket(wId, pRec)) {
        delete pRec;
        return nullptr;
    }
    // Added after parsing, so only records loaded here carry it: a stored total of 10 becomes 14
    // while the segment widths stay as stored. BoxLineStyleLoad gives the stored total.
    if (g_eng.bXmlDocMode != 0)
        pRec->wTotal = WORD(pRec->wTotal + kXmlExtraWidth);
    ++s_cLoaded;
    return pRec;
}

void BoxFreeLineStyle(LINESTYLEREC* pStyle)
{
    if (pStyle == nullptr)
        return;
    --s_cLoaded;
    delete pStyle;
}

WORD BoxLineStyleSlot(const LINESTYLEREC* pStyle)
{
    return pStyle == nullptr || pStyle->segments.empty() ? 0xFFFF : 0;
}

long BoxLineStylesLoaded()
{
    return s_cLoaded;
}

// Going through the loader includes the extra width of XML documents. Every call reads the packet
// again, and a style that cannot be loaded counts as 0 wide.
WORD BoxLineStylePacketWidth(WORD wId)
{
    LINESTYLEREC* pStyle = BoxLoadLineStyle(wId);
    if (pStyle == nullptr)
        return 0;
    const WORD w = pStyle->wTotal;
    BoxFreeLineStyle(pStyle);
    return w;
}

int BoxLineStyleIsPlainBlack(WORD wId)
{
    if (wId == 0)
        return 1;
    LINESTYLEREC rec{};
    // A named style that cannot be read fails the test, unlike id 0, which passes; a style with no
    // segments passes too.
    if (!ReadPacket(wId, &rec))
        return 0;
    for (const LINESEGMENT& s : rec.segments) {
        if (s.bRed != 0 || s.bGreen != 0 || s.bBlue != 0 || s.bShading != 100)
            return 0;
    }
    return 1;
}

LINESTYLEREC* BoxLineRefLoad(LINEREF* pRef, WORD wId)
{
    if (pRef == nullptr)
        return nullptr;
    BoxLineRefFree(pRef);
    if (wId == 0)
        return nullptr;
    pRef->pStyle = BoxLoadLineStyle(wId);
    // Must follow the load, since it takes the no-colour flag from pStyle. If the load failed, the
    // reference still keeps the id, with a null style.
    BoxLineRefSet(pRef, wId);
    return pRef->pStyle;
}

void BoxLineRefSet(LINEREF* pRef, WORD wId)
{
    pRef->wId = wId;
    // Cleared first so that the flag of an earlier style does not linger when the new one has
    // colour or is missing.
    pRef->bFlags = BYTE(pRef->bFlags & ~kLineRefNoColour);
    if (pRef->pStyle != nullptr)
        pRef->bFlags |= BYTE(pRef->pStyle->bColourFlags & kLineStyleNoColour);
}

void BoxLineRefFree(LINEREF* pRef)
{
    // The reference owns its style. Resetting it afterwards nulls the pointer, so freeing it a
    // second time does nothing.
    BoxFreeLineStyle(pRef->pStyle);
    *pRef = LINEREF{};
}

int BoxLineStyleLoad(DWORD dwId, LINESTYLEREC* pRec)
{
    *pRec = LINESTYLEREC{};
    // The answer is 1 for failure, the reverse of ReadPacket's, and the record is emptied again
    // because a failed parse can leave some fields set.
    if (!ReadPacket(dwId, pRec)) {
        *pRec = LINESTYLEREC{};
        return 1;
    }
    return 0;
}

void BoxLineStyleRelease(DWORD dwId)
{
    PFXAREA* pArea = PfxBoundArea();
    if (pArea == nullptr)
        return;
    const LONG cbPacket = getPrefixSize(pArea, dwId);
    BYTE ab[2] = {};
    if (cbPacket < 2 || readPrefixData(pArea, dwId, 0, ab, 2) != 2)
        return;
    const LONG cIds = WdsGetU16(ab);
    if (2 + 2 * cIds > cbPacket)
        return;
    // Deletes the packets the style names in its list, not the style's own packet. Zero ids are
    // skipped, and a read or deletion that fails does not stop the rest.
    for (LONG i = 0; i < cIds; ++i) {
        if (readPrefixData(pArea, dwId, 2 + 2 * i, ab, 2) == 2 && WdsGetU16(ab) != 0)
            (void)deletePrefix(pArea, WdsGetU16(ab));
    }
}

BOOL BoxLineStyleInUse(DWORD dwId)
{
    PFXAREA* pArea = PfxBoundArea();
    if (pArea == nullptr || dwId == 0)
        return FALSE;
    static constexpr BYTE kTypes[] = {kBorderStylePacket, kBoxStylePacket};
    // Each search resumes at the id after the last one found, and 0 ends the walk. The first
    // packet naming the style settles the answer.
    for (DWORD id = getPrefixList(pArea, kTypes, 2, 1); id != 0; id = getPrefixList(pArea, kTypes, 2, id + 1)) {
        // Only packets stored with their child-id list (flags 9) begin with one.
        if (getPrefixFlags(pArea, id) == kPacketFlagsWithIds && ChildListNames(pArea, id, dwId))
            return TRUE;
    }
    return FALSE;
}
