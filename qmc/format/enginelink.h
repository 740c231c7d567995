// enginelink.h: the formatter's side of the engine's hooks record (engine/enghooks.h).
#pragma once

#include "dialogs/21/fontmetrics.h"
#include "engine/enghooks.h"
#include "format/bracketscan.h"
#include "format/bracketseams.h"
#include "format/breaks/balance.h"
#include "format/breaks/justify.h"
#include "format/interp/alignrun.h"
#include "format/breaks/linemeasure.h"
#include "format/breaks/linerecord.h"
#include "format/breaks/linereset.h"
#include "format/breaks/linestart.h"
#include "format/cmdseams.h"
#include "format/codefind.h"
#include "format/codesearch.h"
#include "format/codestep.h"
#include "format/commentseams.h"
#include "format/handlers/comment.h"
#include "format/counterref.h"
#include "format/docsetup.h"
#include "format/editnotes.h"
#include "format/editsupport.h"
#include "format/fmtstate.h"
#include "format/settingvalue.h"
#include "engine/settingcodes.h"
#include "format/fontlistseams.h"
#include "format/fonts/actualfont.h"
#include "format/fonts/codestackfind.h"
#include "format/fonts/fmtlists.h"
#include "format/fonts/fontcache.h"
#include "format/handlers/cellgoto.h"
#include "format/handlers/justify.h"
#include "format/handlers/labels.h"
#include "format/handlers/notes.h"
#include "format/handlers/pagecodes.h"
#include "format/importseams.h"
#include "format/insseams.h"
#include "format/interp/extremes.h"
#include "format/interp/formatfont.h"
#include "format/interp/services.h"
#include "format/insgeom.h"
#include "format/listrelease.h"
#include "format/markgoto.h"
#include "format/numwords.h"
#include "format/pageareas.h"
#include "format/pageseams.h"
#include "format/restate.h"
#include "format/state/fmtroutines.h"
#include "format/state/linewalk.h"
#include "format/state/refresh.h"
#include "format/state/restore.h"
#include "format/state/step.h"
#include "format/state/subdoc.h"
#include "format/state/widewidth.h"
#include "format/stepseams.h"
#include "format/stylesections.h"
#include "format/subdocseams.h"
#include "format/wrap.h"

