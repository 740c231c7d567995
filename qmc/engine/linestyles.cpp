// linestyles.cpp: line style records, segments and packets.
#include "engine/linestyles.h"

#include "boxes/lines/linestyle.h"
#include "engine/enghooks.h"
#include "engine/namedpackets.h"
#include "engine/pfxcache.h"
#include "engine/pfxcontext.h"
#include "platform/maker/qstr/wstr.h"
#include "platform/maker/wds/wds.h"

namespace {

void Put16(std::vector<BYTE>& b, WORD w)
{
    b.push_back(BYTE(w));
    b.push_back(BYTE(w >> 8));
}

// Counts what follows the segment's own size word: flags 1, width 2, spacing 2, colours 3, shading
// 1 and dash count 1 make 10, and each dash adds 2, so three dashes give 16. It must agree with
// the bytes EngLineStyleBuildPacket pushes.
WORD SegmentRest(const LINESEGMENT& s)
{
    return (s.bFlags & kLineSegUserDashes) != 0 ? WORD(2 * s.dashes.size() + 10) : kLineSegBaseSize;
}

inline constexpr BYTE kLineStyleTypeList[] = {kPfxTypeLineStyle};

// The signed name length of a line style packet (at 2n + 8 behind its child list of n ids): TRUE
// with it in *pnLength, FALSE when the packet is missing or too short.
BOOL StoredLength(PFXAREA* pArea, DWORD dwId, SHORT* pnLength)
{
    BYTE ab[2] = {};
    if (readPrefixData(pArea, dwId, 0, ab, 2) != 2)
        return FALSE;
    // Each child id takes two bytes ahead of the fixed fields: no children put the length at 8,
    // three put it at 14.
    const LONG lAt = 2 * LONG(WdsGetU16(ab)) + 8;
    if (readPrefixData(pArea, dwId, lAt, ab, 2) != 2)
        return FALSE;
    *pnLength = SHORT(WdsGetU16(ab));
    return TRUE;
}

}   // namespace

LINESEGMENT* EngLineStyleSegmentInsert(LINESTYLEREC* pRec, size_t uPos)
{
    auto& v = pRec->segments;
    if (uPos > v.size())
        uPos = v.size();
    const auto it = v.insert(v.begin() + std::ptrdiff_t(uPos), LINESEGMENT{});
    pRec->wTotal = WORD(pRec->wTotal + it->wWidth);
    // The last segment's spacing is not part of the total. Appending therefore brings in the
    // spacing of the segment before, which was last until now: a single segment of width 80
    // becomes 80 + 16 + 16 = 112.
    if (v.size() > 1)
        pRec->wTotal = WORD(pRec->wTotal + (uPos + 1 < v.size() ? it->wSpacing : v[uPos - 1].wSpacing));
    // The pointer goes into the vector, so it holds only until the list next changes.
    return &v[uPos];
}

void EngLineStyleSegmentRemove(LINESTYLEREC* pRec, size_t uPos)
{
    auto& v = pRec->segments;
    if (uPos >= v.size())
        return;
    // Worked out before the erase, while the neighbour is still in place. Removing the last
    // segment drops the spacing before it, since the segment that becomes last no longer counts
    // its own.
    WORD wGone = v[uPos].wWidth;
    if (v.size() > 1)
        wGone = WORD(wGone + (uPos + 1 < v.size() ? v[uPos].wSpacing : v[uPos - 1].wSpacing));
    pRec->wTotal = WORD(pRec->wTotal - wGone);
    v.erase(v.begin() + std::ptrdiff_t(uPos));
}

