// codenameseams.cpp: stand-in of the merge engine's code names for the page display.
#include "merge/codenameseams.h"

#include "engine/seamlog.h"

// SEAM: see codenameseams.h.
std::u16string EngMergeCodeName(BYTE bSubgroup)
{
    EngSeamRecord("EngMergeCodeName", bSubgroup);
    constexpr char16_t kHex[] = u"0123456789ABCDEF";
    return std::u16string(u"MRG") + kHex[bSubgroup >> 4] + kHex[bSubgroup & 0x0F] + u"(";
}
