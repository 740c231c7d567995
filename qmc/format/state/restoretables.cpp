// restoretables.cpp: the backward restore's tables: the single-byte cases of 0x81-0xCF and
// the rows of restore operations for the variable-length groups 0xD0-0xEF. A field row lists
// its saved values in the order and at the offsets the forward handler wrote them.
#include "format/state/restoretables.h"

#include "format/state/settings.h"

#include <cstddef>
#include <initializer_list>

namespace {

#define SET_AT(f) WORD(offsetof(FMTSETTINGS, f))
#define SET_CB(f) BYTE(sizeof(FMTSETTINGS::f))

constexpr RESTOREOP Field(WORD wSaved, BYTE cb, WORD wTarget, BYTE cbTarget)
{
    return {kRopField, cb, cbTarget, 0, wSaved, wTarget};
}
constexpr RESTOREOP Op(BYTE kind, WORD wTarget, BYTE bValue, BYTE cbTarget = 1)
{
    return {kind, 0, cbTarget, bValue, 0, wTarget};
}
constexpr RESTOREOP Call(BYTE bRoutine, WORD wSaved = 0, BYTE cb = 0)
{
    return {kRopCall, cb, 0, bRoutine, wSaved, 0};
}
constexpr RESTOREOP Notice(BYTE bNotice)
{
    return {kRopNotice, 0, 0, bNotice, 0, 0};
}
constexpr RESTOREOP Handler()
{
    return {kRopHandler, 0, 0, 0, 0, 0};
}

// A saved field of the width of its settings field.
#define SAVED(at, f) Field(at, SET_CB(f), SET_AT(f), SET_CB(f))
// A saved byte widened into a 16-bit settings field.
#define SAVED_BYTE_TO(at, f) Field(at, 1, SET_AT(f), 2)
#define SET_BYTE(f, v) Op(kRopSetByte, SET_AT(f), v)
#define SET_WORD(f, ones) Op(kRopSetWord, SET_AT(f), ones, 2)
#define SET_BITS(f, m) Op(kRopSetBits, SET_AT(f), m)
#define CLEAR_BITS(f, m) Op(kRopClearBits, SET_AT(f), m)
#define TOGGLE_BITS(f, m) Op(kRopToggleBits, SET_AT(f), m)
#define RAISE(f) Op(kRopInc, SET_AT(f), 0, SET_CB(f))
#define LOWER(f) Op(kRopDec, SET_AT(f), 0, SET_CB(f))

constexpr RESTOREROW Row(BYTE bSub, std::initializer_list<RESTOREOP> ops)
{
    RESTOREROW r{bSub, BYTE(ops.size()), {}};
    UINT i = 0;
    for (const RESTOREOP& op : ops)
        r.aOps[i++] = op;   // a row longer than kRestoreMaxOps does not compile
    return r;
}

constexpr RESTOREOP kReestablish = Call(kRcReestablish);
constexpr RESTOREOP kLowerChanges = Call(kRcLowerChanges);

// Group 0xD1: page-level settings.
constexpr RESTOREROW kRowsD1[] = {
    Row(0x00, {SAVED(0, wMarginTop), kLowerChanges}),
    Row(0x01, {SAVED(0, wMarginBottom), kLowerChanges}),
    Row(0x02, {SAVED(0, bSuppress), kLowerChanges}),
    Row(0x03, {Handler()}),
    Row(0x04, {SAVED(0, bCenterCurrentPage)}),
    Row(0x05, {SAVED(0, bCenterPages)}),
    Row(0x06, {SAVED(0, bWidowOrphan)}),
    Row(0x07, {SAVED(0, wFootnoteSpace)}),
    Row(0x08, {SAVED(0, wEndnoteSpace)}),
    Row(0x09, {SAVED(0, wFootnoteMinimum)}),
    Row(0x0A, {SAVED(0, wEndnoteMinimum)}),
    Row(0x0B, {SAVED(0, bFootnoteRestart)}),
    Row(0x0C, {SAVED(0, bFootnoteContinued)}),
    Row(0x0D, {SAVED(0, bFootnotePosition)}),
    Row(0x0E, {Notice(kRnLineList)}),
    Row(0x0F, {SAVED(0, bBindingEdge), SAVED(1, wBindingWidth), kLowerChanges}),
    Row(0x10, {Handler()}),
    // The page definition, the form description at 163 and the two page-number bases at 244.
    Row(0x11, {SAVED(0, abPageDef), SAVED(163, abFormDesc), SAVED(244, awPageNumberBase[0]),
               SAVED(246, awPageNumberBase[1]), kLowerChanges, Notice(kRnPaper)}),
    Row(0x12, {Handler()}),
    Row(0x13, {SAVED(0, bDoubleSided)}),
    // The page-number base stands at the far end, behind the two bytes.
    Row(0x14, {SAVED(2, awPageNumberBase[0]), SAVED(0, abSubdivide[0]), SAVED(1, abSubdivide[1]),
               kLowerChanges, Notice(kRnFontRecord)}),
    Row(0x15, {Notice(kRnChangeList), Handler()}),
    Row(0x16, {Handler()}),
    Row(0x17, {SET_BITS(bPageNumberFlags, 0x01)}),
    Row(0x18, {Handler()}),
    Row(0x1A, {SAVED(0, wHeaderDistance), kLowerChanges}),
    Row(0x1B, {SAVED(0, wFooterDistance), kLowerChanges}),
    Row(0x1C, {kReestablish}),
    Row(0x1D, {kReestablish}),
    Row(0x1E, {SAVED(0, wPageSetting1E), Handler(), kReestablish}),
    Row(0x1F, {SAVED(0, wPageSetting1F), Handler(), kReestablish}),
};

// Group 0xD2: margins and columns.
constexpr RESTOREROW kRowsD2[] = {
    Row(0x00, {SAVED(0, wMarginLeft), Notice(kRnPage)}),
    Row(0x01, {SAVED(0, wMarginRight), Notice(kRnPageBlock), Notice(kRnPage)}),
    Row(0x02, {Handler()}),
    Row(0x03, {Handler()}),
};

// Group 0xD3: line and paragraph settings.
constexpr RESTOREROW kRowsD3[] = {
    Row(0x00, {SAVED(0, wLineHeight), SAVED(2, wLineHeight2)}),
    Row(0x01, {SAVED(0, dwLineSpacing), Call(kRcUnitB), SAVED(4, wLineSpacingWord)}),
    Row(0x02, {SAVED(0, bHyphZoneLeft), Call(kRcLineLimits)}),
    Row(0x03, {SAVED(0, bHyphZoneRight), Call(kRcLineLimits)}),
    Row(0x04, {Handler()}),
    Row(0x05, {Handler()}),
    Row(0x06, {Handler()}),
    Row(0x07, {SAVED(0, wLeading)}),
    Row(0x08, {LOWER(bStyleRunDepth), Notice(kRnOutline)}),
    Row(0x09, {RAISE(bStyleRunDepth), Notice(kRnOutline)}),
    Row(0x0A, {SAVED(0, wParaSpacing2), SAVED(2, dwParaSpacing), Call(kRcUnitA),
               SAVED(6, wParaSpacingWord)}),
    Row(0x0B, {SAVED(0, wFirstIndent), Notice(kRnPage)}),
    Row(0x0C, {SAVED(0, wMarginAdjustLeft), Notice(kRnPage)}),
    Row(0x0D, {SAVED(0, wMarginAdjustRight), Notice(kRnPage)}),
    Row(0x0E, {Handler()}),
    Row(0x0F, {Handler()}),
    Row(0x10, {SAVED(0, wStylePacket), SAVED(2, abStyleBlock)}),
    Row(0x11, {SAVED(0, bSetting11)}),
    Row(0x12, {SAVED(0, abLineNumbering), kReestablish}),
    Row(0x14, {Handler()}),
    Row(0x15, {Handler()}),
    Row(0x16, {SAVED(0, wDefinitionPacket)}),
    Row(0x17, {Handler()}),
};

// Group 0xD4: character-level settings, marks and inline items.
constexpr RESTOREROW kRowsD4[] = {
    Row(0x00, {SAVED(0, wDecimalChar)}),
    Row(0x01, {SAVED(0, wThousandsChar)}),
    Row(0x02, {SAVED(0, bUnderlineSpaces)}),
    Row(0x03, {SAVED(0, bUnderlineTabs)}),
    Row(0x04, {kReestablish}),
    Row(0x05, {Handler()}),
    Row(0x07, {Notice(kRnHyphWord)}),
    Row(0x09, {Handler()}),
    Row(0x0A, {SET_BYTE(bTextDirection, 0xFF)}),
    Row(0x0B, {SAVED(0, bTextDirection)}),
    Row(0x0C, {SAVED_BYTE_TO(0, wJustification)}),
    Row(0x0D, {SAVED(0, wJustification)}),
    Row(0x0E, {LOWER(wSgmlSuppress), Handler(), Notice(kRnSgmlLeave)}),
    Row(0x0F, {RAISE(wSgmlSuppress), Handler(), Notice(kRnSgmlEnter)}),
    Row(0x10, {CLEAR_BITS(bPageState, kFmtPageStateBlock), kReestablish}),
    Row(0x11, {RAISE(bHiddenRegions)}),
    Row(0x16, {SAVED(0, bKerning)}),
    Row(0x17, {Call(kRcCase9)}),
    Row(0x18, {SAVED(0, abTextColor[0]), SAVED(1, abTextColor[1]), SAVED(2, abTextColor[2]),
               Call(kRcLowerDocChars)}),
    Row(0x19, {SAVED(0, bTextShade)}),
    Row(0x1A, {Handler()}),
    Row(0x1B, {Handler()}),
    Row(0x1C, {CLEAR_BITS(bDisplayFlags, 0x04), SAVED(0, abLanguage[0]), SET_BYTE(abLanguage[2], 0),
               SAVED(1, abLanguage[1]), SAVED(2, wDecimalChar), SAVED(4, wThousandsChar),
               Notice(kRnRedraw)}),
    Row(0x1D, {Handler()}),
    Row(0x1E, {SAVED(0, wSetting1E), SAVED(2, bSetting1E)}),
    Row(0x1F, {CLEAR_BITS(bPageState, kFmtPageStateBlock)}),
    Row(0x22, {Handler()}),
    Row(0x23, {SAVED(0, wWordSpacing), SAVED(2, wLetterSpacing), Notice(kRnFontMetrics)}),
    Row(0x24, {SAVED(0, wJustifyLimitLow), SAVED(2, wJustifyLimitHigh)}),
    Row(0x25, {Handler()}),
    Row(0x26, {SET_BYTE(bLeadingFlag, 0)}),
    Row(0x27, {SAVED(0, wProtectA), SAVED(2, bProtect), SAVED(3, wProtectB)}),
    Row(0x29, {Call(kRcSubtractWidths, 0, 6), kReestablish}),
    Row(0x2A, {Handler()}),
    Row(0x2C, {LOWER(bTocMarks)}),
    Row(0x2D, {SAVED(0, bProofwellDisable)}),
    Row(0x30, {kReestablish}),
    Row(0x31, {Handler()}),
    Row(0x32, {SAVED_BYTE_TO(0, wCharSet)}),
    Row(0x34, {CLEAR_BITS(bBorderFlags, 0x0F)}),
    Row(0x35, {LOWER(bShadingCount)}),
    Row(0x36, {CLEAR_BITS(bBorderFlags, 0x0F), SAVED(0, bBorderSaved), LOWER(bBorderCount)}),
    Row(0x37, {LOWER(bShadingCount)}),
    Row(0x38, {Call(kRcStoredChar), Call(kRcClearRaw)}),
    Row(0x39, {Call(kRcStoredChar)}),
    Row(0x3A, {Handler()}),
    Row(0x3B, {Handler()}),
    Row(0x3C, {CLEAR_BITS(bKerningFlags, 0x01)}),
    Row(0x3D, {SET_BITS(bKerningFlags, 0x01)}),
    Row(0x42, {CLEAR_BITS(bHiddenFlags, 0x01), LOWER(bHiddenRegions)}),
    Row(0x43, {SET_BITS(bHiddenFlags, 0x01), RAISE(bHiddenRegions)}),
    Row(0x44, {Handler()}),
    Row(0x45, {Handler()}),
    Row(0x47, {kReestablish}), Row(0x48, {kReestablish}), Row(0x49, {kReestablish}),
    Row(0x4A, {kReestablish}), Row(0x4B, {kReestablish}), Row(0x4C, {kReestablish}),
    Row(0x4D, {kReestablish}),
    Row(0x4E, {Handler()}), Row(0x4F, {Handler()}), Row(0x50, {Handler()}), Row(0x51, {Handler()}),
    Row(0x52, {CLEAR_BITS(bKerningFlags, 0x02)}),
    Row(0x53, {SET_BITS(bKerningFlags, 0x02)}),
    Row(0x54, {kReestablish}),
    Row(0x55, {kReestablish}),
    Row(0x56, {CLEAR_BITS(bUnderlineFlags, 0x01), SET_WORD(awUnderline[0], 1),
               SET_WORD(awUnderline[1], 1)}),
    Row(0x57, {SET_BITS(bUnderlineFlags, 0x01), SAVED(0, awUnderline[0]), SAVED(2, awUnderline[1])}),
    Row(0x58, {CLEAR_BITS(bUnderlineFlags, 0x02)}),
    Row(0x59, {SET_BITS(bUnderlineFlags, 0x02), SAVED(0, wUnderlineWord)}),
    Row(0x5A, {SET_WORD(wSpacing, 0)}),
    Row(0x5B, {SAVED(0, wSpacing)}),
    Row(0x5C, {Handler()}), Row(0x5D, {Handler()}), Row(0x5E, {Handler()}),
    Row(0x5F, {{kRopClearSaved, 1, 1, 0, 0, SET_AT(bDisplayDirection)}}),
    Row(0x60, {Notice(kRnOutline), CLEAR_BITS(bOutlineFlags, 0x01), Handler(),
               SAVED(0, wOutlineWord)}),
    Row(0x61, {Notice(kRnOutlineRefresh), SAVED(0, wOutlineRefresh), Notice(kRnOutline)}),
    Row(0x62, {SAVED(0, bUnderlineStyle)}),
    Row(0x63, {SAVED(0, abUnderlineColor[0]), SAVED(1, abUnderlineColor[1]),
               SAVED(2, abUnderlineColor[2]), SAVED(3, abUnderlineColor[3])}),
    Row(0x64, {Handler()}),
    Row(0x65, {Handler()}),
};

// Group 0xDD: marker definitions; the other subgroups go to their handlers.
constexpr RESTOREROW kRowsDD[] = {
    Row(0x00, {SAVED(0, wMarkerNumber)}),
    Row(0x04, {Call(kRcMarkerReset)}),
    Row(0x08, {SAVED(0, wMarkerNumber), SAVED(2, dwMarkerValue), SAVED(6, wMarkerPos)}),
};

// Group 0xE2: formatter markers.
constexpr RESTOREROW kRowsE2[] = {
    Row(0x00, {Call(kRcMargins, 0, 8)}),
    Row(0x01, {CLEAR_BITS(bPageState, kFmtPageStateMark)}),
    Row(0x02, {CLEAR_BITS(bPageState, kFmtPageStateMark)}),
    Row(0x03, {Handler()}),
    Row(0x04, {Handler()}),
    Row(0x05, {Handler()}),
    Row(0x08, {Call(kRcDropCapEnd)}),
    Row(0x09, {Call(kRcSgmlPending)}),
    Row(0x0A, {SAVED(0, wMarkerWord)}),
    Row(0x0C, {Call(kRcSoftHyph, 0, 1)}),
};

template <size_t N>
constexpr RESTOREGROUP Rows(const RESTOREROW (&rows)[N], RESTOREROW dflt = RESTOREROW{})
{
    return {rows, N, dflt};
}
constexpr RESTOREGROUP Whole(RESTOREROW row)
{
    return {nullptr, 0, row};
}

const RESTOREGROUP kGroups[] = {
    /* 0xD0 */ Whole(Row(0, {Call(kRcBreak)})),
    /* 0xD1 */ Rows(kRowsD1),
    /* 0xD2 */ Rows(kRowsD2, Row(0, {kReestablish})),
    /* 0xD3 */ Rows(kRowsD3),
    /* 0xD4 */ Rows(kRowsD4),
    /* 0xD5 */ Whole(Row(0, {SET_BITS(bEngNoteFlags, 0x08)})),
    /* 0xD6 */ Whole(Row(0, {Handler()})),
    /* 0xD7 */ Whole(Row(0, {SET_BITS(bNoteState, 0x04), kReestablish})),
    /* 0xD8 */ Whole(Row(0, {Handler()})),
    /* 0xD9 */ Whole(Row(0, {Handler()})),
    /* 0xDA */ Whole(Row(0, {RAISE(wSgmlSuppress), Handler()})),
    /* 0xDB */ Whole(Row(0, {Handler()})),
    /* 0xDC */ Whole(Row(0, {Handler()})),
    /* 0xDD */ Rows(kRowsDD, Row(0, {Handler()})),
    /* 0xDE */ Whole(Row(0, {Handler()})),
    /* 0xDF */ Whole(Row(0, {Handler()})),
    /* 0xE0 */ Whole(Row(0, {Handler()})),
    /* 0xE1 */ Whole(Row(0, {kReestablish})),
    /* 0xE2 */ Rows(kRowsE2),
};

constexpr RESTOREROW kReestablishRow = Row(0, {kReestablish});

}  // namespace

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

const RESTOREROW* FmtRestoreRow(BYTE bGroup, BYTE bSubgroup)
{
    if (bGroup < 0xD0 || bGroup > 0xEF)
        return nullptr;
    if (bGroup > 0xE2)
        return &kReestablishRow;
    const RESTOREGROUP& g = kGroups[bGroup - 0xD0];
    for (UINT i = 0; i < g.nRows; ++i) {
        if (g.pRows[i].bSub == bSubgroup)
            return &g.pRows[i];
    }
    return &g.dflt;
}
