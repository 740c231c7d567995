// borderstyle.cpp: writing border style packets, the numbered predefined styles and creating a
// style from its name.
#include "boxes/styles/borderstyle.h"

#include "boxes/attrs/borderdata.h"
#include "boxes/tablecolseams.h"
#include "commands/webborders.h"
#include "engine/docoptions.h"
#include "engine/engstate.h"
#include "engine/linestyles.h"
#include "engine/pfxcontext.h"
#include "platform/maker/wds/wds.h"
#include "platform/win/heap.h"
#include "reference/namedsearch.h"

#include <cstring>
#include <string>

namespace {

// The sides of the four-sided frame.
constexpr UINT kBsFrameSides[] = {kBdLeft, kBdRight, kBdTop, kBdBottom};
// The bytes of the old packet that hold its count and ids (five ids at most).
constexpr LONG kBsOldIdsBytes = 16;

// Gives the id kept in awLines for line style number k. The call expects the number negated, so
// BsLine(4) asks for -4.
WORD BsLine(LONG k)
{
    return WORD(PfxGetTypeBPacket(SHORT(-k), nullptr, FALSE));
}

// Assigns the mask as a whole, so a separator bit set earlier is lost. A caller that also wants
// the separator has to add it after this call.
void BsSetFrame(BORDERDATA* p, WORD wLine)
{
    for (UINT s : kBsFrameSides)
        p->awLines[s] = wLine;
    p->bLineMask = BYTE(kBdLineLeft | kBdLineRight | kBdLineTop | kBdLineBottom);
}

// Treats the five ids as the truth and derives mask and count from them: side s has bit s exactly
// when its id is not 0. Ids in sides 0 and 2 alone give mask 5 and count 2.
void BsRecount(BORDERDATA* p)
{
    p->wLineCount = 0;
    p->bLineMask = 0;
    for (UINT s = 0; s < kBdSides; ++s) {
        if (p->awLines[s] == 0)
            continue;
        p->bLineMask |= BYTE(1u << s);
        ++p->wLineCount;
    }
}

// Gives the bytes of name text to store. A predefined style's length is zero or negative, so it
// has none, and a positive length without a text pointer also counts as none.
LONG BsNameBytes(const BORDERDATA& d)
{
    return d.name.nLength > 0 && d.name.pwzText != nullptr ? d.name.nLength : 0;
}

}  // namespace

std::vector<BYTE> BoxBuildBorderStylePacket(const BORDERDATA& d)
{
    // The ids are packed without gaps, so only the mask tells which side each belongs to. A mask
    // bit whose id is 0 would break that pairing; BoxWriteBorderStyle prevents it by calling
    // BsRecount first.
    std::vector<WORD> ids;
    for (UINT s = 0; s < kBdSides; ++s) {
        if ((d.bLineMask & (1u << s)) != 0 && d.awLines[s] != 0)
            ids.push_back(d.awLines[s]);
    }
    const LONG cbName = BsNameBytes(d);
    // A frame of four lines with a 12-character name takes 45 + 8 + 24 = 77 bytes. The writes
    // below must add up to exactly this size, as nothing else bounds them.
    std::vector<BYTE> out(size_t(kBorderStylePacketBase + 2 * LONG(ids.size()) + cbName));
    BYTE* p = out.data();
    WdsPutU16(p, WORD(ids.size()));
    p += 2;
    for (WORD w : ids) {
        WdsPutU16(p, w);
        p += 2;
    }
    const WORD wNameSize = WORD(2 + cbName);
    WdsPutU16(p, WORD(wNameSize + 37));
    WdsPutU16(p + 2, wNameSize);
    p[4] = d.bReserved;
    p[5] = d.bStyleFlags;
    // A zero or negative length is stored unchanged because it is the style's number: -9 goes out
    // as 0xFFF7. A positive length whose text is absent becomes 0, so a reader never expects
    // characters that were not written.
    WdsPutU16(p + 6, WORD(cbName > 0 ? d.name.nLength : (d.name.nLength > 0 ? 0 : d.name.nLength)));
    p += 8;
    for (LONG i = 0; 2 * i < cbName; ++i)
        WdsPutU16(p + 2 * i, d.name.pwzText[i]);
    p += cbName;
    WdsPutU16(p, kBdFixedSize);
    BYTE* f = p + 2;
    f[0] = d.bLineMask;
    f[1] = d.bFlags;
    WdsPutU16(f + 2, d.wCornerRadius);
    // Spacings, colours and shadow colours exist for the four frame sides only; the separator has
    // a line id but no entry here.
    for (UINT i = 0; i < 4; ++i) {
        WdsPutU16(f + 4 + 2 * i, d.awInside[i]);
        WdsPutU16(f + 12 + 2 * i, d.awOutside[i]);
        f[20 + i] = d.abColour[i];
        f[27 + i] = d.abShadowColour[i];
    }
    f[24] = d.bShadowLocation;
    WdsPutU16(f + 25, d.wShadowSize);
    // Without its own-height flag the shadow is as high as it is wide, whatever wShadowHeight
    // holds.
    WdsPutU16(f + 31, (d.bFlags & kBdOwnShadowHeight) != 0 ? d.wShadowHeight : d.wShadowSize);
    return out;
}

