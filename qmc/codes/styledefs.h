// styledefs.h: the commands that create a named style and change its definition: StyleCreate and
// the style edit from StyleEditBegin to StyleEditEnd with the changes made between them.
#pragma once

#include "codes/stylerecord.h"
#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

#include <string>
#include <vector>

class CQMToken;
struct PFXAREA;

// Notices of the style commands.
inline constexpr WORD kStyNoticeNoMemory = 1;
inline constexpr WORD kStyNoticeNotNow = 20;          // no open style edit
inline constexpr WORD kStyNoticeEditOpen = 0x5004;    // a style edit or style editing is open
inline constexpr WORD kStyNoticeOutline = 0x5005;     // an outline style is not edited here
inline constexpr WORD kStyNoticeNameTaken = 0x5006;   // the name is taken, reserved or too long
inline constexpr WORD kStyNoticeNothingToUpdate = 0x5093;   // no style at the cursor to update

// Style kinds (STYRECORD::bKind) and flags (STYRECORD::bFlags).
inline constexpr BYTE kStyKindOpen = 1;
inline constexpr BYTE kStyKindCharacter = 2;
inline constexpr BYTE kStyKindParagraph = 3;
inline constexpr BYTE kStyFlagSaved = 0x01;           // cleared when the definition is saved
inline constexpr BYTE kStyFlagEnterMask = 0x0C;       // Enter: 0 hard return, 4 off, 12 off then on
inline constexpr BYTE kStyFlagCreated = 0x10;
inline constexpr BYTE kStyFlagAutomatic = 0x40;

// The codes of a style together hold at most this many bytes.
inline constexpr UINT kStyCodesMax = 6144;

// The open style edit: the definition being changed and its codes, with the copy taken at
// StyleEditBegin. Each copy holds its own use of the link packet.
struct STYEDIT {
    WORD wId;                  // the style packet edited
    BYTE bLibrary;             // 0 the document, 1 personal, 2 shared library
    STYRECORD def;
    std::vector<BYTE> codes;
    STYRECORD backup;
    std::vector<BYTE> backupCodes;
};
// Null while no style edit is open.
extern STYEDIT* g_pStyEdit;
// The document's new-style setting: non-zero makes new styles end at Enter (flags 0x14) instead
// of ending and starting again (0x1C).
extern BYTE g_bStyNewStyleSetting;

// The library context of parameter i (0 the document, 1 personal, 2 shared library; missing or
// larger: the innermost context's again) for the length of a command: exactly one push, popped
// when the scope ends. ok() is false when the library could not be made current (the engine
// queued its notice).
class StyLibraryScope {
public:
    StyLibraryScope(CQMToken* pToken, UINT i);
    StyLibraryScope(const StyLibraryScope&) = delete;
    StyLibraryScope& operator=(const StyLibraryScope&) = delete;
    ~StyLibraryScope();
    [[nodiscard]] bool ok() const { return m_bPushed || (m_nResult & 0xFFFF) == 0; }

private:
    int m_nResult = 0;
    bool m_bPushed = false;
};

// A Type parameter as a style kind, with kStyFlagAutomatic for the automatic types: 1 open, 2
// character, 3 and 5 paragraph, 4 automatic paragraph, 6 automatic character, others paragraph.
void StyKindOfType(LONG lType, BYTE* pbKind, BYTE* pbAutomatic);
// The flags of a new style of a kind: 0x14 with the new-style setting on, else 0x1C; a character
// style keeps only the Enter bits.
[[nodiscard]] BYTE StyNewStyleFlags(BYTE bKind);
// Puts the name and the description behind it into the record's 152 bytes of text: 0, or
// kStyNoticeNameTaken (record unchanged) when the name with an empty description does not fit;
// the description is cut to the room left.
[[nodiscard]] int StyDefSetText(STYRECORD* pRec, LPCWSTR16 pwzName, LPCWSTR16 pwzDescription);
// The record's name and description.
std::u16string StyDefName(const STYRECORD& rec);
std::u16string StyDefDescription(const STYRECORD& rec);
// The style of the bound area named pwzName (case ignored, the whole name read from the packet),
// else an outline definition of that name; wExcluded is passed over. 0 when none.
[[nodiscard]] WORD StyFindStyleByName(LPCWSTR16 pwzName, WORD wExcluded = 0);
// 0 when pwzName may name a style: no style of the bound area has it (case ignored) but
// wExcluded, and it is not reserved (a system style's number or name); else kStyNoticeNameTaken.
[[nodiscard]] int StyCheckStyleName(LPCWSTR16 pwzName, WORD wExcluded);
// The codes of a new style of kind bKind from the current formatting: the attributes in force,
// one code each (none for other kinds).
std::vector<BYTE> StyCodesFromCurrent(BYTE bKind);
// Appends one attribute code (0xF2, n, 0xF2) per set bit of wAttrs while the codes stay below
// the limit less a code's size, so that no code passes it.
void StyAppendAttributeCodes(std::vector<BYTE>* pCodes, WORD wAttrs);

