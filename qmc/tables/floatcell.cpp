// floatcell.cpp: creating floating cells, moving to their bounds and closing them (see
// floatcell.h).
#include "tables/floatcell.h"

#include "commands/cmdframe.h"
#include "core/token.h"
#include "engine/codewriter.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/notices.h"
#include "engine/textstore.h"
#include "format/codefind.h"
#include "format/fmtstate.h"
#include "format/handlers/handlercode.h"
#include "engine/deletion.h"
#include "engine/keyindex.h"
#include "format/state/refresh.h"
#include "platform/maker/wds/wds.h"
#include "tables/editedcell.h"
#include "tables/fmlcmds.h"
#include "tables/fmtcmds.h"
#include "tables/numtype.h"
#include "tables/recalc.h"
#include "tables/tblcreate.h"
#include "tables/tblnames.h"

#include <algorithm>
#include <cstring>
#include <array>
#include <vector>

namespace {

constexpr BYTE kFlBeginFlags = 0x81;        // the begin code carries its id list
constexpr BYTE kFlEndFlags = 0x01;
constexpr BYTE kFlPacketType = 103;
constexpr WORD kFlKeyValue = 2;             // a floating cell's key-index entry
constexpr UINT kFlFixedData = 6;            // number type, extra byte, error code, content flags
// The number-type settings a floating cell takes (it follows no column).
constexpr WORD kFlNumberSettings = 0x01FF;

bool FlInFloatingCell()
{
    return (g_eng.doc.bTableState & kEngTableFloatingCell) != 0;
}

}  // namespace

int FloatingCellCreate(CQMToken*)
{
    if ((g_eng.doc.bTableState & (kEngTableIn | kEngTableFloatingCell)) != 0) {
        (void)EngQueueNoticeCode(kTblNoticeFloatInTable);
        return 0;
    }
    CmdNoteChange(0);
    (void)EngPutVarCode(kTblFloatEnd, kFlEndFlags, nullptr, 0);
    const WORD wPacket = WORD(newPrefix(g_eng.pfx.pArea, kFlPacketType, 0, 2));
    WORD wNames = 0;
    if (wPacket != 0) {
        (void)TblAddTableKey(g_eng.doc.bDocNumber, wPacket, kFlKeyValue);
        (void)TblDefineOwnName(kTblRefFloat, nullptr, wPacket, &wNames);
    }
    std::array<BYTE, 5 + kFlFixedData> src{};
    src[0] = 2;
    src[1] = BYTE(wPacket);
    src[2] = BYTE(wPacket >> 8);
    src[3] = BYTE(wNames);
    src[4] = BYTE(wNames >> 8);
    (void)EngPutVarCode(kTblFloatBegin, kFlBeginFlags, src.data(), UINT(src.size()));
    g_eng.doc.bFmtFlags |= kEngFmtReformat;
    FmtMarkDocumentChanged();
    (void)FmtRefreshAtCursor(0);
    return 0;
}

int FloatingCellBegin(CQMToken*)
{
    if (!FlInFloatingCell())
        return 0;
    if (EngFindCodeBack(kTblFloatBegin) == 0)
        (void)FmtRefreshAtCursor(0);
    return 0;
}

int FloatingCellEnd(CQMToken*)
{
    if (!FlInFloatingCell())
        return 0;
    const std::array<WORD, 1> codes{kTblFloatEnd};
    if (EngFindCodeInListForward(codes.data(), UINT(codes.size())) == 0)
        (void)FmtRefreshAtCursor(0);
    return 0;
}

void TblCloseFloatingCell()
{
    // The formatter is in the middle of a step: the begin code is sought by a raw walk back, which
    // formats nothing, and the insertion point is put back by its marker.
    const BYTE hHere = EngMarkHere();
    if (TblStepBackRawTo(kTblFloatBegin)) {
        (void)EngTextSkipCode();
        (void)EngPutVarCode(kTblFloatEnd, kFlEndFlags, nullptr, 0);
        g_eng.doc.bFmtFlags |= kEngFmtReformat;
        if ((g_tblEditedCell.bKind & kTblEditedFloatingCell) != 0)
            TblDropEditedCell();
    }
    EngMarkSeekFree(hHere);
    g_eng.doc.bTableState &= BYTE(~kEngTableFloatingCell);
}

