// addrbook.cpp: the address-book bridge's records, and stand-ins for the dialog, the last
// selection and the address format.
#include "merge/addrbook.h"

#include "engine/seamlog.h"

#include <strings.h>

MRGABSEAMS g_mrgABSeams;

const std::vector<ABFIELD>* cABRecord::CurrentFields() const
{
    if (m_iCurrent < 0 || size_t(m_iCurrent) >= m_entries.size())
        return nullptr;
    return &m_entries[size_t(m_iCurrent)];
}

// The first field with a matching id wins; on FALSE *pstrText keeps its old value.
BOOL cABRecord::GetField(DWORD dwId, std::string* pstrText) const
{
    const std::vector<ABFIELD>* pFields = CurrentFields();
    if (pFields == nullptr)
        return FALSE;
    for (const ABFIELD& f : *pFields) {
        if (f.dwId == dwId) {
            *pstrText = f.strText;
            return TRUE;
        }
    }
    return FALSE;
}

BOOL cABRecord::GetFieldByName(const char* pszName, std::string* pstrText) const
{
    const std::vector<ABFIELD>* pFields = CurrentFields();
    if (pFields == nullptr || pszName == nullptr)
        return FALSE;
    for (const ABFIELD& f : *pFields) {
        if (strcasecmp(f.strName.c_str(), pszName) == 0) {
            *pstrText = f.strText;
            return TRUE;
        }
    }
    return FALSE;
}

BOOL cABSelection::First()
{
    m_iCurrent = 0;
    return m_entries.empty() ? FALSE : TRUE;
}

// At the last entry the index stays put, so that entry remains current after FALSE. Adding 1 on
// the left avoids size() - 1 wrapping on an empty list.
BOOL cABSelection::Next()
{
    if (size_t(m_iCurrent) + 1 >= m_entries.size())
        return FALSE;
    ++m_iCurrent;
    return TRUE;
}

// SEAM: see addrbook.h.
int MrgABRunDialog(HWND /*hParent*/, const ABDLGREQUEST& request, cABSelection** ppSelection)
{
    EngSeamRecord("MrgABRunDialog", request.nMode);
    g_mrgABSeams.lastRequest = request;
    *ppSelection = nullptr;
    if (g_mrgABSeams.nDialogAnswer != IDOK)
        return IDCANCEL;
    *ppSelection = g_mrgABSeams.pDialogSelection;
    // An IDOK without a selection leaves the earlier last selection in place.
    if (*ppSelection != nullptr)
        g_mrgABSeams.pLastSelection = *ppSelection;
    return IDOK;
}

// SEAM: see addrbook.h.
cABSelection* MrgABLastSelection()
{
    EngSeamRecord("MrgABLastSelection");
    return g_mrgABSeams.pLastSelection;
}

// SEAM: see addrbook.h.
BOOL MrgABFormatAddress(const std::vector<ABFIELD>& fields, const WCHAR16* pwzFormat, std::string* pstrOut)
{
    EngSeamRecord("MrgABFormatAddress");
    pstrOut->clear();
    if (pwzFormat == nullptr || pwzFormat[0] == 0)
        return FALSE;
    for (const ABFIELD& f : fields) {
        if (f.strText.empty())
            continue;
        // Separates only once text exists, so "A", "", "B" gives "A", CR LF, "B".
        if (!pstrOut->empty())
            *pstrOut += "\r\n";
        *pstrOut += f.strText;
    }
    return TRUE;
}
