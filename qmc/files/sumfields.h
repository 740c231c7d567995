// sumfields.h: the summary's fields for the run (the standard fields and the user's own from
// the registry), the default field list, the macro commands that configure, set and read
// summary fields, and the abstract and subject proposed from the document's text.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

#include <string>
#include <vector>

class CQMToken;
struct TOKENPARAM;

inline constexpr int kFilSumMaxFields = 100;       // entries of the field table
inline constexpr int kFilSumMaxDefaults = 100;     // identifiers of the default list
inline constexpr UINT kFilSumUserNameChars = 10;   // a user field's value name, at most
inline constexpr UINT kFilSumUserDataBytes = 160;  // a user field's data, at most
inline constexpr UINT kFilSumDefaultListChars = 259;
inline constexpr int kFilSumFatalNoTable = 3;      // the fatal message of a table not allocated
inline constexpr char kFilSumBuiltInDefaults[] = "17,18,14,39,5,48,46,2,26,1";
inline constexpr char kFilSumFieldsKey[] = "Software\\Tavix\\Quillmark\\10\\Document Summary\\Fields";
inline constexpr char kFilSumUserFieldsKey[] =
    "Software\\Tavix\\Quillmark\\10\\Document Summary\\UserDefinedFields";

// One entry of the field table (the name a private-heap text the table owns).
struct FILSUMFIELDENTRY {
    LPWSTR16 pwzName;
    DWORD dwType;
    WORD wField;
    WORD wReserved;            // 0
    DWORD dwReserved;          // 0
};

// ---- The field table --------------------------------------------------------------------------

// Builds the table anew: for a document opened in open mode 2 (state bit 0) the fields 14, 5, 26
// and 1; otherwise every standard field, then every user field of the registry. 1; 0 (and the
// fatal message 3) when the table cannot be allocated.
int FilSumLoadFields();
// Frees the table (the next use builds it again).
void FilSumReleaseFields();
// Adds an entry: its index, or -1 for a missing name or a full table.
int FilSumAddField(WORD wField, DWORD dwType, LPCWSTR16 pwzName);
// The index of a field in the table, or -1 (the table is built on first use).
int FilSumFindField(WORD wField);
// The table's entry count, and an entry by index (null outside the table).
int FilSumGetFieldCount();
const FILSUMFIELDENTRY* FilSumFieldEntry(int i);
// One cell holding the standard name of a field (16-bit text, empty for none); null out of memory.
[[nodiscard]] TOKENPARAM* FilSumStandardName(WORD wField);

// ---- The default field list -------------------------------------------------------------------

// Reads "DefaultFieldList" and keeps, in order, the identifiers the field table has; the
// built-in list when none was kept. Answers the count.
int FilSumLoadDefaultList();
int FilSumGetDefaultCount();
void FilSumSetDefaultCount(int nCount);
// Entry i (from 0) of the default list; 0 outside it.
WORD FilSumDefaultAt(int i);
// Fills the selected-fields list box of the summary settings dialog with the default list's
// fields in order: each field's name, with its identifier as the item's data (a field the
// table lacks is left out). Answers the items added.
int FilSumFillSelectedList(HWND hList);

// ---- Commands ---------------------------------------------------------------------------------

int DocSummaryConfig(CQMToken* pToken);
int DocSumSet(CQMToken* pToken);
int DocSumSetFull(CQMToken* pToken);
int DocSumGet(CQMToken* pToken);

// ---- The proposals ----------------------------------------------------------------------------

// The list of word separators (string 3289): the bytes that end a word in the abstract.
inline constexpr UINT kFilSumSeparatorsString = 3289;
inline constexpr size_t kFilSumAbstractBytes = 1025;
inline constexpr size_t kFilSumSubjectBytes = 255;
// The text of a run of document codes (the classes of the proposals): hard returns and soft
// spaces at the start dropped, a soft space a space, 132 a hyphen, 240 the 16-bit character
// after it, other codes from 208 up dropped, codes 1 to 127 through the document's character map.
[[nodiscard]] std::u16string FilSumCodesToText(const BYTE* pb, size_t cb);
// Cuts a collected abstract: when at least 500 bytes were taken and the last word end lies
// within the last 125, the text ends after that word end. Answers the length kept.
[[nodiscard]] size_t FilSumCutAbstract(size_t cbTaken, size_t cbLastWordEnd);
// The codes an abstract or subject collects from raw document bytes: characters and single-byte
// codes as they are, an extended character as its 4 bytes while room is left, a code of group
// 0xD0 as its one lead byte, other codes not at all; at most cbMax bytes. An abstract
// (fSubject false) keeps in *pcbWordEnd where the last separator of string 3289 ended; a
// subject stops at a hard return (204), code 135 or a group-0xD0 code of subgroup 4, 5, 6, 23,
// 24, 25 or 73.
[[nodiscard]] std::vector<BYTE> FilSumCollectCodes(const BYTE* pb, size_t cb, size_t cbMax, bool fSubject,
                                                   size_t* pcbWordEnd);
// The two proposals from the current document: the abstract from the top, and the subject:
// the text after the search text (empty without one, or when it is not found). The cursor is
// where it was afterwards. Two 16-bit text cells; null out of memory.
[[nodiscard]] TOKENPARAM* FilSumExtract(LPCWSTR16 pwzSearch);