// A name or system style number parameter as text; empty when the cell is missing.
std::u16string StyNameParam(const CQMToken* pToken, UINT i);
// A style's codes read from its packet after the header and the text: false when they cannot be
// read or pass the work buffer.
bool StyReadStyleCodes(WORD wId, const STYRECORD& rec, std::vector<BYTE>* pCodes);
// Writes a record and its codes as style packet *pwId (0: a new one) through the work buffer: 0
// or the writer's error.
int StyWriteStyle(STYRECORD* pRec, const std::vector<BYTE>& codes, WORD* pwId, BOOL bClearMark);
// Style wId of the document written anew over codes oldOn (its first two sections) and oldOff
// (its off codes): the text in the style takes the new codes (EngRestateStyleCodes) and the
// document is formatted again when any changed.
void StyRestateInText(WORD wId, const std::vector<BYTE>& oldOn, const std::vector<BYTE>& oldOff);

// Frees the open style edit, giving back the uses both copies hold.
void StyEditFree();

// The style list query: the names of the styles of the bound area.
inline constexpr WORD kStyQueryStyleList = 0x409B;
// Selector bits of the style list query.
inline constexpr LONG kStyListUser = 0x01;        // user styles
inline constexpr LONG kStyListSystem = 0x02;      // the system styles the area defines
inline constexpr LONG kStyListOutline = 0x04;     // outline styles
inline constexpr LONG kStyListHidden = 0x80;      // the hidden styles (document variables) too
struct TOKENPARAM;
// The query's value function: one string cell per style of the bound area the selector (cell 0,
// user styles when missing) chooses, in id order; a second non-zero cell drops the system styles.
// Names as the packets hold them (a system style's packed number name, as the commands take it
// back). Null with *pnCount 0 when none is chosen or the cells cannot be had.
TOKENPARAM* StyStyleListQuery(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);

// The style information query: six cells describing one style.
inline constexpr WORD kStyQueryStyleInfo = 0x412E;
inline constexpr int kStyInfoCells = 6;
// The query's value function: the style named by cell 0 (a name or a system style number) in the
// library of cell 1 (0 the document, 1 personal, 2 shared; missing: the bound area) as the cells
// description (empty for a system style whose description repeats its name), type (the Type
// values: 1 open, 2 character, 3 paragraph, 4 automatic paragraph, 6 automatic character), flags
// byte, link style's name (empty without a link), Enter bits (flags & 0x0C) and off codes (1 when
// the third code area is not empty). A failed lookup is reported (its notice) and gives no cells;
// an outline style is notice 0x5005.
TOKENPARAM* StyStyleInfoQuery(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);

// The command handlers (dispatch type 5): they report through the notices and answer 0.
int StyleCreate(CQMToken* pToken);
int StyleEditBegin(CQMToken* pToken);
int StyleEditEnd(CQMToken* pToken);
// StyleCodes (0x00E1; State: 1 with the off codes, else as the definition has them): ends a
// selection, then opens the codes of the open style edit for editing at the cursor, as a sub-document of kind 16 holding
// the on codes (the first two sections) and, with the off codes, the off codes and the fourth
// section after them, an engine marker at each boundary between sections; styles are then being
// edited (edit flag 0x02, 0x10 for a paragraph style; 0x04 cleared). Notice 20 without an open
// style edit or while the codes are already edited; 1 when the sub-document or a marker cannot be
// had (nothing open then). Leaving the sub-document (SubstructureExit) puts the codes back into
// the style edit (StyCodesEditLeave). Also command 1128 for a variable's codes.
int StyleCodes(CQMToken* pToken);
// InitialCodesDoc (0x0270): StyleEditBegin on the document's initial-codes style (system style
// 33), then StyleCodes with no parameters.
int InitialCodesDoc(CQMToken* pToken);
// Whether the current document is the sub-document a StyleCodes opened.
[[nodiscard]] bool StyCodesEditCurrent();
// Leaves the codes edit: the sub-document's text becomes the style edit's codes, the sections
// measured at the markers (those not shown kept as they were), the sub-document released unsaved
// with the parent current, the edit flags as before StyleCodes. 0; 1 when the text does not fit
// the codes' limit or cannot be copied (the sub-document then released, the codes unchanged).
// Nothing (0) when no codes edit is open; when another text is current, the codes edit is only
// dropped (the codes unchanged, no document left).
int StyCodesEditLeave();
int StyleRename(CQMToken* pToken);
int StyleDescription(CQMToken* pToken);
int StyleType(CQMToken* pToken);
int StyleEnterKeySetting(CQMToken* pToken);
int StyleLinkTo(CQMToken* pToken);
int StyleUpdate(CQMToken* pToken);
// Exchanges the contents of style packets a and b of the bound area (swapPrefixes); packet a
// keeps its cached text position, both are decoded again and the document is to be formatted
// again. 0, or 1 when the packets cannot be exchanged (no area, a missing packet: nothing
// changed).
int StySwapStylePackets(WORD wA, WORD wB);
// The undo of a definition change (code 0x54D4): its two packets, of area pArea, trade places
// (StySwapStylePackets with pArea bound), so the other definition is in force.
int StySwapDefinitionPackets(PFXAREA* pArea, WORD wFirst, WORD wSecond);
// The innermost character style on at the cursor: among the formatter's open styles, else
// switched on in the paragraph before the cursor and not ended there; 0 none.
[[nodiscard]] WORD StyCharacterStyleAtCursor();
// Ends a character style at the cursor (its off code): the style named by parameter 0 (nothing
// for a name no style has or a style of another kind, and without a selection nothing when it is
// not on at the cursor), or without a parameter the innermost character style on at the cursor.
int StyleOff(CQMToken* pToken);
