// docoptions.h: engine routines between the command layer and a document's stored settings:
// the printer check of a loaded document and a set of small services of the engine base.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

#include <cstddef>

struct PFXAREA;
class CQMToken;

// Strings of the printer check's message: the document's printer goes between the first two,
// the printer in force between the last two.
inline constexpr UINT kEngStrPrinterCheck1 = 4776;
inline constexpr UINT kEngStrPrinterCheck2 = 4777;
inline constexpr UINT kEngStrPrinterCheck3 = 4778;
// The product command that selects the printer (a file name and a 'U' value), sent by the check.
inline constexpr WORD kEngCmdSelectPrinter = 0x00FA;
// The macro state bits that, as kEngMacQuietState, keep the check's message from showing.
inline constexpr WORD kEngMacQuietMask = 0x1A;
inline constexpr WORD kEngMacQuietState = 0x0A;

// The printer check of a document being loaded, for its printer packet dwId of the area (type
// 35). With the check of loading off, or a packet that is empty or reads short, nothing happens.
// Otherwise the document's printer name (DOCSTATE::szPrinterName) is cleared and becomes the
// packet's (its 16-bit name from byte 2, cut at the packet's end) when the packet begins with
// 0x9800 and the current printer is not kept; the printer selection command is sent; and when
// the printer in force has a name that differs, case ignored, from the packet's, the
// printer-preparation dialog shows the message (unless started for embedding or a macro runs
// quietly) and the document's printer packet is written anew from the printer in force.
// Answers 0.
int EngCheckDocumentPrinter(PFXAREA* pArea, DWORD dwId);

class CQMToken;
struct DOCSTATE;
struct TOKENPARAM;
struct VIEWSTATE;

// The product command 0x00AD: inserts the 12-byte code 0xD4/0x00 whose data is a flags byte 0
// and the first character of parameter 0's 'Q' text (low byte first); the command's validator
// has checked that character. kTokBadParam when parameter 0 holds no text.
int EdtInsertCharacterCode(CQMToken* pToken);

// The Asian-text test of a program character by g_eng.bAsianMode: 0 in mode 0; else 1 for a
// set (high byte) of 36 or more, in mode 1 for set 11 and 0x040C, in mode 2 for 0x0456.
[[nodiscard]] int EngCharIsAsian(WCHAR16 wChar);
// 1 when the next character after the cursor belongs to a double-byte character set (a set
// above 35, or 11): an extended character by its high byte, a code 1 to 127 through the
// document's character map. Transparent word-character codes before it are passed over; any
// other transparent code, or the end, gives 0. The cursor always returns where it was.
[[nodiscard]] int EngNextCharIsDoubleByte();

// The value function of query 0x4188: one 'Q' cell with the name of the packet in
// g_eng.wCurPacket (EngPacketNameCopy); null and count 0 for id 0, a packet that reads fewer
// than 7 bytes or an empty name, or when memory runs out (notice 1).
TOKENPARAM* EngQueryPacketName(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);
// An array of cCells empty cells with *pnCount cCells, or null with notice 1 and count 0 when
// memory runs out.
[[nodiscard]] TOKENPARAM* EngParamCells(size_t cCells, int* pnCount);
// An array of one integer cell (count 1), or null with notice 1 and count 0 when memory runs
// out.
[[nodiscard]] TOKENPARAM* EngParamCellInt(LONG lValue, int* pnCount);
// An array of one 'Q' cell holding a copy of the text (count 1), or null with notice 1 and
// count 0 when memory runs out.
[[nodiscard]] TOKENPARAM* EngParamCellString(LPCWSTR16 pwzText, int* pnCount);
// cCells cells (at least 1) whose first is a copy of the wide text, the others unfilled; null
// as EngParamCellString when the cells or the copy cannot be allocated.
[[nodiscard]] TOKENPARAM* EngParamCellsWithString(size_t cCells, LPCWSTR16 pwzText, int* pnCount);

// The sub-document in the fixed entry 0 of a document's sub-document list; null without a
// list.
[[nodiscard]] DOCSTATE* EngSubDocFixedEntry(const DOCSTATE* pDoc);
// Stores a per-document pointer: in the engine's copy when the view's document is current,
// else in that document's own block. Nothing for a view without a document.
void EngSetDocumentData(VIEWSTATE* pView, void* pData);
// An apply handler of the code-properties table: the first two 16-bit words of the code's data
// go to g_eng.awCodeWords and g_eng.sCodeWordsMark becomes -1. Answers 0.
int EngCodeSetWordsHandler(const BYTE* pData);
// Refreshes one style: only when EngResetStyleMarks reports nothing pending and the packet's
// cache entry exists with a kind other than the outline kind (PfxStyleRefresh).
void PfxRefreshStyleIfPresent(WORD wId);
// Whether the cursor stands before the last column: after going back to the saved mark, 0
// unless columns are on; with a definition's count, 1 when the current column is below it;
// with a count of 0, 1 when the position word is below the limit word.
[[nodiscard]] int FmtCursorBeforeLastColumn();

// Bits of ENGSTATE::bTableEditFlags that together make the line-state step hand the cells an
// empty token.
inline constexpr BYTE kEngTableEditPending = 0x60;
// Bit of ENGSTATE::bTextPatchFlags: no patch of the remembered text position.
inline constexpr BYTE kEngTextPatchOff = 0x01;
// Answers of FmtLineStateStep.
inline constexpr int kFmtLineStepDone = 0;
inline constexpr int kFmtLineStepIdle = 1;
inline constexpr int kFmtLineStepCells = 5;
// A step of the line formatter on its line-state byte (g_fmt.bLineState). pBuffer points at the
// first byte of a counted byte buffer whose 16-bit count stands just before it; the byte after
// the counted bytes receives the step's report (0x01 a soft start was taken, 0x04 the start
// state was). Answers kFmtLineStepIdle without bit 0x01, kFmtLineStepCells when the table cells
// were handed an empty token, else kFmtLineStepDone.
[[nodiscard]] int FmtLineStateStep(BYTE* pBuffer);

