// tblcreate.cpp: a new table's codes, and the definition code written and rewritten from a table
// definition record (see tblcreate.h).
#include "tables/tblcreate.h"

#include "boxes/support/formatblock.h"
#include "boxes/tablecolseams.h"
#include "cmdnumbers.h"
#include "core/keyblock.h"
#include "commands/cmdframe.h"
#include "commands/substructures.h"
#include "core/token.h"
#include "engine/afteredit.h"
#include "engine/brackets.h"
#include "engine/codeat.h"
#include "engine/codes.h"
#include "engine/codewriter.h"
#include "engine/deletion.h"
#include "engine/engstate.h"
#include "engine/keyindex.h"
#include "engine/linestyles.h"
#include "engine/markers.h"
#include "engine/textstore.h"
#include "format/breaks/linestart.h"
#include "format/breaks/tblstate.h"
#include "format/codestep.h"
#include "format/fmtstate.h"
#include "format/handlers/handlercode.h"
#include "engine/notices.h"
#include "format/state/refresh.h"
#include "platform/maker/wds/wds.h"
#include "tables/altfill.h"
#include "tables/tablerecord.h"
#include "tables/tblnav.h"
#include "tables/tblnames.h"
#include "tables/tblskew.h"
#include "tables/tblstylechoice.h"
#include "tables/ui/tbllists.h"
#include "tools/proofhold.h"

#include <algorithm>

