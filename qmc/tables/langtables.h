// langtables.h: the number-format and currency tables that start-up loads once from the language
// resource library, and the date-format rows it allocates for the date-format engine.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

#include <string>

// A text of the tables: engine characters.
using TBLTEXT = std::basic_string<WCHAR16>;

// One number type (0 general to 9 text only): its default format word and extra byte, the 8
// further bytes (present when kTblNumTypeMoreBytes is set in the word), its name and two optional
// texts (kTblNumTypeSecondText, kTblNumTypeThirdText).
inline constexpr int kTblNumTypes = 10;
inline constexpr WORD kTblNumTypeMoreBytes = 0x0100;
inline constexpr WORD kTblNumTypeSecondText = 0x0200;
inline constexpr WORD kTblNumTypeThirdText = 0x0800;
inline constexpr WORD kTblNumTypeCurrency = 0x2000;
struct TBLNUMTYPE {
    WORD wFormat;
    BYTE bExtra;
    BYTE abMore[8];
    TBLTEXT strName;
    TBLTEXT strSecond;
    TBLTEXT strThird;
};
extern TBLNUMTYPE g_tblNumTypes[kTblNumTypes];

// One currency (index 0 is the language's own): name, symbol, the texts after non-negative and
// after negative numbers in CR/DR style, and a byte whose bits 0-3 are its decimal digits and bit
// 7 puts the symbol before the number.
inline constexpr int kTblCurrencies = 50;
inline constexpr BYTE kTblCurrencyDefaultByte = 0x82;
struct TBLCURRENCY {
    TBLTEXT astrTexts[4];
    BYTE bFormat;
};
extern TBLCURRENCY g_tblCurrencies[kTblCurrencies];

// The date formats: the default entry's text, and 18 rows of 64 characters (row n for date format
// n, 1 to 17; the date-format engine fills them), null until start-up allocates them.
inline constexpr int kTblDateRows = 18;
inline constexpr int kTblDateRowChars = 64;
extern TBLTEXT g_strTblDefaultDate;
extern WCHAR16 (*g_pTblDateRows)[kTblDateRowChars];
