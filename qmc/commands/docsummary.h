// docsummary.h: DOCSUMMARY, the document summary kept in the document's first type-3 packet, and
// the number-only commands that make it, set its fields and delete it.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

#include <ctime>

#include <vector>

class CQMToken;
struct CHARMAP;
struct DOCSTATE;
struct PFXAREA;

inline constexpr BYTE kEdtPktSummary = 3;
inline constexpr BYTE kEdtPktSummaryFlags = 1;     // the version word and the abstract's id are its child list
inline constexpr BYTE kEdtPktAbstract = 8;
inline constexpr LONG kEdtSummaryBytes = 1404;
inline constexpr LONG kEdtAbstractBytes = 10;
inline constexpr WORD kEdtSummaryVersion = 1;

// The string fields: their byte offset in the packet and their size in characters, the
// terminator included.
enum : int { kEdtSumA, kEdtSumB, kEdtSumC, kEdtSumD, kEdtSumE, kEdtSumF, kEdtSumG, kEdtSumFields };
struct EDTSUMFIELD {
    LONG lOffset;
    UINT cChars;
};
inline constexpr EDTSUMFIELD kEdtSumFieldTable[kEdtSumFields] = {
    {14, 69}, {152, 21}, {194, 161}, {516, 61}, {638, 61}, {760, 161}, {1082, 161},
};

// The summary as the program holds it; the packet is read and written field by field,
// little-endian, in this order.
struct DOCSUMMARY {
    WORD wVersion;
    WORD wAbstractId;           // the abstract's text packet (type 8)
    WORD wYear;                 // creation date and time
    BYTE bMonth;                // 0 to 11
    BYTE bDay;
    BYTE bWeekday;
    BYTE bHour;
    BYTE bMinute;
    BYTE bSecond;
    WCHAR16 aszFields[kEdtSumFields][161];   // each zero-terminated within its field's size
};

// Reads the first type-3 packet of the area into *pSum. 0; 1 when there is none; 25 when it
// cannot be read whole (1,404 bytes).
[[nodiscard]] int EdtSummaryRead(PFXAREA* pArea, DOCSUMMARY* pSum);
// The first type-3 packet, made when there is none: zero-filled, version 1, a new abstract packet
// (type 8, flags 0, the 10 bytes 01 00 0A 00 00 00 00 00 00 00) and the creation date and time
// of tNow. 0 when it cannot be made (notice 2, or 26 when a write fails; nothing is left behind).
[[nodiscard]] DWORD EdtSummaryFindOrCreate(PFXAREA* pArea, const std::tm& tNow);
// Writes the string into field iField, cut to the field's characters less one and terminated,
// whatever its length. 0, or 26 (queued as a notice) when the write falls short.
int EdtSummarySetField(PFXAREA* pArea, DWORD dwId, int iField, LPCWSTR16 pwz);

// Commands 0x0209 to 0x0210: 0x0209 accepted and sets nothing; 0x020A to 0x0210 set field F, D,
// A, B, G, C, E from the one string, making the summary when there is none. 0.
int EdtSummaryFieldCommand(CQMToken* pToken);
// Their state function: exactly one wide string shorter, in bytes without the terminator, than
// 20 (0x0209), 122 (0x020B, 0x0210), 138 (0x020C), 42 (0x020D) or 322 (the others). 0 or 1.
int EdtSummaryFieldState(CQMToken* pToken);
// 0x0207: deletes the summary packet (the abstract's use with it); nothing without one. 0.
int EdtSummaryDelete(CQMToken* pToken);
// Opens the abstract for editing: the summary found or made (with the date tNow), its abstract
// packet's text loaded into a sub-document of kind 19 anchored at the cursor, made current with
// the cursor at its top, and refreshed. Its handle; null when there is no summary to be had, its
// version or abstract id is 0, or the text cannot be opened (the main document stays current).
[[nodiscard]] DOCSTATE* EdtSummaryOpenAbstract(PFXAREA* pArea, const std::tm& tNow);
// 0x0205: EdtSummaryOpenAbstract, then the editing state follows the open abstract; notice
// 0x501B when it cannot be opened. 0.
int EdtSummaryAbstractCommand(CQMToken* pToken);
// Closes the abstract opened by EdtSummaryOpenAbstract: its text stored back into its packet, its
// sub-document released and the main document current again. 1; 0 when the current document is
// no open abstract (kind 19) or its text cannot be stored (it stays open then).
int EdtSummaryCloseAbstract();

