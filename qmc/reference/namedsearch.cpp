// namedsearch.cpp: the search of a prefix area for a named packet by its counted name.
#include "reference/namedsearch.h"

#include "platform/maker/qstr/wstr.h"
#include "platform/maker/wds/wds.h"

namespace {

// The stored signed name length of a packet and where its name begins: false when the packet
// is too short to hold them.
bool RnStoredLength(PFXAREA* pArea, DWORD dwId, SHORT* pnLength, LONG* plNameAt)
{
    BYTE ab[2] = {};
    if (readPrefixData(pArea, dwId, 0, ab, 2) != 2)
        return false;
    // The word at 0 counts two-byte child ids, so 3 children put the length at 14 and the name at
    // 16.
    const LONG lAt = 2 * LONG(WdsGetU16(ab)) + 8;
    if (readPrefixData(pArea, dwId, lAt, ab, 2) != 2)
        return false;
    *pnLength = SHORT(WdsGetU16(ab));
    *plNameAt = lAt + 2;
    return true;
}

}  // namespace

BOOL RefReadStoredName(PFXAREA* pArea, DWORD dwId, SHORT* pnLength, WCHAR16* pwzName)
{
    // Terminated first, so a FALSE return still leaves an empty string.
    pwzName[0] = 0;
    SHORT nStored = 0;
    LONG lNameAt = 0;
    if (pArea == nullptr || !RnStoredLength(pArea, dwId, &nStored, &lNameAt))
        return FALSE;
    *pnLength = nStored;
    if (nStored < 1)
        return TRUE;
    // Lengths count bytes, two per character; this bound also keeps the read below within ab.
    if ((nStored & 1) != 0 || nStored > kRefNamedPacketNameMax)
        return FALSE;
    BYTE ab[kRefNamedPacketNameMax] = {};
    if (readPrefixData(pArea, dwId, lNameAt, ab, nStored) != nStored)
        return FALSE;
    for (SHORT i = 0; i < nStored / 2; ++i)
        pwzName[i] = WdsGetU16(ab + 2 * i);
    pwzName[nStored / 2] = 0;
    return TRUE;
}

WORD RefFindNamedPacket(PFXAREA* pArea, SHORT nLength, LPCWSTR16 pwzName, BYTE bType)
{
    if (pArea == nullptr)
        return 0;
    // Zero-filled with one spare element, so the copy stays terminated even at 20 characters; a
    // longer wanted name is cut there.
    WCHAR16 wzWanted[kRefNamedPacketNameMax / 2 + 1] = {};
    if (nLength > 0) {
        if (pwzName == nullptr)
            return 0;
        for (size_t i = 0; i < size_t(nLength / 2) && i < kRefNamedPacketNameMax / 2 && pwzName[i] != 0; ++i)
            wzWanted[i] = pwzName[i];
    }
    // Resuming at id + 1 visits each candidate once, and the 0xFFFF bound keeps the WORD casts
    // lossless.
    for (DWORD id = getPrefix(pArea, bType, 1); id != 0 && id <= 0xFFFF; id = getPrefix(pArea, bType, id + 1)) {
        SHORT nStored = 0;
        WCHAR16 wzStored[kRefNamedPacketNameMax / 2 + 1] = {};
        if (!RefReadStoredName(pArea, id, &nStored, wzStored))
            continue;
        // If either length is below 1, only equal numbers match: -3 finds a stored -3, never a
        // text name.
        if (nLength < 1 || nStored < 1) {
            if (nStored == nLength)
                return WORD(id);
            continue;
        }
        // Byte counts aren't compared here, so nLength 12 with text ending after 4 characters can
        // match a stored length of 8.
        if (wwstricmp(wzStored, wzWanted) == 0)
            return WORD(id);
    }
    return 0;
}
