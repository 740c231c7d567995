// stylelib.h: the commands that move named styles between the document and the style libraries:
// deleting a style (kept as a retired packet while codes still use it), copying one within a
// library or from one to another with the packets it names, and saving and retrieving style files.
#pragma once

#include "platform/win/wintypes.h"

class CQMToken;
struct CHARMAP;
struct PFXAREA;
struct PFXIDMAP;
struct QMFNAME;
struct WFILE;

// Notices of the library commands.
inline constexpr WORD kStyNoticeNoName = 21;          // no style name or no new name

// Codes values of StyleDelete: the codes in the text go with the style, or stay.
inline constexpr LONG kStyDeleteWithCodes = 4;
inline constexpr LONG kStyDeleteLeavingCodes = 5;
// The type a style packet takes while codes still use it after its deletion.
inline constexpr BYTE kStyRetiredType = '.';
// The byte of a style packet that takes the Codes value when it is retired.
inline constexpr LONG kStyKindByte = 26;

// Deletes a style of the library named by parameter iLibrary. A style still used by codes in the
// text stays as a retired packet ('.') whose kind byte holds the Codes value (4, else 5; an
// outline style always 5); a system style given by number is reset to its default definition in
// the document and removed from a library.
void StyDeleteStyle(CQMToken* pToken, UINT iLibrary);

// Deletes the packet of type bType named by the token's first parameter (a name, or for line
// styles a built-in number) from the bound area: its flag 0x08 is cleared and one use dropped,
// so a packet that codes still use stays until they go. Nothing when no packet has the name.
void StyDeleteNamed(CQMToken* pToken, BYTE bType);

// The command handlers (dispatch type 5): they report through the notices and answer 0.
int StyleDelete(CQMToken* pToken);
int OutlineStyleDelete(CQMToken* pToken);
int StyleCopy(CQMToken* pToken);
// Copies an outline style (type '1') with its companion and the level styles it names, within a
// library under a new name, or into another library (replacing one of its name there).
int OutlineStyleCopy(CQMToken* pToken);

// ---- Style files and the copy between areas ---------------------------------------------------

// Copy flags the callers pass to StyRetrieveFromFile.
inline constexpr DWORD kStyCopyRetrieve = 0x8040;        // a style retrieved or copied
inline constexpr DWORD kStyCopyInitialCodes = 0x18040;   // the initial-codes style into a library
inline constexpr DWORD kStyCopySave = 0x28040;           // a style saved into a style file
inline constexpr DWORD kStyCopyWithin = 0x2028040;       // a copy within one library
// Selections of the save and retrieve: the packet types, then which styles.
inline constexpr BYTE kStySelectNamed = 8;        // named styles (type '0')
inline constexpr BYTE kStySelectOutline = 4;      // outline styles (type '1', its companion '7')
inline constexpr LONG kStyStylesUser = 1;
inline constexpr LONG kStyStylesSystem = 2;
inline constexpr LONG kStyStylesVariables = 0x80; // saving: document variables only
// The kind of the token's result of a retrieval.
inline constexpr DWORD kStyRetrieveResultKind = 133;
// The notice of a file that is no document file, or whose packets are damaged.
inline constexpr WORD kStyNoticeNotDocument = 3;

// Copies packet wId of pSource into pTarget with the packets it names, each once, recording
// them in the renumbering map (*ppMap, made by EngSmallTableAlloc; ppMap null: one of its own
// for the call; a map that could not grow is gone, *ppMap null), the ids inside the copies
// rewritten through it. pTarget is the bound area for the call (the caller's is bound again
// after). With *pwNew non-zero on entry the style is written over that packet of the target
// (its uses stay). The source is read through an in-memory file holding its area. 0 with the new
// id in *pwNew; 1 when the file or a packet cannot be made (notice 1 for the file), 3 when a
// packet of the source is damaged. pSourceMap and fFixCodes: the characters are copied as they
// stand (both documents use the program's one map).
int StyRetrieveFromFile(PFXAREA* pSource, const CHARMAP* pSourceMap, WORD wId, PFXAREA* pTarget, DWORD dwCopyFlags,
                        BOOL fFixCodes, PFXIDMAP** ppMap, WORD* pwNew);

// The renumbering map's match of the style copies: a style or outline style that a copied packet
// names stands for itself in the target (the bound area) when the target has one of its name and
// type, since styles are one per name. 0 when none (or another type of packet).
WORD StyMatchByName(WFILE* pSource, WORD wId, BYTE bType, PFXAREA* pTarget);

// Whether a packet of a file passes the retrieval's choice: type '0' for kStySelectNamed, '1' or
// '7' for kStySelectOutline, then by the system mark (bit 0x02 of byte 27 of a style, byte 18 of
// the others) against lStyles (1 user styles, 2 system styles, 3 both). With kStyStylesVariables
// in lStyles exactly the document variables (type '0', flag 0x80) pass; without it none does.
[[nodiscard]] bool StyRetrieveFilter(PFXAREA* pArea, WORD wId, BYTE bSelect, LONG lStyles);

// The file parameter i of the token names, as a record of the file layer: a file-name cell as
// it stands, a text as a 16-bit path (made here into *ppOwned, which the caller frees with
// WioQMFNameFree). Null when the parameter names no file.
const QMFNAME* StyFileNameParam(const CQMToken* pToken, UINT i, QMFNAME** ppOwned);

// Saves the styles the selection chooses from the library of parameter 2 into the file of
// parameter 0 (made anew as a document file holding only them). Nothing is written when a copy
// fails (notice 1) or the file cannot be made (notice 3).
void StySaveStyles(CQMToken* pToken, BYTE bSelect);
// Retrieves the styles the selection chooses from the style file of parameter 0 into the library
// of parameter 2; a style of the same name there takes the retrieved definition under its own
// id. A file any of whose chosen packets is damaged is refused whole (3). The token's result is
// kind 133 with 0 or the failure's code.
void StyRetrieveStyles(CQMToken* pToken, BYTE bSelect);

// Copies packet wPacket of style library nLibrary (1 the default template, 2 the
// additional-objects template: the area of their slot) with the packets it names into the bound
// area (StyRetrieveFromFile), for a lookup that started at nStartLibrary. A failed copy queues its
// notice and leaves nothing; nothing when the library has no area or is the bound area.
void StyCopyLibraryPacket(WORD wPacket, int nLibrary, int nStartLibrary);

int StyleSave(CQMToken* pToken);
int OutlineStyleSave(CQMToken* pToken);
int StyleRetrieve(CQMToken* pToken);
int OutlineStyleRetrieve(CQMToken* pToken);
