// langtables.cpp: the language's number-format, currency and date-format tables.
#include "tables/langtables.h"

TBLNUMTYPE g_tblNumTypes[kTblNumTypes];
TBLCURRENCY g_tblCurrencies[kTblCurrencies];
TBLTEXT g_strTblDefaultDate;
WCHAR16 (*g_pTblDateRows)[kTblDateRowChars];
