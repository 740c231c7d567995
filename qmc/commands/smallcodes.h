// smallcodes.h: commands that write one code: the line break, the printer command and the code
// kept with the document's first type-101 packet; the sound-clip query and its packet lookup;
// re-creating the current document empty; moving the insertion point by a number of lines.
#pragma once

#include "engine/codes.h"
#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

#include <vector>

class CQMToken;
struct TOKENPARAM;
struct PFXAREA;

inline constexpr BYTE kEdtPktPrinterCommand = 36;
inline constexpr BYTE kEdtPktFileCodes = 101;
inline constexpr WORD kEdtCodeLineBreak = 0x14D0;
inline constexpr WORD kEdtCodePrinterCommand = 0x15D4;
inline constexpr WORD kEdtCodeFileCode = 0x2ED4;
inline constexpr BYTE kEdtPktSoundClip = 87;
inline constexpr WORD kEdtCodeSoundClip = 0x31D4;
// A sound-clip packet's description: 16-bit text from byte 7; at most this many packet bytes
// are read for it.
inline constexpr LONG kEdtSoundNameAt = 7;
inline constexpr LONG kEdtSoundReadMax = 147;

// Inserts a variable-length code from the buffer the code writer takes: the flags byte, the
// id list when the flags have 0x80, then the data (cb bytes in all); at the insertion point the
// cursor then passes the code (EdtInsertCodeAndPass). The inserter's answer.
int EdtInsertVarCode(BYTE bGroup, BYTE bSubgroup, const BYTE* pBuffer, UINT cb);

// The variable-length code after the cursor, checked whole (EngVarCodeParse): its bytes in
// *pCode and its parts in *pView, which points into *pCode. false for another code or one that
// does not hold together.
bool EdtReadVarCodeAfter(std::vector<BYTE>* pCode, VARCODEVIEW* pView);
// The nearest code wCode before the insertion point, read as EdtReadVarCodeAfter reads; the
// insertion point stays. false when there is none or it does not hold together.
bool EdtReadVarCodeBefore(WORD wCode, std::vector<BYTE>* pCode, VARCODEVIEW* pView);

// The document's first type-101 packet, made (flags 0, 10 bytes: 16-bit 1, 32-bit 10, 32-bit 1)
// when there is none; *pfNew says which. 0 when it cannot be made.
DWORD EdtFileCodesPacket(PFXAREA* pArea, bool* pfNew);

// LineBreak (0x03D1): inserts 0xD0/0x14 with the data {16-bit 0, 0x8D}. 0.
int LineBreak(CQMToken* pToken);
// PrinterCommand (0x00BC: flag 0 File, 1 Command; the command text or the file): stores the
// command's text as 8-bit characters (no terminator), or the file's name record, in a new
// type-36 packet and inserts 0xD4/0x15 with flags 0x80, that packet and the flag byte; nothing
// when no packet can be made. 0.
int PrinterCommand(CQMToken* pToken);
// 0x0335 and 0x0336: insert 0xD4/0x2E with flags 0x83, the type-101 packet and the byte 0 or 1;
// notice 27 when the packet cannot be made, 26 when it cannot be written. 0.
int EdtFileCodeCommand(CQMToken* pToken);
// Their state function: refused (1) when any parameter is given.
int EdtNoParamState(CQMToken* pToken);
// Query 0x4029: the flag (an enumeration cell) and the command text (8-bit string) or file name
// of the nearest printer-command code before the insertion point; no cell when there is none or
// its packet cannot be read.
TOKENPARAM* EdtPrinterCommandQuery(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);

// The description of sound-clip packet dwId (type 87): the 16-bit text from byte 7 up to its
// terminator within the first kEdtSoundReadMax bytes (cut there when it has none). false for a
// missing packet, another type or one too short to hold a description. *pName ends with its
// terminator.
bool EdtSoundClipName(PFXAREA* pArea, DWORD dwId, std::vector<WCHAR16>* pName);
// The first sound-clip packet whose description is exactly pwzName; 0 when there is none.
DWORD EdtFindSoundClipPacket(PFXAREA* pArea, LPCWSTR16 pwzName);
// Query 0x4139: one enumeration cell in (non-zero: start at the saved insertion marker and
// refresh the cursor afterwards); one 16-bit string cell out: the description of the packet
// named by the next sound-clip code (0xD4/0x31 with an id list of one) from the insertion point
// on. No cell when there is none or its packet cannot be read; notice 17 and no cell when the
// input cell is missing or not an enumeration cell.
TOKENPARAM* EdtSoundClipQuery(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);

// 0x032A: re-creates the current document empty. The document is released and a new empty one
// made (EngCreateDocument) under the same document number; every document window whose view
// showed the old document shows the new one, which is then made current through the view
// (VwSetCurrentDocument). 0; 1 with nothing changed when there is no current document or the
// current one is a sub-document (its parent would keep a released child), and 1 when the new
// document cannot be made (the old one is gone then and the windows show none).
int EdtRecreateDocument(CQMToken* pToken);

// Moves the insertion point n lines down (n < 0: up) by sending MoveDown or MoveUp (0x0036,
// 0x0037) |n| times, so that the goal column carries across them as in a run of key moves; a move
// that leaves the insertion point where it was is the document's edge and ends the walk. The
// lines moved (0 to |n|).
int EdtMoveLines(int n);
