// linemeasure.h: the measures every line decision uses: line height and advance, the line-count
// step, the absolute vertical positions, the page body limits, the tab-stop lookup, the end of
// the temporary indent and the room a soft line end leaves.
#pragma once

#include "platform/win/wintypes.h"

struct DSPPAGE;

// Bits of a break's kind byte.
enum : BYTE {
    kFmtKindHard = 0x01,           // a hard line end (a paragraph ends)
    kFmtKindInserted = 0x02,       // inserted by the formatter
    kFmtKindMarked = 0x08,
};
// Bits of a break's flags (what the break ends besides the line).
enum : BYTE {
    kFmtBreakColumn = 0x03,
    kFmtBreakPage = 0x0C,
    kFmtBreakNoteHold = 0x0F,
    kFmtBreakCell = 0x10,
    kFmtBreakRow = 0x20,
    kFmtBreakTableEnd = 0x40,
};
// Bits of FMTSTATE::lineFlags2.
enum : BYTE {
    kFmtLf2Nested = 0x02,          // copied to the line's kDx2NestedText
    kFmtLf2Overlap = 0x08,         // copied to kDx2OverlapAsked
    kFmtLf2Kept10 = 0x10,          // kept from the line's flags at a soft line end
    kFmtLf2StyleMarker = 0x20,
    kFmtLf2NoAdvance = 0x80,       // soft and marked line ends do not move the next line down
};
// Bits of FMTSTATE::paraBorderState.
enum : BYTE {
    kFmtBorderPage = 0x01,         // a page border or fill is in force
    kFmtBorderPara = 0x02,         // a paragraph border or fill is in force
    kFmtBorderSpacing = 0x08,      // a column border or fill is in force: its spacing applies to the
                                   // line's height
};
// Bits of FMTSTATE::pageState.
enum : BYTE {
    kFmtPsSoftEnd = 0x02,          // the line starts after a soft line end
    kFmtPsPageBegun = 0x04,        // a page was just begun
};
// Bits of FMTSTATE::fmtMode used at a line start.
inline constexpr WORD kFmtModeKeepParaLimits = 0x0400;
// The step flag (DOCSTATE::bFmtFlags) that marks a backward step in progress.
inline constexpr BYTE kFmtStepBackward = 0x01;
// The document option bit that keeps the break limit at the right limit.
inline constexpr BYTE kFmtDocNoAllowance = 0x08;
// The line spacing factor of single spacing (16.16).
inline constexpr DWORD kFmtSingleSpacing = 0x10000;
// The page body limits of the sub-documents laid out without a page (120 units in).
inline constexpr WORD kFmtFixedBodyInset = 120;
// The view mode word of the web page view, whose text takes the fixed limits.
inline constexpr WORD kFmtWebViewMode = 0;

// The current page record (the current record of the page list), or null when none is current.
[[nodiscard]] DSPPAGE* FmtCurrentPage();
// The index of the formatter's current page record in the page list (list 1 of the current
// document); 0 while none is current.
[[nodiscard]] WORD FmtPageIndex();
// The index of the formatter's current line in the line list (list 0 of the current document),
// which is the insertion point's line; 0 while none is current. Both views measure the same
// line record, each with its own pair of tops and heights.
[[nodiscard]] DWORD FmtLineIndex();
// The left and right margins (widths in from the paper's edges, 1/1200 inch) that the current
// document's insertion point's line was laid out between, as its line record keeps them; the
// margin settings in force while the document has no line record yet. The settings themselves
// are the formatter's running state, which the last document formatted (perhaps another) left.
void FmtMarginsAtCursor(WORD* pwLeft, WORD* pwRight);