namespace {

constexpr BYTE kTcListFlag = 0x80;           // flags bit: the code carries a packet-id list
constexpr BYTE kTcClosingFlags = 0x03;
constexpr BYTE kTcTablePacketType = 102;
constexpr BYTE kTcWebPacketType = 106;       // 'j'
constexpr BYTE kTcStylePacketType = 105;     // a table style
constexpr UINT kTcFirstFormatSlot = 6;       // slots from here on belong to the format block
constexpr UINT kTcStyleSlot = 8;             // a new table's style packet without a format block
constexpr UINT kTcNameSlot = 4;
constexpr UINT kTcStateSlots = 5;            // slots 1 to 5 the table state keeps
constexpr WORD kTcKeyKindTable = 0x200;      // kind 2 in the key's high byte
constexpr UINT kTcKeyEntrySize = 14;
constexpr SHORT kTcNoBorderStyle = -127;     // the "none" border
constexpr SHORT kTcDefaultLineStyle = 0;
constexpr BYTE kTcDefaultShade = 100;        // the new table's default line colour: black, 100
constexpr WORD kTcEditStateCell = 11;        // the edit state whose new tables are positioned 3
constexpr BYTE kTcPositionInCell = 3;
constexpr WORD kTcColumnMargin = 100;
constexpr BYTE kTcColumnJust = 0x20;         // left, two decimal-align digits
constexpr UINT kTcStyleParam = 2;            // TableCreate's optional style name

void TcPutWord(BYTE* p, WORD w)
{
    p[0] = BYTE(w);
    p[1] = BYTE(w >> 8);
}

PFXAREA* TcArea()
{
    return g_eng.pfx.pArea;
}

// The highest slot (1 to 13) with a non-zero id, 0 when none.
UINT TcHighestSlot(const TBLDEFRECORD& rec)
{
    for (UINT i = kTblDefSlots; i > 0; --i) {
        if (rec.slots[i - 1] != 0)
            return i;
    }
    return 0;
}

bool TcHasList(const TBLDEFRECORD& rec)
{
    return !(rec.slots[0] == 0 && TcHighestSlot(rec) <= 1);
}

// The 17 bytes of a new column of width wWidth.
std::array<BYTE, kTblColumnDefSize> TcNewColumn(WORD wWidth)
{
    std::array<BYTE, kTblColumnDefSize> c{};
    TcPutWord(&c[1], wWidth);
    TcPutWord(&c[3], kTcColumnMargin);
    TcPutWord(&c[5], kTcColumnMargin);
    c[11] = kTcColumnJust;
    return c;
}

// The fill and skew block of the table layout the formatter decoded: the alternation (mode and
// bands, zero when it came from the table style), the change byte, the skew angles, flags and
// skewed-row height.
std::array<BYTE, kTblDefTrailer> TcTrailerFromLayout()
{
    const TBLLAYOUT& r = g_tblLayout;
    std::array<BYTE, kTblDefTrailer> t{};
    constexpr BYTE kModeMask = 0x03;
    constexpr BYTE kFromStyle = 0x80;
    const BYTE bMode = BYTE(r.bSettings & kModeMask);
    if (bMode != 0 && (r.bSettings & kFromStyle) == 0) {
        t[0] = bMode;
        TcPutWord(&t[1], r.altBands[0]);
        TcPutWord(&t[3], r.altBands[1]);
    }
    t[5] = r.bChange;
    // A skew the style gives is not the table's own: the code keeps none, so that the style's
    // stays the one that applies.
    if ((r.bSettings & kTblFollowSkew) == 0) {
        TcPutWord(&t[6], r.skewAngles[0]);
        TcPutWord(&t[8], r.skewAngles[1]);
        t[10] = r.skewFlags;
    }
    TcPutWord(&t[11], r.skewedRowHeight);
    return t;
}

// The definition code at the cursor: its slots, its format block and its fill and skew block.
// False when no whole definition code stands there.
bool TcDefinitionAtCursor(TBLDEFRECORD* pOut)
{
    VARCODEVIEW v{};
    if (EngCodePeek() != kTblDefinitionCode || !EngVarCodeAtCursor(&v) || v.cbData < kTblDefSettings + 2)
        return false;
    const UINT cbBlock = WdsGetU16(v.pData + kTblDefSettings);
    const UINT at = kTblDefSettings + 2;
    if (at + cbBlock + kTblDefTrailer > v.cbData)
        return false;
    for (UINT i = 0; i < v.nIds && i < kTblDefSlots; ++i)
        pOut->slots[i] = WdsGetU16(v.pIds + 2 * i);
    std::copy_n(v.pData, kTblDefSettings, pOut->settings.begin());
    pOut->formatBlock.assign(v.pData + at, v.pData + at + cbBlock);
    std::copy_n(v.pData + at + cbBlock, kTblDefTrailer, pOut->trailer.begin());
    return true;
}

// The table's fills read from its definition, at the cursor, when they are not known (the
// insertion point came into the table other than by passing its definition): the code is written
// again with the fills it has, not without them. The border part the table record holds for
// this table stays.
void TcReadFillsIfUnknown()
{
    TBLDEFRECORD old{};
    if (TblTableFillsKnown() || !TcDefinitionAtCursor(&old))
        return;
    TBLLAYOUT& r = g_tblLayout;
    const std::vector<BYTE> part = r.borderPart;
    const std::vector<WORD> lines = r.borderLineIds;
    const DWORD dwPartAt = r.borderPartAt;
    std::vector<BYTE> ids;
    for (UINT i = kTcFirstFormatSlot - 1; i < kTblDefSlots; ++i) {
        ids.push_back(BYTE(old.slots[i]));
        ids.push_back(BYTE(old.slots[i] >> 8));
    }
    TblReadFormatBlock(old.formatBlock.data(), UINT(old.formatBlock.size()), ids.data(), UINT(ids.size() / 2), dwPartAt);
    r.borderPart = part;
    r.borderLineIds = lines;
    r.borderPartAt = dwPartAt;
}

// The definition code of the table before the cursor, nearest first (TcDefinitionAtCursor).
// False when no table comes before or its code is damaged. The cursor comes back where it stood,
// nothing formatted.
bool TcPrecedingDefinition(TBLDEFRECORD* pOut)
{
    const DWORD dwHere = EngTextCursorOffset();
    const bool fFound = TblStepBackRawTo(kTblDefinitionCode) && TcDefinitionAtCursor(pOut);
    EngTextMoveRawTo(dwHere);
    return fFound;
}

}  // namespace

void TblWriteFormatPart(TBLDEFRECORD* pRec, WORD wStylePacket, WORD wWebPacket)
{
    std::vector<WORD> ids;
    pRec->formatBlock = TblWriteFormatBlock(&ids);
    // The writer gives the border's line styles and the second fill's style last.
    const WORD wSecondFill = ids.empty() ? WORD(0) : ids.back();
    const UINT cBorderIds = std::min<UINT>(ids.empty() ? 0u : UINT(ids.size()) - 1, kTblDefSlots - kTcStyleSlot - 1);
    for (UINT i = kTcFirstFormatSlot - 1; i < kTblDefSlots; ++i)
        pRec->slots[i] = 0;
    for (UINT i = 0; i < cBorderIds; ++i)
        pRec->slots[kTcFirstFormatSlot - 1 + i] = ids[i];
    pRec->slots[kTcFirstFormatSlot - 1 + cBorderIds] = wSecondFill;
    pRec->slots[kTcStyleSlot - 1 + cBorderIds] = wStylePacket;
    pRec->slots[kTcStyleSlot + cBorderIds] = wWebPacket;
}