namespace {

// The begin code of the floating cell the insertion point is in: its two ids, its data, its saved
// area, the code's own view and where the insertion point stood.
struct FLBEGIN {
    std::vector<BYTE> data, saved;
    WORD wPacket = 0, wNames = 0;
    FMTHCODE code{};
    DWORD dwHere = 0;
};

// Reads the begin code by a raw walk back (it formats nothing); the cursor stays before the code.
bool FlReadBegin(FLBEGIN* pBegin)
{
    if (!FlInFloatingCell() || g_eng.pText == nullptr)
        return false;
    pBegin->dwHere = EngTextCursorOffset();
    if (!TblStepBackRawTo(kTblFloatBegin))
        return false;
    FMTHCODE& c = pBegin->code;
    if (!FmtHandlerCode(&c) || c.wCode != kTblFloatBegin || c.nIds < 2 || c.pIds == nullptr)
        return false;
    pBegin->wPacket = WdsGetU16(c.pIds);
    pBegin->wNames = WdsGetU16(c.pIds + 2);
    pBegin->data.assign(c.pData, c.pData + c.cbData);
    pBegin->saved.assign(c.pSaved, c.pSaved + c.cbSaved);
    return true;
}

// Reads the begin code and puts the insertion point back; with fFixed only a code whose data
// holds the number type, error code and content flags counts.
bool FlPeekBegin(FLBEGIN* pBegin, bool fFixed)
{
    const BYTE hHere = EngMarkHere();
    const bool fFound = FlReadBegin(pBegin) && (!fFixed || pBegin->data.size() >= kFlFixedData);
    EngMarkSeekFree(hHere);
    return fFound;
}

// Reads the begin code for a rewrite: the cursor stays before it (FlRewriteBegin puts the
// insertion point back behind the new code); when there is none the insertion point is put back.
bool FlOpenBegin(FLBEGIN* pBegin, bool fFixed)
{
    const BYTE hHere = EngMarkHere();
    if (!FlReadBegin(pBegin) || (fFixed && pBegin->data.size() < kFlFixedData)) {
        EngMarkSeekFree(hHere);
        return false;
    }
    EngMarkFree(hHere);
    return true;
}

}  // namespace

BOOL TblFloatingCellIds(WORD* pwPacket, WORD* pwNames)
{
    FLBEGIN b;
    const bool fFound = FlPeekBegin(&b, false);
    *pwPacket = b.wPacket;
    *pwNames = b.wNames;
    return fFound ? TRUE : FALSE;
}

namespace {

// Writes the floating cell's begin code anew, before which FlOpenBegin left the cursor, with its
// ids (the name packet wNames) and data (the old code kept for undo) and its saved area; the
// insertion point keeps its distance behind the code.
void FlRewriteBegin(const FLBEGIN& b, WORD wNames)
{
    const WORD wPacket = b.wPacket;
    const std::vector<BYTE>& data = b.data;
    const std::vector<BYTE>& saved = b.saved;
    const DWORD dwHere = b.dwHere;
    const FMTHCODE& old = b.code;
    // The insertion point's distance behind the code: the same behind the new one (the old code
    // kept for undo stands in front of it).
    const DWORD dwAfter = dwHere - std::min<DWORD>(dwHere, EngTextCursorOffset() + old.cbTotal);
    // The new code holds the cell's packet once more, taken before the old code goes (the old
    // code's deletion releases its ids unless undo keeps it); the new name packet's own use is the
    // new code's. The saved area (what a step back over the code restores) goes with it.
    if (wPacket != 0)
        (void)incrementPrefixCount(g_eng.pfx.pArea, wPacket);
    (void)EngDeleteCodeSilent();
    std::vector<BYTE> src{2, BYTE(wPacket), BYTE(wPacket >> 8), BYTE(wNames), BYTE(wNames >> 8)};
    src.insert(src.end(), data.begin(), data.end());
    (void)EngPutVarCode(kTblFloatBegin, kFlBeginFlags, src.data(), UINT(src.size()));
    if (FMTHCODE c{}; !saved.empty() && FmtHandlerCode(&c) && c.wCode == kTblFloatBegin &&
                      FmtHandlerSizeSaved(&c, UINT(saved.size())))
        std::copy(saved.begin(), saved.end(), c.pSaved);
    g_eng.doc.bFmtFlags |= kEngFmtReformat;
    FmtMarkDocumentChanged();
    if (FMTHCODE c{}; FmtHandlerCode(&c))
        EngTextMoveRawTo(EngTextCursorOffset() + c.cbTotal + dwAfter);
}

}  // namespace

BOOL TblFloatingCellTakeNames(WORD wNames)
{
    FLBEGIN b;
    if (!FlOpenBegin(&b, false))
        return FALSE;
    FlRewriteBegin(b, wNames);
    EngRegisterTableNames(g_eng.doc.bDocNumber, b.wPacket, wNames);
    return TRUE;
}

