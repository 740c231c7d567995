// dropcap.h: the drop-cap placement's measures and markers: the cap font's size for a height,
// the frame insets, the available height and the gap below the cap, whether the cap's
// characters are complete, and the markers written around them.
#pragma once

#include "engine/dropcaprec.h"
#include "engine/redrawflags.h"
#include "platform/win/wintypes.h"

struct AFONTREC;
struct DSPLINE;
class CActualFont;
class COFTDocument;
struct FMTDROPCAPREC;
struct FMTDROPCAPSNAP;

// Bits of FMTDROPCAPREC::options.
enum : BYTE {
    kFmtDropCapOptItalic = 0x01,      // the italic adjustment
    kFmtDropCapOptAccent = 0x02,      // the cap's height takes in the accents above it
    kFmtDropCapOptDescent = 0x04,     // the cap's own descent is added
    kFmtDropCapOptReserve = 0x08,     // the reserve kind
    kFmtDropCapOptLowered = 0x10,     // lowered by one line
    kFmtDropCapOptColour = 0x20,      // the cap takes its own colour (abCapColour)
};
// The marker codes around a cap's characters and the closing marker.
inline constexpr WORD kFmtDropCapStartCode = 0x05E2;
inline constexpr WORD kFmtDropCapEndCode = 0x04E2;
inline constexpr WORD kFmtDropCapCloseCode = 0x08E2;
// The character class bit that ends a word.
inline constexpr DWORD kFmtClassWordEnd = 0x08;

// The size of the cap font for a cap of wTarget (1/1200 inch). Without a font record, or with one
// that reports neither a cap height nor an ascent, the size is wTarget / (4/3) in 16.16 taken up to
// a whole unit, the answer three times it and *plOut the size less the target. With one, the
// reference height is its cap height (fFromCapHeight) or its ascent x 1.05, plus its accent room
// (the internal leading) with fWithAccent; the answer is wTarget x units per em / (3 x reference)
// in 16.16 taken up to a whole unit, and *plOut the part of it the accent room takes.
LONG FmtDropCapFontHeight(const AFONTREC* pFont, WORD wTarget, LONG* plOut, bool fWithAccent, bool fFromCapHeight);
// Each of the four insets of a cap's frame: a tenth of its height (height x 6554 / 65536).
[[nodiscard]] WORD FmtDropCapFrameInset(WORD wHeight);
// Sizes the cap of rec in the cap font pFont (null: none known): no margin share under a
// justification 2, 3 or 5 or an alignment; the height of sizeLines text lines (wLineHeight, 16.16
// taken up) less the leading (a quarter of the fixed leading, else the spacing word) and less what
// the cap font's line is shorter than the text's, held to the available height (FmtDropCapArea);
// the frame insets of a cap with a border or a fill; then the font size for the height less
// them, a shortfall against the text's height spread above and below. Lowered by one line
// (kFmtDropCapOptLowered), the height goes down in steps of 10 until the cap and its font's extra
// height fit the available height, never below 0. Ends with the gap below the cap.
void FmtDropCapSize(FMTDROPCAPREC& rec, const AFONTREC* pFont, WORD wLineHeight);
// The horizontal adjustment of the text beside the cap: its own, widened by a quarter of the
// first character's width when the italic adjustment is asked for (kFmtDropCapOptItalic) or the
// cap's actual font is italic by its Windows metrics (pDoc and pFont may be null: not italic).
[[nodiscard]] WORD FmtDropCapItalicAdjust(const FMTDROPCAPREC& rec, COFTDocument* pDoc, CActualFont* pFont);
// The cap from lLeft across lWidth (its widths and gap) and from lTop down lHeight (its height and
// insets), each edge held inside the page's printable area (not left of its left margin nor
// above its top margin, not beyond its width or height less the right or bottom margin, - 1);
// the wrap area takes the cap's left and right and runs from its top down to lWrapBottom.
void FmtDropCapRects(LONG lLeft, LONG lTop, LONG lWidth, LONG lHeight, LONG lWrapBottom, FMTDROPCAPRECTS* pOut);
// The kind the wrap area beside a cap is reserved as: 6 when the cap has no height or ends above
// the next line's top lNextTop; placed at once, 3 with characters on the line and 6 without;
// else 2 without the reserve option, 6 with it.
[[nodiscard]] BYTE FmtDropCapReserveKind(const FMTDROPCAPREC& rec, const RECT16& rcCap, LONG lNextTop, bool fPlaceNow);
// Reserves the wrap area beside the cap in the engine's wrap-area list, of the kind above: 1, or
// 0 when the list could not take it.
int FmtDropCapReserve(const FMTDROPCAPREC& rec, const FMTDROPCAPRECTS& rects, LONG lNextTop, bool fPlaceNow);
// The height available to a cap on the current page: the body from its top to its bottom - 1,
// less the note reserve in the main text, from the column set's top while columns are in force;
// bottom - top + 1, and 0 when the bottom lies above the top.
[[nodiscard]] LONG FmtDropCapArea();
// The space below the cap: gapLines x wLineHeight, 16.16 taken up to a whole unit.
[[nodiscard]] WORD FmtDropCapGap(const FMTDROPCAPREC& rec, WORD wLineHeight);
// 1 when, outside a table, vPos + the cap's height (+ wLineHeight with kFmtDropCapOptLowered)
// runs past the bottom of the page's available height.
[[nodiscard]] int FmtDropCapTooTall(const FMTDROPCAPREC& rec, WORD wLineHeight);
// 1 when the code after the cursor ends a word: at the end of the text, when the writing tools
// cannot be had, or when the character it stands for has class bit kFmtClassWordEnd.
[[nodiscard]] int FmtIsWordEnd();
// 1 when the cap's characters are complete: for a count of 0 (the first word) once the line
// holds characters and the code after the cursor ends a word; else once lineCodeChars reached
// the count.
[[nodiscard]] int FmtDropCapDone(BYTE bCount);
// Writes the marker wCode (kFmtDropCapStartCode or kFmtDropCapEndCode) with the 4-byte
// dropCapIndex as its data at the cursor (which stays before it) and marks the whole code dirty;
// its size in bytes.
UINT FmtDropCapMarker(WORD wCode);
// Run by the forward step while fmtMode 0x100 is set: inside the reformat range writes the
// closing marker (one data byte, bit 0x01 the drop-cap state's 0x40), marks it dirty, clears
// fmtMode 0x100, steps over it and answers 1; outside the range 0 and nothing changes.
int FmtDropCapEndMarker();

