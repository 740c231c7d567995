// help.h: the Help menu's commands, the main frame's answer to the help layer's question which
// topic belongs to the window under the mouse, and the two scanner commands.
#pragma once

#include "core/linkwnd.h"
#include "platform/win/wintypes.h"

#include <string>

class CQMToken;

// The help file's name pattern; %s becomes the language code.
inline constexpr char kFrmHelpFilePattern[] = "zaro10%s.hlp";
// The help file of the system's own controls (request kinds 1, 2 and 8).
inline constexpr char kFrmSystemHelpFile[] = "Windows.hlp";
// The proofing component's tool window: its title, and the context it answers.
inline constexpr char kFrmProofToolTitle[] = "Proofwell.2.32";
inline constexpr DWORD kFrmProofToolContext = 558;
// The request flags of a help request and the answers FrmAnswerHelpRequest gives.
inline constexpr DWORD kFrmHelpReqContext = 0x100000;     // a context request
inline constexpr DWORD kFrmHelpReqNoNumber = 0x8000;      // not to be answered with the number
inline constexpr DWORD kFrmHelpLastContext = 767;         // the highest context number answered
inline constexpr LRESULT kFrmHelpAnsweredContext = 32;    // dwContext holds the answer
inline constexpr LRESULT kFrmHelpAnsweredTopic = 1;       // szTopic holds the answer
// The link request that asks a tool window for its dialog's identifier.
inline constexpr WPARAM kFrmLinkDialogId = 0x1003;

// The main frame's (and the document frames') answer to link request 0x1002: 0 without a
// record, for a request that is not a context request, and when no tool window lies under the
// mouse; 32 with dwContext set; 1 with szTopic set. Reads and writes a field of the record only
// when it lies wholly inside the record's cbSize.
[[nodiscard]] LRESULT FrmAnswerHelpRequest(LINKHELPREQ* pReq);

// Opens the scanner connection for the program and its main window; TRUE when it is open
// (already or now). The handle is kept; FrmScannerOpen says whether it is valid.
BOOL FrmOpenScanner();
[[nodiscard]] BOOL FrmScannerOpen();
// Closes an open scanner connection (a document window's close does).
void FrmCloseScanner();

// The result of the last acquisition and the file it wrote, for the image import that follows.
struct FRMSCANRESULT {
    int nResult = 0;            // the acquisition's answer (0 none yet)
    std::string strFile;        // the file the image was written to; empty once it was removed
};
[[nodiscard]] const FRMSCANRESULT& FrmLastScan();

// ---- The Help menu's and the scanner's command handlers ----
int FrmHelpContents(CQMToken* pToken);
int FrmHelpContextSensitive(CQMToken* pToken);
int FrmHelpTutorial(CQMToken* pToken);
int FrmHelpMacroManual(CQMToken* pToken);
int FrmHelpHowDoI(CQMToken* pToken);
int FrmHelpKeystrokes(CQMToken* pToken);
int FrmHelpWhatIs(CQMToken* pToken);
int FrmHelpSearchForHelpOn(CQMToken* pToken);
int FrmHelpHowToUseHelp(CQMToken* pToken);
int FrmHelpHelpTopics(CQMToken* pToken);
int FrmHelpShowMe(CQMToken* pToken);
int FrmWordHelpTopics(CQMToken* pToken);
int FrmHelpCoachDlg(CQMToken* pToken);
int FrmTwainSelectSourceDlg(CQMToken* pToken);
int FrmTwainAcquire(CQMToken* pToken);
