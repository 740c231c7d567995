// postnet.h: the POSTNET bar code: the ZIP text rule, the code that BarcodePOSTNET inserts, its
// availability, and the ZIP field of the bar-code dialog.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

class CQMToken;

// Texts of the ZIP field's check.
enum : UINT {
    kStrZipBadCharacter = 3846,   // a character other than a digit or a hyphen
    kStrZipCaption = 3847,
    kStrZipDigitCount = 3848,     // not 5, 9 or 11 digits
};
inline constexpr int kZipFieldItem = 25;
inline constexpr int kZipFieldLimit = 11;     // characters the field takes
inline constexpr int kZipFieldReadMax = 24;   // characters VwZipFieldCheck reads

// 1 when the wide text is 5 digits, optionally a hyphen and 4 digits, optionally a hyphen and 2
// more digits, with nothing after; else 0. A character whose high byte is not 0 is no digit.
[[nodiscard]] int VwIsValidZip(LPCWSTR16 pwzText);
// Inserts the bar-code code (0xD4/0x30) built from the text's digits '0' to '9' (other
// characters skipped) through EngInsertCode; answers its answer.
int VwInsertPostnetCode(LPCWSTR16 pwzText);
// BarcodePOSTNET (0x0203): inserts the bar code of a ZIP text, or with a second parameter 1 and
// a first that is no ZIP text the merge form bound to the field that text names. Without
// parameters the selection's text is used. More than two parameters: nothing, the count less 2.
int VwBarcodePOSTNET(CQMToken* pToken);
// Its state function: 0 available, 1 not. Without parameters the selection's text becomes the
// token's first parameter when it comes back as two cells.
int VwBarcodePOSTNETState(CQMToken* pToken);

// Removes every hyphen from the 8-bit text (cch characters, closing up) and answers 1 for 5, 9
// or 11 digits, kStrZipDigitCount for another count, kStrZipBadCharacter for any other character.
[[nodiscard]] int VwZipDigitsOnly(char* pszText, int cch);
// Reads at most kZipFieldReadMax characters of the dialog item and checks them: 0 when empty;
// 1 when valid, pwzBuffer (kZipFieldReadMax + 1 characters) then holding the digits as a wide
// text; else the failure's text number, shown in a message box when fShow.
int VwZipFieldCheck(HWND hDlg, int nItem, WCHAR16* pwzBuffer, BOOL fShow);
// Limits the field to kZipFieldLimit characters and puts its key filter in front of its window
// procedure: control characters, digits and the hyphen pass, any other character beeps and is
// dropped. Restore puts the field's own procedure back.
void VwZipFieldSubclass(HWND hDlg, int nItem);
void VwZipFieldRestore(HWND hDlg, int nItem);
// BarcodeDlg (0x8057): runs the bar-code dialog modally; 1.
int VwBarCodeDlgLaunch(CQMToken* pToken);
