// floatcell.cpp: the floating cell codes.
#include "format/handlers/floatcell.h"

#include "engine/deletion.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/textstore.h"
#include "format/fmtstate.h"
#include "format/handlers/handlercode.h"
#include "format/interp/interp.h"

#include <cstring>

namespace {

constexpr UINT kFixedData = 6;     // number-type word, extra byte, error code, content flags
constexpr UINT kFlagsAt = 5;
constexpr BYTE kNumKindFormula = 1;
constexpr BYTE kNumKindPlain = 3;

void SaveState(BYTE* p)
{
    const FMTSTATE::FLOATCELL& s = g_fmt.floatCell;
    FmtPutWord(p, s.awIds[0]);
    FmtPutWord(p + 2, s.awIds[1]);
    FmtPutWord(p + 4, s.wCell);
    p[6] = s.bCell;
    FmtPutWord(p + 7, s.wNumberFormat);
    std::memcpy(p + 9, s.abNumberFormat, sizeof s.abNumberFormat);
    p[17] = s.bNumKind;
    FmtPutWord(p + 18, s.cbFormula);
}

void TakeSaved(const FMTHCODE& c)
{
    if (c.cbSaved < kFmtFloatCellSaved)
        return;
    FMTSTATE::FLOATCELL& s = g_fmt.floatCell;
    const BYTE* p = c.pSaved;
    s.awIds[0] = FmtGetWord(p);
    s.awIds[1] = FmtGetWord(p + 2);
    s.wCell = FmtGetWord(p + 4);
    s.bCell = p[6];
    s.wNumberFormat = FmtGetWord(p + 7);
    std::memcpy(s.abNumberFormat, p + 9, sizeof s.abNumberFormat);
    s.bNumKind = p[17];
    s.cbFormula = FmtGetWord(p + 18);
}

// The state the begin code carries: its number-type word, extra byte and calculation error code,
// then its content flags with the calculated value (8 bytes) and the counted formula they name;
// false when the data is too short for what its flags name.
bool TakeFromCode(const FMTHCODE& c)
{
    if (c.cbData < kFixedData)
        return false;
    const BYTE bFlags = c.pData[kFlagsAt];
    UINT cbNeed = kFixedData + ((bFlags & kFmtFloatHasFormat) != 0 ? 8 : 0);
    if (cbNeed > c.cbData)
        return false;
    WORD cbFormula = 0;
    if ((bFlags & kFmtFloatHasFormula) != 0) {
        if (cbNeed + 2 > c.cbData)
            return false;
        cbFormula = FmtGetWord(c.pData + cbNeed);
        if (cbNeed + 2 + cbFormula > c.cbData)
            return false;
    }
    FMTSTATE::FLOATCELL s{};
    s.awIds[0] = c.nIds >= 1 ? FmtGetWord(c.pIds) : 0;
    s.awIds[1] = c.nIds >= 2 ? FmtGetWord(c.pIds + 2) : 0;
    s.wNumberFormat = FmtGetWord(c.pData);
    s.bCell = c.pData[2];
    s.wCell = FmtGetWord(c.pData + 3);
    if ((bFlags & kFmtFloatHasFormat) != 0) {
        std::memcpy(s.abNumberFormat, c.pData + kFixedData, sizeof s.abNumberFormat);
        s.bNumKind = cbFormula != 0 ? kNumKindFormula : kNumKindPlain;
    }
    s.cbFormula = cbFormula;
    g_fmt.floatCell = s;
    return true;
}

// Deletes the codes after the begin code up to and with its end code; the cursor stays before
// the begin code.
void RemoveFloatingCell()
{
    const DWORD dwStart = EngTextCursorOffset();
    EngTextSkipCode();
    while (!EngTextCursorAtEnd()) {
        const WORD wCode = EngCodePeek();
        if (EngDeleteCodeCore(0) == 0)
            break;
        if (wCode == kFmtFloatCellEnd)
            break;
    }
    EngTextMoveBackLong(LONG(EngTextCursorOffset() - dwStart));
}

} // namespace

int FmtFloatCellBegin(int replay, BYTE* /*pFlags*/, BYTE* /*pData*/)
{
    BYTE& bTable = g_eng.doc.bTableState;
    FMTHCODE c{};
    if (!FmtHandlerCode(&c))
        return ActMove;
    if (replay == 0) {
        if ((bTable & kEngTableIn) != 0) {
            RemoveFloatingCell();
            return ActDelete;
        }
        if ((bTable & kEngTableFloatingCell) != 0) {
            // Closing the open cell writes into the text: the code is read again.
            EngCallHook(g_engHooks.pfnCloseFloatingCell);
            if (!FmtHandlerCode(&c))
                return ActMove;
        }
        if (FmtHandlerSizeSaved(&c, kFmtFloatCellSaved))
            SaveState(c.pSaved);
    }
    if (!TakeFromCode(c))
        return ActMove;
    bTable |= kEngTableFloatingCell;
    return ActMove;
}

int FmtFloatCellEnd(int replay, BYTE* /*pFlags*/, BYTE* /*pData*/)
{
    BYTE& bTable = g_eng.doc.bTableState;
    if ((bTable & kEngTableFloatingCell) == 0)
        return ActDelete;
    FMTHCODE c{};
    if (replay == 0 && FmtHandlerCode(&c) && FmtHandlerSizeSaved(&c, kFmtFloatCellSaved))
        SaveState(c.pSaved);
    bTable &= BYTE(~kEngTableFloatingCell);
    return ActMove;
}

int FmtFloatCellBeginBack(BYTE* /*pData*/)
{
    g_eng.doc.bTableState &= BYTE(~kEngTableFloatingCell);
    FMTHCODE c{};
    if (FmtHandlerCode(&c))
        TakeSaved(c);
    return 0;
}

int FmtFloatCellEndBack(BYTE* /*pData*/)
{
    g_eng.doc.bTableState |= kEngTableFloatingCell;
    FMTHCODE c{};
    if (FmtHandlerCode(&c))
        TakeSaved(c);
    return 0;
}
