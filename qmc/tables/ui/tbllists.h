// tbllists.h: the table dialogs' lists: the names of the predefined table styles, a style name
// looked up among them and the named styles, and the current table's style as the style lists
// and SpeedFormat keep it.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

#include <string>

class CQMToken;
struct TOKENPARAM;

// The predefined styles are 0 .. kTblLastPredefinedStyle; their names are strings 4551 + n.
inline constexpr int kTblLastPredefinedStyle = 43;

// The name of predefined style n (0 to 43), of no style (127, string 4550); empty for any other
// number.
[[nodiscard]] std::u16string TblBuiltinStyleName(int nNumber);
// The style a name gives, compared without regard to case: 127 for the no-style name, n for
// predefined style n; else kTblStyleUser (45) when a named style of the document or of the
// personal or shared library has it (its own spelling into *pstrSpelling when given); -1 when
// nothing has it or a predefined name is missing from the resources.
[[nodiscard]] int TblFindBuiltinName(const std::u16string& strName, std::u16string* pstrSpelling = nullptr);

// The current table's style as the lists keep it: 0 to 43 predefined, 45 a named style, 127 none.
struct TBLCURRENTSTYLE {
    BYTE bNumber = 127;
    std::u16string strName;        // its name as the lists show it
    bool fKeep = false;            // the lists keep the style they show: no query
};
extern TBLCURRENTSTYLE g_tblCurrentStyle;

// The current style from a style cell (a name: a named style; a number: a predefined one; no
// cell: none).
void TblTakeStyleParam(const TOKENPARAM* pCell);
// Reads the current table's style (envTableStyle) into g_tblCurrentStyle unless fKeep is set.
void TblUpdateCurrentStyle();
// The query envTableStyle (0x41C6): the current table's style as a name or a predefined number;
// nothing outside a table or for a table without a style.
TOKENPARAM* TblQueryTableStyle(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);
// Puts the current style into parameter i of the token: its number below 44, else its name.
int TblSetStyleParam(CQMToken* pToken, UINT i);
// Sends TableApplyStyle with the current style and the options as 1 or 0, then, with fRefresh,
// refreshes the bars. The command's answer.
int TblApplyChosenStyle(BOOL fResetAttributes, BOOL fShowIn, BOOL fRefresh);