// The fixed line height when set, else the larger of the line's ascent plus descent and the
// smallest height. FmtFontLineHeight does the same with the current font's extents.
[[nodiscard]] WORD FmtLineHeight();
[[nodiscard]] WORD FmtFontLineHeight();
// The advance from this line's top to the next: the line height plus the leading, scaled by the
// line spacing (a negative sum, a product of 0 or one above 0x7FFF gives 1); after a hard line
// end (bNoPara 0) the paragraph spacing is added, or its factor applied. Never below 1.
[[nodiscard]] LONG FmtLineAdvance(BYTE bKind, BYTE bNoPara);
// The primary advance: FmtLineAdvance, or while lines beside boxes are laid out the plain line
// height (also given as the secondary). *plSecondary gets the secondary advance.
[[nodiscard]] LONG FmtLineStep(BYTE bKind, BYTE bNoPara, LONG* plSecondary);
// The line-count step: countUnit, or after a hard line end countUnit x countFactor (1 when the
// low 16 bits of the product are 0).
[[nodiscard]] DWORD FmtLineCountStep(BYTE bKind);
// absTop and absTop2 from the page record's absolute tops and vPos, vPos2.
void FmtUpdateAbsTop();
// vPos to the page body top (the page record's bodyOffset), then the absolute tops.
void FmtVPosToPageTop();
// The page body limits of the current page: the margins set in the document, each kept inside
// the page's smallest margins; in a view of mode 0, for the main text and the note texts (kinds
// 0, 2 and 14), 120 units in from each edge. Outputs width, left and right.
void FmtPageBodyLimits(WORD* pwWidth, WORD* pwLeft, WORD* pwRight);
// 1 when no tab stop lies after wPos and at or before *pwLimit; else 0 with *pwLimit lowered to
// that stop. A stop below the page's smallest left margin counts as that margin; with a space
// width and absolute tabs the position first moves by the space width less 1.
[[nodiscard]] int FmtNextTabStop(WORD wPos, WORD* pwLimit);
// Ends the temporary indent: the line limits return to the paragraph's, the line starts at the
// paragraph's left limit, and the break limit and zone follow (FmtUpdateLineLimits).
void FmtResetIndent();
// The width a soft line end leaves free (the line record's slack): 0 for a hard or marked end,
// for flags with 0x01, after a taken break and for a line wider than its right limit; an
// inserted end keeps the whole difference (0 when its break carries a hyphen mark 0x8D), other
// ends less a space. Never negative.
[[nodiscard]] WORD FmtLineSlack(BYTE bKind, WORD wFlags);
// Recomputes the horizontal limits: the page body (or the current column, or the current cell)
// with the paragraph adjustments kept inside the page's smallest margins gives colLeft and
// colRight (at least one unit apart) and, unless fmtMode 0x0400 keeps them, the paragraph
// limits; the temporary indent is re-applied over as many tab stops as it spanned (dropped when
// fewer are found, or when an indent from both sides leaves no room); then the break limits.
// Unless a backward step runs, the line end is sought again from a line start at the left limit;
// a line on which nothing was measured yet has its running widths moved to that start.
void FmtSetLineLimits();
// Sets where the line starts on the page (lineStartX, lineStartX2): the left limit, moved by the
// first-line indent on a paragraph's first line (bAfterSoft false: no soft line end before it).
// The running widths are positions on the page and start there (EngLineStartReset).
void FmtSetLineStart(bool bAfterSoft);
// The break data's vertical sub-code (0x01) stepped back: vPos, vPos2 and vCount from its
// 6-byte payload (three little-endian words at p), then the absolute tops.
void FmtRestoreVPos(const BYTE* p, BYTE bKind, WORD wFlags, WORD wMode);
// The break data's indent sub-code (0x02) forwards: the temporary indent ends after a hard line
// end, or after a break whose flags lack 0x01.
void FmtEndIndentAtBreak(const BYTE* p, BYTE bKind, WORD wFlags, WORD wMode);
// What a line of a skewed table cell adds to the vertical positions: the truncated line height
// x 0.5 x |1 / factor|. 0 outside a table, for a cell whose text is not skewed, and for a factor
// of 0 (a right angle), or a product that is not finite or does not fit 16 bits: no skew.
[[nodiscard]] WORD FmtSkewAllowance(WORD wHeight);
// The top of a line's text below wTop: plus the column border spacing (border spacing in force
// with columns on), plus the paragraph border's inset above (the first-line inset for the
// border's first line, else the second when wFlags has 0x01), and inside a table plus the row's
// spacing below and a skewed cell's allowance.
[[nodiscard]] WORD FmtLineTopAllowance(WORD wTop, WORD wFlags, BYTE fFirstLine);