// The abstract's room and the cut at a full stop: once more than kEdtExtractCutFrom bytes are
// copied, a copy whose last full stop lies more than kEdtExtractCutDistance bytes before its end
// ends after that full stop.
inline constexpr size_t kEdtExtractBytes = 1024;
inline constexpr size_t kEdtExtractCutFrom = 250;
inline constexpr size_t kEdtExtractCutDistance = 125;
// The characters field C takes after its label, and the label's resource text.
inline constexpr size_t kEdtExtractFieldCChars = 160;
inline constexpr UINT kIdsSummaryFieldCLabel = 3175;
// What of the text (cb bytes from p, in reading order) the abstract takes: characters (below
// 0x80) and the other single-byte codes as they stand; page-format codes, substructure anchors
// and boxes (groups 0xD1, 0xD6, 0xD7, 0xDD, 0xDE, 0xDF) left out; other variable-length codes
// whole while they fit; fixed-length codes whole. The copy ends at the end of the text, at the
// first code that does not fit into kEdtExtractBytes or at a damaged code, then is cut at its
// last full stop (a character the map reads as '.') as above.
[[nodiscard]] std::vector<BYTE> EdtSummaryCopyText(const BYTE* p, size_t cb, const CHARMAP* pMap);
// Field C's text out of the abstract's bytes: the plain characters (codes 0x01-0x7F through the
// map, the soft space as a space, the extended-character code as its character; other codes
// skipped) that follow the first occurrence of the label, at most kEdtExtractFieldCChars. false
// when the label does not occur (or is empty).
bool EdtSummaryFieldCText(const std::vector<BYTE>& abstract, const CHARMAP* pMap, const std::vector<WCHAR16>& label,
                          std::vector<WCHAR16>* pText);
// 0x0204: the abstract made from the document's text (EdtSummaryCopyText): the cursor marked and
// moved to the top, the abstract opened (summary made when there is none), its text replaced by
// the copy (the packets its codes name gain a use each), field C set from the text after its
// label when the label occurs, the abstract closed and the cursor back at the mark. Notice
// 0x501B when the abstract cannot be opened. 0.
int EdtSummaryExtractCommand(CQMToken* pToken);

// The printed form's labels: the first and last resource texts (3167 to 3178).
inline constexpr UINT kIdsSummaryFirstLabel = 3167;
inline constexpr UINT kIdsSummaryLastLabel = 3178;
// Builds the summary's printed form at the cursor of the current document: for each entry, bold
// on, its label, bold off, its value, a hard return (the whole document to be reformatted) and
// FirstLineIndent without parameters. The entries: the two headings (3167, 3168), fields A and B
// (then an extra return), the creation date in the language's default date format, the third
// heading (then an extra return), fields D, E, C, F and G (then an extra return), and the
// abstract's text from its packet in pSource (the summary's area).
void EdtSummaryBuildForm(PFXAREA* pSource, const DOCSUMMARY& sum);
// 0x0206 and 0x0208: the summary's printed form built in a new empty document, which the save
// command (0x00EF, with this command's parameters: the file name) or the print command (0x00F9)
// then gets; the form's document is released and the previous one current again. Notice 25, and
// nothing built, when the summary is missing or cannot be read whole. The save's or print's
// answer; 0 when nothing was built.
int EdtSummaryOutputCommand(CQMToken* pToken);
