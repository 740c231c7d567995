// bulletsheet.h: the glue around the bullets and numbering sheet: BulletDlg, which opens it, the
// application of the last list style chosen through OutlineApply, the pages' picker set-up and
// drawing, the apply-mode buttons, the resume-or-create question, and PropOutlModify, which edits
// the list definition in effect.
#pragma once

#include "codes/bulletpages.h"
#include "codes/lastlist.h"
#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/menu.h"
#include "platform/win/winuser.h"

class CQMToken;
struct STYOUTLINEREC;

// The sheet's page records, set up when the sheet first opens.
extern CODBULLETLIST g_styBulletPages;

// The tab-every option: when the switch is on and the distance (1/1200 inch) is not 0,
// OutlineApply gets it as its sixth parameter.
struct STYTABEVERY {
    BOOL fOn;
    LONG lDistance;
};
extern STYTABEVERY g_styTabEvery;

// The window classes the sheet needs.
inline constexpr char kStyTabClass[] = "OF100TabCtl32";
inline constexpr UINT kStyTabClassStyle = 0x680B;
inline constexpr int kStyTabWindowBytes = 30;

// The apply-mode buttons of a page.
enum : int {
    kStyIdModeResume = 1021,
    kStyIdModeCreate = 1022,
    kStyIdModePropertyBar = 1125,
    kStyIdModeEmbed = 1126,
};
// The enabled bits StyBulletPageApplyMode takes, one per button.
inline constexpr DWORD kStyModeEnablePropertyBar = 0x1;
inline constexpr DWORD kStyModeEnableCreate = 0x2;
inline constexpr DWORD kStyModeEnableEmbed = 0x4;
inline constexpr DWORD kStyModeEnableResume = 0x8;
// The message of the page set-up that gives the picker list its item count.
inline constexpr UINT kStyMsgPickerCount = 0x1A7;
// The shape the picker grid takes with the count: columns and rows of pictures.
inline constexpr int kStyPickerColumns = 3;
inline constexpr int kStyPickerRows = 2;
// The sheet's start request from the property bar: start from the definition in effect.
inline constexpr int kStyBulletStartCurrent = 3;

// The command handlers: BulletDlg (0x85EC) opens the sheet; PropOutlModify (0x8604) edits the
// list definition in effect (0 outside a list, -96 when its definition cannot be loaded).
int BulletDlg(CQMToken* pToken);
int PropOutlModify(CQMToken* pToken);

// Sends OutlineApply from g_styLastListStyle with the refresh held, updates the display and
// records the style as the last bullet or numbered list.
void StyApplyLastListStyle();
// Runs the definition dialog for the list of pLast: a user style in nLibrary, a system
// definition in the personal library (in the document while that library's document is not
// open). The dialog's result, 1 for OK.
int StyEditListDefinition(const LASTLISTSTYLE& last, int nLibrary);
// Fills g_styLastListStyle from the outline definition in effect (loaded into *pDef): 1, or 0
// when none is in effect or it cannot be loaded.
int StyLastListFromCurrent(STYOUTLINEREC* pDef);
// The name a list definition is shown under: a system definition's (its packed one-character
// name) is its short name from the engine's name table; any other name is itself.
std::u16string StyListShownName(const std::u16string& name);
// Decides resume or create for the list pRequest names (its apply mode is set): 1, or 0 when
// the user cancels.
int StyListResumeOrCreate(LASTLISTSTYLE* pRequest);

// The page routines. Set-up: the picker list gets the page's draw routine and the name list's
// count, the name list is hidden and disabled.
void StyBulletPageSetup(HWND hPage, STYBULLETPAGE* pPage);
// Selects in the picker list the definition in effect (by its name in the name list; the first
// item when it is not there).
void StyBulletPageSelectCurrent(HWND hPage);
void StyBulletPageClearNames(HWND hPage);
void StyBulletPageHideNames(HWND hPage);
// Checks one apply-mode button and answers the mode it stands for (also g_styLastListStyle's):
// the remembered button nRemembered when it is enabled, else the first enabled of 1022, 1126,
// 1021. dwEnabled: kStyModeEnable* bits.
BYTE StyBulletPageApplyMode(HWND hPage, int nRemembered, DWORD dwEnabled);
// The draw routines of the three pages' picker lists.
LRESULT StyBulletPageDrawBullets(HWND hDataList, DRAWITEMSTRUCT* pDraw);
LRESULT StyBulletPageDrawNumbers(HWND hDataList, DRAWITEMSTRUCT* pDraw);
LRESULT StyBulletPageDrawText(HWND hDataList, DRAWITEMSTRUCT* pDraw);
// The sheet's start request (program-wide); taking it clears it.
void StySetCurrentBulletPage(int nValue);
[[nodiscard]] int StyTakeCurrentBulletPage();
// Looks for an edit control ("edit" or "WinEd100") in hWnd or among its children and sets up
// the dialog's text-input composition for the control's parent's parent: 0 then, else 1 when
// fFlag is set (0 without it).
int StyFindPickerChild(HWND hWnd, BOOL fFlag);
