// restoretables.h: the backward restore's tables as data: the single-byte cases and, for each
// variable-length group, the row of restore operations per subgroup.
#pragma once

#include "platform/win/wintypes.h"

// What one operation of a row does. Field operations read the saved area at wSaved.
enum : BYTE {
    kRopField = 1,     // cb saved bytes into the cbTarget-byte settings field at wTarget
    kRopSetByte,       // settings byte wTarget = bValue
    kRopSetWord,       // settings word wTarget = 0xFFFF when bValue is 1, else 0
    kRopSetBits,       // settings byte wTarget |= bValue
    kRopClearBits,     // settings byte wTarget &= ~bValue
    kRopInc,           // settings counter wTarget of cbTarget bytes + 1
    kRopDec,           // the same - 1, never below 0
    kRopCall,          // the restore routine bValue (kRc*); it reads cb saved bytes at wSaved
    kRopHandler,       // the backward entry of the code's handler; a nonzero result kind ends
                       // the row with it
    kRopNotice,        // a notice to a neighbour, bValue (kRn*)
    kRopClearSaved,    // settings byte wTarget loses the bits of the saved byte at wSaved
};

// Routines of kRopCall.
enum : BYTE {
    kRcReestablish = 1,    // step flag 0x04: the next forward step rebuilds the line
    kRcLowerChanges,       // fmtChangeCount - 1
    kRcLowerDocChars,      // docCharCount - 1
    kRcLineLimits,         // FmtUpdateLineLimits
    kRcUnitA,              // wParaSpacingUnit from dwParaSpacing
    kRcUnitB,              // wLineSpacingUnit from dwLineSpacing
    kRcMargins,            // FmtRestoreMargins from the saved area
    kRcBreak,              // FmtStepBackOverBreak
    kRcSubtractWidths,     // the three saved words off lineWidth, lineWidth2, lineChars
    kRcStoredChar,         // retreat the 16-bit character at the start of the data
    kRcClearRaw,           // fmtMode 0x40 cleared
    kRcDropCapEnd,         // fmtMode 0x100 and drop-cap state 0x40 set
    kRcSgmlPending,        // fmtMode 0x200 set
    kRcSoftHyph,           // FmtRestoreSoftHyphenState
    kRcCase9,              // result kind 1 unless step flag 0x80
    kRcMarkerDef,          // FmtRestoreMarkerDef: a style-on's outline numbers given back
    kRcMarkerReset,        // FmtRestoreMarkerDefReset: the paragraph style begin undone
    kRcMarkerValue,        // FmtRestoreMarkerValue: the style end undone
    kRcSuppressBreak,      // the suppress-break bit 0x01 set again (the delayed codes' end)
    kRcLineNumbering,      // the numbering settings given back made the formatter's again
    kRcParaNumber,         // FmtParagraphNumberBack: the level numbers a paragraph number saved
    kRcRevisionMark,       // FmtRevisionMarkBack: the open revision bits as before the mark
    kRcRegion,             // FmtRegionBack: a hidden region's open bit and block nesting
    kRcWebStep,            // g_pfnFmtWebStepBack: a web code's line state and width taken back
};

// Notices of kRopNotice: neighbours that stepping back tells of a change.
enum : BYTE {
    kRnPage = 1,           // the page settings changed
    kRnPageBlock,          // the page block changed
    kRnOutline,            // the outline level changed
    kRnOutlineRefresh,     // the outline is refreshed
    kRnRedraw,             // the line is redrawn
    kRnFontMetrics,        // the font metrics are recomputed and the view's fonts told
    kRnHyphWord,           // the current hyphenation word is replaced
    kRnSgmlLeave,          // the SGML model leaves the element
    kRnSgmlEnter,          // and enters it
    kRnPaper,              // the paper description, the font orientation and the position listener
    kRnChangeList,         // the code's offset noted in the change list
    kRnLineList,           // the column state's line list steps back one record
    kRnFontRecord,         // the current font record is marked changed
    kRnSgmlPosition,       // the SGML model is told of the pending position
    kRnPosition,           // the position listener is told the attribute word changed
    kRnHighlight,          // the highlight changed
};

struct RESTOREOP {
    BYTE kind;
    BYTE cb;           // saved bytes read (kRopField)
    BYTE cbTarget;     // width of the settings field (kRopField, kRopInc, kRopDec)
    BYTE bValue;
    WORD wSaved;       // offset in the saved area
    WORD wTarget;      // offset in FMTSETTINGS
};

inline constexpr UINT kRestoreMaxOps = 8;
struct RESTOREROW {
    BYTE bSub;
    BYTE nOps;
    RESTOREOP aOps[kRestoreMaxOps];
};

// A group's rows; a subgroup without a row runs dflt (nOps 0: nothing).
struct RESTOREGROUP {
    const RESTOREROW* pRows;
    UINT nRows;
    RESTOREROW dflt;
};

// The single-byte cases of the codes 0x81-0xCF, by code - 0x81.
inline constexpr BYTE kRestoreSingleFirst = 0x81;
inline constexpr UINT kRestoreSingleCount = 79;
extern const BYTE kRestoreSingleCases[kRestoreSingleCount];

// The row of a variable-length code (groups 0xD0-0xEF); null for a lead byte outside them.
[[nodiscard]] const RESTOREROW* FmtRestoreRow(BYTE bGroup, BYTE bSubgroup);
