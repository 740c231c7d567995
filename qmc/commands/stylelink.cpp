// stylelink.cpp: the linked copy of the style in force.
#include "commands/stylelink.h"

#include "engine/codeat.h"
#include "engine/codes.h"
#include "engine/engstate.h"
#include "engine/insertion.h"
#include "engine/markers.h"
#include "format/codefind.h"
#include "format/codestep.h"
#include "platform/maker/wds/wds.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

constexpr BYTE kSlGroupStyle = 0xDD;
constexpr WORD kSlStyleCodes[] = {0x00DD, 0x04DD, 0x06DD, 0x0ADD};
constexpr BYTE kSlGroupLink = 0xD4;
constexpr BYTE kSlSubLink = 0x54;
constexpr BYTE kSlListed = 2;            // the source and the copy
// The size argument of EngInsertCode for cb bytes of flags, list and data.
constexpr UINT SlSizeArg(UINT cb) { return cb + 7; }

// The copies made so far, {source, copy}, for the prefix area they belong to.
struct SLCOPIES {
    PFXAREA* pArea = nullptr;
    std::vector<std::pair<WORD, WORD>> pairs;
};
SLCOPIES g_slCopies;

// A new packet of the source's type, flags and data with one use; a child list's packets gain
// the copy's uses. 0 when it cannot be made.
WORD SlCopyPacket(PFXAREA* pArea, WORD wSource)
{
    const int nType = getPrefixType(pArea, wSource);
    const LONG cb = getPrefixSize(pArea, wSource);
    if (nType == 0 || cb < 0)
        return 0;
    std::vector<BYTE> data(static_cast<size_t>(cb));
    if (cb > 0 && readPrefixData(pArea, wSource, 0, data.data(), cb) != cb)
        return 0;
    const int nFlags = getPrefixFlags(pArea, wSource);
    const DWORD dwCopy = newPrefix(pArea, BYTE(nType), BYTE(nFlags), cb);
    if (dwCopy == 0 || dwCopy > 0xFFFF)
        return 0;
    if (cb > 0 && writePrefixData(pArea, dwCopy, 0, data.data(), cb) != cb) {
        (void)deleteSinglePrefix(pArea, dwCopy);
        return 0;
    }
    if ((nFlags & kPfxFlagChildList) != 0 && cb >= 2) {
        const DWORD cChildren = std::min<DWORD>(WdsGetU16(data.data()), DWORD(cb - 2) / 2);
        for (DWORD i = 0; i < cChildren; ++i) {
            const WORD wChild = WdsGetU16(data.data() + 2 + 2 * i);
            if (wChild != 0)
                (void)incrementPrefixCount(pArea, wChild);
        }
    }
    return WORD(dwCopy);
}

// The copy of a style packet: the one made before for this area, else a new one (its creation use
// marked in *pfNew for the caller to give back).
WORD SlCopyOf(PFXAREA* pArea, WORD wSource, bool* pfNew)
{
    *pfNew = false;
    if (g_slCopies.pArea != pArea)
        g_slCopies = SLCOPIES{pArea, {}};
    for (const auto& [wFrom, wTo] : g_slCopies.pairs) {
        if (wFrom == wSource && getPrefixType(pArea, wTo) != 0)
            return wTo;
    }
    const WORD wCopy = SlCopyPacket(pArea, wSource);
    if (wCopy == 0)
        return 0;
    g_slCopies.pairs.emplace_back(wSource, wCopy);
    *pfNew = true;
    return wCopy;
}

}  // namespace

WORD EdtLinkStyleCopy()
{
    PFXAREA* pArea = g_eng.pfx.pArea;
    if (g_eng.pText == nullptr || pArea == nullptr)
        return 0;
    const BYTE hHere = EngMarkSave();
    if (hHere == kEngMarkNone)
        return 0;
    WORD wCopy = 0;
    VARCODEVIEW v{};
    if (EngFindCodesBack(kSlStyleCodes, UINT(std::size(kSlStyleCodes))) == 0 && EngVarCodeAtCursor(&v) &&
        v.bGroup == kSlGroupStyle && v.nIds != 0 && WdsGetU16(v.pIds) != 0) {
        const WORD wSource = WdsGetU16(v.pIds);
        bool fNew = false;
        wCopy = SlCopyOf(pArea, wSource, &fNew);
        if (wCopy != 0) {
            (void)FmtCodeAdvance();   // the link goes right after the style code
            BYTE ab[2 + 2 * kSlListed] = {kVarFlagHasIds, kSlListed};
            WdsPutU16(ab + 2, wSource);
            WdsPutU16(ab + 4, wCopy);
            const LONG cUsesBefore = getPrefixCount(pArea, wCopy);
            (void)EngInsertCode(kSlGroupLink, kSlSubLink, SlSizeArg(sizeof ab), ab, nullptr, nullptr);
            // When the code writer gave the link its own use of the copy (a packet it counts), the
            // one the copy was made with goes; otherwise that one stays the link's.
            if (fNew && getPrefixCount(pArea, wCopy) > cUsesBefore)
                (void)deletePrefix(pArea, wCopy);
        }
    }
    EngMarkReturn(hHere);
    return wCopy;
}