BOOL TblFloatingCellNumberType(WORD* pwType, BYTE* pbExtra)
{
    *pwType = 0;
    *pbExtra = 0;
    FLBEGIN b;
    if (!FlPeekBegin(&b, true))
        return FALSE;
    *pwType = WdsGetU16(b.data.data());
    *pbExtra = b.data[2];
    return TRUE;
}

void TblCommitFloatingNumberType()
{
    TBLNUMSTAGE& stage = g_tblFmtStage.num;
    if ((stage.wChanges & kFlNumberSettings) == 0) {
        TblResetFormatStage();
        return;
    }
    FLBEGIN b;
    if (!FlOpenBegin(&b, true)) {
        TblResetFormatStage();
        return;
    }
    WORD wType = WdsGetU16(b.data.data());
    BYTE bExtra = b.data[2];
    TblApplyNumberType(stage, &wType, &bExtra);
    b.data[0] = BYTE(wType);
    b.data[1] = BYTE(wType >> 8);
    b.data[2] = bExtra;
    FlRewriteBegin(b, b.wNames);
    // A calculated cell shows its result in the new type.
    const WORD awKey[kKeyWords] = {g_eng.doc.bDocNumber, 0, 0, b.wPacket};
    if (b.wPacket != 0 && TblNumberFormatType(wType) != kTblNtText)
        TblWriteBackFloatingCell(awKey);
    TblResetFormatStage();
}

namespace {

// The value and formula after the fixed data of a begin code's data; what does not fit the data
// is left out.
TBLFLOATCONTENT FlParseContent(const std::vector<BYTE>& data)
{
    TBLFLOATCONTENT c;
    if (data.size() < kFlFixedData)
        return c;
    const BYTE bFlags = data[kFlFixedData - 1];
    size_t i = kFlFixedData;
    if ((bFlags & kTblFloatHasValue) != 0 && i + sizeof c.dValue <= data.size()) {
        c.fValue = true;
        std::memcpy(&c.dValue, data.data() + i, sizeof c.dValue);
        i += sizeof c.dValue;
    }
    if ((bFlags & kTblFloatHasFormula) != 0 && i + 2 <= data.size()) {
        const size_t cb = std::min<size_t>(WdsGetU16(data.data() + i), data.size() - i - 2);
        c.formula.assign(data.begin() + long(i + 2), data.begin() + long(i + 2 + cb));
    }
    return c;
}

}  // namespace

BOOL TblFloatingCellContent(TBLFLOATCONTENT* pContent)
{
    *pContent = TBLFLOATCONTENT{};
    FLBEGIN b;
    if (!FlPeekBegin(&b, true))
        return FALSE;
    *pContent = FlParseContent(b.data);
    return TRUE;
}

int TblWriteFloatingCellCode(const TBLFLOATCONTENT& content)
{
    FLBEGIN b;
    if (!FlOpenBegin(&b, true))
        return kTblFloatNoBegin;
    std::vector<BYTE>& data = b.data;
    data.resize(kFlFixedData);
    BYTE bFlags = BYTE(data[kFlFixedData - 1] & ~(kTblFloatHasValue | kTblFloatHasFormula));
    if (content.fValue) {
        bFlags |= kTblFloatHasValue;
        BYTE ab[sizeof content.dValue];
        std::memcpy(ab, &content.dValue, sizeof ab);
        data.insert(data.end(), ab, ab + sizeof ab);
    }
    if (!content.formula.empty()) {
        bFlags |= kTblFloatHasFormula;
        const WORD cb = WORD(std::min<size_t>(content.formula.size(), 0xFFFF));
        data.push_back(BYTE(cb));
        data.push_back(BYTE(cb >> 8));
        data.insert(data.end(), content.formula.begin(), content.formula.begin() + cb);
    }
    data[kFlFixedData - 1] = bFlags;
    FlRewriteBegin(b, b.wNames);
    return 0;
}

int TblSetFloatingValue(int nMarker, double dValue)
{
    TBLFLOATCONTENT c;
    if (!TblFloatingCellContent(&c))
        return kTblFloatNoBegin;
    c.fValue = nMarker == kTblFloatHoldValue;
    c.dValue = c.fValue ? dValue : 0.0;
    return TblWriteFloatingCellCode(c);
}

int FloatingCellFormula(CQMToken* pToken)
{
    if (!FlInFloatingCell())
        return 0;
    // A value held from before goes first: the formula's result replaces it.
    if (TBLFLOATCONTENT c; TblFloatingCellContent(&c) && c.fValue)
        (void)TblSetFloatingValue(0, 0.0);
    // The formula's writers keep the insertion point in the cell (a marker would not: the begin
    // code before it is written anew), and from there the cell's end is sought.
    (void)TableFormula(pToken);
    return FloatingCellEnd(pToken);
}
