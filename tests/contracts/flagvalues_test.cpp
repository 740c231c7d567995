// flagvalues_test.cpp: every flag bit, mask, kind and index constant of the shared records has
// the value that docs/contracts.md gives the other subsystems; checked at compile time.
#include "display/driver/drawctx.h"
#include "display/driver/drawreq.h"
#include "engine/redrawflags.h"
#include "display/lines/dspareas.h"
#include "display/lines/dspbox.h"
#include "display/lines/dsplists.h"
#include "display/lines/dspline.h"
#include "display/lines/dsppage.h"
#include "display/lines/lineattr.h"
#include "engine/linestaterec.h"
#include "frame/docwndinfo.h"

namespace {

// Turns the listed values into compile-time checks: each QM_VALUE row becomes a static_assert, so
// a constant that drifts stops the build and nothing here runs. The # operator puts both arguments
// into the message as they are spelled, so a wrong kDrawModePrint reports "kDrawModePrint must be
// 0x0388". The name is parenthesised so that an expression such as DWORD(kDrawNoLimit) can stand
// there. The macro brings its own semicolon, which is why the rows end without one. Combined masks
// are pinned as separate numbers: 0x0388 is 0x0200 + 0x0100 + 0x0080 + 0x0008, so moving one of
// those bits means changing the mask's row too.
#define QM_VALUE(name, value) static_assert((name) == (value), #name " must be " #value);

// LINESTATE word indexes and the list each counts in.
QM_VALUE(kLsTextArea, 0)          // list 2
QM_VALUE(kLsColSet, 1)            // list 4
QM_VALUE(kLsTable, 2)             // list 5
QM_VALUE(kLsCell, 3)              // list 7
QM_VALUE(kLsRow, 4)               // list 6
QM_VALUE(kLsSegment, 5)           // list 12
QM_VALUE(kLsLineAttr, 6)          // list 13
QM_VALUE(kLsLineNumDef, 7)        // list 14
QM_VALUE(kLsRowPos, 8)            // list 24
QM_VALUE(kLsFormat9, 9)
QM_VALUE(kLsFormat10, 10)
QM_VALUE(kLsWords, 11)

// The display list numbers.
QM_VALUE(kDspListLines, 0)
QM_VALUE(kDspListPages, 1)
QM_VALUE(kDspListColumns, 2)
QM_VALUE(kDspListColGaps, 3)
QM_VALUE(kDspListColSets, 4)
QM_VALUE(kDspListTables, 5)
QM_VALUE(kDspListRows, 6)
QM_VALUE(kDspListCells, 7)
QM_VALUE(kDspListAreas, 8)
QM_VALUE(kDspListNotes, 9)
QM_VALUE(kDspListFormat10, 10)
QM_VALUE(kDspListNoteAreas, 11)
QM_VALUE(kDspListSegments, 12)
QM_VALUE(kDspListLineAttrs, 13)
QM_VALUE(kDspListLineNumDefs, 14)
QM_VALUE(kDspListFormat15, 15)
QM_VALUE(kDspListBoxes, 16)
QM_VALUE(kDspListBorderRefs, 17)
QM_VALUE(kDspListBoxDepths, 18)
QM_VALUE(kDspListNoteSeps, 19)
QM_VALUE(kDspListStatePos, 20)
QM_VALUE(kDspListTextStates, 21)
QM_VALUE(kDspListKeptRows, 22)
QM_VALUE(kDspListKeptRows2, 23)
QM_VALUE(kDspListRowPos, 24)
QM_VALUE(kDspListParagraphs, 25)
QM_VALUE(kDspListLineObjs, 26)
QM_VALUE(kDspListCount, 27)
QM_VALUE(kDspSlotEmpty, 0xFFFFFFFFu)

// DSPLINE::kindFlags.
QM_VALUE(kDlCountsLineAttr, 0x0001)
QM_VALUE(kDlRowPlacement, 0x0002)
QM_VALUE(kDlColumnFirst, 0x0004)
QM_VALUE(kDlTextAreaLast, 0x0008)
QM_VALUE(kDlTextAreaStart, 0x0010)
QM_VALUE(kDlColSetLast, 0x0020)
QM_VALUE(kDlTableMarker, 0x0040)
QM_VALUE(kDlTableLast, 0x0080)
QM_VALUE(kDlCellFirst, 0x0100)
QM_VALUE(kDlCellLast, 0x0200)
QM_VALUE(kDlRowFirst, 0x0400)
QM_VALUE(kDlRowLast, 0x0800)
QM_VALUE(kDlTableLine, 0x1000)
QM_VALUE(kDlColumnSegmentLast, 0x2000)
QM_VALUE(kDlHasSegments, 0x4000)
QM_VALUE(kDlLineNumDef, 0x8000)

// DSPLINE::extraFlags.
QM_VALUE(kDxOutlineLevelMask, 0x000F)
QM_VALUE(kDxOutlineA, 0x0010)
QM_VALUE(kDxOutlineB, 0x0020)
QM_VALUE(kDxBorderFirst, 0x0040)
QM_VALUE(kDxBorderLast, 0x0080)
QM_VALUE(kDxBorderBroken, 0x0100)
QM_VALUE(kDxInsideBorder, 0x0200)
QM_VALUE(kDxColSetDecorated, 0x0400)
QM_VALUE(kDxPageNumbers, 0x1000)
QM_VALUE(kDxParagraphStart, 0x2000)
QM_VALUE(kDxSharesBand, 0x4000)
QM_VALUE(kDxFormatterLine80, 0x8000)

// DSPLINE::extraFlags2.
QM_VALUE(kDx2LineEndPending, 0x0001)
QM_VALUE(kDx2Changed, 0x0002)
QM_VALUE(kDx2BandGoesOn, 0x0008)
QM_VALUE(kDx2TopToRow, 0x0010)
QM_VALUE(kDx2CellTextLast, 0x0020)
QM_VALUE(kDx2Formatter40, 0x0040)
QM_VALUE(kDx2OverlapAsked, 0x0080)
QM_VALUE(kDx2NestedText, 0x0100)
QM_VALUE(kDx2BesideDropCap, 0x0200)
QM_VALUE(kDx2NoText, 0x0400)
QM_VALUE(kDx2ProofMark, 0x0800)
QM_VALUE(kDx2OverlapPass, 0x2000)
QM_VALUE(kDx2Attributes1, 0x4000)
QM_VALUE(kDx2Attributes2, 0x8000)

// DSPLINE::extraFlags3, markerState and tableFlags.
QM_VALUE(kDx3KeepLimits, 0x0002)
QM_VALUE(kDx3ShowsNumber, 0x0008)
QM_VALUE(kDmDropCap, 0x01)
QM_VALUE(kDmForcedProofing, 0x02)
QM_VALUE(kDmStyleMarker, 0x04)
QM_VALUE(kDmTableRowLine, 0x08)
QM_VALUE(kDmOutlineMask, 0x30)
QM_VALUE(kDmMarginMarker, 0x40)
QM_VALUE(kDtRowRest, 0x10)
QM_VALUE(kDtRowEnd, 0x20)
QM_VALUE(kDtCellFirstSpaced, 0x40)
QM_VALUE(kDtCellEnd, 0x80)

// DSPPAGE::pageFlags, pageFlags2 and pageFlags3.
QM_VALUE(kDpKindMask, 0x03)
QM_VALUE(kDpKindLast, 0x02)
QM_VALUE(kDpTypingTest, 0x04)
QM_VALUE(kDpNotesAtBottom, 0x08)
QM_VALUE(kDpEdgeTop, 0x10)
QM_VALUE(kDpEdgeBottom, 0x20)
QM_VALUE(kDpEdgeLeft, 0x40)
QM_VALUE(kDpEdgeRight, 0x80)
QM_VALUE(kDp2RepeatHeader, 0x01)
QM_VALUE(kDp2TwoSidedMask, 0x06)
QM_VALUE(kDp2OddPage, 0x08)
QM_VALUE(kDp3BindingMask, 0x03)
QM_VALUE(kDp3Overlap, 0x08)

// DSPPAGE::areaIds.
QM_VALUE(kDpAreaHeaderA, 0)
QM_VALUE(kDpAreaHeaderB, 1)
QM_VALUE(kDpAreaFooterA, 2)
QM_VALUE(kDpAreaFooterB, 3)
QM_VALUE(kDpAreaWatermarkA, 4)
QM_VALUE(kDpAreaWatermarkB, 5)
QM_VALUE(kDpAreaSeventh, 6)
QM_VALUE(kDpAreas, 7)
QM_VALUE(kDpAreaNone, 0xFFFF)
QM_VALUE(kDpAreaNoneBit, 0x8000)

// DSPBOX.
QM_VALUE(kDbAlignMask, 0x03)
QM_VALUE(kDbInFront, 0x40)
QM_VALUE(kDbFlowThrough, 0x80)
QM_VALUE(kDbWrapRange, 0)
QM_VALUE(kDbWrapBefore, 1)
QM_VALUE(kDbWrapAfter, 2)
QM_VALUE(kDbWrapLine, 3)
QM_VALUE(kDbWrapRange4, 4)
QM_VALUE(kDbWrapRange5, 5)
QM_VALUE(kDbWrapNone, 6)
QM_VALUE(kDbSkipKind, 0xDF)
QM_VALUE(kDbDrawnInOwnState, 0x30)
QM_VALUE(kDbInsetNarrows, 0x02)
QM_VALUE(kDbNotPrinted, 0x80)

// DSPROWPOS::placeFlags.
QM_VALUE(kDrpReplacesRow, 0x01)
QM_VALUE(kDrpClosed, 0x02)

// DSPNOTEAREA::span.
QM_VALUE(kDnaSpanMask, 0x7FFF)
QM_VALUE(kDnaSpanFlag, 0x8000)

// LINEATTRREC::attributes.
QM_VALUE(kLaSpellMark, 0x0008)
QM_VALUE(kLaColourGroup2, 0x0010)
QM_VALUE(kLaGrammarMark, 0x0100)
QM_VALUE(kLaUnderlineMask, 0x0E00)
QM_VALUE(kLaUnderlineUnit, 0x0200)
QM_VALUE(kLaColourGroup, 0x1000)

// The redraw-request word.
QM_VALUE(kRedrawRangeMask, 0x0003)
QM_VALUE(kRedrawRangeNone, 0)
QM_VALUE(kRedrawRangeRestart, 1)
QM_VALUE(kRedrawRangeOpen, 2)
QM_VALUE(kRedrawWhole, 0x0004)
QM_VALUE(kRedrawOneLine, 0x0008)
QM_VALUE(kRedrawChangedOnly, 0x0010)
QM_VALUE(kRedrawCarryRects, 0x0020)
QM_VALUE(kRedrawPageRest, 0x0040)
QM_VALUE(kRedrawReposition, 0x0080)
QM_VALUE(kRedrawStopPageValid, 0x0100)
QM_VALUE(kRect16PerBlock, 512)

// DRAWREQ::mode and the request's other values.
QM_VALUE(kDrawSingleArea, 0x0001)
QM_VALUE(kDrawNoFurniture, 0x0002)
QM_VALUE(kDrawReformat, 0x0004)
QM_VALUE(kDrawLowMask, 0x0007)
QM_VALUE(kDrawFromFirstLine, 0x0008)
QM_VALUE(kDrawRequestedOnly, 0x0010)
QM_VALUE(kDrawStopAtAreaEnd, 0x0020)
QM_VALUE(kDrawWholeArea, 0x0040)
QM_VALUE(kDrawOneLine, 0x0080)
QM_VALUE(kDrawBoxRange, 0x0100)
QM_VALUE(kDrawPrinting, 0x0200)
QM_VALUE(kDrawLineStretch, 0x0400)
QM_VALUE(kDrawColumnNotes, 0x0800)
QM_VALUE(kDrawCollectedOnly, 0x1000)
QM_VALUE(kDrawModePrint, 0x0388)
QM_VALUE(kDrawAreaDropMask, 0x0390)
QM_VALUE(DWORD(kDrawNoLimit), 0xFFFFFFFFu)
QM_VALUE(kDrawAllPages, 0xFFFFFFFFu)
QM_VALUE(kDrawAreaHeaderFooter, 3)
QM_VALUE(kDrawAreaWatermark, 7)
QM_VALUE(kDrawAreaComment, 13)
QM_VALUE(kDrawAreaNotes, 14)

// DRAWCTX::flags.
QM_VALUE(kDcBordersDrawn, 0x0001)
QM_VALUE(kDcRangeOpen, 0x0002)
QM_VALUE(kDcReformat, 0x0004)
QM_VALUE(kDcFurniture, 0x0008)
QM_VALUE(kDcSkipContinued, 0x0010)
QM_VALUE(kDcRedrawAfterObjects, 0x0020)
QM_VALUE(kDcRectsCollected, 0x0040)
QM_VALUE(kDcChangedOnly, 0x0080)
QM_VALUE(kDcCellPosition, 0x0100)
QM_VALUE(kDcFrontLayer, 0x0400)
QM_VALUE(kDcCellFillsRow, 0x0800)
QM_VALUE(kDcOutsideWalk, 0x1000)
QM_VALUE(kDcRefreshLine, 0x4000)

// DRAWCTX::displayFlags.
QM_VALUE(kDcDispUnderlineSpaces, 0x0001)
QM_VALUE(kDcDispUnderlineTabs, 0x0002)
QM_VALUE(kDcDispKerning, 0x0004)
QM_VALUE(kDcDispSpellMark, 0x0008)
QM_VALUE(kDcDispHighlight, 0x0010)
QM_VALUE(kDcDispReviewerColour, 0x0020)
QM_VALUE(kDcDispProofingOff, 0x0080)
QM_VALUE(kDcDispGrammarMark, 0x0100)
QM_VALUE(kDcDispUnderlineStyle, 0x0E00)
QM_VALUE(kDcDispOwnUnderlineColour, 0x1000)

// DRAWCTX::marginFlags, printSettings and the context's marks.
QM_VALUE(kDcChangeBarDue, 0x01)
QM_VALUE(kDcChangeBarPlacement, 0x06)
QM_VALUE(kDcNotedShadedText, 0x01)
QM_VALUE(kDcPrintSettingsMask, 0x06)
QM_VALUE(kDcSendAgain, 0xFFFF)
QM_VALUE(kDcPageEnd, 0xFFFF)
QM_VALUE(kDcClipUnlimited, 0xFFFF)
QM_VALUE(kDcNoHighlight, 255)

// DOCWNDINFO and DOCWNDLINKS.
QM_VALUE(kDocKindOrdinary, 0)
QM_VALUE(kDocKindTemplate, 1)
QM_VALUE(kDocKindMacro, 2)
QM_VALUE(kFitPercentage, 0)
QM_VALUE(kFitMarginWidth, 1)
QM_VALUE(kFitPageWidth, 2)
QM_VALUE(kFitFullPage, 3)
QM_VALUE(kIndicatorsNone, 0u)
QM_VALUE(kIndicatorsShown, 1u)
QM_VALUE(kIndicatorsHiddenByFormulaBar, 2u)
QM_VALUE(kFileFormatWebView, 226)
QM_VALUE(kSubdocComment, 13)
QM_VALUE(kMergeNone, 0)
QM_VALUE(kMergeFormFile, 1)
QM_VALUE(kMergeTableData, 2)
QM_VALUE(kMergeTextData, 4)
QM_VALUE(kMergePaused, 7)

#undef QM_VALUE

}  // namespace
