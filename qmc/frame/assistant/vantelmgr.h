// vantelmgr.h: the assistant panel's manager (CVantelManager), which owns the panel's component,
// its docker and the per-document panel handles while the panel is open, and the command that
// opens and closes it. One manager at most exists; FrmAssistantManager answers it.
#pragma once

#include "core/comholders.h"
#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

#include <memory>
#include <set>
#include <span>

class CQMToken;
class VantelDocker;
struct DOCWNDINFO;

// One entry of a name table: looked up ignoring case.
struct VANTELNAME {
    const char* pszName;
    int nValue;
};
// A name table: its entries; Find answers the value, 0 when the name is absent (or null).
struct VantelNameTable {
    std::span<const VANTELNAME> entries;
    [[nodiscard]] int Find(const char* pszName) const;
};
// The four tables of the panel: element kinds, attributes, appearances, marker and notice
// commands.
extern const VantelNameTable kVantelKindNames;
extern const VantelNameTable kVantelAttributeNames;
extern const VantelNameTable kVantelAppearanceNames;
extern const VantelNameTable kVantelCommandNames;

// The command that opens and closes the panel, its State parameter's values, and the answer
// while no panel can be had.
inline constexpr LONG kVantelStateOff = 0;
inline constexpr LONG kVantelStateOn = 1;
inline constexpr int kVantelUnavailable = -96;
// The docker's flags: resizable, floatable, left and right, 0x0100, no horizontal sizing edges
// while floating.
inline constexpr DWORD kVantelDockerFlags = 0x333;
// The prefix packet that keeps the panel's state in a document, and its first size.
inline constexpr BYTE kVantelStatePacket = 93;
inline constexpr LONG kVantelStatePacketFirstSize = 8;
// Bits the macro guard sets in the macro state word while the component may call back.
inline constexpr WORD kVantelGuardBits = 0x2A;
// Characters of an element name buffer (16-bit).
inline constexpr int kVantelNameChars = 265;

// A position notice that waits (never delivered to the component).
struct VANTELPENDING {
    WORD a;
    WORD b;
    WORD value;
    WORD fPending;
    DWORD dwZero;
};

class CVantelManager {
public:
    // Makes the placement when missing, the docker, the component (Init) and, when that
    // succeeded, the name tables, the panel's size and place, the hook on the current document
    // window; then ready is 1. Installs itself as the one manager.
    CVantelManager();
    // Saves and closes every document's panel document, shuts the component down, removes the
    // docker and the hooks. Uninstalls itself.
    ~CVantelManager();
    CVantelManager(const CVantelManager&) = delete;
    CVantelManager& operator=(const CVantelManager&) = delete;

    // 2: answers hidden; 1 hides the panel (E_FAIL when hidden already); 0 shows it without
    // activation (E_FAIL when not hidden). Answers the previous hidden flag.
    HRESULT ShowPanel(int nCode);
    // Selects the current document window's panel document; without one and with fOpen, takes
    // over an outer window's handle or opens a new panel document.
    void ActivateDocument(BOOL fOpen);
    // The component's state for the current document into its packet 93.
    void SaveState();
    // The context change's notice (5: the window's panel document is not the one last told):
    // the window's panel document is selected or opened.
    void Notice(int nNotice);

    // ---- Notices (notices.cpp) ----
    // Tells the panel the context kind by name; 0 when the component accepted it.
    HRESULT ContextChanged(int nKind);
    // Kind 1 asks the component for the position text into pwzText (kVantelNameChars 16-bit
    // characters); kinds 2 and 3 tell it pwzText. 0 when the kind passed the checks.
    HRESULT NotifyContext(int nKind, int nCode, int nIgnored, WCHAR16* pwzText);
    // The same for an 8-bit text (the context change's report).
    HRESULT NotifyContext(int nKind, int nCode, int nIgnored, const char* pszText);
    // Stores a position notice; it is never delivered. Reached with or without a manager.
    static void SetPendingPosition(int a, int b, int nValue = 0);
    // While a box whose content is text is edited and the point (window pixels) lies in the box
    // editor's frame, keeps a copy of the box's name text (capturedText).
    void CaptureBoxText(POINT pt);
    // The pending element name once (0), then E_FAIL.
    HRESULT TakePendingName(int nIgnored, WCHAR16* pwzOut, int cchOut);
    // The component's text for a style name, in pszOut; E_FAIL without a component.
    HRESULT TranslateName(const WCHAR16* pwzName, char* pszOut, ULONG cbOut);
    // The find command's work: the element of the token's name, the cursor before its code.
    int FindElement(CQMToken* pToken);