int BoxWriteBorderStyle(WORD wId, BORDERDATA* pData)
{
    PFXAREA* pArea = PfxBoundArea();
    // The type check keeps a wrong id from overwriting a packet of another kind.
    if (pArea == nullptr || pData == nullptr || wId == 0 || getPrefixType(pArea, wId) != kPfxTypeBorderStyle)
        return 1;
    // Has to come before the packet is built, because the builder leaves out sides that the mask
    // does not name.
    BsRecount(pData);
    // The old ids must be read before the write replaces them, as they say which uses to give
    // back. A count and five ids need 12 bytes, so 16 are enough.
    BYTE abOld[kBsOldIdsBytes] = {};
    const LONG cbOld = readPrefixData(pArea, wId, 0, abOld, kBsOldIdsBytes);
    const std::vector<BYTE> bytes = BoxBuildBorderStylePacket(*pData);
    const LONG cb = LONG(bytes.size());
    // Small packets are assembled on the stack, larger ones in a heap block; the bytes are the same.
    BYTE abStack[kBorderStyleStackBytes];
    BYTE* pBuffer = abStack;
    // The buffer is obtained before any use count changes, so running out of memory here leaves
    // the document as it was.
    if (cb > kBorderStyleStackBytes) {
        pBuffer = static_cast<BYTE*>(HeapAlloc(EngHeap(), 0, SIZE_T(cb)));
        if (pBuffer == nullptr)
            return 1;
    }
    std::memcpy(pBuffer, bytes.data(), size_t(cb));
    // The new uses are taken before the old ones are dropped, so that a line style both packets
    // name is never left without a use in between (and removed).
    for (UINT s = 0; s < kBdSides; ++s) {
        if (pData->awLines[s] != 0)
            (void)incrementPrefixCount(pArea, pData->awLines[s]);
    }
    if (cbOld >= 2) {
        // The stored count is held to what was really read: 6 bytes leave room for (6 - 2) / 2 = 2
        // ids. The loop also stops at the five sides.
        const LONG cIds = std::min<LONG>(WdsGetU16(abOld), (cbOld - 2) / 2);
        for (LONG i = 0; i < cIds && i < LONG(kBdSides); ++i) {
            const WORD w = WdsGetU16(abOld + 2 + 2 * i);
            if (w != 0)
                (void)deletePrefix(pArea, w);
        }
    }
    const LONG cbWritten = writePrefixData(pArea, wId, 0, pBuffer, cb);
    if (pBuffer != abStack)
        EngHeapFree(pBuffer);
    if (cbWritten != cb)
        return 1;
    // Sets the exact length after the write, so that a packet shorter than the previous one keeps
    // no old tail.
    return setPrefixSize(pArea, wId, cb) == 0 ? 0 : 1;
}

