// tbledit.cpp: the jumps between tables and the table options, on the formatter's code steps.
#include "tables/tbledit.h"

#include "commands/history.h"
#include "core/token.h"
#include "engine/docoptions.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/notices.h"
#include "engine/pfxcontext.h"
#include "engine/textstore.h"
#include "format/breaks/tblstate.h"
#include "format/cmdseams.h"
#include "format/codestep.h"
#include "format/handlers/cellgoto.h"
#include "platform/maker/wds/wds.h"
#include "tables/tblnav.h"
#include "tables/tblpos.h"

#include <array>
#include <utility>

namespace {

constexpr WORD kTeTableDefinition = 0x2AD4;   // a table's definition code
constexpr WORD kTeFloatingBegin = 0x44D4;     // a floating cell's begin code
constexpr WORD kTeTopOrEnd = 0;               // the code steps' answer at the end or the top

bool TeIsTarget(WORD w)
{
    return w == kTeTableDefinition || w == kTeFloatingBegin;
}

// Having stepped over a definition or begin code (forward, or forward again after a backward
// search), the insertion point goes into what it begins: a table's cell (0, 0), or just after
// the floating cell's begin code.
void TeEnter(WORD wFound)
{
    if (wFound == kTeTableDefinition)
        (void)TblGotoCell(0, 0);
}

// Whether the insertion point stands at the start of its cell: between the cell's break and the
// place a move into the cell reaches (the formatting codes at its head passed over).
bool TeAtCellStart()
{
    const DWORD dwHere = EngTextCursorOffset();
    const BYTE hBack = EngMarkSave();
    (void)TblGotoCell(TblCurrentRow(), TblCurrentColumn());
    const DWORD dwEntered = EngTextCursorOffset();
    FmtGotoCellStart();
    const DWORD dwBreak = EngTextCursorOffset();
    EngMarkReturn(hBack);
    return dwHere >= dwBreak && dwHere <= dwEntered;
}

void TeSetOption(BYTE bOption, bool fSet)
{
    if (!TblInTable())
        return;
    if (fSet)
        g_fmtTbl.tableFlags |= bOption;
    else
        g_fmtTbl.tableFlags &= BYTE(~bOption);
}

// The document-information packet and its string fields.
constexpr BYTE kTeInfoPacketType = 3;
constexpr LONG kTeInfoFieldBytes = 322;
constexpr size_t kTeInfoFieldChars = kTeInfoFieldBytes / 2;
constexpr WORD kTeNoticeNoInfo = 20508;
constexpr WORD kTeNoticeShortInfo = 25;
// Each query's field offset in the packet.
constexpr std::array<std::pair<WORD, LONG>, 7> kTeInfoFields{{
    {0x411C, 760}, {0x411D, 516}, {0x411E, 14}, {0x411F, 152}, {0x4120, 1082}, {0x4121, 194}, {0x4122, 638},
}};

}  // namespace

TOKENPARAM* TblDocInfoQuery(WORD wNumber, TOKENPARAM* /*pArgs*/, int /*nArgs*/, int* pnCount)
{
    *pnCount = 0;
    LONG lOffset = -1;
    for (const auto& [wQuery, lAt] : kTeInfoFields) {
        if (wQuery == wNumber)
            lOffset = lAt;
    }
    if (lOffset < 0)
        return nullptr;
    PFXAREA* pArea = PfxBoundArea() != nullptr ? PfxBoundArea() : g_eng.pfx.pArea;
    const DWORD dwId = pArea != nullptr ? getPrefix(pArea, kTeInfoPacketType, 0) : 0;
    if (dwId == 0) {
        (void)EngQueueNoticeCode(kTeNoticeNoInfo);
        return nullptr;
    }
    std::array<BYTE, kTeInfoFieldBytes> field{};
    if (readPrefixData(pArea, dwId, lOffset, field.data(), kTeInfoFieldBytes) < kTeInfoFieldBytes) {
        (void)EngQueueNoticeCode(kTeNoticeShortInfo);
        return nullptr;
    }
    // The field comes from a file: it is taken up to its first 0 or its size, whichever is first.
    std::array<WCHAR16, kTeInfoFieldChars + 1> text{};
    for (size_t i = 0; i < kTeInfoFieldChars; ++i) {
        const WCHAR16 ch = WCHAR16(field[2 * i] | (field[2 * i + 1] << 8));
        if (ch == 0)
            break;
        text[i] = ch;
    }
    return EngParamCellString(text.data(), pnCount);
}

int TablePosNextTable(CQMToken* /*pToken*/)
{
    const BYTE hBack = EngMarkSave();
    EdtRecordCursorHistory(kEdtHistoryCursor);
    // Out of the current table first, so that its own codes are not met again.
    (void)TblForwardOutOfTable();
    for (;;) {
        const DWORD dwAt = EngTextCursorOffset();
        const WORD w = FmtCodeAdvance();
        if (TeIsTarget(w)) {
            EngMarkFree(hBack);
            TeEnter(w);
            TblFinishMove();
            return 0;
        }
        if (w == kTeTopOrEnd || EngTextCursorOffset() == dwAt)
            break;
    }
    EngMarkReturn(hBack);
    TblFinishMove();
    return 0;
}

int TablePosPreviousTable(CQMToken* /*pToken*/)
{
    const BYTE hBack = EngMarkSave();
    EdtRecordCursorHistory(kEdtHistoryCursor);
    if (TblInTable() && TblCurrentRow() != kTblNoCell) {
        const bool fAtStart = TeAtCellStart();
        (void)TblGotoCell(0, 0);
        if (fAtStart) {
            // Back over this table's definition, so that the search finds the one before.
            while (TblInTable()) {
                if (FmtCodeRetreat() == kTeTopOrEnd)
                    break;
            }
        }
    }
    for (;;) {
        const DWORD dwAt = EngTextCursorOffset();
        const WORD w = FmtCodeRetreat();
        if (TeIsTarget(w)) {
            (void)FmtCodeAdvance();
            EngMarkFree(hBack);
            TeEnter(w);
            TblFinishMove();
            return 0;
        }
        if (w == kTeTopOrEnd || EngTextCursorOffset() == dwAt)
            break;
    }
    EngMarkReturn(hBack);
    TblFinishMove();
    return 0;
}

int TableInsertAutoRow(CQMToken* pToken)
{
    if (pToken == nullptr || !pToken->HasParam(0))
        return 0;
    const LONG lState = pToken->ParamValue(0);
    if (lState == 0 || lState == 1)
        TeSetOption(kTblOptNoAutoRow, lState == 0);
    return 0;
}

int TableDisableCellLocks(CQMToken* pToken)
{
    if (pToken == nullptr || !pToken->HasParam(0))
        return 0;
    TeSetOption(kTblOptLocksOff, pToken->ParamValue(0) == 1);
    return 0;
}
