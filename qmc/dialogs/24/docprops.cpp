// docprops.cpp: the command that shows the document-properties sheet; the sheet itself is a
// stand-in.
#include "dialogs/24/docprops.h"

#include "core/brokerseams.h"
#include "core/token.h"
#include "engine/seamlog.h"
#include "files/docname.h"
#include "files/odmapath.h"
#include "platform/maker/qstr/convert.h"
#include "platform/win/msgbox.h"

#include <string>
#include <vector>

namespace {

// The older command number that opens the sheet with the document manager's page.
constexpr WORD kDlgOldSummaryNumber = 0x80EB;

} // namespace

INT_PTR CDocPropertiesSheet::DoModal()
{
    EngSeamRecord("CDocPropertiesSheet", (m_fDocManagement ? 1 : 0) | (m_fFromSummaryCommand ? 2 : 0));
    return IDCANCEL;
}

int DocInfoSummaryDlg(CQMToken* pToken)
{
    CDocPropertiesSheet sheet;
    std::u16string strName;
    const bool fNamed = FilDocumentName(true, &strName) && !strName.empty();
    if (pToken->m_wNumber == kDlgOldSummaryNumber) {
        sheet.m_fDocManagement = TRUE;
    } else if (fNamed) {
        std::vector<char> path(strName.size() * 4 + 1, 0);
        (void)Q6wzToazN(path.data(), reinterpret_cast<LPCWSTR16>(strName.c_str()), UINT(path.size()));
        sheet.m_fDocManagement = FmtIsOdmaPath(path.data());
    } else {
        std::string strAnswer;
        sheet.m_fDocManagement = SysBrokerGetString(kDlgOdmaUnnamedItem, kDlgOdmaNameAttribute, &strAnswer) == 0;
    }
    sheet.m_fFromSummaryCommand = TRUE;
    (void)sheet.DoModal();
    return 1;
}
