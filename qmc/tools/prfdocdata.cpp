// prfdocdata.cpp: the proofing tools' data kept for a whole document in its prefix packets.
#include "tools/prfdocdata.h"

#include "platform/maker/wds/wds.h"

#include <climits>

namespace {
constexpr int kPrfWriteFailed = 2;
}

DWORD PrfFindDocumentData(PFXAREA* pArea, WORD wId1, WORD wId2)
{
    if (pArea == nullptr)
        return 0;
    for (DWORD id = getPrefix(pArea, kPrfDocDataPacket, 1); id != 0; id = getPrefix(pArea, kPrfDocDataPacket, id + 1)) {
        WORD aw[2] = {};
        // A packet too short to hold both id words gives a short read and is passed over.
        if (readPrefixData(pArea, id, 0, aw, kPrfDocDataIdBytes) == kPrfDocDataIdBytes && aw[0] == wId1 &&
            aw[1] == wId2)
            return id;
    }
    return 0;
}

int PrfWriteDocumentData(PFXAREA* pArea, WORD wId1, WORD wId2, const void* pData, DWORD cb, BOOL fAppend)
{
    // The cap keeps kPrfDocDataIdBytes + LONG(cb) within a LONG, so the size sums below cannot
    // overflow.
    if (pArea == nullptr || (pData == nullptr && cb != 0) || cb > DWORD(LONG_MAX - kPrfDocDataIdBytes))
        return kPrfWriteFailed;
    DWORD id = PrfFindDocumentData(pArea, wId1, wId2);
    LONG lAt = kPrfDocDataIdBytes;
    if (id == 0) {
        // A new packet is sized for id and data together, so lAt stays 4 and fAppend makes no
        // difference.
        id = newPrefix(pArea, kPrfDocDataPacket, kPrfDocDataFlags, kPrfDocDataIdBytes + LONG(cb));
        const WORD aw[2] = {wId1, wId2};
        if (id == 0 || writePrefixData(pArea, id, 0, aw, kPrfDocDataIdBytes) != kPrfDocDataIdBytes)
            return kPrfWriteFailed;
    } else if (fAppend) {
        // Appending starts at the packet's present end: with 10 data bytes stored the size is 14,
        // so the new bytes go in at offset 14.
        lAt = getPrefixSize(pArea, id);
        if (lAt < kPrfDocDataIdBytes || LONG(cb) > LONG_MAX - lAt)
            return kPrfWriteFailed;
    } else if (setPrefixSize(pArea, id, kPrfDocDataIdBytes + LONG(cb)) != 0) {
        return kPrfWriteFailed;
    }
    // With no bytes to write, pData may be null; a replace has by now cut the packet to its id
    // words.
    if (cb == 0)
        return 0;
    return writePrefixData(pArea, id, lAt, pData, LONG(cb)) == LONG(cb) ? 0 : kPrfWriteFailed;
}