void EngLineStylePreset(SHORT nNumber, LINESTYLEREC* pRec)
{
    *pRec = LINESTYLEREC{};
    pRec->nNameLength = nNumber;
    const int n = -nNumber;
    // Numbers not named here, 0 among them, get one segment; the switch changes only what differs
    // from the default width 16, spacing 16 and colour 0.
    const size_t cSegments = (n == 1 || n == 6 || n == 7 || n == 11) ? 2 : (n == 8 || n == 9) ? 3 : 1;
    std::vector<LINESEGMENT> v(cSegments);
    switch (n) {
    case 2: v[0].bPattern = 4; break;
    case 3: v[0].bPattern = 5; break;
    case 4: v[0].wWidth = 80; break;
    case 5: v[0].wWidth = 160; break;
    case 6: v[0].wWidth = 80; break;
    case 7: v[1].wWidth = 80; break;
    case 8:
    case 9: {
        const BYTE c = n == 8 ? 255 : 127;
        for (LINESEGMENT& s : v)
            s.wSpacing = 0;
        // The third segment keeps colour 0; with no spacing the total comes to 3 * 16 = 48.
        for (size_t i = 0; i < 2; ++i)
            v[i].bRed = v[i].bGreen = v[i].bBlue = c;
        break;
    }
    case 10: v[0].wWidth = 32; break;
    case 11: v[0].wWidth = v[1].wWidth = 32; break;
    default: break;
    }
    for (size_t i = 0; i < v.size(); ++i) {
        pRec->wTotal = WORD(pRec->wTotal + v[i].wWidth);
        if (i + 1 < v.size())
            pRec->wTotal = WORD(pRec->wTotal + v[i].wSpacing);
    }
    pRec->segments = std::move(v);
}

std::vector<BYTE> EngLineStyleBuildPacket(const LINESTYLEREC* pRec, BYTE bFlags)
{
    // A built-in number adds no name bytes, yet it is still written as the signed length below,
    // where StoredLength finds it.
    const WORD cbName = pRec->nNameLength > 0 ? WORD(pRec->nNameLength) : 0;
    std::vector<BYTE> b;
    Put16(b, 0);
    Put16(b, 0);   // the size less 4, set below
    Put16(b, WORD(cbName + 2));
    b.push_back(pRec->bStyle);
    b.push_back(bFlags);
    Put16(b, WORD(pRec->nNameLength));
    // Characters beyond the record's 20 are written as zero words, which keeps the field at its
    // stated length without reading past szName.
    for (size_t i = 0; 2 * i < cbName; ++i)
        Put16(b, i < kLineStyleNameChars ? pRec->szName[i] : 0);
    // The 4 covers the line byte, the total and the segment count. One segment without dashes
    // gives 4 + 2 + 11 = 17.
    WORD cbSegments = 4;
    for (const LINESEGMENT& s : pRec->segments)
        cbSegments = WORD(cbSegments + 2 + SegmentRest(s));
    Put16(b, cbSegments);
    b.push_back(pRec->bLine);
    Put16(b, pRec->wTotal);
    b.push_back(BYTE(pRec->segments.size()));
    for (const LINESEGMENT& s : pRec->segments) {
        Put16(b, SegmentRest(s));
        b.push_back(s.bFlags);
        Put16(b, s.wWidth);
        Put16(b, s.wSpacing);
        b.push_back(s.bRed);
        b.push_back(s.bGreen);
        b.push_back(s.bBlue);
        b.push_back(s.bShading);
        if ((s.bFlags & kLineSegUserDashes) != 0) {
            b.push_back(BYTE(s.dashes.size()));
            for (WORD w : s.dashes)
                Put16(b, w);
        } else {
            b.push_back(s.bPatternCount);
            b.push_back(s.bPattern);
        }
    }
    // Known only once all bytes are in: built-in style 0 makes 29 bytes, so 25 is stored.
    const WORD cbLess4 = WORD(b.size() - 4);
    b[2] = BYTE(cbLess4);
    b[3] = BYTE(cbLess4 >> 8);
    return b;
}

int EngLineStyleWrite(DWORD dwId, const LINESTYLEREC* pRec)
{
    PFXAREA* pArea = PfxBoundArea();
    if (pArea == nullptr)
        return 1;
    // The named packet's flag byte at 7 (its mark) is kept; a new packet starts with 0.
    BYTE bFlags = 0;
    // Byte 7 exists only in a packet of at least 8 bytes, and it must be read before the write
    // below replaces it.
    if (getPrefixSize(pArea, dwId) >= 8 && readPrefixData(pArea, dwId, 7, &bFlags, 1) != 1)
        bFlags = 0;
    const std::vector<BYTE> b = EngLineStyleBuildPacket(pRec, bFlags);
    const LONG cb = LONG(b.size());
    BoxLineStyleRelease(dwId);
    if (writePrefixData(pArea, dwId, 0, b.data(), cb) != cb || setPrefixSize(pArea, dwId, cb) != 0)
        return 1;
    PfxCacheRefresh(dwId);
    return 0;
}

