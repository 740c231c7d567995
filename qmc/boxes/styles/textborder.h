// textborder.h: text borders (page, paragraph, column): the code a text border edit inserts, the
// border and fill override blocks it carries and their readers, the automatic spacing of the
// three kinds, and the border style, text border and fill style commands.
#pragma once

#include "platform/win/wintypes.h"

#include <vector>

class CQMToken;
struct BORDEREDIT;
struct FILLEDIT;
struct TOKENPARAM;

// The code words (subgroup << 8 | group) of the three kinds.
inline constexpr WORD kTextBorderPage = 0x10D1;
inline constexpr WORD kTextBorderParagraph = 0x0FD3;
inline constexpr WORD kTextBorderColumn = 0x03D2;
// The override flags of the code.
inline constexpr WORD kTextBorderHasBorder = 0x8000;
inline constexpr WORD kTextBorderHasFill = 0x4000;
// Zero bytes between the id list and the override size.
inline constexpr UINT kTextBorderZeroBytes = 14;
// The spacing automatic spacing gives a text border's open sides.
inline constexpr WORD kTextBorderAutoSpace = 33;

// The code word of a text border edit kind (1 page, 2 paragraph, 3 column); 0 for another.
[[nodiscard]] WORD BoxTextBorderCode(BYTE bKind);
// The spacing callback of a text border read from a code (pUser: its WORD code word). With
// automatic spacing every spacing is 0, then a column border gets inside top and outside bottom
// 33 and a paragraph border inside left, top, right and outside bottom 33. Without it column and
// paragraph borders lose their outside left and right, a page border its four inside spacings.
void BoxTextBorderAutoSpacing(WORD awInside[4], WORD awOutside[4], WORD* pwSeparator, BOOL fAuto, void* pUser);

// Whether parameter i names a border style a command may take: a string, or an integer 0 to 14
// or 127.
[[nodiscard]] bool BoxBorderStyleParamOk(const CQMToken& tok, UINT i);

// The border override block of the edit: u16 size after it, u16 change mask, then each changed
// group (lines, switches, corner, inside, outside, shadow, colour, vertical size).
[[nodiscard]] std::vector<BYTE> BoxBorderOverrideBlock(const BORDEREDIT& e);
// Applies a border override block (cb bytes at p, from its size word) to the edit's record, the
// present lines taking the ids of pLineIds (nLineIds words) in side order. false when a group or
// id runs past its end (the record may be partly changed then; callers drop it).
bool BoxApplyBorderOverrides(BORDEREDIT* pEdit, const BYTE* p, UINT cb, const BYTE* pLineIds, UINT nLineIds);
// The body of the text border code the edits make (flags, id list, data with its overrides),
// as EngInsertCode takes it.
[[nodiscard]] std::vector<BYTE> BoxBuildTextBorderCode(const BORDEREDIT* pBorder, const FILLEDIT* pFill);
// Merges the overrides of pSource into pDest: the change mask copied, the present mask (old
// present without the touched sides) plus (new present of the touched sides), each touched
// side's line taken, each changed group copied. 0, or 1 when pDest needs a record and none can
// be had.
int BoxMergeBorderEdit(BORDEREDIT* pDest, const BORDEREDIT* pSource);

// envPageBorder, envParagraphBorder, envColumnBorder: 1 when a text border of that kind is in
// effect where the formatter stands (the cursor), else 0; one cell.
TOKENPARAM* BoxTextBorderInEffectQuery(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);

// Command handlers and their state functions (0 available).
int BorderStyleCreate(CQMToken* pToken);
int BorderStyleEdit(CQMToken* pToken);
int BorderStyleName(CQMToken* pToken);
int BorderStyleEnd(CQMToken* pToken);
int BorderStyleDelete(CQMToken* pToken);
int TextBorderCreate(CQMToken* pToken);
// TextBorderEdit (BorderType 0 page, 1 paragraph, 2 column): opens the text border of that kind in
// effect at the cursor: its fill into a fill edit, its style with the code's overrides into an
// edit of kind 1 to 3 marked kBdEditExisting; refused unless that border is in effect and no text
// border or fill edit is open.
int TextBorderEdit(CQMToken* pToken);
int TextBorderEnd(CQMToken* pToken);
int TextBorderStyle(CQMToken* pToken);
int TextBorderFillStyle(CQMToken* pToken);
int FillStyleCreate(CQMToken* pToken);
int FillStyleEdit(CQMToken* pToken);
int FillStyleName(CQMToken* pToken);
int FillStyleEnd(CQMToken* pToken);
int FillStyleDelete(CQMToken* pToken);
[[nodiscard]] int BoxBorderStyleCmdState(CQMToken* pToken);
[[nodiscard]] int BoxTextBorderCmdState(CQMToken* pToken);
[[nodiscard]] int BoxFillStyleCmdState(CQMToken* pToken);
