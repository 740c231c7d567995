// prtrcmddlg.h: the printer command dialog, which inserts a printer command code at the cursor
// (or replaces the one being edited): a command string sent to the printer unchanged, or the name
// of a file whose contents are sent; and, when asked, a printer pause after it.
#pragma once

#include "platform/afx/dialog.h"

#include <string>

// The dialog's template and controls.
inline constexpr UINT kPrtrTemplate = 185;
enum : int {
    kPrtrIdTextRadio = 61,      // send a command string (enables 63)
    kPrtrIdFileRadio = 62,      // send a file (enables 64)
    kPrtrIdText = 63,           // the command string, at most 200 characters; escape written "<27>"
    kPrtrIdFile = 64,           // the file name, at most 300 characters
    kPrtrIdPause = 66,          // also insert a printer pause
    kPrtrIdHeading = 67,
    kPrtrIdHelp = 8,
};
inline constexpr int kPrtrTextChars = 200;
inline constexpr int kPrtrFileChars = 300;
// The written form of the escape character in the command edit.
inline constexpr char kPrtrEscapeText[] = "<27>";

// The command string as the edit shows it: every escape character (27) written "<27>".
[[nodiscard]] std::string PrtrEscapesShown(const std::string& strCommand);

class CPrtrCommandDlg : public CDialog {
    DECLARE_DYNAMIC(CPrtrCommandDlg)
public:
    // fEdit: an existing code (the one before the cursor) is being edited. The owner is pParent's
    // top-level window, else the main window.
    explicit CPrtrCommandDlg(BOOL fEdit = FALSE, CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    void OnOK() override;
    DECLARE_MESSAGE_MAP()

private:
    // Enables the edit of the radio nRadio, disables the other and focuses the enabled one.
    void ChooseKind(int nRadio);
    // Fills the controls from the code being edited (system variable 0x4029).
    void LoadEditedCode();

    BOOL m_fEdit;
};
