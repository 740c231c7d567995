// hyperlinkdlgseams.h: the hyperlink dialog as its launcher runs it, until the web dialogs land.
#pragma once

#include "dialogs/21/formatdlgseams.h"

inline constexpr UINT kHyperlinkDlgTemplate = 39;
// The dialog's controls that the web-browse library's choice fills: the bookmark combo box and
// the address combo box.
inline constexpr int kHyperlinkDlgBookmarkCombo = 10;
inline constexpr int kHyperlinkDlgAddressCombo = 11;

// SEAM: the hyperlink dialog (template 39), run by HypertextCreateDlg and HypertextEditDlg; the
// full dialog offers the action, target, bookmark and appearance, sends HypertextCreate or
// HypertextEdit, and keeps its window in g_hHyperlinkDlg while it is open. Records and answers
// as the format dialogs' stand-ins do.
class CHyperlinkDlg : public CFormatDlgSeam {
public:
    explicit CHyperlinkDlg(UINT nCommand) : CFormatDlgSeam("CHyperlinkDlg", kHyperlinkDlgTemplate, nCommand) {}
};
// The open hyperlink dialog's window, or null.
extern HWND g_hHyperlinkDlg;
