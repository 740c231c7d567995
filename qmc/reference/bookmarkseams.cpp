// bookmarkseams.cpp: stand-ins for the bookmark packets and the move to a bookmark.
// SEAM: the reference tools own the bookmark packet's layout and find its code in the text.
// Until they land a bookmark packet holds three bytes (byte 2 the flags) and then its
// zero-ended 16-bit name, and the move finds the first 0x24D4 code carrying the packet.
#include "reference/bookmarkseams.h"

#include "core/token.h"
#include "engine/codes.h"
#include "engine/engstate.h"
#include "engine/seamlog.h"
#include "engine/textstore.h"
#include "platform/maker/wds/wds.h"

#include <vector>

BOOL RefBookmarkName(PFXAREA* pArea, DWORD dwId, std::u16string* pstrName)
{
    const LONG cb = getPrefixSize(pArea, dwId);
    if (cb < 3)
        return FALSE;
    std::vector<BYTE> data(size_t(cb) + 2, 0);
    if (readPrefixData(pArea, dwId, 0, data.data(), cb) != cb)
        return FALSE;
    pstrName->clear();
    for (size_t i = 3; i + 1 < data.size(); i += 2) {
        const char16_t ch = char16_t(data[i] | (data[i + 1] << 8));
        if (ch == 0)
            break;
        pstrName->push_back(ch);
    }
    return TRUE;
}

BOOL RefGotoBookmark(DWORD dwId)
{
    EngSeamRecord("RefGotoBookmark", LONG(dwId));
    EngTextMoveBackLong(LONG(EngTextCursorOffset()));
    for (;;) {
        BYTE bCode = 0;
        BYTE bSub = 0;
        DWORD cb = 0;
        BYTE* pData = nullptr;
        BYTE* pContent = nullptr;
        if (EngCodeDecode(&bCode, &bSub, &cb, &pData, &pContent) != 0)
            return FALSE;
        if (bCode == 0xD4 && bSub == 0x24 && cb >= kVarCodeMinSize && (pData[0] & kVarFlagHasIds) != 0 &&
            pData[1] > 0 && DWORD(pData[2] | (pData[3] << 8)) == dwId) {
            EngTextMoveForward(cb);
            return TRUE;
        }
        EngTextMoveForward(cb == 0 ? 1 : cb);
    }
}

// SEAM: see bookmarkseams.h.
WORD RefFindBookmark(const CQMToken* pToken)
{
    PFXAREA* pArea = g_eng.pfx.pArea;
    if (pToken == nullptr || pArea == nullptr || !pToken->ParamIsString(0))
        return 0;
    const auto* pwz = static_cast<LPCWSTR16>(pToken->Param(0).GetPointer());
    std::u16string strWanted;
    for (; pwz != nullptr && *pwz != 0; ++pwz)
        strWanted.push_back(char16_t(*pwz));
    for (DWORD dwId = getPrefix(pArea, kRefPacketBookmark, 1); dwId != 0 && dwId <= 0xFFFF;
         dwId = getPrefix(pArea, kRefPacketBookmark, dwId + 1)) {
        std::u16string strName;
        if (RefBookmarkName(pArea, dwId, &strName) && strName == strWanted)
            return WORD(dwId);
    }
    return 0;
}

// SEAM: see bookmarkseams.h.
const void* RefGetBookmarkEntry(WORD wKey, const REFBOOKMARKENTRY** ppEntry)
{
    static REFBOOKMARKENTRY s_entry;
    *ppEntry = nullptr;
    PFXAREA* pArea = g_eng.pfx.pArea;
    BYTE ab[3] = {};
    if (pArea == nullptr || wKey == 0 || getPrefixType(pArea, wKey) != kRefPacketBookmark ||
        readPrefixData(pArea, wKey, 0, ab, 3) != 3)
        return nullptr;
    s_entry.bFlags = ab[2];
    *ppEntry = &s_entry;
    return pArea;
}

// SEAM: see bookmarkseams.h.
void RefBookmarkLastUse(DWORD dwId)
{
    EngSeamRecord("RefBookmarkLastUse", static_cast<LONG>(dwId));
}

REFBOOKMARKLISTSEAMS g_refBookmarkListSeams;

// SEAM: see bookmarkseams.h.
const std::vector<WORD>& RefBookmarkList()
{
    return g_refBookmarkListSeams.ids;
}
BOOL g_fRefQuietBookmark = FALSE;
