// docvars.h: document variables: named pieces of content kept as style packets of their own kind
// (type '0', descriptor flag 0x80), found by name apart from the styles.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

inline constexpr WORD kStyNoticeNoVariable = 0x509E;
// The descriptor flag that makes a style packet a variable, and the kind a variable has.
inline constexpr BYTE kStyVarFlag = 0x80;
inline constexpr BYTE kStyVarKind = 2;

// Whether packet wId of the bound area is a variable: a type '0' packet whose descriptor's flag
// byte has kStyVarFlag. FALSE for a missing packet or one too short to hold the byte.
[[nodiscard]] BOOL StyVarIsVariable(WORD wId);
// The first variable (lowest id) whose cached name equals pwzName, case ignored; 0 when none (or
// no area is bound, or the name is null or empty).
[[nodiscard]] WORD StyVarFindByName(LPCWSTR16 pwzName);
// Looks up variable pwzName: 0 with its packet id in *pwId, or kStyNoticeNoVariable with *pwId 0.
[[nodiscard]] WORD StyVarLookup(LPCWSTR16 pwzName, WORD* pwId);
// 1 when pwzName names a variable, else 0.
[[nodiscard]] int StyVarExists(LPCWSTR16 pwzName);

// ---- Commands and queries ----------------------------------------------------------------------

class CQMToken;
struct TOKENPARAM;

// The variable commands (dispatch type 5): they report through the notices and answer 0.
// 1125: parameter 0 the name, 1 an integer (non-zero: the codes of the current formatting, and
// the automatic flag), 3 the library. Refused with 0x5004 while a style edit is open or styles are
// edited, with 0x5006 when a style or variable has the name (or it is reserved or too long).
// The variable is a type '0' packet (prefix flags 11) of kind 2 and flags 0x80, its name with an
// empty description, its codes in its first section.
int StyVarCreate(CQMToken* pToken);
// 1126: the style deletion of variable parameter 0 (0x509E when no variable has the name).
int StyVarDelete(CQMToken* pToken);
// 1129: opens the style edit on variable parameter 0 (a name) in the document: 0x5004 while an
// edit is open or styles are edited, 0x509E when no variable has the name; nothing for a number.
int StyVarEditBegin(CQMToken* pToken);
// 1131 and 1132: the style retrieval and saving of the variables alone (Styles 128, StyleType
// 136), the file in parameter 0 and the library moved from parameter 1 to 2. The retrieval's
// result is the style retrieval's.
int StyVarRetrieve(CQMToken* pToken);
int StyVarSave(CQMToken* pToken);

// Query 0x4252: one string cell per variable of the bound area, in id order; null with *pnCount
// 0 when there is none or the cells cannot be had.
TOKENPARAM* StyVarListQuery(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);
// The variables' drop list hList (a list box, UTF-8 texts): emptied, then the name of no style
// (text 2575, data 0), every variable of the bound area by name in id order (data 0xFF), and the
// first item selected. The count of items.
int StyVarFillDropList(HWND hList);

// Inserts variable pwzName at the cursor, whole, as one undo step: StyleSystemOn with the name,
// its second parameter unset and the third 1 (the name is looked up among the variables), then
// the variable's style ended at once, so that the cursor ends behind the variable and the text
// typed there is plain. FALSE (nothing sent, notice 0x509E) when no variable has the name or no
// document is bound, or when its end could not be written; else TRUE.
BOOL StyVarInsert(LPCWSTR16 pwzName);

// Query 0x4256: variable cell 0 as five cells: description, type (2, or 6 when automatic), flags
// byte, link style's name (empty without a link), off codes (1 when its third section holds codes).
// An unknown name queues 0x509E and gives no cells.
inline constexpr int kStyVarInfoCells = 5;
TOKENPARAM* StyVarInfoQuery(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);
