// restoretables.cpp: the backward restore's tables: the single-byte cases of 0x81-0xCF and
// the rows of restore operations for the variable-length groups 0xD0-0xEF. A field row lists
// its saved values in the order and at the offsets the forward handler wrote them.
#include "format/state/restoretables.h"

#include "engine/fmtsettings.h"

#include <cstddef>
#include <initializer_list>

namespace {

// Turns the undoing of a function code into data: small constexpr builders fill RESTOREOP records,
// RopRow packs them into a row for one subgroup, and kRestoreGroups ties the rows of each group to
// its lead byte. FmtRestoreRow maps a group and subgroup to one row and falls back to the group's
// default when none matches. Nothing here runs a row or touches the settings: an operation only
// carries offsets into the saved area and into FMTSETTINGS. The order of operations within a row
// matters, because a handler's nonzero result kind ends the row.
#define SET_AT(f) WORD(offsetof(FMTSETTINGS, f))
// The width comes from the settings field itself, so resizing a field changes the number of saved
// bytes its operation reads; the literal saved offsets in the rows do not follow and must be
// adjusted by hand. The cast keeps eight bits, so a field may be at most 255 bytes wide.
#define SET_CB(f) BYTE(sizeof(FMTSETTINGS::f))

// The two widths are separate so that a narrow saved value can go into a wider settings field. The
// saved offset is relative to the code's saved area, not to the code's start.
constexpr RESTOREOP RopField(WORD wSaved, BYTE cb, WORD wTarget, BYTE cbTarget)
{
    // The parameters are in a different order from the members of RESTOREOP: RopField(4, 2, t, 2)
    // becomes cb 2, cbTarget 2, bValue 0, wSaved 4, wTarget t.
    return {kRopField, cb, cbTarget, 0, wSaved, wTarget};
}
// For operations that need nothing from the saved area: the new value follows from the code alone,
// so cb and wSaved stay 0. The default width of 1 suits the byte operations; word and counter
// operations pass their own.
constexpr RESTOREOP RopOp(BYTE kind, WORD wTarget, BYTE bValue, BYTE cbTarget = 1)
{
    return {kind, 0, cbTarget, bValue, 0, wTarget};
}
// The routine number travels in bValue. A routine that takes a fixed block of saved bytes declares
// it here, as the margins do with 8 (four words), the width subtraction with 6 (three words) and
// the soft-hyphen state with 1; with the defaults the operation declares no saved bytes.
constexpr RESTOREOP RopCall(BYTE bRoutine, WORD wSaved = 0, BYTE cb = 0)
{
    return {kRopCall, cb, 0, bRoutine, wSaved, 0};
}
// Shares bValue with the routine numbers of RopCall, so the same number means different things
// under the two kinds; kind has to be looked at first.
constexpr RESTOREOP RopNotice(BYTE bNotice)
{
    return {kRopNotice, 0, 0, bNotice, 0, 0};
}
// Takes no argument, since the handler is the one belonging to the code being stepped over.
// Operations placed behind it run only when it answers kind 0: in 0xD4 subgroup 0x60 the saved
// outline word comes back after the handler, so a nonzero kind leaves that word unrestored.
constexpr RESTOREOP RopHandler()
{
    return {kRopHandler, 0, 0, 0, 0, 0};
}

// A saved field of the width of its settings field.
#define SAVED(at, f) RopField(at, SET_CB(f), SET_AT(f), SET_CB(f))
// A saved byte widened into a 16-bit settings field.
#define SAVED_BYTE_TO(at, f) RopField(at, 1, SET_AT(f), 2)
// The value is a literal of the table, not a saved one: stepping back over 0xD4 subgroup 0x0A sets
// bTocLevel to 0xFF whatever the code holds.
#define SET_BYTE(f, v) RopOp(kRopSetByte, SET_AT(f), v)
// The second argument is a choice, not the value to store, because bValue has room for one byte
// only: 1 gives 0xFFFF, as for wListMark, and 0 gives 0, as for wSpacing.
#define SET_WORD(f, ones) RopOp(kRopSetWord, SET_AT(f), ones, 2)
#define SET_BITS(f, m) RopOp(kRopSetBits, SET_AT(f), m)
// Pass the bits to drop, not their complement: CLEAR_BITS(bHypertext, 0x0F) leaves the high four
// bits alone. Paired subgroups use it against SET_BITS on the same mask, as 0x3C and 0x3D do with
// bit 0x01 of bKerningFlags.
#define CLEAR_BITS(f, m) RopOp(kRopClearBits, SET_AT(f), m)
// The counter's width is taken from the field, so the same macro serves the byte bStyleRunDepth
// and the wider wSgmlSuppress.
#define RAISE(f) RopOp(kRopInc, SET_AT(f), 0, SET_CB(f))
// The counterpart of RAISE for the other code of a pair: in group 0xD3, subgroup 0x08 lowers
// bStyleRunDepth and 0x09 raises it, so crossing both backward leaves the depth unchanged,
// provided it did not stop at 0.
#define LOWER(f) RopOp(kRopDec, SET_AT(f), 0, SET_CB(f))

// Builds a row at compile time from a braced list, keeping the list's order. The operation count
// is taken from the list, so it cannot drift from the entries.
constexpr RESTOREROW RopRow(BYTE bSub, std::initializer_list<RESTOREOP> ops)
{
    // The empty braces zero all eight operation slots; those past nOps keep kind 0, which is no
    // operation kind.
    RESTOREROW r{bSub, BYTE(ops.size()), {}};
    UINT i = 0;
    for (const RESTOREOP& op : ops)
        r.aOps[i++] = op;   // a row longer than kRestoreMaxOps does not compile
    return r;
}

// Shared by the many rows whose effect on the line is rebuilt by the next forward step. Some rows
// hold nothing else, such as 0xD1 subgroup 0x1C.
constexpr RESTOREOP kRopReestablish = RopCall(kRcReestablish);
// Belongs at most once in a row, however many fields the row takes back: the page definition row
// restores four fields and lowers the change count by one.
constexpr RESTOREOP kRopLowerChanges = RopCall(kRcLowerChanges);

// Group 0xD1: page-level settings.
constexpr RESTOREROW kRowsD1[] = {
    RopRow(0x00, {SAVED(0, wMarginTop), kRopLowerChanges}),
    RopRow(0x01, {SAVED(0, wMarginBottom), kRopLowerChanges}),
    RopRow(0x02, {SAVED(0, bSuppress), kRopLowerChanges}),
    RopRow(0x03, {RopHandler()}),
    RopRow(0x04, {SAVED(0, bCenterCurrentPage)}),
    RopRow(0x05, {SAVED(0, bCenterPages)}),
    RopRow(0x06, {SAVED(0, bWidowOrphan)}),
    RopRow(0x07, {SAVED(0, wFootnoteSpace)}),
    RopRow(0x08, {SAVED(0, wEndnoteSpace)}),
    RopRow(0x09, {SAVED(0, wFootnoteMinimum)}),
    RopRow(0x0A, {SAVED(0, wEndnoteMinimum)}),
    RopRow(0x0B, {SAVED(0, bFootnoteRestart)}),
    RopRow(0x0C, {SAVED(0, bFootnoteContinued)}),
    RopRow(0x0D, {SAVED(0, bFootnotePosition)}),
    RopRow(0x0E, {RopNotice(kRnLineList)}),
    RopRow(0x0F, {SAVED(0, bBindingEdge), SAVED(1, wBindingWidth), kRopLowerChanges}),
    RopRow(0x10, {RopHandler()}),
    // The page definition, the form description at 163 and the two page-number bases at 244.
    RopRow(0x11, {SAVED(0, abPageDef), SAVED(163, abFormDesc), SAVED(244, awPageNumberBase[0]),
               SAVED(246, awPageNumberBase[1]), kRopLowerChanges, RopNotice(kRnPaper)}),
    RopRow(0x12, {RopHandler()}),
    RopRow(0x13, {SAVED(0, bDoubleSided)}),
    // The page-number base stands at the far end, behind the two bytes.
    RopRow(0x14, {SAVED(2, awPageNumberBase[0]), SAVED(0, abSubdivide[0]), SAVED(1, abSubdivide[1]),
               kRopLowerChanges, RopNotice(kRnFontRecord)}),
    RopRow(0x15, {RopNotice(kRnChangeList), RopHandler()}),
    RopRow(0x16, {RopHandler()}),
    RopRow(0x17, {RopCall(kRcSuppressBreak)}),
    RopRow(0x18, {RopHandler()}),
    RopRow(0x1A, {SAVED(0, wHeaderDistance), kRopLowerChanges}),
    RopRow(0x1B, {SAVED(0, wFooterDistance), kRopLowerChanges}),
    RopRow(0x1C, {kRopReestablish}),
    RopRow(0x1D, {kRopReestablish}),
    RopRow(0x1E, {SAVED(0, wPageSetting1E), RopHandler(), kRopReestablish}),
    RopRow(0x1F, {SAVED(0, wPageSetting1F), RopHandler(), kRopReestablish}),
};

// Group 0xD2: margins and columns.
constexpr RESTOREROW kRowsD2[] = {
    RopRow(0x00, {SAVED(0, wMarginLeft), RopNotice(kRnPage)}),
    RopRow(0x01, {SAVED(0, wMarginRight), RopNotice(kRnPageBlock), RopNotice(kRnPage)}),
    RopRow(0x02, {RopHandler()}),
    RopRow(0x03, {RopHandler()}),
};

// Group 0xD3: line and paragraph settings.
constexpr RESTOREROW kRowsD3[] = {
    RopRow(0x00, {SAVED(0, wLineHeight), SAVED(2, wLineHeight2)}),
    RopRow(0x01, {SAVED(0, dwLineSpacing), RopCall(kRcUnitB), SAVED(4, wLineSpacingWord)}),
    RopRow(0x02, {SAVED(0, bHyphZoneLeft), RopCall(kRcLineLimits)}),
    RopRow(0x03, {SAVED(0, bHyphZoneRight), RopCall(kRcLineLimits)}),
    RopRow(0x04, {RopHandler()}),
    RopRow(0x05, {RopHandler()}),
    RopRow(0x06, {RopHandler()}),
    RopRow(0x07, {SAVED(0, wLeading)}),
    RopRow(0x08, {LOWER(bStyleRunDepth), RopNotice(kRnOutline)}),
    RopRow(0x09, {RAISE(bStyleRunDepth), RopNotice(kRnOutline)}),
    RopRow(0x0A, {SAVED(0, wParaSpacing2), SAVED(2, dwParaSpacing), RopCall(kRcUnitA),
               SAVED(6, wParaSpacingWord)}),
    RopRow(0x0B, {SAVED(0, sFirstIndent), RopNotice(kRnPage)}),
    RopRow(0x0C, {SAVED(0, sMarginAdjustLeft), RopNotice(kRnPage)}),
    RopRow(0x0D, {SAVED(0, sMarginAdjustRight), RopNotice(kRnPage)}),
    RopRow(0x0E, {RopHandler()}),
    RopRow(0x0F, {RopHandler()}),
    RopRow(0x10, {SAVED(0, wStylePacket), SAVED(2, abStyleBlock)}),
    RopRow(0x11, {SAVED(0, bSetting11)}),
    RopRow(0x12, {SAVED(0, abLineNumbering), RopCall(kRcLineNumbering), kRopReestablish}),
    RopRow(0x14, {RopHandler()}),
    RopRow(0x15, {RopHandler()}),
    RopRow(0x16, {SAVED(0, wDefinitionPacket)}),
    RopRow(0x17, {RopHandler()}),
};

// Group 0xD4: character-level settings, marks and inline items.
constexpr RESTOREROW kRowsD4[] = {
    RopRow(0x00, {SAVED(0, wDecimalChar)}),
    RopRow(0x01, {SAVED(0, wThousandsChar)}),
    RopRow(0x02, {SAVED(0, bUnderlineSpaces)}),
    RopRow(0x03, {SAVED(0, bUnderlineTabs)}),
    RopRow(0x04, {kRopReestablish}),
    RopRow(0x05, {RopHandler()}),
    RopRow(0x07, {RopNotice(kRnHyphWord)}),
    RopRow(0x09, {RopHandler()}),
    RopRow(0x0A, {SET_BYTE(bTocLevel, 0xFF)}),
    RopRow(0x0B, {SAVED(0, bTocLevel)}),
    // The list mark begin keeps its own list number: stepping back closes the list again.
    RopRow(0x0C, {SET_WORD(wListMark, 1)}),
    RopRow(0x0D, {SAVED(0, wListMark)}),
    RopRow(0x0E, {LOWER(wSgmlSuppress), RopHandler(), RopNotice(kRnSgmlLeave)}),
    RopRow(0x0F, {RAISE(wSgmlSuppress), RopHandler(), RopNotice(kRnSgmlEnter)}),
    RopRow(0x10, {CLEAR_BITS(bPageState, kFmtPageStateBlock), LOWER(bBlockNesting), kRopReestablish}),
    RopRow(0x11, {RAISE(bBlockNesting)}),
    RopRow(0x16, {SAVED(0, bKerning)}),
    RopRow(0x17, {RopCall(kRcCase9)}),
    RopRow(0x18, {SAVED(0, abTextColor[0]), SAVED(1, abTextColor[1]), SAVED(2, abTextColor[2]),
               RopCall(kRcLowerDocChars)}),
    RopRow(0x19, {SAVED(0, bTextShade)}),
    RopRow(0x1A, {RopHandler()}),
    RopRow(0x1B, {RopHandler()}),
    RopRow(0x1C, {CLEAR_BITS(bDisplayFlags, 0x04), SAVED(0, abLanguage[0]), SET_BYTE(abLanguage[2], 0),
               SAVED(1, abLanguage[1]), SAVED(2, wDecimalChar), SAVED(4, wThousandsChar),
               RopNotice(kRnRedraw)}),
    RopRow(0x1D, {RopHandler()}),
    RopRow(0x1E, {SAVED(0, wSetting1E), SAVED(2, bSetting1E)}),
    RopRow(0x1F, {CLEAR_BITS(bPageState, kFmtPageStateBlock)}),
    RopRow(0x22, {RopHandler()}),
    RopRow(0x23, {SAVED(0, wSpacingChar), SAVED(2, wSpacingSpace), RopNotice(kRnFontMetrics)}),
    RopRow(0x24, {SAVED(0, wJustifyLimitLow), SAVED(2, wJustifyLimitHigh)}),
    RopRow(0x25, {RopHandler()}),
    // The protected block's begin: no block is open before it (the forward step takes a begin
    // only then), so the step back closes it.
    RopRow(0x26, {SET_BYTE(bProtect, 0)}),
    RopRow(0x27, {SAVED(0, wProtectA), SAVED(2, bProtect), SAVED(3, wProtectB)}),
    RopRow(0x29, {RopCall(kRcSubtractWidths, 0, 6), kRopReestablish}),
    RopRow(0x2A, {RopHandler()}),
    RopRow(0x2C, {RopHandler()}),
    RopRow(0x2D, {SAVED(0, bProofwellDisable)}),
    RopRow(0x30, {kRopReestablish}),
    RopRow(0x31, {RopHandler()}),
    RopRow(0x32, {RopCall(kRcParaNumber)}),
    RopRow(0x34, {CLEAR_BITS(bHypertext, 0x0F)}),
    RopRow(0x35, {LOWER(bHyperCount2)}),
    RopRow(0x36, {SAVED(0, bHypertext), LOWER(bHyperCount1)}),
    RopRow(0x37, {LOWER(bHyperCount2)}),
    RopRow(0x38, {RopCall(kRcStoredChar), RopCall(kRcClearRaw)}),
    RopRow(0x39, {RopCall(kRcStoredChar)}),
    RopRow(0x3A, {RopHandler()}),
    RopRow(0x3B, {RopHandler()}),
    RopRow(0x3C, {CLEAR_BITS(bKerningFlags, 0x01)}),
    RopRow(0x3D, {SET_BITS(bKerningFlags, 0x01)}),
    RopRow(0x42, {RopCall(kRcRegion)}),
    RopRow(0x43, {RopCall(kRcRegion)}),
    RopRow(0x44, {RopHandler()}),
    RopRow(0x45, {RopHandler()}),
    RopRow(0x47, {kRopReestablish}), RopRow(0x48, {kRopReestablish}), RopRow(0x49, {kRopReestablish}),
    RopRow(0x4A, {kRopReestablish}), RopRow(0x4B, {kRopReestablish}), RopRow(0x4C, {kRopReestablish}),
    RopRow(0x4D, {kRopReestablish}),
    RopRow(0x4E, {RopHandler()}), RopRow(0x4F, {RopHandler()}), RopRow(0x50, {RopHandler()}), RopRow(0x51, {RopHandler()}),
    RopRow(0x52, {CLEAR_BITS(bKerningFlags, 0x02)}),
    RopRow(0x53, {SET_BITS(bKerningFlags, 0x02)}),
    RopRow(0x54, {kRopReestablish}),
    RopRow(0x55, {kRopReestablish}),
    RopRow(0x56, {CLEAR_BITS(bUnderlineFlags, 0x01), SET_WORD(awUnderline[0], 1),
               SET_WORD(awUnderline[1], 1)}),
    RopRow(0x57, {SET_BITS(bUnderlineFlags, 0x01), SAVED(0, awUnderline[0]), SAVED(2, awUnderline[1])}),
    RopRow(0x58, {CLEAR_BITS(bUnderlineFlags, 0x02)}),
    RopRow(0x59, {SET_BITS(bUnderlineFlags, 0x02), SAVED(0, wUnderlineWord)}),
    RopRow(0x5A, {SET_WORD(wSpacing, 0)}),
    RopRow(0x5B, {SAVED(0, wSpacing)}),
    RopRow(0x5C, {RopCall(kRcWebStep)}), RopRow(0x5D, {RopCall(kRcWebStep)}), RopRow(0x5E, {RopCall(kRcWebStep)}),
    RopRow(0x5F, {RopCall(kRcRevisionMark)}),
    RopRow(0x60, {RopNotice(kRnOutline), CLEAR_BITS(bOutlineFlags, 0x01), RopHandler(),
               SAVED(0, wOutlineWord)}),
    RopRow(0x61, {RopNotice(kRnOutlineRefresh), SAVED(0, wOutlineRefresh), RopNotice(kRnOutline)}),
    RopRow(0x62, {SAVED(0, bUnderlineStyle)}),
    RopRow(0x63, {SAVED(0, abUnderlineColor[0]), SAVED(1, abUnderlineColor[1]),
               SAVED(2, abUnderlineColor[2]), SAVED(3, abUnderlineColor[3])}),
    RopRow(0x64, {RopCall(kRcWebStep)}),
    RopRow(0x65, {RopCall(kRcWebStep)}),
};

// Group 0xDD: style codes; the begin and end of a paragraph style undo the open-style state,
// the other subgroups go to their handlers.
constexpr RESTOREROW kRowsDD[] = {
    RopRow(0x00, {RopCall(kRcMarkerDef)}),
    RopRow(0x04, {RopCall(kRcMarkerReset)}),
    RopRow(0x08, {RopCall(kRcMarkerValue)}),
    RopRow(0x0A, {RopCall(kRcMarkerDef)}),
};

// Group 0xE2: formatter markers.
constexpr RESTOREROW kRowsE2[] = {
    RopRow(0x00, {RopCall(kRcMargins, 0, 8)}),
    RopRow(0x01, {CLEAR_BITS(bPageState, kFmtPageStateMark)}),
    RopRow(0x02, {CLEAR_BITS(bPageState, kFmtPageStateMark)}),
    RopRow(0x03, {RopHandler()}),
    RopRow(0x04, {RopHandler()}),
    RopRow(0x05, {RopHandler()}),
    RopRow(0x08, {RopCall(kRcDropCapEnd)}),
    RopRow(0x09, {RopCall(kRcSgmlPending)}),
    RopRow(0x0A, {SAVED(0, wMarkerWord)}),
    RopRow(0x0C, {RopCall(kRcSoftHyph, 0, 1)}),
};

// The row count is deduced from the array, so adding a row to a table needs no second edit.
// Without a second argument the default row is empty, and a subgroup missing from the table then
// does nothing.
template <size_t N>
constexpr RESTOREGROUP RopRows(const RESTOREROW (&rows)[N], RESTOREROW dflt = RESTOREROW{})
{
    return {rows, N, dflt};
}
// For groups where the subgroup makes no difference: with no rows to search, the lookup goes
// straight to the default row. The row's own bSub of 0 is never compared.
constexpr RESTOREGROUP RopWhole(RESTOREROW row)
{
    return {nullptr, 0, row};
}

// Indexed by lead byte minus 0xD0, so the order of entries is the lookup key: 19 entries, 0xD0 at
// index 0 to 0xE2 at 18. Inserting or removing one shifts every group behind it, and an added
// group also needs the upper bound in FmtRestoreRow raised. Defaults differ: an unlisted subgroup
// of 0xD2 re-establishes the line, one of 0xDD goes to its handler, one of 0xD3 does nothing.
const RESTOREGROUP kRestoreGroups[] = {
    /* 0xD0 */ RopWhole(RopRow(0, {RopCall(kRcBreak)})),
    /* 0xD1 */ RopRows(kRowsD1),
    /* 0xD2 */ RopRows(kRowsD2, RopRow(0, {kRopReestablish})),
    /* 0xD3 */ RopRows(kRowsD3),
    /* 0xD4 */ RopRows(kRowsD4),
    /* 0xD5 */ RopWhole(RopRow(0, {SET_BITS(bEngNoteFlags, 0x08)})),
    /* 0xD6 */ RopWhole(RopRow(0, {RopHandler()})),
    /* 0xD7 */ RopWhole(RopRow(0, {SET_BITS(bNoteState, 0x04), kRopReestablish})),
    /* 0xD8 */ RopWhole(RopRow(0, {RopHandler()})),
    /* 0xD9 */ RopWhole(RopRow(0, {RopHandler()})),
    /* 0xDA */ RopWhole(RopRow(0, {RAISE(wSgmlSuppress), RopHandler()})),
    /* 0xDB */ RopWhole(RopRow(0, {RopHandler()})),
    /* 0xDC */ RopWhole(RopRow(0, {RopHandler()})),
    /* 0xDD */ RopRows(kRowsDD, RopRow(0, {RopHandler()})),
    /* 0xDE */ RopWhole(RopRow(0, {RopHandler()})),
    /* 0xDF */ RopWhole(RopRow(0, {RopHandler()})),
    /* 0xE0 */ RopWhole(RopRow(0, {RopHandler()})),
    /* 0xE1 */ RopWhole(RopRow(0, {RopHandler(), kRopReestablish})),
    /* 0xE2 */ RopRows(kRowsE2),
};

// Stands in for the groups 0xE3 to 0xEF, which have no entry in kRestoreGroups.
constexpr RESTOREROW kRestoreReestablishRow = RopRow(0, {kRopReestablish});

}  // namespace