std::vector<BYTE> TblDefinitionData(const TBLDEFRECORD& rec)
{
    std::vector<BYTE> d(rec.settings.begin(), rec.settings.end());
    const WORD cb = WORD(rec.formatBlock.size());
    d.push_back(BYTE(cb));
    d.push_back(BYTE(cb >> 8));
    d.insert(d.end(), rec.formatBlock.begin(), rec.formatBlock.end());
    d.insert(d.end(), rec.trailer.begin(), rec.trailer.end());
    return d;
}

void TblWriteTableCode(const TBLDEFRECORD& rec)
{
    const std::vector<BYTE> data = TblDefinitionData(rec);
    const UINT n = TcHighestSlot(rec);
    std::vector<BYTE> src;
    BYTE bFlags = kTcClosingFlags;
    if (TcHasList(rec)) {
        bFlags |= kTcListFlag;
        src.push_back(BYTE(n));
        for (UINT i = 0; i < n; ++i) {
            src.push_back(BYTE(rec.slots[i]));
            src.push_back(BYTE(rec.slots[i] >> 8));
        }
    }
    src.insert(src.end(), data.begin(), data.end());
    (void)EngPutVarCode(kTblDefinitionCode, bFlags, src.data(), UINT(src.size()));
    // The type-106 packet: the code's own reference is the one it keeps.
    for (UINT i = n; i >= kTcFirstFormatSlot; --i) {
        const WORD w = rec.slots[i - 1];
        if (w != 0 && getPrefixType(TcArea(), w) == kTcWebPacketType) {
            if (getPrefixCount(TcArea(), w) > 1)
                (void)deletePrefix(TcArea(), w);
            break;
        }
    }
    g_eng.doc.bFmtFlags |= kEngFmtReformat;
}

void TblAddPacketRefs(const TBLDEFRECORD& rec, UINT cSlots)
{
    for (UINT i = 0; i < cSlots && i < kTblDefSlots; ++i) {
        if (rec.slots[i] != 0)
            (void)incrementPrefixCount(TcArea(), rec.slots[i]);
    }
}

WORD TblAddTableKey(BYTE bDocNumber, WORD wTable, WORD wValue)
{
    BYTE abEntry[kTcKeyEntrySize]{};
    KeyPutWord(abEntry, WORD(kTcKeyKindTable | bDocNumber));
    KeyPutWord(abEntry + 2, 0);
    KeyPutWord(abEntry + 4, wValue);
    KeyPutWord(abEntry + 6, wTable);
    KeyPutWord(abEntry + kKeyEntryLengthAt, WORD(kTcKeyEntrySize));
    KeyEntrySetFlags(abEntry, 0);
    KeyPutWord(abEntry + 12, wTable);
    (void)EngKeyIndexInsert(abEntry);
    return wTable;
}

