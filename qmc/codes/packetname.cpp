// packetname.cpp: the name a prefix packet stores from byte 4, copied out for a query.
#include "codes/packetname.h"

#include "engine/engstate.h"
#include "engine/pfxcontext.h"
#include "platform/maker/wds/wds.h"
#include "platform/win/heap.h"

WCHAR16* EngPacketNameCopy(WORD wId, BOOL* pfFound)
{
    *pfFound = FALSE;
    if (wId == 0)
        return nullptr;
    BYTE ab[kStyPacketNameRead] = {};
    const LONG cb = readPrefixData(PfxBoundArea(), wId, 0, ab, kStyPacketNameRead);
    if (cb < 7)
        return nullptr;
    if (WdsGetU16(ab + kStyPacketNameAt) == 0)
        return nullptr;
    auto* pwz = static_cast<WCHAR16*>(HeapAlloc(EngHeap(), HEAP_ZERO_MEMORY, kStyPacketNameBlock));
    if (pwz == nullptr)
        return nullptr;
    // The bytes read hold at most 22 characters: the block keeps them and the terminator.
    size_t n = 0;
    for (LONG at = kStyPacketNameAt; at + 1 < cb; at += 2, ++n) {
        const WCHAR16 ch = WdsGetU16(ab + at);
        if (ch == 0)
            break;
        pwz[n] = ch;
    }
    pwz[n] = 0;
    *pfFound = TRUE;
    return pwz;
}
