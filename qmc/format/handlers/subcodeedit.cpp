// subcodeedit.cpp: the editor of an existing break code's sub-codes.
#include "format/handlers/subcodeedit.h"

#include "format/editnotes.h"
#include "engine/breaks.h"
#include "engine/codes.h"
#include "engine/engstate.h"
#include "engine/internal.h"
#include "engine/textstore.h"
#include "format/breaks/breakcodes.h"
#include "format/breaks/breakdata.h"
#include "format/state/refresh.h"
#include "platform/maker/wds/wds.h"

#include <vector>

namespace {

inline constexpr BYTE kSeEditsEnd = 0xFF;

struct SESUBCODE {
    BYTE bType;
    std::vector<BYTE> bytes;   // the whole sub-code, both type bytes included
};

// Splits n bytes of break data into its sub-codes; false when a size runs past the data or the
// closing type byte differs. The terminator is not kept: it is added back at the end.
bool SeSplit(const BYTE* p, UINT n, std::vector<SESUBCODE>* pOut)
{
    for (UINT pos = 0; pos < n;) {
        const BYTE bType = p[pos];
        UINT cb = FmtSubcodeSize(bType);
        if (cb == kFmtSubSizeStored) {
            if (pos + 3 > n)
                return false;
            cb = WdsGetU16(p + pos + 1);
            if (cb < 6)
                return false;
        }
        if (cb == 0 || pos + cb > n || p[pos + cb - 1] != bType)
            return false;
        if (bType != kFmtSubEnd)
            pOut->push_back({bType, std::vector<BYTE>(p + pos, p + pos + cb)});
        pos += cb;
    }
    return true;
}

// The size of the edit's payload at p (cbLeft bytes there): 0 when the type is not one the
// editor handles or the payload is cut short.
UINT SePayloadSize(BYTE bType, const BYTE* p, UINT cbLeft)
{
    if (bType == kFmtSubEnd)
        return 0;
    const UINT cb = FmtSubcodeSize(bType);
    if (cb == kFmtSubSizeStored) {
        if (bType != kFmtSubColumnBlock && bType != 0x81)
            return 0;
        if (cbLeft < 2)
            return 0;
        const UINT cbSub = WdsGetU16(p);
        return cbSub >= 6 && cbSub - 4 <= cbLeft ? cbSub - 4 : 0;
    }
    if (cb < 1)
        return 0;
    const UINT cbPayload = cb == 1 ? 0 : cb - 2;
    return cbPayload <= cbLeft ? (cbPayload == 0 ? UINT(-1) : cbPayload) : 0;
}

}  // namespace

int FmtBreakSubCodesEdit(int /*fConvert*/, const BYTE* pEdits, UINT cbEdits)
{
    // The break before the cursor comes after it for the edit.
    const WORD wBefore = EngCodePeekBack();
    const UINT iBreak = EngBreakIndex(wBefore);
    if (iBreak == kEngNoBreak || EngTextStepBackRaw() == 0)
        return 2;
    std::vector<SESUBCODE> subs;
    BYTE bCode = 0, bSub = 0;
    DWORD cbCode = 0;
    BYTE *pFlags = nullptr, *pContent = nullptr;
    if (EngCodeDecode(&bCode, &bSub, &cbCode, &pFlags, &pContent) != 0) {
        EngTextMoveForward(1);
        return 2;
    }
    if (bCode == kEngBreakGroup) {
        VARCODEVIEW v{};
        const BYTE* pCode = EngCurText().pGapEnd;
        if (!EngVarCodeParse(pCode, cbCode, &v) || v.cbData < 2 || 2u + WdsGetU16(v.pData) > v.cbData ||
            !SeSplit(v.pData + 2, WdsGetU16(v.pData), &subs)) {
            EngTextMoveForward(cbCode);
            return 2;
        }
    }
    int iResult = 0;
    for (UINT pos = 0; pos < cbEdits && pEdits[pos] != kSeEditsEnd;) {
        if (pos + 2 > cbEdits) {
            iResult = 1;
            break;
        }
        const bool fRemove = pEdits[pos] != 0;
        const BYTE bType = pEdits[pos + 1];
        pos += 2;
        UINT cbPayload = 0;
        if (!fRemove) {
            cbPayload = SePayloadSize(bType, pEdits + pos, cbEdits - pos);
            if (cbPayload == 0) {
                iResult = 1;
                break;
            }
            if (cbPayload == UINT(-1))
                cbPayload = 0;
        }
        auto it = subs.begin();
        while (it != subs.end() && it->bType != bType)
            ++it;
        if (fRemove) {
            if (it != subs.end())
                subs.erase(it);
            continue;
        }
        SESUBCODE sc{bType, {bType}};
        sc.bytes.insert(sc.bytes.end(), pEdits + pos, pEdits + pos + cbPayload);
        if (FmtSubcodeSize(bType) == kFmtSubSizeStored)
            sc.bytes.insert(sc.bytes.end(), pEdits + pos, pEdits + pos + 2);
        if (FmtSubcodeSize(bType) != 1)
            sc.bytes.push_back(bType);
        pos += cbPayload;
        if (it != subs.end())
            *it = sc;
        else
            subs.push_back(sc);
    }
    std::vector<BYTE> data;
    for (const SESUBCODE& sc : subs)
        data.insert(data.end(), sc.bytes.begin(), sc.bytes.end());
    data.push_back(kFmtSubEnd);
    if (FmtStoreBreakData(iBreak, data.data(), UINT(data.size())) != 0) {
        EngCodeDecode(&bCode, &bSub, &cbCode, &pFlags, &pContent);
        EngTextMoveForward(cbCode);
        return 2;
    }
    FmtMarkDocumentChanged();
    // The line the break ends is drawn again.
    (void)EdtNoteChangedRange();
    EngCodeDecode(&bCode, &bSub, &cbCode, &pFlags, &pContent);
    EngTextMoveForward(cbCode);
    return iResult;
}