void TblBuildNewTableRecord(TBLDEFRECORD* pRec, WORD wStylePacket)
{
    TBLDEFRECORD& rec = *pRec;
    rec = TBLDEFRECORD{};
    const FMTTABLESTATE& t = g_fmtTbl;
    rec.slots[1] = t.packetIds[1];
    rec.slots[2] = t.packetIds[2];
    rec.slots[4] = t.packetIds[4];
    if (g_eng.doc.wEditState == kTcEditStateCell)
        rec.settings[1] = kTcPositionInCell;
    rec.settings[7] = kTcDefaultShade;
    // A table after another takes over its border and fill parts with the packets they name, its
    // alternation and its skew; its table style, its named style and its type-106 packet stay its
    // own, the given style packet (0 for none) taking the named style's place. Without one the
    // block is empty.
    TBLDEFRECORD before{};
    if (TcPrecedingDefinition(&before)) {
        rec.formatBlock = before.formatBlock;
        rec.trailer = before.trailer;
        for (UINT i = kTcFirstFormatSlot - 1; i < kTblDefSlots; ++i) {
            const WORD w = before.slots[i];
            const BYTE bType = w != 0 ? BYTE(getPrefixType(TcArea(), w)) : 0;
            rec.slots[i] = bType == kTcStylePacketType || bType == kTcWebPacketType ? WORD(0) : w;
        }
        const UINT cLines = std::min<UINT>(TblFormatBlockLineCount(rec.formatBlock.data(), UINT(rec.formatBlock.size())),
                                           kTblDefSlots - kTcStyleSlot - 1);
        rec.slots[kTcStyleSlot - 1 + cLines] = wStylePacket;
    } else {
        rec.formatBlock.assign(2, 0);
        if (wStylePacket != 0)
            rec.slots[kTcStyleSlot - 1] = wStylePacket;
    }
    if (rec.slots[1] == 0)
        rec.slots[1] = BoxResolveBorderStyle(kTcNoBorderStyle);
    // The single line, predefined line style 0, made when the document lacks it (the look-up
    // alone makes none for 0, and the new table would have no lines).
    if (rec.slots[2] == 0)
        rec.slots[2] = WORD(EngLineStyleBuiltIn(kTcDefaultLineStyle));
    TblAddPacketRefs(rec, kTblDefSlots);
    const WORD wTable = WORD(newPrefix(TcArea(), kTcTablePacketType, 0, 2));
    if (wTable != 0)
        (void)TblAddTableKey(g_eng.doc.bDocNumber, wTable, 1);
    rec.slots[0] = wTable;
    // The new table's automatic name; its packet's one use is the new code's.
    WORD wNames = 0;
    if (wTable != 0)
        (void)TblDefineOwnName(kTblRefTable, nullptr, wTable, &wNames);
    rec.slots[kTcNameSlot - 1] = wNames;
}

void TblInsertTableEnd()
{
    const BYTE b = kTblTableEnd;
    (void)EngInsertRawBytes(&b, 1);
    g_eng.doc.bFmtFlags |= kEngFmtReformat;
}

bool TblStepBackRawTo(WORD wCode)
{
    // A code kept hidden for undo (an older definition a change replaced, or one an Undo took
    // out) is passed: the code in force is the one wanted.
    int iDepth = 0;
    while (EngTextCursorOffset() > 0) {
        const WORD w = EngCodePeekBack();
        if (EngTextStepBackRaw() == 0)
            return false;
        if (EngTrackKeptRunBack(&iDepth))
            continue;
        if (w == wCode && iDepth == 0)
            return true;
    }
    return false;
}

bool TblPassKeptCodes()
{
    bool fMoved = false;
    int iDepth = 0;
    while (EngTrackKeptRunAfter(&iDepth) || iDepth > 0) {
        if (EngTextSkipCode() == 0)
            break;
        fMoved = true;
    }
    return fMoved;
}

