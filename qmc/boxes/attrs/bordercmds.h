// bordercmds.h: the border command family applied to a border edit record, its state checks and
// its queries, and the two contexts that answer the family while a text border, a border style or
// a table border is edited.
#pragma once

#include "platform/win/wintypes.h"

class CQMToken;
struct BORDEREDIT;
struct TOKENPARAM;

// Applies border command tok (BorderCornerRadius to BorderUseBorderColor) to the edit, giving it
// a zeroed border record first when it has none. With fTakeCounts (a box's own border) a line
// command takes a use of its new line style and releases the old one at once. 0, or 1 when no
// border record can be had (nothing changes).
int BoxApplyBorderCommand(BORDEREDIT* pEdit, const CQMToken& tok, BOOL fTakeCounts);
// The parameter check of a border command: 0 available, 1 a bad line style, colour or state,
// or a shadow location outside 0 to 4; BorderDropShadow with location 0 and more parameters 2.
[[nodiscard]] int BoxBorderCommandParamState(const CQMToken& tok);
// Answers border query wNumber (envBorder to envBorderUseBorderColor, and the shadow's vertical
// size) from the edit: null with *pnCount 0 for no edit, no border record or a number that is not
// a border query.
TOKENPARAM* BoxBorderQuery(const BORDEREDIT* pEdit, WORD wNumber, int* pnCount);
// Whether wNumber is one of the border queries BoxBorderQuery answers.
[[nodiscard]] bool BoxIsBorderQuery(WORD wNumber);

// The text-border context (a page, paragraph or column border or a border style being edited):
// the family applied to the current BORDEREDIT of the engine.
int BoxTextBorderCommand(CQMToken* pToken);
int BoxTextBorderState(CQMToken* pToken);
TOKENPARAM* BoxTextBorderQuery(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);
// The table-border context: spacing and corner commands are never available, the separator line
// is accepted without effect, the fill commands change the table's fill edit record
// (g_eng.pFillEdit), and a change marks the table's border (0x01) or fill (0x02) in
// g_eng.bTableBorderChange. The fill queries answer from the fill edit record, 0x41D5 to 0x41E4
// from the second fill's (g_eng.pSecondFillEdit).
int BoxTableBorderCommand(CQMToken* pToken);
int BoxTableBorderState(CQMToken* pToken);
TOKENPARAM* BoxTableBorderQuery(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);
inline constexpr BYTE kTableBorderChanged = 0x01;
inline constexpr BYTE kTableFillChanged = 0x02;