// Changes only what differs from the defaults, so the result depends on the record already holding
// them. The cases may set the mask roughly, since the recount at the end settles it.
void BoxApplyNumberedBorderStyle(BORDERDATA* p, LONG n)
{
    if (p == nullptr || n < 0 || n > kBorderStyleNumberedLast)
        return;
    switch (n) {
    case 0:
        for (UINT s : kBsFrameSides) {
            p->awLines[s] = 0;
            p->awOutside[s] = 200;
        }
        p->bLineMask = 0;
        break;
    case 1: break;   // the defaults: four sides with line style 0
    case 9:
        p->awLines[kBdLeft] = p->awLines[kBdRight] = 0;
        p->awLines[kBdTop] = p->awLines[kBdBottom] = BsLine(4);
        p->bLineMask = BYTE(kBdLineTop | kBdLineBottom);
        break;
    case 10:
        BsSetFrame(p, BsLine(8));
        p->awLines[kBdRight] = p->awLines[kBdBottom] = BsLine(9);
        break;
    case 11:
        for (UINT s : kBsFrameSides)
            p->awLines[s] = 0;
        p->awLines[kBdSeparator] = BsLine(0);
        p->bLineMask = kBdLineSeparator;
        break;
    case 12:
        BsSetFrame(p, BsLine(0));
        p->awLines[kBdSeparator] = BsLine(0);
        // Added with |= because BsSetFrame has just assigned the mask for the four sides only.
        p->bLineMask |= kBdLineSeparator;
        break;
    case 13: BsSetFrame(p, BsLine(10)); break;
    case 14: BsSetFrame(p, BsLine(11)); break;
    default: BsSetFrame(p, BsLine(n - 1)); break;   // 2 to 8
    }
    // A side whose line lookup gave 0 drops out of mask and count here, even if its case set the
    // bit.
    BsRecount(p);
}

WORD BoxCreateBorderStyle(const ENGCOUNTEDTEXT& name)
{
    if (name.nLength == kBorderStyleNone)
        return 0;
    PFXAREA* pArea = PfxBoundArea();
    if (pArea == nullptr)
        return 0;
    const WORD wFound = RefFindNamedPacket(pArea, name.nLength, name.pwzText, kPfxTypeBorderStyle);
    // The id of an existing style is answered only if the edit opens, so a non-zero result means
    // an edit is ready.
    if (wFound != 0)
        return BoxBeginBorderEditWithStyle(kBdEditStyle, wFound) != nullptr ? wFound : 0;
    BORDEREDIT* pEdit = BoxBeginBorderEdit(kBdEditStyle);
    if (pEdit == nullptr)
        return 0;
    BORDERDATA* pData = BoxNewBorderData();
    // The record is made first, so a failed allocation leaves no empty packet in the area.
    const WORD wId = pData != nullptr ? WORD(newPrefix(pArea, kPfxTypeBorderStyle, kBorderStylePacketFlags, 0)) : 0;
    if (wId == 0) {
        BoxFreeBorderData(pData);
        BoxEndBorderEdit(kBdEditStyle);
        return 0;
    }
    ENGCOUNTEDTEXT copy{name.nLength, nullptr};
    if (name.nLength > 0 && name.pwzText != nullptr) {
        // nLength counts bytes, not characters. The two extra zeroed bytes end the text with a
        // null character.
        copy.pwzText = static_cast<LPWSTR16>(HeapAlloc(EngHeap(), HEAP_ZERO_MEMORY, SIZE_T(name.nLength + 2)));
        if (copy.pwzText != nullptr)
            std::memcpy(copy.pwzText, name.pwzText, size_t(name.nLength));
    }
    BoxBorderDataDefaults(pData, copy);
    // The negated length is the style number: -9 selects style 9 and 0 selects style 0.
    if (name.nLength <= 0)
        BoxApplyNumberedBorderStyle(pData, -name.nLength);
    // The edit holds the record from here on, so it is not freed in this method.
    pEdit->pData = pData;
    pEdit->wStyleId = wId;
    (void)BoxWriteBorderStyle(wId, pData);
    return wId;
}

