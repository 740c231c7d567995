// subcodes.h: the table sub-codes of break codes: the forward routines the line-end walk runs
// (0x80 to 0x8C: the cell and row settings the code interpreter recorded) and the backward ones
// that put back the table and cell state a break's writer saved when the formatter steps back
// over it. Each takes (payload, break kind, break flags, mode) as the break-data walkers hand it;
// a stored-size sub-code's payload starts after its leading size word.
#pragma once

#include "platform/win/wintypes.h"

#include <vector>

// The parts of the table sub-codes, in the order a break's data carries them between the other
// sub-codes: the cell's own state, the row state, the number format, the borders, the spans.
enum class FMTTBLSUBS : BYTE { Cell, RowState, NumberFormat, Borders, Spans };
// Appends to a break's data one part of the table sub-codes that save the cell and row state a
// break with flags bFlags leaves behind, each only where that state is not the default. At a
// cell end (0x10): Cell writes 0x03 the attributes and the two justifications, the line's and the
// cell's (with a row open, no row span continued and not FmtCellJustDefault or any attribute set),
// 0x05 the column span and the column's entry, 0x07 the cell word, flag and width bytes, 0x08 the
// second word, 0x09 the formula; NumberFormat 0x0E; Borders 0x06 the margins, 0x14 and 0x15 the
// border groups; Spans 0x1C the row span, 0x1D the header row. At a row end (0x20, with a row
// open) RowState writes 0x0B. What does not fit the break data is left out.
void FmtAppendTableSubcodes(std::vector<BYTE>& data, BYTE bFlags, FMTTBLSUBS part);
// Runs the forward routine of table sub-code bType (0x80 to 0x8C); other types do nothing.
void FmtTableSubcodeForward(BYTE bType, BYTE* pPayload, BYTE bKind, BYTE bFlags, WORD wMode);
// Runs the backward routine of table sub-code bType (0x03, 0x05 to 0x09, 0x0B, 0x0E, 0x14, 0x15,
// 0x1C, 0x1D); other types do nothing.
void FmtTableSubcodeBack(BYTE bType, BYTE* pPayload, BYTE bKind, BYTE bFlags, WORD wMode);

// Forward routines.
// With break flags 0x20: the row-state byte and row word, and the row offset derived from them
// by the state's kind (0x20-0x3F: the word counts line heights; 0x40-0x5F: 0; others the word).
void FmtSubRowState(BYTE* p, BYTE bKind, BYTE bFlags, WORD wMode);
// The open row's state becomes row-state byte bState and row word wWord, as the sub-code takes
// them: the row flags (FmtTakeRowFlags) and the row offset follow.
void FmtTakeRowState(BYTE bState, WORD wWord);
// The cell's counted formula block; nothing when its count disagrees with the sub-code's size.
void FmtSubFormula(BYTE* p, BYTE bKind, BYTE bFlags, WORD wMode);
void FmtSubRowSpaceAbove(BYTE* p, BYTE bKind, BYTE bFlags, WORD wMode);
void FmtSubRowSpaceBelow(BYTE* p, BYTE bKind, BYTE bFlags, WORD wMode);
// Flags ORed into the cell attribute flags; flag 0x02 brings the justification (0 for a cell
// whose column span has its top bit), the shading always, flag 0x01 the attribute word (masked
// with 0x777F in the web view); then the attribute word and the cell's alignment follow.
void FmtSubCellAttrs(BYTE* p, BYTE bKind, BYTE bFlags, WORD wMode);
// The column span, limited to the columns left in the table (at least 1, its top bit kept), and
// the row span; the line limits follow.
void FmtSubCellSpan(BYTE* p, BYTE bKind, BYTE bFlags, WORD wMode);
// The first border group; in the web view only its last byte (set to 100), else also the second.
void FmtSubCellBorders(BYTE* p, BYTE bKind, BYTE bFlags, WORD wMode);
// The fill group (not in the web view).
void FmtSubCellBorders3(BYTE* p, BYTE bKind, BYTE bFlags, WORD wMode);
// The cell word, flag byte and width byte; a change of the flag byte's top bit realigns the cell.
void FmtSubCellWord(BYTE* p, BYTE bKind, BYTE bFlags, WORD wMode);
// The 8-byte number format and the number kind; the cell's alignment follows.
void FmtSubNumberFormat(BYTE* p, BYTE bKind, BYTE bFlags, WORD wMode);
// ORed into the cell flag byte (not in the web view).
void FmtSubCellFlags(BYTE* p, BYTE bKind, BYTE bFlags, WORD wMode);
void FmtSubCellWord2(BYTE* p, BYTE bKind, BYTE bFlags, WORD wMode);

// Backward routines.
// Attribute flags, justifications (cell: low nibble; the one the cell's lines ran with: high
// nibble), shading, attribute word and cell word.
void FmtSubBackCellAttrs(BYTE* p, BYTE bKind, BYTE bFlags, WORD wMode);
// The column span and the current column's entry (left, width, first cell, row start).
void FmtSubBackCellSpan(BYTE* p, BYTE bKind, BYTE bFlags, WORD wMode);
// The margin flag byte and the six margins.
void FmtSubBackCellBorders(BYTE* p, BYTE bKind, BYTE bFlags, WORD wMode);
// The cell word, flag byte and width byte; with the flag byte's top bit set the cell realigns.
void FmtSubBackCellWord(BYTE* p, BYTE bKind, BYTE bFlags, WORD wMode);
void FmtSubBackCellWord2(BYTE* p, BYTE bKind, BYTE bFlags, WORD wMode);
// The counted formula block; the number kind loses 0x02 unless the formula is trivial.
void FmtSubBackFormula(BYTE* p, BYTE bKind, BYTE bFlags, WORD wMode);
// The number format; number kind 3.
void FmtSubBackNumberFormat(BYTE* p, BYTE bKind, BYTE bFlags, WORD wMode);
void FmtSubBackCellGroups(BYTE* p, BYTE bKind, BYTE bFlags, WORD wMode);
void FmtSubBackCellGroup3(BYTE* p, BYTE bKind, BYTE bFlags, WORD wMode);
// Stepping back over a break. The table model settles the ended cell's column after the walk,
// from the next cell's column and the ended cell's span the walk restored; the walk itself runs
// with the next cell's column current. Begin, before the walk, notes that column and forgets any
// entry put back before. Column, after the walk, makes that column current again where the
// row-span sub-code moved it, so that the model derives the ended cell's column from it. Settle, once the
// ended cell's column is current, moves the column entry FmtSubBackCellSpan put back into
// another column over to it and gives that column its own entry again.
void FmtCellBackBegin();
void FmtCellBackColumn();
void FmtCellBackSettle();
// The row span; the current column moves by 1 - span and the line limits follow.
void FmtSubBackRowSpan(BYTE* p, BYTE bKind, BYTE bFlags, WORD wMode);
void FmtSubBackHeaderRow(BYTE* p, BYTE bKind, BYTE bFlags, WORD wMode);
