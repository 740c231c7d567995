// templatedlgseams.cpp: stand-ins of the template dialogs.
#include "dialogs/25/templatedlgseams.h"

#include "engine/seamlog.h"

// Both dialogs take their answers from this shared state, so it must be set before DoModal; the
// prompt dialog also leaves its run count and inputs here.
DLGTEMPLATESEAMS g_dlgTemplateSeams;

// Keeps only the count of numbers, so the vector need not outlive the constructor.
CTemplateInformationDialog::CTemplateInformationDialog(size_t cDescriptors, const std::vector<long>& numbers,
                                                       const BYTE* /*pData*/, long cbData)
    : m_cDescriptors(cDescriptors), m_cNumbers(numbers.size()), m_cbData(cbData)
{
}

// SEAM: see templatedlgseams.h.
int CTemplateInformationDialog::DoModal()
{
    EngSeamRecord("CTemplateInformationDialog", long(m_cDescriptors));
    DLGTEMPLATESEAMS& s = g_dlgTemplateSeams;
    ++s.cInfoRuns;
    // Each run overwrites these three, while cInfoRuns adds up.
    s.cInfoDescriptors = m_cDescriptors;
    s.cInfoNumbers = m_cNumbers;
    s.cbInfoData = m_cbData;
    m_fStopped = s.fInfoStopped;
    m_fCouldNotFill = s.fInfoCouldNotFill;
    return s.nInfoAnswer;
}

// SEAM: see templatedlgseams.h.
int CScriptWarningDlg::DoModal()
{
    // The value logged is the answer about to be returned.
    EngSeamRecord("CScriptWarningDlg", g_dlgTemplateSeams.nScriptWarningAnswer);
    return g_dlgTemplateSeams.nScriptWarningAnswer;
}