// The name built from a and b works as the key: a second call with the same pair finds the first
// packet and makes nothing new. Values 2 and 1 give "web3dbord2_1".
WORD BoxWebBorderStyle(int a, int b)
{
    PFXAREA* pArea = PfxBoundArea();
    if (pArea == nullptr)
        return 0;
    const std::string ascii = "web3dbord" + std::to_string(a) + "_" + std::to_string(b);
    const std::u16string name(ascii.begin(), ascii.end());
    // The length is in bytes, so those 12 characters count as 24.
    const SHORT cbName = SHORT(2 * name.size());
    const WORD wFound = RefFindNamedPacket(pArea, cbName, reinterpret_cast<LPCWSTR16>(name.c_str()), kPfxTypeBorderStyle);
    if (wFound != 0)
        return wFound;
    const WORD wId = WORD(newPrefix(pArea, kPfxTypeBorderStyle, kBorderStylePacketFlags, 0));
    if (wId == 0)
        return 0;
    BORDERDATA* pData = BoxNewBorderData();
    auto* pwzName = static_cast<LPWSTR16>(HeapAlloc(EngHeap(), HEAP_ZERO_MEMORY, SIZE_T(cbName + 2)));
    // Each step depends on the one before: no record means no light line, and no light line means
    // no dark one. Testing wDark alone therefore covers all three failures.
    const WORD wLight = pData != nullptr ? WORD(EdtWebLineStyle(kEdtWebTopLeftOuter, a, b)) : 0;
    const WORD wDark = wLight != 0 ? WORD(EdtWebLineStyle(kEdtWebBottomRightOuter, a, b)) : 0;
    if (pwzName == nullptr || wDark == 0) {
        if (pwzName != nullptr)
            EngHeapFree(pwzName);
        BoxFreeBorderData(pData);
        (void)deleteSinglePrefix(pArea, wId);
        return 0;
    }
    std::memcpy(pwzName, name.c_str(), size_t(cbName));
    BoxBorderDataDefaults(pData, ENGCOUNTEDTEXT{cbName, pwzName});
    pData->bStyleFlags |= kBorderStyleWeb;
    pData->awLines[kBdTop] = pData->awLines[kBdLeft] = wLight;
    pData->awLines[kBdBottom] = pData->awLines[kBdRight] = wDark;
    const int iWritten = BoxWriteBorderStyle(wId, pData);
    // No edit keeps this record, unlike in BoxCreateBorderStyle, so it is released whether or not
    // the write succeeded.
    BoxFreeBorderData(pData);
    if (iWritten != 0) {
        (void)deleteSinglePrefix(pArea, wId);
        return 0;
    }
    return wId;
}

WORD BoxBorderFromWidths(WORD wTableBorder, WORD wCellBorder)
{
    return BoxWebBorderStyle(wTableBorder, wCellBorder);
}

TOKENPARAM* BoxBorderStyleNamesQuery(WORD /*wNumber*/, TOKENPARAM* pArgs, int nArgs, int* pnCount)
{
    *pnCount = 0;
    PFXAREA* pArea = PfxBoundArea();
    if (pArea == nullptr || (pArgs != nullptr && nArgs > 0 && pArgs[0].IsSet()))
        return nullptr;
    struct NAME { SHORT nLength; std::u16string text; };
    std::vector<NAME> names;
    // Each search starts one past the id just found, which visits the packets in rising id order
    // until 0 ends the loop.
    for (DWORD id = getPrefix(pArea, kPfxTypeBorderStyle, 1); id != 0; id = getPrefix(pArea, kPfxTypeBorderStyle, id + 1)) {
        // A style only deleted text still uses (kept for undo) is hidden.
        if (getPrefixCount(pArea, id) == 0)
            continue;
        BORDERDATA* p = BoxReadBorderStyle(WORD(id));
        if (p == nullptr)
            continue;
        NAME n{p->name.nLength, {}};
        if (n.nLength > 0 && p->name.pwzText != nullptr)
            n.text.assign(reinterpret_cast<const char16_t*>(p->name.pwzText), size_t(n.nLength / 2));
        BoxFreeBorderData(p);
        // A number is listed without text, but a user's name whose text is missing is left out.
        if (n.nLength <= 0 || !n.text.empty())
            names.push_back(std::move(n));
    }
    if (names.empty())
        return nullptr;
    TOKENPARAM* pCells = EngParamCells(names.size(), pnCount);
    if (pCells == nullptr)
        return nullptr;
    // The sign of the length picks the cell type: a stored length of -9 becomes the integer 9.
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i].nLength > 0)
            (void)pCells[i].SetString(reinterpret_cast<LPCWSTR16>(names[i].text.c_str()), 0);
        else
            (void)pCells[i].SetInteger(-names[i].nLength, 0);
    }
    return pCells;
}
