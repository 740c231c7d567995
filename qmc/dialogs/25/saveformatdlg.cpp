// saveformatdlg.cpp: the save-format question (template 346).
#include "dialogs/25/saveformatdlg.h"

#include "frame/wndhelpers.h"
#include "platform/maker/wcvt/wcvt.h"
#include "platform/win/dialog.h"
#include "platform/win/winuser.h"

#include <cctype>

namespace {

// The formats whose documents keep their format by default: the XML and SGML types.
bool SfdKeepsByDefault(WORD w) { return w == 222 || w == 223 || w == 224 || w == 227; }

// Text past 255 bytes is cut off, and the zeroed buffer makes a failed read an empty string.
std::string SfdItemText(HWND hDlg, int nId)
{
    char sz[256] = {};
    (void)::GetDlgItemTextA(hDlg, nId, sz, sizeof sz);
    return sz;
}

// The accelerator letter of a caption: the one after its first "&" (lower case), or none.
char SfdAccelerator(const std::string& str)
{
    // A caption without "&", or with it as the last character, has no accelerator.
    const size_t at = str.find('&');
    if (at == std::string::npos || at + 1 >= str.size())
        return '\0';
    return char(std::tolower(static_cast<unsigned char>(str[at + 1])));
}

// An empty result, for format 0 or a type without a name, tells OnInitDialog to leave the radio's
// caption as it is.
std::string SfdFormatName(WORD w)
{
    char sz[80] = {};
    if (w == 0 || WcvtQueryTypeName(int(w), sz, sizeof sz) <= 0)
        return "";
    return sz;
}

}  // namespace

std::string SfdRadioCaption(const std::string& strName, const std::string& strTaken)
{
    // With "r" taken, "Rich" becomes "R&ich". The loop stops at the last character even if that is
    // taken too: "Ab" with "ab" taken gives "A&b". An empty name gives a lone "&".
    size_t at = 0;
    while (at + 1 < strName.size()
           && strTaken.find(char(std::tolower(static_cast<unsigned char>(strName[at])))) != std::string::npos)
        ++at;
    return strName.substr(0, at) + "&" + strName.substr(at);
}

CSaveFormatDialog::CSaveFormatDialog(LPCSTR pszText, LPCSTR pszName, WORD wFormat, WORD wDefault, CWnd* pParent)
    : CDialog(kSfdTemplate, pParent), m_strText(pszText != nullptr ? pszText : ""),
      m_strName(pszName != nullptr ? pszName : ""), m_wFormat(wFormat), m_wDefault(wDefault)
{
}

BOOL CSaveFormatDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    const HWND hDlg = GetSafeHwnd();
    (void)FrmSubclassSeparatorLabel(hDlg, kSfdIdHeading);
    (void)::SetDlgItemTextA(hDlg, kSfdIdText, m_strText.c_str());
    // Accelerators are gathered in order, so each new caption avoids those already fixed: the
    // default radio avoids the choose radio's letter, and the keep radio avoids those of choose,
    // default and help. A control without one adds a zero character, which matches no letter.
    std::string strTaken(1, SfdAccelerator(SfdItemText(hDlg, kSfdIdChoose)));
    if (const std::string strDefault = SfdFormatName(m_wDefault); !strDefault.empty()) {
        (void)::SetDlgItemTextA(hDlg, kSfdIdDefault, SfdRadioCaption(strDefault, strTaken).c_str());
    }
    // Read back from the control, because its caption may be the one just set or still the
    // original.
    strTaken += SfdAccelerator(SfdItemText(hDlg, kSfdIdDefault));
    strTaken += SfdAccelerator(SfdItemText(hDlg, kSfdIdHelp));
    if (const std::string strSource = SfdFormatName(m_wFormat); !strSource.empty())
        (void)::SetDlgItemTextA(hDlg, kSfdIdKeep, SfdRadioCaption(strSource, strTaken).c_str());
    ::CheckRadioButton(hDlg, kSfdIdDefault, kSfdIdChoose, SfdKeepsByDefault(m_wFormat) ? kSfdIdKeep : kSfdIdDefault);
    return TRUE;
}

void CSaveFormatDialog::OnOK()
{
    const HWND hDlg = GetSafeHwnd();
    // Each branch ends the dialog with its own answer instead of calling the base OnOK, which
    // would end it with IDOK. If neither choose nor keep is checked, the default format is the
    // answer.
    if (::IsDlgButtonChecked(hDlg, kSfdIdChoose) == BST_CHECKED)
        EndDialog(kSfdAnswerChoose);
    else if (::IsDlgButtonChecked(hDlg, kSfdIdKeep) == BST_CHECKED)
        EndDialog(kSfdAnswerKeep);
    else
        EndDialog(kSfdAnswerDefault);
}

// Cancel stops the save: answering "keep" here would write the file the user chose not to write.
void CSaveFormatDialog::OnCancel() { EndDialog(kSfdAnswerCancel); }
