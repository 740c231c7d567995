// abbrevseams.h: the listing helpers of the abbreviation entries kept in the document slots'
// data stores, as the macro value commands ask them, until the abbreviation storage lands.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

// The enumerator's store sets: the current document's, and its template's.
inline constexpr int kPrfStoreSetCurrent = -1;
inline constexpr int kPrfStoreSetTemplate = -2;

// What the stand-ins answer from; tests set it: each store set's entries, name and text.
struct PRFABBREVSEAMS {
    std::map<int, std::vector<std::pair<std::u16string, std::u16string>>> sets;
};
extern PRFABBREVSEAMS g_prfAbbrevSeams;

// SEAM: the number of abbreviation entries in the store set; records the set. The storage will
// count the items of kind 6 that the store enumerator lists for the set.
[[nodiscard]] int PrfCountAbbreviations(int nSet);
// SEAM: the name of the set's n-th entry (from 1) into *pstrName; answers n, or 0 past the end.
// The storage will read it from the enumerator's n-th item.
[[nodiscard]] int PrfAbbreviationName(int n, std::u16string* pstrName, int nSet);
// SEAM: the text of the set's n-th entry (its code stream as a 16-bit text) into *pstrText;
// answers n, or 0 past the end. The storage will convert the entry's extended data.
[[nodiscard]] int PrfAbbreviationText(int n, std::u16string* pstrText, int nSet);

// SEAM: decodes an abbreviation entry's data (cbData bytes at pData) into 16-bit text at pwOut,
// at most cchOut characters with a terminator; answers the characters written (the terminator
// not counted). The abbreviation storage will expand the entry's codes into text; the stand-in
// reads the data as little-endian 16-bit characters up to the first 0 or the data's end.
int FndDecodeZovezUderiText(const BYTE* pData, LONG cbData, WCHAR16* pwOut, int cchOut);
