// wincommands.h: the window commands of the main frame and the document windows, document
// switching, the one-key shortcuts and the browse commands, the Go To dialog, the range routine
// of the line-start keys and the DDE link commands, and two number-only product commands (the
// 0x3ED4 character code and the place counted from the end). The macro-value commands and the
// guidelines are in wincmdvalues.cpp.
#pragma once

#include "frame/enumerators.h"
#include "platform/win/wintypes.h"

#include <string>

class CQMToken;

// Command numbers these handlers take or send.
enum : WORD {
    kWinCmdDdeLinkFirst = 0x841A,
    kWinCmdDdeLinkLast = 0x8422,
    kWinCmdGotoDialog = 0x85E0,
    kWinCmdHeading1 = 0x86AD,        // 0x86AD to 0x86AF, then 0x86B5 and 0x86B6: headings 1 to 5
    kWinCmdSpacingSingle = 0x86B0,   // 0x86B0 to 0x86B2: line spacing 1.0, 1.5, 2.0
    kWinCmdBrowsePrevious = 0x86B3,
    kWinCmdBrowseNext = 0x86B4,
    kWinCmdHeading4 = 0x86B5,
    kWinCmdHeading5 = 0x86B6,
    kWinCmdRecreateDocument = 0x032A,
    kWinCmdAssistantShow = 0x86B9,
    kWinCmdInsertCode3ED4 = 0x0339,
    kWinCmdPlaceFromEnd = 0x033A,
};

// The saved state of the main window, kept for the next start: bit 0x01 maximised, 0x02
// minimised. The main-frame window commands keep it.
enum : DWORD {
    kWinStateWndMaximized = 0x01,
    kWinStateWndMinimized = 0x02,
};
extern DWORD g_dwCmdSavedWindowState;
// The closing flag of the window commands: set while an exit command closes the main frame,
// cleared once the system command returns.
extern BOOL g_fCmdWindowClosing;

// The window commands (0x811D to 0x812C, 0x8168, 0x8218 to 0x821A, 0x85BD). Main-frame commands
// go as WM_SYSCOMMAND to DefFrameProc with the main window and its MDI client, document-window
// commands to DefMDIChildProc of the current document window, between the status notifications;
// the closing flag is clear afterwards. ExitQuillmarkInterface does nothing while a web upload
// runs; ExitQuillmark from a playing macro posts WM_COMMAND (0x811D when the macro automation
// object plays, else 0x85BD) to the main window and returns. Answers 0; -96 when the window the
// command works on does not exist.
int CmdWindowCommand(CQMToken* pToken);

// The walk over the document frames that activates the first whose document number is the one
// sought (WM_MDIACTIVATE to the MDI client) and stops.
class CSwitchDocEnumerator : public CDocFrameEnumerator {
public:
    explicit CSwitchDocEnumerator(WORD wDocNumber) : m_wDocNumber(wDocNumber) { m_fIncludeInPlace = 1; }
    BOOL OnDocFrame(CDocFrame* pFrame) override;
    BOOL m_fFound = FALSE;

private:
    WORD m_wDocNumber;
};
// SwitchDoc (DocNum): activates the document window of that number; -95 without an integer
// parameter, -96 when no window shows it (the active window stays).
int CmdSwitchDoc(CQMToken* pToken);
// StyleOn (Style, Action): sends StyleSystemOn with the same parameters, up to the last given;
// answers its result.
int CmdStyleOn(CQMToken* pToken);
// The one-key shortcuts 0x86AD to 0x86B6: the heading styles 68 to 72 through StyleSystemOn, the
// line spacings 1.0, 1.5 and 2.0 through LineSpacing, and browse previous and next by the kind
// of the window's browse control. Answers the sent command's result; -99 for another number;
// -96 for a browse without a control.
int CmdShortcutKey(CQMToken* pToken);
// The command a browse by the kind sends: previous (fNext FALSE) or next; 0 for a kind outside
// 0 to 14.
[[nodiscard]] WORD CmdBrowseCommand(int nKind, BOOL fNext);
// 0x85E0: when the current document is not blank, shows and focuses the open Go To dialog, or
// creates it modeless. Answers 0; -96 when it cannot be created.
int CmdGotoDialog(CQMToken* pToken);
// The dispatcher's range route (dispatch type 6): PosLineVeryBegin and PosLineBegin send
// PosLineVeryBeg and PosLineBeg; the DDE link commands go to the DDE link handler. Answers the
// result; another number of the range does nothing and answers 0.
int CmdRunRangeCommand(CQMToken* pToken);

// Redisplay: releases the cached off-screen drawing context, asks for the whole window, repaints
// the current window's panes (and its reveal-codes pane when it shows), redraws the ruler,
// refreshes a page-view window and leaves the redraw-request word clear. Answers 0.
int CmdRedisplay(CQMToken* pToken);
// The untitled name of a document: resource string 2825 followed by the number in decimal.
[[nodiscard]] std::string CmdUntitledName(WORD wDocNumber);
// ClearDoc: between the status notifications, recreates the current document empty (product
// command 0x032A), forgets the window's path and name, titles the window with its untitled name
// and mode text 5497, and closes the document's open file. Answers the recreation's result.
int CmdClearDoc(CQMToken* pToken);
// PublishToFaxDlg: when the current printer is a fax, prints (QMPrint) with the fax flag raised.
// Answers 0.
int CmdPublishToFax(CQMToken* pToken);
// PowerTableSpeedFormat: refreshes the table-style state and applies the current table style
// with ResetAttributes 1 (TableApplyStyle). Answers TableApplyStyle's result.
int CmdPowerTableSpeedFormat(CQMToken* pToken);
// 0x86B9: sets automation property 1 of the assistant panel to true when the main frame has the
// panel connected. Answers 0.
int CmdAssistantShow(CQMToken* pToken);
// Sends QuickFormat with the mode (EdtQuickFormatMode) or 0 (EdtQuickFormatOff); 1 when the
// send succeeded, else 0.
int EdtQuickFormatMode(LONG lMode);
int EdtQuickFormatOff();

// Product command 0x0339: inserts the code 0xD4/0x3E whose body is the flags byte 3 and the
// 16-bit character of parameter 0.
int CmdInsertCode3ED4(CQMToken* pToken);
// Its state function: 0 with exactly one set parameter in 0xD000 to 0xFEFE, else 1.
int EdtCode3ED4State(CQMToken* pToken);
// Product command 0x033A (n): with n equal to the text's length L the formatter runs to the end
// of the text; for n in 0 to L - 1 the insertion point goes to offset L - n (n bytes before the
// end). An n outside 0 to L (a macro's) is refused: nothing changes.
int CmdPlaceFromEnd(CQMToken* pToken);
