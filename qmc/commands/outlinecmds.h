// outlinecmds.h: the outline view and body-text toggles, the paragraph-number commands, the
// outline dialogs' launchers, the collection of a paragraph's leading text, and the painter of
// the feature bars' owner-drawn buttons.
#pragma once

#include "platform/win/wintypes.h"

#include <vector>

class CQMToken;
struct DRAWITEMSTRUCT;

inline constexpr UINT kEdtOutlineLockedMessage = 3524;   // reported with class 2

// The outline commands' own state: set while one of them runs, so that the state functions of
// the commands it sends know them as part of an outline command.
struct EDTOUTLINECMD {
    BYTE fOutlineCommand;
};
extern EDTOUTLINECMD g_edtOutlineCmd;

// ViewOutline (0x810D): -96 with message 3524 while the engine's outline lock is set. Otherwise
// the paragraph at the insertion point gets a first-level number when it has none and its style
// allows one (a web document starts a new outline, 51, around a one-point selection instead),
// then OutlineBarSetup (1) and OutlineIconsDisplay with the window's icon setting; 0.
int CmdViewOutline(CQMToken* pToken);
// Whether the editing layer is in outline mode: the outline view is set up (OutlineBarSetup 1, which
// ViewOutline sends, until OutlineOff).
[[nodiscard]] BOOL EdtOutlineMode();
// OutlineOff (0x81B7): OutlineBarSetup (0); 0.
int CmdOutlineOff(CQMToken* pToken);
// OutlineBarDisplay (0x82BF): State 1 runs ViewOutline, 0 OutlineOff; -95 without a parameter.
int CmdOutlineBarDisplay(CQMToken* pToken);
// OutlineBodyTextToggle (0x81B6): a paragraph with a level becomes body text
// (OutlineChangeToBodyText), a body-text paragraph gets a number (OutlineParagraphNumber); 0.
int CmdOutlineBodyTextToggle(CQMToken* pToken);
// The launchers: OutlineNumberDlg (0x802F) runs COutlineNumberDlg and answers its result;
// OutlineInsertParagraphNumberDlg (0x85ED) runs CInsertParagNumDlg and answers 0.
int CmdOutlineNumberDlg(CQMToken* pToken);
int CmdOutlineInsertParagraphNumberDlg(CQMToken* pToken);
// The resume-or-create question of the style and template code: 0x3F3 resume, 0x3F4 create,
// 2 cancelled.
int CmdRunResumeCreateDlg();

// OutlineParagraphNumber (0x0263, Level): numbers the paragraph at the insertion point. Level 1
// to 9 fixes the number at level Level - 1, a larger one at level 8; none or 0 takes the
// paragraph's current level, automatic. 0.
int OutlineParagraphNumber(CQMToken* pToken);
// OutlineInsertParagraphNumber (0x03EA, Level, InsertType): a paragraph-number code for level
// Level - 1, automatic for InsertType 1 and fixed otherwise; Level 0 or above 8 changes nothing
// and answers the level. 0.
int OutlineInsertParagraphNumber(CQMToken* pToken);
// ParagraphSetNumber (0x0341, Level, StartValue): the set-value code of paragraph numbers with
// the level as given and the value StartValue - 1. EngInsertCode's answer.
int ParagraphSetNumber(CQMToken* pToken);

// Collects the leading text of the paragraph: from just after the preceding line or page break
// (unless fFromHere), passable codes are stepped over (the code 0xDD/0x06 ends the run), and the
// bytes of character codes and of the codes 0x80 and 0x81 are copied into *pOut, at most cbMax;
// with fDelete they are deleted instead of passed. Any other code, a break, the end of the text or
// the text offset dwStop (where the insertion point stood) ends the run. The bytes collected.
DWORD EdtCollectParagraphStart(std::vector<BYTE>* pOut, DWORD cbMax, DWORD dwStop, bool fFromHere, bool fDelete);

// Button kinds of the feature bars' owner-drawn buttons.
enum : int {
    kEdtBarButtonText = 0,     // the window text with its ampersand removed
    kEdtBarButtonLabel = 1,    // the window text, its mnemonic underlined
    kEdtBarButtonBitmap = 2,   // the button's bitmap, centred
    kEdtBarButtonOther = 3,
};
// Paints an owner-drawn feature-bar button into an off-screen bitmap of the button face colour
// and copies it to the item's DC: kind 2 draws hBitmap's dark pixels as a glyph (in the text
// colour, or embossed in the highlight and shadow colours when disabled), shifted one pixel when
// pressed; the other kinds draw the window text centred in one line (grey when disabled). Then
// the frame (sunk while pressed) and, with the focus, a focus rectangle inset by 4 pixels.
void EdtDrawBarButton(const DRAWITEMSTRUCT* pdis, int nKind, HBITMAP hBitmap);
