// prtrcmddlg.cpp: the printer command dialog (template 185).
#include "dialogs/25/prtrcmddlg.h"

#include "cmdnumbers.h"
#include "commands/smallcodes.h"
#include "core/exec.h"
#include "core/token.h"
#include "engine/engstate.h"
#include "engine/stepping.h"
#include "engine/tokenparam.h"
#include "format/fmtstate.h"
#include "frame/wndhelpers.h"
#include "platform/maker/wio/wio.h"
#include "platform/win/dialog.h"
#include "platform/win/winuser.h"

#include <string>

// Collects a command string or a file name and sends it as a printer command token, followed on
// request by a separate pause token. For an edit, OnInitDialog fills the controls from the
// existing code, and OnOK deletes that code just before it sends the new one. ChooseKind keeps the
// radios, the enabled edit and the focus in step, both at the start and on later clicks.
IMPLEMENT_DYNAMIC(CPrtrCommandDlg, CDialog)

BEGIN_MESSAGE_MAP(CPrtrCommandDlg, CDialog)
END_MESSAGE_MAP()

namespace {

// The first cell of the printer-command query: 1 a command string, 0 a file.
constexpr LONG kPrtrKindCommand = 1;
constexpr WORD kPrtrQueryCode = 0x4029;
// The command that deletes the code before the cursor.
constexpr WORD kPrtrDeletePrevious = 0x0045;

std::string PrtrItemText(HWND hDlg, int nId, int cchMax)
{
    // Room for four bytes a character and the terminator: 200 characters give 801 bytes. The count
    // GetDlgItemTextA returns leaves out the terminator, and 0 gives an empty string.
    std::string s(size_t(cchMax) * 4 + 1, '\0');
    const int n = ::GetDlgItemTextA(hDlg, nId, s.data(), int(s.size()));
    s.resize(size_t(n > 0 ? n : 0));
    return s;
}

// Keeps a byte at a value for its life.
class CPrtrKeepByte {
public:
    // Holds a reference, so the byte must outlive this object; the destructor puts the old value
    // back however the scope is left.
    CPrtrKeepByte(BYTE& b, BYTE bValue) : m_b(b), m_bOld(b) { m_b = bValue; }
    ~CPrtrKeepByte() { m_b = m_bOld; }
    CPrtrKeepByte(const CPrtrKeepByte&) = delete;
    CPrtrKeepByte& operator=(const CPrtrKeepByte&) = delete;

private:
    BYTE& m_b;
    BYTE m_bOld;
};

}  // namespace

std::string PrtrEscapesShown(const std::string& strCommand)
{
    std::string s;
    for (char c : strCommand) {
        if (c == 27)
            s += kPrtrEscapeText;
        else
            s += c;
    }
    return s;
}

CPrtrCommandDlg::CPrtrCommandDlg(BOOL fEdit, CWnd* pParent)
    : CDialog(kPrtrTemplate, pParent), m_fEdit(fEdit)
{
}

BOOL CPrtrCommandDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    const HWND hDlg = GetSafeHwnd();
    (void)FrmSubclassSeparatorLabel(hDlg, kPrtrIdHeading);
    ::SendDlgItemMessageA(hDlg, kPrtrIdText, EM_LIMITTEXT, kPrtrTextChars, 0);
    ::SendDlgItemMessageA(hDlg, kPrtrIdFile, EM_LIMITTEXT, kPrtrFileChars, 0);
    if (m_fEdit)
        LoadEditedCode();
    else
        ChooseKind(kPrtrIdTextRadio);
    // The focus was set here.
    return FALSE;
}

