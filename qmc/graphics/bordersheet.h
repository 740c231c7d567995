// bordersheet.h: the border and fill sheet of paragraphs, pages and columns: the command that
// picks the sheet's title and target by its number, loads what the target has, runs the sheet
// (its pages are the box dialogs', dialogs/22/borderpages.*) and resets it; and the one state
// the pages edit and the sheet's Apply turns into the text border commands.
#pragma once

#include "platform/win/wintypes.h"

class CQMToken;

// The sheet's targets (BORDERSHEETSTATE::nKind), as the text border commands number them.
enum : int {
    kGfxBorderTargetBox = -1,   // a box or a drop cap
    kGfxBorderTargetPage = 0,
    kGfxBorderTargetParagraph = 1,
    kGfxBorderTargetColumn = 2,
};
// Border types: a border of lines, or the page's picture border (also the texts' numbers).
inline constexpr int kGfxBorderTypeLines = 3543;
inline constexpr int kGfxBorderTypeGraphic = 3544;

// Bits of the change and touched words: what Apply sends.
enum : WORD {
    kBsChangeFill = 0x0001,     // the fill style was chosen
    kBsChangeBorder = 0x0020,   // the border style was chosen
};

// The sheet's state: loaded before the sheet shows, edited by its pages, read by Apply.
struct BORDERSHEETSTATE {
    int nKind = kGfxBorderTargetBox;
    int fDropCap = 0;
    int fCornersHidden = 0;               // paragraph and column borders have no corners to set
    int nBorderType = kGfxBorderTypeLines;
    int fEditingExisting = 0;             // the target's own border was opened for editing
    WORD wChange = 0;
    WORD wTouched = 0;
    LONG lBorderId = 127;                 // the border style's id (127 none)
    int iBorderIndex = 0;                 // its row in the border style list
    LONG lFillId = 127;
    int iFillIndex = 0;
};
extern BORDERSHEETSTATE g_gfxBorderSheet;

// Sets the state's target, drop-cap flag and corner flag for the sheet command wCommand; with a
// buffer (cch characters) copies the sheet's title into it and answers 0, without one answers the
// title's string number.
UINT GfxBorderSheetTitle(LPSTR pszBuffer, UINT cch, WORD wCommand);
// Resets the state and loads what the target has: for a page, paragraph or column whose border
// is in effect at the cursor, TextBorderEdit opens it, its border and fill styles become the
// state's ids (a predefined style's number, -1 for a named one; 127 for none) with editing
// existing set, and TextBorderEnd 0 closes it again. Otherwise the ids stay 127.
void GfxLoadBorderFillSettings();
// Clears the change words and loads the settings; FALSE when the sheet cannot be shown (a box
// or drop cap target, whose preparation is the box dialogs').
BOOL GfxPrepareBorderSheet();
// Back to no target after the sheet closed.
void GfxResetBorderSheet();

// ParagraphBorderDlg, PageBorderDlg and ColumnBorderDlg: builds, runs and deletes the sheet for
// the paragraph, page or column at the cursor. Answers 0.
int GfxBorderFillSheetCommand(CQMToken* pToken);
