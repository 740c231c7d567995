// templatedlgseams.h: the template dialogs the template commands and the template fill run:
// the template's prompts and the warning before a template's macros run. Stand-ins answering
// as a test sets until the template dialogs are built.
#pragma once

#include "platform/win/msgbox.h"
#include "platform/win/wintypes.h"

#include <vector>

// What the stand-ins answer; tests set it.
struct DLGTEMPLATESEAMS {
    int nInfoAnswer = IDOK;            // CTemplateInformationDialog::DoModal
    BOOL fInfoStopped = FALSE;         // the user stopped the fill
    BOOL fInfoCouldNotFill = FALSE;    // a prompt's answer could not be typed
    int nScriptWarningAnswer = IDOK;   // CScriptWarningDlg::DoModal
    int cInfoRuns = 0;                 // how many prompt dialogs ran
    size_t cInfoDescriptors = 0;       // what the last one was given
    size_t cInfoNumbers = 0;
    long cbInfoData = 0;
};
extern DLGTEMPLATESEAMS g_dlgTemplateSeams;

// The template's prompts, answered into the document's bookmarks.
class CTemplateInformationDialog {
public:
    // The fill's field descriptors (kinds and values), its numbers and the prompt entry's data.
    CTemplateInformationDialog(size_t cDescriptors, const std::vector<long>& numbers, const BYTE* pData, long cbData);
    // SEAM: the dialog will show a prompt per field and type the answers into the bookmarks;
    // the stand-in records the run and answers g_dlgTemplateSeams (IDOK or IDCANCEL), setting
    // the two flags below from it.
    int DoModal();

    BOOL m_fStopped = FALSE;           // the user stopped the fill
    BOOL m_fCouldNotFill = FALSE;      // an answer could not be typed

private:
    size_t m_cDescriptors;
    size_t m_cNumbers;
    long m_cbData;
};

// The warning before the macros of a template run for the first time.
class CScriptWarningDlg {
public:
    // SEAM: the dialog will show the warning with its "do not show again" choice; the stand-in
    // records the run and answers g_dlgTemplateSeams.nScriptWarningAnswer (IDCANCEL: the user
    // refuses the macros).
    int DoModal();
};