#undef SET_AT
#undef SET_CB
#undef SAVED
#undef SAVED_BYTE_TO
#undef SET_BYTE
#undef SET_WORD
#undef SET_BITS
#undef CLEAR_BITS
#undef RAISE
#undef LOWER

// 0 space, 1 break point, 2 break point and hyphen, 3 hyphen, 4 alignment, 5 nothing, 6 display
// toggle, 7 unbalanced, 8 attribute run, 9 kind 1 unless step flag 0x80, 10 lineChars,
// 11 break code, 12 re-establish the line.
const BYTE kRestoreSingleCases[kRestoreSingleCount] = {
    /* 0x81 */ 0, 1, 2, 2, 3, 1, 1, 4, 4, 5, 5, 6, 7, 8, 9,
    /* 0x90 */ 5, 10, 10, 10, 10, 10, 10, 10, 12, 12, 12, 12, 12, 12, 12, 12,
    /* 0xA0 */ 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 11, 11,
    /* 0xB0 */ 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11,
    /* 0xC0 */ 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11,
};

// The answer points into constant tables, so the caller neither frees nor changes it. A known
// group without a row for the subgroup still answers a row: 0xD4 with 0x06 gives the empty default
// with nOps 0, not null.
const RESTOREROW* FmtRestoreRow(BYTE bGroup, BYTE bSubgroup)
{
    // Must come before the subtraction below, which would give a negative index for a smaller lead
    // byte.
    if (bGroup < 0xD0 || bGroup > 0xEF)
        return nullptr;
    // Keeps the index inside the table: 0xE3 - 0xD0 is 19, one past the last entry.
    if (bGroup > 0xE2)
        return &kRestoreReestablishRow;
    const RESTOREGROUP& g = kRestoreGroups[bGroup - 0xD0];
    // The subgroup numbers have gaps, so rows are matched by bSub and not by position. The first
    // match wins, and a second row with the same bSub would never be reached. For a group made by
    // RopWhole the count is 0 and the null pRows is not read.
    for (UINT i = 0; i < g.nRows; ++i) {
        if (g.pRows[i].bSub == bSubgroup)
            return &g.pRows[i];
    }
    return &g.dflt;
}
