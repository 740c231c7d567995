// docwriter.h: the document-wide options (baseline placement, redline method and character)
// with their commands and queries, and the writer that puts a document's option packets, its
// prefix and its text into an open file.
#pragma once

#include "platform/win/wintypes.h"

#include <ctime>
#include <functional>
#include <vector>

class CQMToken;
struct TOKENPARAM;
struct PFXAREA;
struct WFILE;

// Bits of the document options byte (DOCSTATE::bRedlineFlags).
enum : BYTE {
    kEdtOptBaseline = 0x01,        // baseline placement for typesetting on
    kEdtOptRedlineMask = 0x06,     // the redline method: 0x00 printer dependent, 0x04 left margin,
                                   // 0x06 alternating, 0x02 right margin
    kEdtOptWrittenFromSave = 0x08, // cleared when the save path writes the document
    kEdtOptModifiedPair = 0x10,    // set at write time when the modified flags hold 0x08 and 0x04
};

// DOCSTATE::bDocState bit that EdtWriteCurrentDocument sets when text lies after the cursor.
inline constexpr BYTE kEdtDocStateTextAfter = 0x08;

// The packets the body writer puts in the prefix before saving it.
enum : BYTE {
    kEdtPktSettings = 2,      // the document settings, 15 bytes
    kEdtPktPageCount = 16,    // the total page count, 2 bytes
    kEdtPktEngineValues = 52, // two 32-bit engine values (of a 20-byte packet)
    kEdtPktSaveStamp = 94,    // the save stamp, 12 bytes
    kEdtPktWeb = 109,         // the web document options, 23 bytes
};
inline constexpr LONG kEdtSettingsBytes = 15;
inline constexpr LONG kEdtEngineValuesBytes = 20;
inline constexpr LONG kEdtEngineValuesWritten = 8;
inline constexpr LONG kEdtWebBytes = 23;
inline constexpr LONG kEdtSaveStampBytes = 12;

// The save path's settings the writer reads.
struct EDTWRITESTATE {
    BYTE bSaveOptions;   // 0x04: clear the undo levels whatever the document's flags say
    BYTE fFullPass;      // the save path asks for a reformat from the top before writing
};
inline constexpr BYTE kEdtSaveClearUndo = 0x04;
extern EDTWRITESTATE g_edtWrite;

// Commands: BaselinePlacement (0x026E, State 0 or 1: bit 0x01), RedlineMethod (0x0277: 0 to 3 to
// bits 0x00, 0x04, 0x06, 0x02; a change other than 0 over 0 marks the document modified with 0x01
// and 0x04 and asks for a whole redraw) and 0x0278 (the string's first character becomes the
// redline character). Each answers 0; 1 without a current document.
int BaselinePlacement(CQMToken* pToken);
int RedlineMethod(CQMToken* pToken);
int EdtSetRedlineCharCommand(CQMToken* pToken);
// Queries: envBaselineMode (0x404E, 0 or 1), envRedlineMethod (0x4147, 0 to 3),
// envRedlineCharacter (0x4148, a 16-bit cell) and envWebBaseURL (0x421A: the file-name cell of
// the packet named by bytes 2-3 of the first type-109 packet whose prefix flag 0x01 is set and
// whose version is at least 1; no cell when any of these is missing).
TOKENPARAM* EdtBaselineModeQuery(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);
TOKENPARAM* EdtRedlineMethodQuery(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);
TOKENPARAM* EdtRedlineCharQuery(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);
TOKENPARAM* EdtWebBaseUrlQuery(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);

// The packed date and time of the file system's old form, (date << 16) | time: date bits 9-15
// years since 1980, 5-8 month, 0-4 day; time bits 11-15 hours, 5-10 minutes, 0-4 seconds / 2.
// Years before 1980 count as 1980.
[[nodiscard]] DWORD EdtPackDosDateTime(const std::tm& t);
// The program module's file version as the most and least significant 32-bit words (major <<
// 16 | minor, build << 16 | revision); false (both 0) when the module carries none.
bool EdtModuleFileVersion(DWORD* pdwMost, DWORD* pdwLeast);

// Writes the save stamp into the first type-94 packet of the area (made with flags 8 when
// missing; later type-94 packets with one use are deleted): the local time packed as above, then
// the module's file version, least significant word first. 0, or 1 when the packet cannot be
// made or written.
[[nodiscard]] int EdtWriteSaveStamp(PFXAREA* pArea);
// Writes the current document into the open file. A graphics box being edited has its edit
// committed first (GfxEndBoxEditing inside an update batch) and is selected again at the end,
// whatever the write answered. Then: the undo step table (type 119, EdtSaveUndoTable), the packets
// 52, 2, 16 and 109 (1 when one cannot be written), the style packets, with fWhole the document's
// type-58 packet, the prefix (the file layer's error when savePrefix fails), the type-58 packet's
// removal (fWhole), then the text in its reading order (the file layer's error on a short write).
// 0 when everything was written.
[[nodiscard]] int EdtWriteDocumentBody(WFILE* pFile, BOOL fWhole);
// The save path's entry: a reformat from the top when it asks for a full pass; the undo levels
// cleared when the document's created flag is clear or the save option 0x04 is set, else the
// document formatted to its end so that the page count is current; bit 0x08 of the options byte
// cleared; then the body writer's result.
[[nodiscard]] int EdtWriteDocumentFromSave(WFILE* pFile, BOOL fWhole);
// What EdtWalkTextParts answers when a block of the text cannot be had.
inline constexpr int kEdtTextUnreadable = -1;
// Hands the current text to fnPart in its reading order: the front list's blocks, the window's
// two parts around the gap, then every block after the window (the pending chain and the file's
// unread blocks); a part may end inside a code. 0 when every part was handed on (also without a
// current text); kEdtTextUnreadable when a block cannot be had; else the first non-zero answer
// of fnPart, which ends the walk.
int EdtWalkTextParts(const std::function<int(const BYTE*, size_t)>& fnPart);
// The whole current text in its reading order into *pText. 0, or kEdtTextUnreadable.
[[nodiscard]] int EdtTextInReadingOrder(std::vector<BYTE>* pText);
// What other subsystems call to write the current document into an open file: the undo levels
// cleared as in the save entry, bit 0x08 of the document's state byte set when text lies after
// the cursor (else cleared), then EdtWriteDocumentBody(file, fWhole).
// With fWhole the body writer writes the whole document, its type-58 packet (the signature)
// included.
[[nodiscard]] int EdtWriteCurrentDocument(WFILE* pFile, BOOL fWhole = FALSE);