DWORD EngLineStyleFind(SHORT nLength, LPCWSTR16 pwzName)
{
    PFXAREA* pArea = PfxBoundArea();
    if (pArea == nullptr)
        return 0;
    WCHAR16 wzWanted[kLineStyleNameChars + 1] = {};
    if (nLength > 0) {
        // nLength counts bytes, hence the halving. The buffer starts zeroed and has one place more
        // than is copied, so the name stays terminated.
        for (size_t i = 0; i < size_t(nLength / 2) && i < kLineStyleNameChars && pwzName[i] != 0; ++i)
            wzWanted[i] = pwzName[i];
    }
    for (DWORD id = getPrefixList(pArea, kLineStyleTypeList, 1, 1); id != 0;
         id = getPrefixList(pArea, kLineStyleTypeList, 1, id + 1)) {
        SHORT nStored = 0;
        if (!StoredLength(pArea, id, &nStored))
            continue;
        // Built-in styles match by their stored number alone, so pwzName is not read and may be
        // null.
        if (nLength <= 0) {
            if (nStored == nLength)
                return id;
            continue;
        }
        WCHAR16 wzName[kPfxNameBuffer] = {};
        if (nStored > 0 && PfxFontRecordGet(id, wzName) == 1 && wwstricmp(wzName, wzWanted) == 0)
            return id;
    }
    return 0;
}

int EngLineStyleMakeBuiltIn(DWORD dwId, SHORT nNumber)
{
    LINESTYLEREC rec{};
    EngLineStylePreset(nNumber, &rec);
    return EngLineStyleWrite(dwId, &rec);
}

int EngLineStyleQueryNumber(DWORD dwId)
{
    PFXAREA* pArea = PfxBoundArea();
    SHORT nStored = 0;
    // Stored lengths 0 to -11 pass: -4 answers 4, while -12 answers 127.
    if (pArea == nullptr || !StoredLength(pArea, dwId, &nStored) || nStored > 0 || nStored < kLineStyleBuiltInLast)
        return kLineStyleNamedNumber;
    return -nStored;
}

namespace {

DWORD LookUpNamed(SHORT nLength, LPCWSTR16 pwzName, BOOL bTemplates)
{
    if (!bTemplates)
        return EngLineStyleFind(nLength, pwzName);
    return EngCallHook(g_engHooks.pfnFilLookupNamedPacket, WORD(0), nLength, pwzName, kPfxTypeLineStyle);
}

}   // namespace

DWORD PfxGetTypeBPacket(SHORT nLength, LPCWSTR16 pwzName, BOOL bTemplates)
{
    // Tested first, because -127 lies below -11 and would otherwise be searched for as a stored
    // number.
    if (nLength == kLineStyleNoLine)
        return 0;
    if (nLength > 0) {
        if (const DWORD id = LookUpNamed(nLength, pwzName, bTemplates); id != 0)
            return id;
        // The hook's answer is not used; the second lookup decides whether the style is there now.
        EngCallHook(g_engHooks.pfnStyLineStyleFromLibrary, nLength, pwzName);
        return LookUpNamed(nLength, pwzName, bTemplates);
    }
    if (nLength == 0 || nLength < kLineStyleBuiltInLast)
        return EngLineStyleFind(nLength, nullptr);
    return EngLineStyleBuiltIn(nLength);
}

DWORD EngLineStyleBuiltIn(SHORT nNumber)
{
    if (nNumber > 0 || nNumber < kLineStyleBuiltInLast)
        return 0;
    // Looking first keeps repeated calls from making a second packet for the same number.
    if (const DWORD id = EngLineStyleFind(nNumber, nullptr); id != 0)
        return id;
    PFXAREA* pArea = PfxBoundArea();
    if (pArea == nullptr)
        return 0;
    const DWORD dwNew = newPrefix(pArea, kPfxTypeLineStyle, kLineStyleFlags, 0);
    if (dwNew == 0)
        return 0;
    if (EngLineStyleMakeBuiltIn(dwNew, nNumber) != 0) {
        // A packet whose write failed is deleted, so that no unfinished line style stays in the
        // area.
        deleteSinglePrefix(pArea, dwNew);
        return 0;
    }
    return EngLineStyleFind(nNumber, nullptr);
}
