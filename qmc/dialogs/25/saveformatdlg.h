// saveformatdlg.h: the question Save asks of a document that came from another format: save it in
// the program's default format, keep its own format, or choose a name and format in the save
// dialog.
#pragma once

#include "platform/afx/dialog.h"

#include <string>

// The dialog's template and controls.
inline constexpr UINT kSfdTemplate = 346;
enum : int {
    kSfdIdText = 12,          // the question, with the document's format name
    kSfdIdDefault = 13,       // save in the default format
    kSfdIdKeep = 14,          // keep the document's format
    kSfdIdChoose = 15,        // choose another format in the save dialog
    kSfdIdIcon = 16,
    kSfdIdHeading = 17,
    kSfdIdHelp = 8,
};
// The answers: the default format, the document's own format, the save dialog; Cancel answers
// none of them, and the save does not go on.
inline constexpr int kSfdAnswerDefault = 1;
inline constexpr int kSfdAnswerKeep = 2;
inline constexpr int kSfdAnswerChoose = -1;
inline constexpr int kSfdAnswerCancel = 0;

// A radio's caption for a format name: "&" before the name's first letter, moved right past the
// letters that are already accelerators of strTaken (lower case), never past the last letter.
[[nodiscard]] std::string SfdRadioCaption(const std::string& strName, const std::string& strTaken);

class CSaveFormatDialog : public CDialog {
public:
    // pszText: the question, formatted already; pszName: the document's suggested name; wFormat
    // the document's source format, wDefault the default save format (0: none).
    CSaveFormatDialog(LPCSTR pszText, LPCSTR pszName, WORD wFormat, WORD wDefault, CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;

    std::string m_strText, m_strName;
    WORD m_wFormat, m_wDefault;

protected:
    // OK answers the checked radio; Cancel keeps the document's format.
    void OnOK() override;
    void OnCancel() override;
};
