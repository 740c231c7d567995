// substructures.h: the anchor codes of headers, footers, watermarks, the page border and notes,
// the commands that create, discontinue and open them, their option codes and the queries of the
// substructure state.
#pragma once

#include "commands/goto.h"
#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

class CQMToken;
struct TOKENPARAM;

// Notices of the substructure commands (kEdtNoticeNoSubstructure, 0x501F, is goto.h's).
inline constexpr WORD kEdtNoticeNoNoteChars = 0x5077;

// The header family's anchors: group 0xD6, subgroups 0 to 5 headers A and B, footers A and B,
// watermarks A and B, 6 the page border.
inline constexpr BYTE kEdtSubPageBorder = 6;
// The text packet of a new substructure.
inline constexpr BYTE kEdtSubTextPacketType = 8;
inline constexpr BYTE kEdtSubTextPacketFlags = 2;
// Actions of the header family.
enum : LONG { kEdtSubDiscontinue = 0, kEdtSubCreate = 1, kEdtSubEdit = 2 };

// The header family (0x00CF to 0x00D4 and 0x03BF): Action 0 discontinue, 1 create, 2 edit;
// Occurrence (default 3); parameter 3 the style by name or packet id. Failures are queued as
// notices (0x501F: nothing to edit); answers 0, or the failing step's code.
int EdtHeaderFamilyCommand(CQMToken* pToken);
// Footnote and endnote creation at the insertion point (0x00D5, 0x00D6; parameter 0 the style).
int EdtNoteCreate(CQMToken* pToken);
// Opens footnote or endnote number n (0x0104, 0x0105; parameter 0; without it the next one).
int EdtNoteOpenByNumber(CQMToken* pToken);
// The option codes: separation distances (0x0287, 0x0288), the footnote separator line (0x0093),
// the endnote placement (0x00AC), the note numbering methods (0x0274, 0x0275) and
// NewHFWOccurrence (0x0289).
int EdtSubstructureOption(CQMToken* pToken);
// Opens the substructure whose anchor stands after the cursor, as the edit action does: its text
// made current (opened when it is not), the display state 2, the editing state synchronised and
// the cursor refreshed. 0, or 1 when the text cannot be opened.
int EdtOpenSubstructureHere();
// Whether the anchor code after the cursor is live: not of kind 6 (the flags byte's low three
// bits), and a note or a code whose flags byte has bit 0x01 or 0x02.
[[nodiscard]] bool EdtAnchorIsLive();
// The next (fNext) or previous live anchor of wCode's kind from the cursor: header, footer and
// watermark codes are searched as pairs (A or B of one family), the page border, the notes and
// the comments alone. True with the cursor in front of it; false with the cursor back where it was.
[[nodiscard]] bool EdtFindNextSubstructure(WORD wCode, bool fNext);

// State functions.
int EdtHeaderFamilyState(CQMToken* pToken);
int EdtNoteCommandState(CQMToken* pToken);
int EdtNewOccurrenceState(CQMToken* pToken);
int EdtDistanceState(CQMToken* pToken);

// The substructure queries (0x4141 to 0x4146, 0x41F8, 0x41E7 to 0x41EC, 0x41F7, 0x41F3, 0x4150,
// 0x4151, 0x4190 to 0x4196).
TOKENPARAM* EdtSubstructureQuery(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);

// The assistant panel's answer to "which style does a new substructure of this code take":
// installed by the panel's manager while it exists (a call up to the frame through this
// record), null otherwise. Writes the style name (at most cchMax characters and a terminator)
// and answers 0, or a failure with nothing written.
using EDTASKSTYLE = HRESULT (*)(WORD wCode, LPWSTR16 pwzName, int cchMax);
extern EDTASKSTYLE g_pfnEdtAskDefaultStyle;
// The named style a new structure of code wCode (a substructure, a table) takes: parameter
// iParam of the token when it is a name, else the name the assistant panel gives for the code
// (g_pfnEdtAskDefaultStyle); a new style-name packet of that name, its one use the caller's. 0
// when neither gives a name or no packet is made.
[[nodiscard]] WORD EdtNewStructureStyle(const CQMToken& tok, UINT iParam, WORD wCode);
