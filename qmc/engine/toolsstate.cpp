// toolsstate.cpp: the writing-tools state code next to the cursor, read through the checked
// code reader.
#include "engine/toolsstate.h"

#include "engine/codeat.h"
#include "engine/codes.h"
#include "engine/deletion.h"
#include "engine/textstore.h"

namespace {

constexpr UINT kStateData = 6;   // {kind, u16 serial, u16 serial, value}

// Without fExact bit 0 is dropped, so kinds 2 and 3 both read as 2; a result is at most 15 and
// never equals 255.
BYTE Masked(BYTE bKind, BOOL fExact)
{
    return BYTE(bKind & (fExact ? 15 : 14));
}

}  // namespace

int EngReadCode5FD4After(TOOLSSTATECODE* pState)
{
    VARCODEVIEW v{};
    if (!EngVarCodeAtCursor(&v))
        return 0;
    // The group is the low byte: 0x5FD4 means group 0xD4, subgroup 0x5F. The length test must
    // precede the read of d[5].
    if (WORD(v.bGroup | (v.bSubgroup << 8)) != kWordToolsState || v.cbData < kStateData)
        return 0;
    const BYTE* d = v.pData;
    *pState = TOOLSSTATECODE{d[0], d[5], WORD(d[1] | (d[2] << 8)), WORD(d[3] | (d[4] << 8))};
    return 1;
}

BYTE EngCode5FD4KindAfter(BOOL fExact)
{
    TOOLSSTATECODE s{};
    if (EngReadCode5FD4After(&s) == 0)
        return kToolsStateNone;
    return Masked(s.bKind, fExact);
}

BYTE EngCode5FD4KindBefore(BOOL fExact)
{
    if (EngCodePeekBack() != kWordToolsState)
        return kToolsStateNone;
    const int cb = EngTextStepBackRaw();
    if (cb <= 0)
        return kToolsStateNone;
    // The code stepped over now lies after the cursor, so the forward reader serves; moving on by
    // cb undoes the step.
    const BYTE bKind = EngCode5FD4KindAfter(fExact);
    (void)EngTextMoveForward(DWORD(cb));
    return bKind;
}