    // The macro guard: on saves the macro state word and sets kVantelGuardBits, off restores
    // it. Answers whether it was on already.
    BOOL MacroGuard(BOOL fOn);

    // ---- What the context change reads and writes ----
    DWORD dwContextNumber = 0;     // the panel document last told
    int nKind = -1;                // the kind last told
    BOOL fReportsHeld = FALSE;     // context reports are held
    BOOL fPositionNotice = FALSE;  // a position notice is pending

    // ---- The manager's record ----
    void* currentElement = nullptr;            // style-tree node of the last element found
    std::unique_ptr<WCHAR16[]> nameBuffer;     // kVantelNameChars characters
    SYSASSISTSERVER component{};
    WCHAR16 pendingName[kVantelNameChars]{};
    BOOL pendingNameSet = FALSE;
    BOOL refresh = TRUE;
    BOOL closing = FALSE;
    BOOL docFresh = TRUE;
    BOOL skipContext = FALSE;
    BOOL notify = TRUE;
    BOOL ready = FALSE;
    CAppInterface* appInterface = nullptr;     // one reference held by the manager
    VantelDocker* docker = nullptr;
    const VantelNameTable* kindNames = nullptr;
    const VantelNameTable* attributeNames = nullptr;
    const VantelNameTable* appearanceNames = nullptr;
    const VantelNameTable* commandNames = nullptr;
    RECT panelRect{};
    VANTELPENDING pendingPosition{};
    std::unique_ptr<char[]> capturedText;      // kSysAssistTextMax bytes, or null
    BOOL hidden = FALSE;
    DWORD currentDoc = 0;                      // the panel document last selected
    std::set<WORD> handedMarkers;              // markers .GetInspt gave out, not given back

private:
    BOOL m_fGuardOn = FALSE;
    WORD m_wSavedMacState = 0;
};

// Kept for the callers that name the manager by its older name.
using CUAManager = CVantelManager;

// The manager, or null while the panel is closed.
[[nodiscard]] CVantelManager* FrmAssistantManager();
// Makes pManager the manager (the manager's constructor and destructor; tests).
void FrmSetAssistantManager(CVantelManager* pManager);

// The handler of the command that opens and closes the panel.
int FrmOmniguideCommand(CQMToken* pToken);
// The find command of an element by name (the manager's FindElement); -96 without a manager.
int FrmVantelFindElement(CQMToken* pToken);
// The command that hands the component a notice: two texts.
int NotifyOmniguide(CQMToken* pToken);
// 0 for the codes that a position notice may name (0 and the element codes), else E_FAIL.
[[nodiscard]] HRESULT FrmVantelValidCode(WORD wCode);
// The current document window is about to show another document: its panel document is closed.
void FrmClosePanelDocument();
// The component's automation interface while a ready manager holds it; null otherwise. The
// caller holds no reference.
[[nodiscard]] IDispatch* FrmAssistantDispatch();
// Tells the panel the context kind; TRUE when its component sent its closing notice, on which
// the idle step sends the Omniguide command.
BOOL FrmTellAssistantContext();
// Defined with the manager and declared where their callers look: FrmAssistantPanel,
// FrmAssistantListKept and FrmAssistantListActivated (frame/seams.h), FrmAssistantZoomNotice
// (frame/zoomseams.h), FrmOmniguideAtExit (frame/exitstepseams.h).
