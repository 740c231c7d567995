// savedlgseams.h: the save commands' own dialogs (saving the selection or the whole document,
// saving a template), until the settings and template dialogs land.
#pragma once

#include "platform/win/wintypes.h"

#include <deque>
#include <string>

// One answer of the template save dialog: its result and, on IDOK, the chosen path.
struct DLGSAVETEMPLATEANSWER {
    INT_PTR nResult;
    std::string strPath;
};

// CSaveSelectDialog's answer that saves the whole document: the stand-in's until a test sets
// another, so that Save As still saves the document while a selection stands or a box is under
// edit (cancelling would end every Save As there without a word).
inline constexpr INT_PTR kDlgSaveWholeDocument = 2;

// What the stand-ins answer and what they were shown; tests set and read it.
struct DLGSAVESEAMS {
    INT_PTR nSelectResult = kDlgSaveWholeDocument;   // CSaveSelectDialog: 1 the selection (or
                                                     // the edited box's image), 2 the whole
                                                     // document, 0 cancelled
    std::deque<DLGSAVETEMPLATEANSWER> templateAnswers;   // CSaveTemplateDialog, one a run;
                                                         // none left: IDCANCEL
    std::string strTemplateTarget;   // the target the template dialog was given last
};
extern DLGSAVESEAMS g_dlgSaveSeams;

// SEAM: asks whether the selection or the whole document is saved, with the suggested name; the
// full dialog shows both choices. The stand-in records the call and answers nSelectResult (the
// whole document unless a test set another answer).
class CSaveSelectDialog {
public:
    explicit CSaveSelectDialog(LPCSTR pszSuggested) : m_strName(pszSuggested != nullptr ? pszSuggested : "") {}
    INT_PTR DoModal();
    std::string m_strName;
};

// SEAM: the template save dialog over the target; IDOK leaves the chosen path in m_strPath. The
// full dialog lists the template folder and its groups. The stand-in takes the next answer of
// templateAnswers.
class CSaveTemplateDialog {
public:
    explicit CSaveTemplateDialog(LPCSTR pszTarget) : m_strPath(pszTarget != nullptr ? pszTarget : "") {}
    INT_PTR DoModal();
    std::string m_strPath;
};
