// altfill.h: a table's two fills and their alternation by rows, columns or checkerboard: the
// commands that set the second fill, its colours and the alternation, the mapping between the
// stored kind and the commands' state, and the per-row pass that gives the cells their fill.
#pragma once

#include "platform/win/wintypes.h"

#include <array>

class CQMToken;
struct DSPALTFILL;

// The stored kind (low two bits of the layout's settings byte, a style's alternation mode).
inline constexpr BYTE kTblAltOff = 0;
inline constexpr BYTE kTblAltRows = 1;
inline constexpr BYTE kTblAltColumns = 2;
inline constexpr BYTE kTblAltChecker = 3;
inline constexpr BYTE kTblAltKindMask = 0x03;
// Settings byte (TBLLAYOUT::bSettings): the second fill and the alternation follow the style.
inline constexpr BYTE kTblFollowSecondFill = 0x20;
inline constexpr BYTE kTblFollowAlternation = 0x80;
// Change byte (TBLLAYOUT::bChange).
inline constexpr BYTE kTblChangedSecondFill = 0x04;
inline constexpr BYTE kTblChangedAlternation = 0x10;

// The state of TableAlternateFillSet and of its query (0 off, 1 checkerboard, 2 rows, 3 columns)
// for a stored kind, and the stored kind for a state (-1 for a state that names none).
[[nodiscard]] int TblAltStateOfKind(BYTE bKind);
[[nodiscard]] int TblAltKindOfState(LONG lState);

// A fill as a cell takes it: the fill style and its two colours (shade 0xFF unset).
struct TBLFILLVALUE {
    WORD id = 0;
    std::array<BYTE, 4> fore{0, 0, 0, 0xFF};
    std::array<BYTE, 4> back{0, 0, 0, 0xFF};
};
// A table's first fill and second fill. Each table of each document has its own: read from its
// definition's format block as the formatter passes the definition, changed by the fill
// commands and the style, written back with the definition.
struct TBLFILLS {
    bool fFirst = false, fSecond = false;   // the fill is there (the second: also without a style)
    bool fFirstRecord = false;    // its style could be read: a cell can take it
    bool fSecondRecord = false;
    BYTE bSecondChange = 0;       // 0x80 its colours were set by command
    TBLFILLVALUE first, second;
};
// The table fill became wFill (0: none): the first fill is taken from that style.
void TblTableFillSet(WORD wFill);
// The first (fSecond false) or second fill made from fill style wFill (0: none), its colours
// replaced by the given ones where they are given (a null colour keeps the style's).
void TblTableFillTake(bool fSecond, WORD wFill, const BYTE* pFore, const BYTE* pBack);
// Both fills of the current table gone.
void TblTableFillsClear();
// Every table's fills forgotten (a run of tests, documents closed): each is read again from its
// definition as the formatter passes it.
void TblForgetTableFills();
// Whether the current table's fills are known (read from its definition or set since).
[[nodiscard]] bool TblTableFillsKnown();
// The current table's fill (fSecond: the second) as the definition's format block stores it:
// false when the table has none to store (a second fill without a style and without colours of
// its own is none). *pwId its fill style; *pfOwnColours whether its colours differ from its
// style's, with the foreground and background colours at pColours (8 bytes).
bool TblFillForBlock(bool fSecond, WORD* pwId, BYTE* pColours, bool* pfOwnColours);
// The current table's fill (fSecond: the second) as a definition's format block gives it: none
// (fPresent false), or fill style wId with its own colours at pColours (8 bytes; null: the
// style's). The table's fills become known.
void TblFillFromBlock(bool fSecond, bool fPresent, WORD wId, const BYTE* pColours);
// The current table's first and second fill; false when it has none a cell can take.
[[nodiscard]] bool TblFirstFill(TBLFILLVALUE* pFill);
[[nodiscard]] bool TblSecondFill(TBLFILLVALUE* pFill);

// Whether a second-fill edit is open (the second fill's colour command needs one).
[[nodiscard]] BOOL TblSecondFillOpen();

// The commands (dispatch type 5); answer 0.
int TableSecondFill(CQMToken* pToken);         // FillStyle
int TableSecondFillColors(CQMToken* pToken);   // the foreground and background colour groups
int TableAlternateFillSet(CQMToken* pToken);   // State, Span, AlternateSpan

// Whether cell (wRow, wColumn) takes the first fill under the stored kind and bands; a band of 0
// counts as 1.
[[nodiscard]] bool TblAltFirstFill(BYTE bKind, WORD wBand, WORD wAltBand, WORD wRow, WORD wColumn);

// The current table's alternating fills as the page display reads them (DSPTABLE::altFill): the
// stored kind, the two bands (a band of 0 counts as 1, at most 255) and the fill records of the
// first and second fill (null for one the table lacks or whose style cannot be read). The records
// are kept for the run, one for each fill style and colours, so that laid-out tables never point
// at freed ones. False, with everything 0, outside a table.
bool TblCurrentAltFill(DSPALTFILL* pFill);

// Options of TblApplyStyleToRow's column range.
inline constexpr BYTE kTblPassAllColumns = 0x01;    // visit every column
inline constexpr BYTE kTblPassFromColumn0 = 0x02;   // the first visited column is 0, else 1
inline constexpr BYTE kTblPassToLastColumn = 0x04;  // the last visited column is the last
inline constexpr BYTE kTblPassNumberTypes = 0x08;   // the style gives cells a number type: each
                                                    // visited cell shows its value in its type
// The per-row pass: the row's cells reset to the table's defaults (fReset) and given the first or
// second fill by the alternation (fFill) where they have none of their own. 1 when the insertion
// point left the table, else 0. The insertion point ends in the row.
int TblApplyStyleToRow(WORD wRow, WORD wLastRow, bool fReset, bool fFill, BYTE bOptions);

