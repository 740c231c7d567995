// filelaunchdlgseams.h: the template-association, template copy and description, new web
// document and internet publisher dialogs as their launchers run them, until the template and
// web dialogs land.
#pragma once

#include "dialogs/21/formatdlgseams.h"

// SEAM: the template-association dialog (template 312), run by AssociateDlg; the full dialog
// assigns the toolbar, menu, keyboard and macros of each editing context and event through the
// menu library. Records and answers as the format dialogs' stand-ins do.
class CAssociateDlg : public CFormatDlgSeam {
public:
    explicit CAssociateDlg(UINT nCommand) : CFormatDlgSeam("CAssociateDlg", 312, nCommand) {}
};
// SEAM: the internet publisher dialog (template 172), run by InternetPublisherDlg; the full
// dialog starts the other web commands. Records and answers as the format dialogs' stand-ins do.
class CInternetPublisherDlg : public CFormatDlgSeam {
public:
    explicit CInternetPublisherDlg(UINT nCommand) : CFormatDlgSeam("CInternetPublisherDlg", 172, nCommand) {}
};
// SEAM: the dialog that copies and removes a template's objects (template 338), run by
// TemplateCopyObjectDlg; the full dialog lists two templates' toolbars, menus, keyboards and
// macros and sends TemplateCopyObject for each copy. Records and answers as the format dialogs'
// stand-ins do.
class CTemplateCopyRemoveDialog : public CFormatDlgSeam {
public:
    explicit CTemplateCopyRemoveDialog(UINT nCommand) : CFormatDlgSeam("CTemplateCopyRemoveDialog", 338, nCommand) {}
};
// SEAM: the template description dialog (template 336), run by TemplateDescriptionDlg; the full
// dialog edits the description kept in the template's packet 117.
class CTemplateDescriptionDialog : public CFormatDlgSeam {
public:
    explicit CTemplateDescriptionDialog(UINT nCommand)
        : CFormatDlgSeam("CTemplateDescriptionDialog", 336, nCommand) {}
};
// SEAM: the new web document dialog (template 536), run by WebNewDlg; the full dialog picks a
// web template and sends TemplateSelect.
class CWebNewDocDlg : public CFormatDlgSeam {
public:
    explicit CWebNewDocDlg(UINT nCommand) : CFormatDlgSeam("CWebNewDocDlg", 536, nCommand) {}
};
// SEAM: the HTML publish dialog (template 121), run by WebPublishDlg; the full dialog asks for the
// destination, stores it in the window's last destination and sends command 0x86BB with it.
class CHTMLPublishDlg : public CFormatDlgSeam {
public:
    explicit CHTMLPublishDlg(UINT nCommand) : CFormatDlgSeam("CHTMLPublishDlg", 121, nCommand) {}
};
