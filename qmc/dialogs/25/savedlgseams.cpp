// savedlgseams.cpp: the recording stand-ins of the save commands' own dialogs.
#include "dialogs/25/savedlgseams.h"

#include "engine/seamlog.h"
#include "platform/win/msgbox.h"

// Stands in for the save dialogs without opening a window: each DoModal records its call and takes
// its answer from the shared g_dlgSaveSeams.
DLGSAVESEAMS g_dlgSaveSeams{};

INT_PTR CSaveSelectDialog::DoModal()
{
    EngSeamRecord("CSaveSelectDialog");
    return g_dlgSaveSeams.nSelectResult;
}

INT_PTR CSaveTemplateDialog::DoModal()
{
    EngSeamRecord("CSaveTemplateDialog");
    g_dlgSaveSeams.strTemplateTarget = m_strPath;
    if (g_dlgSaveSeams.templateAnswers.empty())
        return IDCANCEL;
    // Copied before pop_front, which destroys the element that front refers to.
    DLGSAVETEMPLATEANSWER answer = g_dlgSaveSeams.templateAnswers.front();
    g_dlgSaveSeams.templateAnswers.pop_front();
    if (answer.nResult == IDOK)
        m_strPath = answer.strPath;
    return answer.nResult;
}
