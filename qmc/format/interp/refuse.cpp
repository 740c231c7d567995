// refuse.cpp: which codes may not act in the current sub-document: the context bits of the
// sub-document kind and the refusal masks of the code groups.
#include "format/interp/interp.h"

#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "format/fmtstate.h"
#include "format/state/docend.h"

namespace {

// The context bit of each sub-document kind 0-21; other kinds have none.
constexpr WORD kRefuseKindBits[22] = {
    0,    0x01, 0x01, 0x02, 0x02, 0x02, 0x02, 0x04, 0x04, 0x08, 0x10,
    0x10, 0x40, 0x20, 0x01, 0x02, 0,    0,    0,    0,    0,    0x04,
};
// The context bits added to the kind's.
constexpr WORD kRefuseCtxColumns = 0x100;
constexpr WORD kRefuseCtxTable = 0x200;
constexpr WORD kRefuseCtxLocked = 0x400;
// A mask of 0xFFFF refuses always; 0 never.
constexpr WORD kRefuseAlways = 0xFFFF;

// The refusal mask of a code (lead byte, subgroup). Masks written with one byte meet only the
// low byte of the context.
WORD RefuseMaskOf(BYTE b, BYTE s)
{
    if (b == 0x00)
        return kRefuseAlways;
    switch (b) {
    case 0xD1:
        if (s == 4 || s == 5)
            return 0x7B;
        return s == 18 ? 0x48 : 0x7F;
    case 0xD6:
        return 0x7F;
    case 0xD2:
        if (s <= 1)
            return 0x268;
        return s == 2 ? 0x248 : 0x48;
    case 0xD3:
        if (s == 5)
            return 0x48;
        if (s == 16 || s == 17)
            return 0x08;
        if (s == 18)
            return 0x46;
        if (s == 19)
            return 0x37F;
        if (s == 20 || s == 21)
            return 0x240;
        return 0x40;
    case 0xD4:
        switch (s) {
        case 6: case 7: case 10: case 11: case 12: case 13: case 42: case 43: case 44: case 68: case 69:
            return 0x48;
        case 8:
            return 0x68;
        case 9: case 14: case 15: case 80: case 81:
            return 0x47F;
        case 23: case 24: case 26: case 27: case 28: case 78: case 79:
            return 0;
        case 58: case 59:
            return 0x448;
        default:
            return 0x40;
        }
    case 0xD5:
        return 0x68;
    case 0xD7:
        return 0x47F;
    case 0xD8:
        if (s >= 2 && s <= 5)
            return 0x7F;
        if (s == 7 || s == 8)
            return 0x41;
        return 0x40;
    case 0xDF:
        return 0x40;
    case 0xE1:
        if (s == 32 || s == 34 || s == 36 || s == 38 || (s >= 40 && s <= 45))
            return 0x400;
        return 0;
    default:
        return 0;
    }
}

} // namespace

WORD FmtRefusalContext()
{
    const DOCSTATE& d = g_eng.doc;
    WORD w = d.wContextKind < std::size(kRefuseKindBits) ? kRefuseKindBits[d.wContextKind] : 0;
    if (d.bColumns != 0)
        w |= kRefuseCtxColumns;
    if ((d.bTableState & kEngTableIn) != 0)
        w |= kRefuseCtxTable;
    if ((g_fmt.bLineState & kFmtLineActive) != 0 || (d.bProtectMode & 0x02) != 0)
        w |= kRefuseCtxLocked;
    return w;
}

int FmtCodeRefusedHere(BYTE bCode, BYTE bSubgroup)
{
    if (bCode == 0x00)
        return 1;
    // Characters, single-byte codes, breaks and fixed-length codes act everywhere.
    if (bCode < 0xD1 || bCode >= 0xF0)
        return 0;
    const WORD wCtx = FmtRefusalContext();
    if (wCtx == 0)
        return 0;
    const WORD wMask = RefuseMaskOf(bCode, bSubgroup);
    if ((wCtx & wMask) != 0)
        return 1;
    // 0xD2/2 is also refused in notes, except while the end of the document is completed.
    if (bCode == 0xD2 && bSubgroup == 2 && (wCtx & 0x01) != 0 && (g_eng.doc.bFmtFlags & kFmtStepDocEnd) == 0)
        return 1;
    // A box code is also refused in a locked context while a box waits to be placed.
    if (bCode == 0xDF && EngCallHook(g_engHooks.pfnBoxPending, BYTE(0)) != 0 &&
        (wCtx & (kRefuseCtxLocked | 0x10)) == (kRefuseCtxLocked | 0x10))
        return 1;
    return 0;
}