int TblRewriteTableCode()
{
    // The table state describes the table at the insertion point only: outside a table there is
    // nothing to write (a definition further back belongs to another table).
    if (!TblInTable())
        return 0;
    const FMTTABLESTATE& t = g_fmtTbl;
    TBLDEFRECORD rec{};
    for (UINT i = 0; i < kTcStateSlots; ++i)
        rec.slots[i] = t.packetIds[i];
    rec.settings[0] = t.tableFlags;
    rec.settings[1] = t.tableAlign;
    TcPutWord(&rec.settings[2], t.tablePos);
    std::copy(t.tableBytes.begin(), t.tableBytes.end(), rec.settings.begin() + 4);
    rec.trailer = TcTrailerFromLayout();

    const BYTE hHere = EngMarkHere();
    if (TblStepBackRawTo(kTblDefinitionCode)) {
        TcReadFillsIfUnknown();
        TblWriteFormatPart(&rec, g_tblLayout.stylePacket, t.packetIds[5]);
        // The old code's packet list, to keep the name slot's count right.
        BYTE bCode = 0, bSub = 0;
        DWORD cbCode = 0;
        BYTE* pFlags = nullptr;
        BYTE* pContent = nullptr;
        WORD wOldName = 0;
        UINT cOldIds = 0;
        if (EngCodeDecode(&bCode, &bSub, &cbCode, &pFlags, &pContent) == 0 && pFlags != nullptr &&
            (pFlags[0] & kTcListFlag) != 0) {
            cOldIds = pFlags[1];
            if (cOldIds >= kTcNameSlot)
                wOldName = WORD(pFlags[2 + 2 * (kTcNameSlot - 1)] | pFlags[3 + 2 * (kTcNameSlot - 1)] << 8);
        }
        for (UINT i = 0; i < kTblDefSlots; ++i) {
            if (rec.slots[i] == 0)
                continue;
            if (i == kTcNameSlot - 1 && cOldIds >= kTcNameSlot && wOldName != rec.slots[i])
                continue;
            (void)incrementPrefixCount(TcArea(), rec.slots[i]);
        }
        // The old code's saved area holds what stepping back over the definition restores (the
        // state before the table); the new code keeps it, or a step back would leave the table
        // open and the next pass would take the definition for a table inside a table.
        std::vector<BYTE> saved;
        if (FMTHCODE old{}; FmtHandlerCode(&old) && old.cbSaved != 0)
            saved.assign(old.pSaved, old.pSaved + old.cbSaved);
        const DWORD dwAt = EngTextCursorOffset();
        const DWORD cbBefore = EngTextLength();
        const DWORD cbOld = VwGetCurrentCodeSize();
        (void)EngDeleteCodeSilent();
        // The old code kept for undo, the new one is the running command's insertion: Undo
        // takes it out again as the old one comes back.
        if (EngTextLength() + cbOld != cbBefore)
            EngBracketEditHere();
        TblWriteTableCode(rec);
        // The old code stays hidden for undo in front of the new one: the table's position is
        // the new code's, or the routines that go to the definition would meet the hidden run.
        if (g_fmt.lTablePos == LONG(dwAt))
            g_fmt.lTablePos = LONG(EngTextCursorOffset());
        if (g_tblLayout.startOffset == dwAt)
            g_tblLayout.startOffset = EngTextCursorOffset();
        if (FMTHCODE code{}; !saved.empty() && FmtHandlerCode(&code) && code.wCode == kTblDefinitionCode &&
                             FmtHandlerSizeSaved(&code, UINT(saved.size())))
            std::copy(saved.begin(), saved.end(), code.pSaved);
        // The definition lies on a line before the insertion point's, which is laid out again
        // from its own record: the lines after the definition follow the text, which grew by the
        // old code kept hidden for undo (or by a longer code), or each would start inside the
        // codes that now stand where it began and draw their bytes as text.
        const DWORD cbAfter = EngTextLength();
        if (cbAfter > cbBefore) {
            FmtShiftLineStartsAfterInsert(dwAt, cbAfter - cbBefore);
        } else if (cbAfter < cbBefore) {
            const FMTCUT cut{dwAt, cbBefore - cbAfter};
            FmtShiftLineStarts(&cut, 1);
        }
    }
    EngMarkSeekFree(hHere);
    return 0;
}

void TblWriteEqualColumns(UINT cColumns)
{
    const LONG lText = LONG(g_fmt.pageBodyRight) - LONG(g_fmt.pageBodyLeft);
    const WORD wWidth = WORD(std::max<LONG>(lText / LONG(std::max<UINT>(cColumns, 1)), 1));
    TblWriteMeasuredColumns(std::vector<WORD>(cColumns, wWidth));
}

void TblWriteMeasuredColumns(const std::vector<WORD>& widths)
{
    // Each code goes in front of the one put before it: the list's end first, the last column next.
    (void)EngPutVarCode(kTblColumnsEndCode, kTcClosingFlags, nullptr, 0);
    for (auto it = widths.rbegin(); it != widths.rend(); ++it) {
        const std::array<BYTE, kTblColumnDefSize> column = TcNewColumn(std::max<WORD>(*it, 1));
        (void)EngPutVarCode(kTblColumnCode, 0, column.data(), UINT(column.size()));
    }
}