// Fills the formatter's slots of g_engHooks: the page check and the line re-measure that the
// typing routine runs before it types, the range preparation of a document range drawn, the
// notice of a document read in, and every routine of the formatter, its font layer and the
// editing notes that the engine runs midway, each slot with the routine it is named after.
// Start-up runs it before any edit; again, it changes nothing.
inline void FmtConnectEngine()
{
    // Each line stores a routine's address and calls nothing, so the order of the lines is free
    // and running the function twice leaves the same values. The function is inline because it is
    // defined in a header, which lets several source files include it without a duplicate
    // definition. A routine whose signature no longer fits its slot is refused when this header is
    // compiled.
    g_engHooks.pfnPageBreakCheck = FmtPageBreakCheck;
    g_engHooks.pfnRemeasureLine = FmtRemeasureLine;
    g_engHooks.pfnPrepareDrawRange = FmtPrepareDrawRange;
    g_engHooks.pfnDocumentLoaded = FmtDocumentLoaded;
    g_engHooks.pfnCodeAdvance = FmtCodeAdvance;
    // FmtDeleteBackToBreak calls FmtCodeRetreat directly and ends its walk when the answer is 0,
    // so putting another routine in this slot does not change that deletion.
    g_engHooks.pfnCodeRetreat = FmtCodeRetreat;
    g_engHooks.pfnResetTopState = FmtResetTopState;
    g_engHooks.pfnFontMetricsStep = FmtFontMetricsStep;
    g_engHooks.pfnReviewMarkTest = FmtReviewMarkTest;
    g_engHooks.pfnCodeWordMatches = EdtCodeWordMatches;
    g_engHooks.pfnFindCodeForward = EngFindCodeForward;
    g_engHooks.pfnNumberToWords = FmtNumberToWords;
    g_engHooks.pfnNumberToOrdinalWords = FmtNumberToOrdinalWords;
    g_engHooks.pfnAcceptImportedPacket = FmtAcceptImportedPacket;
    g_engHooks.pfnLoadSubDocText = FmtLoadSubDocText;
    // Clears the kEngPairBack bit before it calls EngFinishEdit, so the edit is finished with the
    // direction already forwards.
    g_engHooks.pfnFinishEditReset = FmtFinishEditReset;
    g_engHooks.pfnFindCodeBack = EngFindCodeBack;
    g_engHooks.pfnRunToEnd = FmtRunToEnd;
    // Answers FmtPageIndex, the same value as the pfnPageIndex slot. It counts the pages before
    // the cursor's page: 0 on the first page, 2 on the third.
    g_engHooks.pfnPageCounter = FmtPageCounter;
    g_engHooks.pfnPairMatchTest = FmtPairMatchTest;
    g_engHooks.pfnKindSixHook = FmtKindSixHook;
    g_engHooks.pfnKindSevenHook = FmtKindSevenHook;
    // This slot lies in g_engSettingHooks, not in g_engHooks, so code that clears, saves or
    // replaces g_engHooks as a whole leaves it alone and has to handle it separately.
    g_engSettingHooks.pfnValueInForce = FmtValueInForce;
    g_engHooks.pfnLoadFontData = FmtLoadFontData;
    g_engHooks.pfnFontMetricsCopy = FmtFontMetricsCopy;
    g_engHooks.pfnFontRecordCheck = FmtFontRecordCheck;
    g_engHooks.pfnRefreshAtCursor = FmtRefreshAtCursor;
    g_engHooks.pfnBackOneLine = FmtBackOneLine;
    g_engHooks.pfnColumnRecheck = FmtColumnRecheck;
    g_engHooks.pfnCurrentValuePair = FmtCurrentValuePair;
    g_engHooks.pfnCursorPositionValue = FmtCursorPositionValue;
    g_engHooks.pfnTableCheck = FmtTableCheck;
    g_engHooks.pfnAfterEditHook = FmtAfterEditHook;
    g_engHooks.pfnGotoSavedMark = FmtGotoSavedMark;
    g_engHooks.pfnRecordReformatStart = FmtRecordReformatStart;
    g_engHooks.pfnRevealRefresh = FmtRevealRefresh;
    g_engHooks.pfnStoreLineDiffs = FmtStoreLineDiffs;
    g_engHooks.pfnHyphZoneTest = FmtHyphZoneTest;
    g_engHooks.pfnLineStartTest = FmtLineStartTest;
    g_engHooks.pfnPageHook = FmtPageHook;
    g_engHooks.pfnRevealRunHook = FmtRevealRunHook;
    g_engHooks.pfnBackToRowStart = FmtBackToRowStart;
    g_engHooks.pfnLineOffset = FmtLineOffset;
    g_engHooks.pfnDuplicateCode = FmtDuplicateCode;
    g_engHooks.pfnClearCell = FmtClearCell;
    g_engHooks.pfnDeletePairedRegion = FmtDeletePairedRegion;
    g_engHooks.pfnAvailableWidth = FmtAvailableWidth;
    g_engHooks.pfnOutlineHook = FmtOutlineHook;
    g_engHooks.pfnSelectionOrderHook = FmtSelectionOrderHook;
    g_engHooks.pfnMarkGoto = EngMarkGoto;
    g_engHooks.pfnSwitchToDocument = FmtSwitchToDocument;
    g_engHooks.pfnSyncAttrWord = FmtSyncAttrWord;
    g_engHooks.pfnPageIndex = FmtPageIndex;
    // EdtNoteChangedRange takes this index as the line to add to the redraw range. It indexes the
    // line list of the whole document, not the lines of one page.
    g_engHooks.pfnLineIndex = FmtLineIndex;
    g_engHooks.pfnAdvanceWideChar = FmtAdvanceWideChar;
    g_engHooks.pfnCharWidth = FmtCharWidth;
    g_engHooks.pfnCharWidth2 = FmtCharWidth2;
    g_engHooks.pfnLineCountHook = FmtLineCountHook;
    g_engHooks.pfnLineHook = FmtLineHook;
    g_engHooks.pfnSeekLineSegments = FmtSeekLineSegments;
    g_engHooks.pfnDeleteByteBefore = EngDeleteByteBefore;
    g_engHooks.pfnGetAdjacentChar = EdtGetAdjacentChar;
    g_engHooks.pfnFindCodeWordBack = EdtFindCodeWordBack;
    // The lead byte travels in the low half of the word and the second byte in the high half, so
    // 0x01F2 is lead 0xF2 with second byte 0x01. The break predicates it uses are negative: an
    // answer of 0 from EngIsNotTableBreak or EngIsNotColumnBreak means the code is such a break,
    // and the result is then 0.
    g_engHooks.pfnCodeIsRevisable = EngCodeIsRevisable;
    // All four output bytes are cleared through their pointers before the cursor is read, so none
    // may be null and each is defined even when the answer is 0. An answer of 0 does not mean that
    // the kind is 0, because kind 3 is stored and still answers 0. The member test depends on the
    // kind: subgroup 0x06 marks the second member for kind 5, whose bit 0x02 is set, but not for
    // kind 1, which needs an odd subgroup.
    g_engHooks.pfnCodeKindAt = EngCodeKindAt;
    // Each round looks at the code before the cursor, steps back over it and only then deletes, so
    // a refused deletion still leaves the cursor one code further back and the loop advances. Only
    // bit 0x01 of the formatting flags is restored: flags of 0x10 on entry that the deletions turn
    // into 0x31 end as 0x30.
    g_engHooks.pfnDeleteBackToBreak = FmtDeleteBackToBreak;
    // The count is a full DWORD, so a caller that keeps only its low 16 bits reads 65536 lines as
    // 0.
    g_engHooks.pfnFlaggedLineCount = FmtFlaggedLineCount;
    // The nesting count is lowered last, so the completion or the dirty-range extension still runs
    // with this request counted. The test for a count above 0 makes a surplus call leave it at 0.
    g_engHooks.pfnRequestFinish = FmtRequestFinish;
    // Hands the work to EngDirtyClear, which can walk the cursor out of a paired region, so a
    // caller should not assume that the cursor stays where it was.
    g_engHooks.pfnResetPairDirection = FmtResetPairDirection;
    g_engHooks.pfnBuiltInCountersUpdate = FmtBuiltInCountersUpdate;
    g_engHooks.pfnCounterArrayByRef = FmtCounterArrayByRef;
    g_engHooks.pfnCodeContentStep = FmtCodeContentStep;
    g_engHooks.pfnSetLevelMethod = FmtSetLevelMethod;
    g_engHooks.pfnNoteNumberForDisplay = FmtNoteNumberForDisplay;
    g_engHooks.pfnScanToEndMark = FmtScanToEndMark;
    g_engHooks.pfnWrapLimits = FmtWrapLimits;
    g_engHooks.pfnNoteLayoutFinish = FmtNoteLayoutFinish;
    g_engHooks.pfnBackToBalancedStart = FmtBackToBalancedStart;
    g_engHooks.pfnBackToColumnStart = FmtBackToColumnStart;
    g_engHooks.pfnLeaveToParentAnchor = FmtLeaveToParentAnchor;
    g_engHooks.pfnRestateCodes = EngRestateCodes;
    g_engHooks.pfnSystemStyleId = FmtSystemStyleId;
    g_engHooks.pfnListPositionsAtPage = FmtListPositionsAtPage;
    g_engHooks.pfnReleaseListRecord = FmtReleaseListRecord;
    g_engHooks.pfnReleaseListRecords = FmtReleaseListRecords;
    g_engHooks.pfnCaretPosition = FmtCaretPosition;
    g_engHooks.pfnMarkDocumentChanged = FmtMarkDocumentChanged;
    g_engHooks.pfnNoteDeleted50D4 = FmtNoteDeleted50D4;
    g_engHooks.pfnPacketNotice = FmtPacketNotice;
    g_engHooks.pfnRescanBrackets = FmtRescanBrackets;
    g_engHooks.pfnNoteChangedRange = EdtNoteChangedRange;
    // The moved flag is set after the return and is not cleared here. Since the return frees the
    // marker, one handle serves for one return.
    g_engHooks.pfnReturnToMark = EdtReturnToMark;
    // Any non-zero flag raises the counter, and no limit is checked, so calls must balance: two
    // calls with 0 need two with a non-zero flag to bring the counter back.
    g_engHooks.pfnAdjustHold = EdtAdjustHold;
    g_engHooks.pfnCurrentLineSpreadShare = FmtCurrentLineSpreadShare;
    g_engHooks.pfnOpenRunShift = FmtOpenRunShift;
    g_engHooks.pfnPageNumber = FmtPageNumber;
    g_engHooks.pfnExtremesFromFont = FmtExtremesFromFont;
    g_engHooks.pfnResetLineExtremes = FmtResetLineExtremes;
    g_engHooks.pfnAlignStateOf = FmtAlignStateOf;
    g_engHooks.pfnSetJustification = FmtSetJustification;
    g_engHooks.pfnCursorLineTop = FmtCursorLineTop;
    g_engHooks.pfnRepeatUpdate = FmtRepeatUpdate;
    g_engHooks.pfnCodeExtraLength = FmtCodeExtraLength;
    g_engHooks.pfnFirstLineRecord = FmtFirstLineRecord;
    g_engHooks.pfnFormattingModeOn = FmtFormattingModeOn;
    g_engHooks.pfnLinePass = FmtLinePass;
    g_engHooks.pfnStateRefresh = FmtStateRefresh;
    g_engHooks.pfnWidestLine = FmtWidestLine;
    g_engHooks.pfnResetPageDefaults = FmtResetPageDefaults;
    g_engHooks.pfnForgetLaidOutLinesFromHere = FmtForgetLaidOutLinesFromHere;
    g_engHooks.pfnColumnStartTest = FmtColumnStartTest;
    g_engHooks.pfnTakeCursorState = FmtTakeCursorState;
    g_engHooks.pfnGotoCellStart = FmtGotoCellStart;
    g_engHooks.pfnCodeStackFind = FmtCodeStackFind;
    g_engHooks.pfnDerivedValue = FmtDerivedValue;
    g_engHooks.pfnFilterTest = FmtFilterTest;
    g_engHooks.pfnReinsertCollected = FmtReinsertCollected;
    g_engHooks.pfnTakeCodeState = FmtTakeCodeState;
    g_engHooks.pfnFirstPass = FmtFirstPass;
    g_engHooks.pfnResetTopSettings = FmtResetTopSettings;
    g_engHooks.pfnStartTextAgain = FmtStartTextAgain;
    // The answer is 0 when the main font cannot be set up, and the declaration has no nodiscard
    // attribute, so the compiler does not point out a caller that ignores it.
    g_engHooks.pfnFontSetupDefault = FmtFontSetupDefault;
    g_engHooks.pfnResetDocFormatting = FmtResetDocFormatting;
    g_engHooks.pfnSgmlDocumentSetup = FmtSgmlDocumentSetup;
    g_engHooks.pfnBeginFirstPage = FmtBeginFirstPage;
    g_engHooks.pfnEndPacketEdit = FmtEndPacketEdit;
    g_engHooks.pfnSetInitialFont = FmtSetInitialFont;
    g_engHooks.pfnSelectSubDocEntry = FmtSelectSubDocEntry;
    g_engHooks.pfnAdjustHeaderSpacing = FmtAdjustHeaderSpacing;
    g_engHooks.pfnCurrentHeaderRecord = FmtCurrentHeaderRecord;
    g_engHooks.pfnLockHeaderRecord = FmtLockHeaderRecord;
    g_engHooks.pfnLockPageDefinition = FmtLockPageDefinition;
    g_engHooks.pfnTextHeightMeasure = FmtTextHeightMeasure;
    g_engHooks.pfnBuildWidthRecord = FntBuildWidthRecord;
    g_engHooks.pfnApplyAttributeVariants = FntApplyAttributeVariants;
    g_engHooks.pfnApplyOrientAndSetVariants = FntApplyOrientAndSetVariants;
    g_engHooks.pfnCacheOfLists = FntCacheOfLists;
    g_engHooks.pfnRefreshScreenRecord = FmtRefreshScreenRecord;
    g_engHooks.pfnReloadFontPackets = FntReloadFontPackets;
    g_engHooks.pfnResetFontLists = FntResetFontLists;
    g_engHooks.pfnSetupInitialFont2 = FntSetupInitialFont2;
    g_engHooks.pfnFreeTempBlock = FmtFreeTempBlock;
    g_engHooks.pfnBuildSizeFont = FntBuildSizeFont;
    g_engHooks.pfnListsBookkeepingFree = FntListsBookkeepingFree;
    g_engHooks.pfnListsBookkeepingInit = FntListsBookkeepingInit;
    g_engHooks.pfnApplyCurrentFont = FmtApplyCurrentFont;
    g_engHooks.pfnSgmlFontSetup = FmtSgmlFontSetup;
    g_engHooks.pfnListRecordSize = FntListRecordSize;
    g_engHooks.pfnPairedCodeReach = FmtPairedCodeReach;
    g_engHooks.pfnSectionBoundary = FmtSectionBoundary;
    g_engHooks.pfnSectionBoundsFree = FmtSectionBoundsFree;
    g_engHooks.pfnSectionBoundsSet = FmtSectionBoundsSet;
    // The nodiscard attribute belongs to the function's declaration and does not carry over to a
    // call through the slot, so the caller must remember to test for FALSE itself.
    g_engHooks.pfnPrepareScanContext = FmtPrepareScanContext;
    g_engHooks.pfnScanRebuildFirst = FmtScanRebuildFirst;
    // The list is that of the document current at the time of the call, so it should be fetched
    // again after a switch of documents.
    g_engHooks.pfnDocumentFontList = FntDocumentFontList;
    g_engHooks.pfnListAdvance = FmtListAdvance;
    g_engHooks.pfnPlacePageArea = FmtPlacePageArea;
    g_engHooks.pfnBindingOffset = FmtBindingOffset;
    g_engHooks.pfnLabelCellPlace = FmtLabelCellPlace;
    g_engHooks.pfnSubdividedCellPlace = FmtSubdividedCellPlace;
    g_engHooks.pfnPageNumberFill = FmtPageNumberFill;
    g_engHooks.pfnPlacePageAreas = FmtPlacePageAreas;
    // A slot not named in this function keeps whatever it held, so a hook added to the record
    // needs its own line here and the header that declares its routine among the includes.
    g_engHooks.pfnStoreAreaLayout = FmtStoreAreaLayout;
}
