// numtype.h: the number type of cells and columns (a 16-bit word and an extra byte) and the
// formatter that turns a value into the text a cell shows under it.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

#include <string>

// Parts of the number-type word.
inline constexpr WORD kTblNtDigitsMask = 0x000F;
inline constexpr WORD kTblNtThousands = 0x0010;
inline constexpr WORD kTblNtRound = 0x0020;
inline constexpr WORD kTblNtNegativeMask = 0x00C0;
inline constexpr WORD kTblNtNegParentheses = 0x0040;
inline constexpr WORD kTblNtNegCrDr = 0x0080;
inline constexpr WORD kTblNtTypeMask = 0x0F00;
inline constexpr WORD kTblNtCurrencySymbol = 0x2000;
inline constexpr WORD kTblNtDigitsClass = 0xC000;
inline constexpr WORD kTblNtTextOnly = 0x1900;
// Parts of the extra byte.
inline constexpr BYTE kTblNtCurrencyIndexMask = 0x7F;
inline constexpr BYTE kTblNtCurrencyAligned = 0x80;
// Format types (bits 8 to 11).
inline constexpr int kTblNtPercent = 3;
inline constexpr int kTblNtScientific = 7;
inline constexpr int kTblNtDate = 8;
inline constexpr int kTblNtText = 9;
// The marks that stand where an aligned currency symbol meets the number: after a leading
// symbol, before a trailing one.
inline constexpr WCHAR16 kTblNtMarkAfterSymbol = 222;
inline constexpr WCHAR16 kTblNtMarkBeforeSymbol = 223;

// The format type of a word (0 general to 9 text only; 10 and above count as general).
[[nodiscard]] int TblNumberFormatType(WORD wType);

// The text of the value under the number type: the currency symbol (and its alignment mark), the
// sign, parentheses or CR/DR text, digits with the word's decimals and thousands separators, the
// format's third text. A date type writes the value (days, the fraction the time of day) in the
// picture of its date format number (the low byte; 0 the default picture); a value from 0 up to 1
// under a picture without a time field shows the time of day in the default time picture, and a
// picture that starts with the hour shows a value below 366 days as elapsed hours.
[[nodiscard]] std::u16string TblFormatNumber(double d, WORD wType, BYTE bExtra);

// The date picture of the current table cell when its number type is a date: the picture of the
// type's date format number (0 the language's default). Null outside a table cell and for any
// other type. The cell's number type is its own, else its column's. The text stays valid until
// the next call.
[[nodiscard]] const char16_t* TblCellDateFormat();

// A number type staged by the number-type commands until their writer applies it: a word, an
// extra byte and the mask of the settings that changed.
inline constexpr WORD kTblNsFormat = 0x0001;
inline constexpr WORD kTblNsDigits = 0x0002;
inline constexpr WORD kTblNsDate = 0x0004;
inline constexpr WORD kTblNsRound = 0x0008;
inline constexpr WORD kTblNsThousands = 0x0010;
inline constexpr WORD kTblNsNegative = 0x0020;
inline constexpr WORD kTblNsSymbol = 0x0040;
inline constexpr WORD kTblNsAlign = 0x0080;
inline constexpr WORD kTblNsCurrency = 0x0100;
struct TBLNUMSTAGE {
    WORD wType;
    BYTE bExtra;
    WORD wChanges;
};
// Stages a format type: the format's default word (its type in bits 8 to 11) and extra byte; a
// currency or accounting format brings its currency's digits unless digits were staged already.
// A type above 9 stages nothing, so that the cells keep their number type.
void TblStageNumberFormat(TBLNUMSTAGE* pStage, int nType);
// Stages decimal digits (0 to 15).
void TblStageNumberDigits(TBLNUMSTAGE* pStage, int nDigits);
// Applies the staged settings to a word and extra byte: a staged format replaces both; a date
// takes only a staged date format (the extra byte becomes 0); text only is 0x1900 with extra 0;
// any other type takes each staged setting.
void TblApplyNumberType(const TBLNUMSTAGE& stage, WORD* pwType, BYTE* pbExtra);

// The number type the current table cell shows its numbers in: its own word and extra byte when
// it has one, else what the table's style gives the cell over its column's, and the cell's flags
// byte and whether the type is the cell's own when asked. FALSE (all 0) outside a table cell.
// The insertion point stays.
BOOL TblCurrentCellNumberType(WORD* pwType, BYTE* pbExtra, BYTE* pbFlags = nullptr, BOOL* pfOwn = nullptr);
// Before a cell's content is read or its results are written back: the number state the formula
// engine reads a cell's typed number under (g_tblHeldCell's number-type word, extra byte and cell
// flags) becomes the current cell's, all 0 outside a table cell. The language's separators and
// currency 0 follow the formatter's language refresh.
void TblPrepareCellNumberState();
// Writes text into the current cell after the insertion point, the characters from the last to
// the first so that they end in order: spaces as the soft space code, the no-break spaces (160,
// 3232) as the hard space code, every other character as the document's character; the alignment
// marks are left out.
void TblInsertCellText(const std::u16string& text);
// Replaces the text of the current cell by text as an edit of the running command: the old text
// is cleared (kept for undo, TblClearCellContents), the new text goes in after the cell's leading
// codes between the brackets of the command's step, so that Undo takes it out as the old text
// comes back. The cell's line is to be laid out again (reformat flag).
void TblReplaceCellText(const std::u16string& text);
// The current cell (the insertion point at its start) shows its calculated or typed value again
// under its number type: the cell's text is replaced by the value's. Nothing for a cell without a
// value in its calculation record, or with an error, or under text only. The record no longer
// counts the value as the user's own text, so that later write-backs keep the cell in its type.
void TblRefreshCellValue();

class CQMToken;
// The number-type commands. One handler serves a setting in every family; the token's number
// tells the table-wide twin (change bit 0x8000 of the stage: every column) from the cell and
// column commands, whose pending kind picks the writer. Parameters out of range stage nothing.
int TableCellNumberFormat(CQMToken* pToken);        // format type 0 to 9
int TableCellNumberDecimalDigits(CQMToken* pToken); // 0 to 15
int TableCellNumberDateFormat(CQMToken* pToken);    // date format number 0 to 255
int TableCellNumberRound(CQMToken* pToken);         // State 1/0
int TableCellNumberUseCommas(CQMToken* pToken);     // State 1/0
int TableCellNumberNegativeNumber(CQMToken* pToken);// 0 minus, 1 parentheses, 2 CR/DR
int TableCellNumberUseCurrency(CQMToken* pToken);   // State 1/0: the currency symbol shown
int TableCellNumberAlignCurrency(CQMToken* pToken); // State 1/0
int TableCellNumberSelectCurrency(CQMToken* pToken);// currency index; brings its digits
// State 1: the cells follow their column's number type again; otherwise they take the current
// column's as their own. Every setting counts as staged.
int TableCellUseColumnNumberType(CQMToken* pToken);