// Takes the formatting state a drop cap switches (attributes, colour, font code, vertical
// position and count, the line's measures, line heights and spacing) into *pSnap.
void FmtDropCapSnapshot(FMTDROPCAPSNAP* pSnap);
// Puts the record's snapshot iWhich (kFmtDropCapTextState or kFmtDropCapCapState) back into the
// formatting state; the same fields whichever way the step goes. Answers the line height it
// gives (a fixed one, else the font's held to the smallest) less the font's own height.
LONG FmtDropCapApplySnapshot(const FMTDROPCAPREC& rec, int iWhich);
// What the cap's line gives the sizing and the placement, read at the line's first character:
// lineTopSpace, how far the line's record top stands below vPos (0 but below a table row's
// spacing), and pageLineHeight, the height at the cap from where the placement measures (vPos
// less the leading: a quarter of a fixed leading, else the spacing word) down to the line's top:
// the leading, the spacing word and the top space. With them the cap's rectangle starts at the
// top of the line holding its characters and reaches down over as many lines as it is tall.
void FmtDropCapLineValues(FMTDROPCAPREC& rec);
// The size (1/3600 inch) at which the text font of record text, measured at its own size, sets
// its capitals wTarget units tall: its size scaled by wTarget over its capital height (its ascent
// less 5 per cent when it reports none), taken up; 0 when the font gives no reference.
[[nodiscard]] WORD FmtDropCapScaledSize(const AFONTREC& text, WORD wTarget);
// The height extremes of a line the cap's characters begin, from the font in force alone (the
// cap begins its line: nothing before it was measured), whatever the cap's font raised them to.
void FmtDropCapTextExtremes();
// After the cap's end marker, the text's state back: the cap's line takes its height extremes
// from the text's font again (the cap's characters span the lines beside them and leave their
// own line as tall as its text); the lines that follow stand beside the cap of rec (the
// formatter's dropCapWrap), and the text after the cap on its own line starts where they do,
// right of the cap.
void FmtDropCapTextBeside(const FMTDROPCAPREC& rec);
// Writes the drawing's record of the placed cap of rec at dropCapIndex in the text-state list
// (list 21), which the markers name: the cap's state, entered at the start marker, sets its
// characters on the baseline of the last line the cap spans; the text's state, entered at the end
// marker, brings the pen back to the cap's line and on from wCapEnd, where the cap's characters
// ended, to where the text beside the cap starts (lineWidth). 0 when the list cannot take it.
int FmtDropCapRecordStates(const FMTDROPCAPREC& rec, WORD wCapEnd);
// Where a line starting at vPos begins beside the cap the lines stand beside (dropCapWrap): true
// with *plLeft the cap's right edge in the line's measures when the line lies below the cap's own
// line and above the cap's bottom and gap, on its page. A line at or above the cap's own line
// lets the cap go: it is placed again when its characters are laid out again.
bool FmtDropCapRoomOfLine(LONG* plLeft);
// Run as a line closes: the cap placed on it is no longer on the line that follows (drop-cap
// state 0x01 and 0x02 clear); a cap's own line closed without its cap lets the lines beside it
// go. True when the line holds the cap the lines that follow stand beside.
bool FmtDropCapLineClosed();
// Marks the closed line r for the drawing: the line holding the cap (fHoldsCap) as a drop-cap
// line whose rectangle reaches down to the cap's bottom and is drawn again over the lines it
// meets; a line below it within the cap's height as a line beside the cap.
void FmtDropCapMarkLine(DSPLINE& r, bool fHoldsCap);
// Begins the cap at the cursor: records the line's values (FmtDropCapLineValues), takes the
// text's state, sizes the cap (pFont the cap font's record, null: none known) for the font line
// height plus the line's top space and the line spacing word, clears drop-cap state 0x04, writes the start marker and steps over it with
// fmtMode 0x80 held off. When the cap then runs past the page's bottom the page end is forced:
// 1 when the page was ended there, else 0.
int FmtDropCapBegin(FMTDROPCAPREC& rec, const AFONTREC* pFont);
// Places the cap whose characters lie before the cursor: its width is what they measured, its
// top the page's line height at the cap less the line spacing word, plus its top inset, less the
// line's top space and its frame, below the line's top less the leading; it starts where its
// characters did, moved left by its margin share. Its wrap rectangle (down to the gap below it)
// is reserved (FmtDropCapReserve). 0 when the wrap area was not reserved.
int FmtDropCapPlace(FMTDROPCAPREC& rec, bool fPlaceNow);
// The drop-cap step, run before each forward step while fmtMode 0x80 is set (fPlaceNow: a break
// or a number display places the cap at once). Notes the cap's start width and first character;
// inside the reformat range begins the cap at the first character of a line, collects until
// its characters are complete, then places it, writes the end marker (and with fPlaceNow the
// closing marker). 1 when it took the step (the code is read again), else 0.
int FmtDropCapStep(bool fPlaceNow);