void CPrtrCommandDlg::LoadEditedCode()
{
    const HWND hDlg = GetSafeHwnd();
    int cCells = 0;
    // A null, short or unset answer leaves both edits as they are and falls back to the
    // command-string radio.
    TOKENPARAM* pCells = TokRunEnvQuery(kPrtrQueryCode, nullptr, 0, &cCells);
    int nRadio = kPrtrIdTextRadio;
    if (pCells != nullptr && cCells >= 2 && pCells[0].IsSet() && pCells[1].IsSet()) {
        if (pCells[0].GetValue() == kPrtrKindCommand) {
            const auto* psz = static_cast<const char*>(pCells[1].GetPointer());
            ::SetDlgItemTextA(hDlg, kPrtrIdText, PrtrEscapesShown(psz != nullptr ? psz : "").c_str());
        } else {
            // Holds 300 bytes and the terminator; a failed conversion shows an empty name.
            char sz[kPrtrFileChars + 1] = {};
            if (WioQMFNameToAnsi(static_cast<const QMFNAME*>(pCells[1].GetPointer()), sz, sizeof sz) < 0)
                sz[0] = 0;
            ::SetDlgItemTextA(hDlg, kPrtrIdFile, sz);
            nRadio = kPrtrIdFileRadio;
        }
    }
    // Freed only now because both branches read through pointers taken from the cells.
    EngParamArrayFree(pCells);
    // Runs after the text is filled in, so that the selection below covers all of it and typing
    // replaces it.
    ChooseKind(nRadio);
    ::SendDlgItemMessageA(hDlg, nRadio == kPrtrIdTextRadio ? kPrtrIdText : kPrtrIdFile, EM_SETSEL, 0, -1);
    FmtGotoSavedMark();
}

void CPrtrCommandDlg::ChooseKind(int nRadio)
{
    const HWND hDlg = GetSafeHwnd();
    ::CheckRadioButton(hDlg, kPrtrIdTextRadio, kPrtrIdFileRadio, nRadio);
    const bool fCommand = nRadio == kPrtrIdTextRadio;
    ::EnableWindow(::GetDlgItem(hDlg, kPrtrIdText), fCommand ? TRUE : FALSE);
    ::EnableWindow(::GetDlgItem(hDlg, kPrtrIdFile), fCommand ? FALSE : TRUE);
    ::SetFocus(::GetDlgItem(hDlg, fCommand ? kPrtrIdText : kPrtrIdFile));
}

BOOL CPrtrCommandDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Only the two radios are handled here; other commands, OK included, reach their handlers
    // through the base class.
    const int nId = LOWORD(wParam);
    if (nId == kPrtrIdTextRadio || nId == kPrtrIdFileRadio) {
        ChooseKind(nId);
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CPrtrCommandDlg::OnOK()
{
    const HWND hDlg = GetSafeHwnd();
    std::string strText;
    // 1 for a command string and 0 for a file, the same meaning as the first cell that
    // LoadEditedCode reads.
    LONG lFlag = 0;
    if (::IsDlgButtonChecked(hDlg, kPrtrIdTextRadio) == BST_CHECKED) {
        strText = PrtrItemText(hDlg, kPrtrIdText, kPrtrTextChars);
        lFlag = 1;
    } else if (::IsDlgButtonChecked(hDlg, kPrtrIdFileRadio) == BST_CHECKED) {
        strText = PrtrItemText(hDlg, kPrtrIdFile, kPrtrFileChars);
    }
    // Empty text sends no command and deletes nothing, so a code being edited stays; the pause
    // below is still sent if checked.
    if (!strText.empty()) {
        // Each byte becomes one 16-bit unit. Where char is signed, byte 0xE9 widens to 0xFFE9, and
        // the cast through BYTE brings it back to 0x00E9.
        std::u16string ws(strText.begin(), strText.end());
        for (char16_t& c : ws)
            c = char16_t(BYTE(c));
        CQMToken tok(kCmdPrinterCommand);
        // The new token is complete before anything is deleted, so a failure to set its parameters
        // leaves the old code in place.
        if (tok.SetParamCount(2) != 0 && tok.SetParamString(1, reinterpret_cast<LPCWSTR16>(ws.c_str())) != 0 &&
            tok.SetParamEnum(0, lFlag) != 0) {
            if (m_fEdit && g_eng.pText != nullptr && EngSkipBackWhile() == kEdtCodePrinterCommand) {
                // Replace mode is held at 1 for the delete alone; the scope ends, and the old mode
                // returns, before the new command is sent.
                CPrtrKeepByte replace(g_eng.fReplaceMode, 1);
                CQMToken del(kPrtrDeletePrevious);
                (void)del.Send();
            }
            (void)tok.Send();
        }
    }
    // Sent last so that the pause follows the command, and on its own when there was no text.
    if (::IsDlgButtonChecked(hDlg, kPrtrIdPause) == BST_CHECKED) {
        CQMToken pause(kCmdPrinterPause);
        (void)pause.Send();
    }
    CDialog::OnOK();
}