int TblCreateTable(UINT cColumns, UINT cRows, WORD wStylePacket)
{
    if (!TblNewTableSizeAllowed(cColumns, cRows))
        return 1;
    TblInsertTableEnd();
    BYTE hFirstCell = kEngMarkNone;
    for (UINT r = cRows; r > 0; --r) {
        for (UINT c = 1; c < cColumns; ++c) {
            const BYTE b = kTblCellStart;
            (void)EngInsertRawBytes(&b, 1);
        }
        if (r == 1)
            hFirstCell = EngMarkSaveBefore();
        const BYTE b = kTblRowStart;
        (void)EngInsertRawBytes(&b, 1);
    }
    TblWriteEqualColumns(cColumns);
    g_fmtTbl.packetIds[5] = 0;
    TBLDEFRECORD rec{};
    TblBuildNewTableRecord(&rec, wStylePacket);
    TblWriteTableCode(rec);
    g_eng.doc.bFmtFlags |= kEngFmtReformat;
    // Into the table: formatted forward code by code until the table opens, the text ends or the
    // first cell's marker is reached; then back to that marker.
    constexpr int kMarkAfterCursor = 4;
    while (!TblInTable() && EngMarkCompare(hFirstCell) == kMarkAfterCursor) {
        if (FmtCodeAdvance() == 0 && g_eng.bAtEnd != 0)
            break;
    }
    EngMarkReturn(hFirstCell);
    return 0;
}

TBLNEWTABLESETTINGS g_tblNewTableSettings{};

void TblApplyNewTableDefaults()
{
    constexpr WORD kPositionAbsolute = 4;
    // The table style chosen for new tables: a predefined style by its number, a named one of
    // the document or a library by its name; no style (or a name nothing has) applies nothing.
    if (const std::u16string strChoice = TblStyleChoiceName(); !strChoice.empty()) {
        std::u16string strSpelling = strChoice;
        const int nStyle = TblFindBuiltinName(strChoice, &strSpelling);
        if (nStyle >= 0 && nStyle != kTblStyleChoiceNone) {
            TBLCURRENTSTYLE& cur = g_tblCurrentStyle;
            cur.bNumber = BYTE(nStyle);
            cur.strName = strSpelling;
            (void)TblApplyChosenStyle(g_tblStyleChoice.fResetAttributes, g_tblStyleChoice.fShowIn, FALSE);
        }
    }
    // SEAM: the default line, border, fill, alternation and cell attribute choices of the
    // create-table dialog are applied with their commands once that dialog keeps them.
    const TBLNEWTABLESETTINGS& s = g_tblNewTableSettings;
    if (g_eng.doc.wEditState != kTcEditStateCell) {
        if (s.wPosition == kPositionAbsolute)
            (void)TokSendIntegers(kCmdTablePosition, {s.wPosition, s.wAbsOffset});
        else
            (void)TokSendIntegers(kCmdTablePosition, {s.wPosition});
    }
    (void)TokSendIntegers(kCmdTableFormat, {});
}

int TableCreate(CQMToken* pToken)
{
    if ((g_eng.doc.bTableState & (kEngTableIn | kEngTableFloatingCell)) != 0) {
        (void)EngQueueNoticeCode(kTblNoticeTableInTable);
        return 0;
    }
    if (pToken == nullptr || pToken->m_cParams < 2)
        return 0;
    const UINT cColumns = WORD(pToken->GetParamShort(0));
    const UINT cRows = WORD(pToken->GetParamShort(1));
    if (!TblNewTableSizeAllowed(cColumns, cRows))
        return 0;
    // The table's codes go in as one edit: the post-edit update opens the command's undo step
    // (and its brackets at the insertion point) before the raw insertions, so that Undo takes
    // the table back alone, not with the text typed before it; proofing waits meanwhile.
    EngNestPush(PrfHoldRecord(), kPrfHoldEngine);
    EngAfterEditUpdate();
    // The table's named style: parameter 2, or the one the assistant panel gives for a table
    // definition. The packet's one use is the new code's: the record takes one more for every
    // packet it names, so the one made here gives its creation's use up.
    const WORD wStyle = EdtNewStructureStyle(*pToken, kTcStyleParam, kTblDefinitionCode);
    const int nMade = TblCreateTable(cColumns, cRows, wStyle);
    if (wStyle != 0)
        (void)deletePrefix(TcArea(), wStyle);
    if (nMade == 0) {
        FmtMarkDocumentChanged();
        CmdNoteChange(0);
    }
    EngNestPop(PrfHoldRecord(), kPrfHoldEngine);
    return 0;
}
