// lineedit.h: graphic-line editing in the document window (the state of the mode, the hit
// zones and cursors over a selected line, the step that turns a finished drag into line
// commands, the commands that start and end the mode), the routine that decides what a click
// on an object in the text opens or selects, and the caret-show routine they all use.
#pragma once

#include "graphics/editmode.h"
#include "platform/win/wintypes.h"

#include <vector>

class CQMToken;
struct GFXLINEREC;

// The line-editing state (LINEEDITSTATE, g_lineEdit) is graphics/editmode.h's: the graphic edit
// mode follows it.

// The caret flag (the caret is to be shown when the view allows it) and the hold that keeps
// AppCaretShow from acting.
extern BOOL g_fAppCaretFlag;
extern BOOL g_fAppCaretHold;

// The command handlers; each answers the sent token's result, or -96 in a graphics editing
// mode that forbids the command.
int AppGraphicsLineCreate(CQMToken* pToken);
int AppGraphicsLineEdit(CQMToken* pToken);   // GraphicsLineEdit, ...EditNext, ...EditPrevious
int AppGraphicsLineEnd(CQMToken* pToken);
int AppGraphicsLineDelete(CQMToken* pToken);

// Selects the line of that number for editing; FALSE (nothing changed) when there is none.
BOOL AppSelectLine(WORD wNumber);
// Ends line editing: brings the tracked state up to date, runs the engine's after-edit step,
// clears the state and the window's line-editing byte, and reselects the edited box of a box
// document.
void AppEndLineEdit();
// The first value of the query while a line is edited; 0 when the mode is off.
[[nodiscard]] WORD AppLineQuery(WORD wQuery);
// The zone of the point (view units) over the line.
[[nodiscard]] int AppLineZone(LONG x, LONG y, const GFXLINEREC* pLine);
// Sets the mouse cursor for the point over the object of that number.
void AppLineSetCursor(POINT pt, WORD wObjectNumber);
// Turns a finished drag of the edited line into line commands.
void AppApplyLineDrag();
// The code offset of the edited line, after redrawing its handles when they are due.
DWORD FrmUpdatePaneState();

// One object of a click: the cells of query 0x4105.
struct APPCLICKOBJ {
    WORD wKind;                // group byte plus subgroup x 256
    WORD wNumber;
    BYTE bFlags;
};
// Acts on the objects at the point (document units): opens a sub-document or note, selects or
// edits a box, selects a line. *pcOpened counts what the whole click opened (give 0 to start);
// nDepth how deep the click went. Answers the objects it acted on at the deepest level.
std::vector<APPCLICKOBJ> AppObjectClick(POINT pt, int* pcOpened, int nDepth = 0);

// Lowers the current view's caret-hide count and shows the caret of its window at 0. 1 when
// the caret was shown; 0 without a current view.
int AppCaretShow();
// Puts the caret or the selection handles back after a command.
void AppAfterCommandCaret();
// Draws the handles of the edited box or line.
void AppRefreshEditHandles();
// Closes the graphics tools and puts the caret back.
void AppEndGraphicsTools();
