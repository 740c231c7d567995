// prnobject.cpp: the printer object, the font layer's face of the print settings object.
#include "print/prnobject.h"

#include "platform/maker/vgx/vgx.h"
#include "platform/win/gdiinfo.h"
#include "print/printsettings.h"

#include <new>

namespace {

// A Letter page, 8.5 x 11 inches.
constexpr LONG kLetterWidthQmu = 10200;
constexpr LONG kLetterHeightQmu = 13200;
constexpr LONG kHighQuality = -4;
constexpr LONG kUnknownDpi = 300;

// Reads one number through the getter pfn. Only S_OK counts, so another success code such as
// S_FALSE gives lDefault, just as a failure or a null p does.
LONG SettingsLong(IPrintJobSettings* p, HRESULT (IPrintJobSettings::*pfn)(LONG*), LONG lDefault)
{
    LONG l = 0;
    return p != nullptr && (p->*pfn)(&l) == S_OK ? l : lDefault;
}

}  // namespace

CPrinterObject* PrnCreatePrinterObject(void* /*pClient*/)
{
    IPrintJobSettings* pSettings = PrnProgramSettings();
    if (pSettings == nullptr)
        return nullptr;
    auto* p = new (std::nothrow) CPrinterObject();
    if (p == nullptr)
        return nullptr;
    // The object takes its own reference, which Release gives back. Taking it after the allocation
    // means that a failed allocation leaves no count to undo.
    pSettings->AddRef();
    p->m_pSettings = pSettings;
    return p;
}

BOOL CPrinterObject::Initialize(void* pClient, const char* pszLanguage, DWORD dwConstant)
{
    return SUCCEEDED(m_pSettings->Initialize(static_cast<IUnknown*>(pClient), pszLanguage, dwConstant)) ? TRUE
                                                                                                         : FALSE;
}

std::string CPrinterObject::PrinterName() const
{
    char sz[kPrnSettingsText] = {};
    return m_pSettings->GetPrinterName(sz, sizeof sz) == S_OK ? std::string(sz) : std::string();
}

BOOL CPrinterObject::SelectPrinter(const std::string& strName)
{
    if (m_pSettings->SelectPrinter(strName.c_str()) != S_OK)
        return FALSE;
    // The information context describes the printer that was selected before.
    if (m_hdc != nullptr && m_fOwnDC)
        DeleteDC(m_hdc);
    // Clearing the handle makes the next DeviceContext call fetch a context for the new printer.
    // One lent by the settings is forgotten here without being deleted, since m_fOwnDC is false
    // for it. A refused selection returns earlier and keeps the old context.
    m_hdc = nullptr;
    return TRUE;
}

BOOL CPrinterObject::HasUpdateInterface() const
{
    return TRUE;
}

void CPrinterObject::RegisterUpdate(CPrinterInfoUpdate* pUpdate)
{
    m_pUpdate = pUpdate;
}

void CPrinterObject::RemoveUpdate()
{
    m_pUpdate = nullptr;
}

BOOL CPrinterObject::GetDeviceInfo(int /*nQuery*/)
{
    return TRUE;
}

HDC CPrinterObject::DeviceContext()
{
    if (m_hdc != nullptr)
        return m_hdc;
    HDC hdc = nullptr;
    // A context that comes from the settings is not this object's to delete, so m_fOwnDC stays
    // false and neither SelectPrinter nor Release calls DeleteDC on it.
    if (m_pSettings->GetPrinterDC(&hdc) == S_OK && hdc != nullptr) {
        m_hdc = hdc;
        m_fOwnDC = false;
        return m_hdc;
    }
    // A printer that gives no resolution is measured at the print view's default.
    LONG x = kUnknownDpi;
    LONG y = kUnknownDpi;
    if (ResolutionKnown())
        PrnSettingsDpi(m_pSettings, &x, &y);
    // Page sizes are in 1/1200 inch, so at 300 dpi the Letter page becomes 10200 * 300 / 1200 =
    // 2550 by 13200 * 300 / 1200 = 3300 pixels. Multiplying first matters: 10200 / 1200 alone
    // would cut 8.5 down to 8.
    m_hdc = GdiCreateInfoContext(x, y, kLetterWidthQmu * x / 1200, kLetterHeightQmu * y / 1200);
    m_fOwnDC = true;
    return m_hdc;
}

BOOL CPrinterObject::ResolutionKnown() const
{
    LONG l = 0;
    return m_pSettings->GetResolution(&l) == S_OK || HasCustomResolution() ? TRUE : FALSE;
}

LONG CPrinterObject::ResolutionX() const
{
    LONG x = 0;
    LONG y = 0;
    PrnSettingsDpi(m_pSettings, &x, &y);
    return x;
}

LONG CPrinterObject::ResolutionY() const
{
    LONG x = 0;
    LONG y = 0;
    PrnSettingsDpi(m_pSettings, &x, &y);
    return y;
}

LONG CPrinterObject::Margin(int i) const
{
    LONG al[4] = {};
    // The index is checked before the settings are asked, so al is read only at 0 to 3. A margin
    // of 0 can therefore also mean a bad index or settings that gave no answer.
    if (i < 0 || i > 3 || m_pSettings->GetUnprintableMargins(al, nullptr) != S_OK)
        return 0;
    return al[i];
}

BOOL CPrinterObject::IsColour() const
{
    return SettingsLong(m_pSettings, &IPrintJobSettings::GetColorCapable, 0) != 0 ? TRUE : FALSE;
}

BOOL CPrinterObject::HasCustomResolution() const
{
    return SettingsLong(m_pSettings, &IPrintJobSettings::GetCustomDpiFlag, 0) != 0 ? TRUE : FALSE;
}

LONG CPrinterObject::CustomResolutionX() const
{
    return SettingsLong(m_pSettings, &IPrintJobSettings::GetDpiX, 0);
}

LONG CPrinterObject::CustomResolutionY() const
{
    return SettingsLong(m_pSettings, &IPrintJobSettings::GetDpiY, 0);
}

int CPrinterObject::QualityCode() const
{
    return static_cast<int>(SettingsLong(m_pSettings, &IPrintJobSettings::GetResolution, kHighQuality));
}

bool CPrinterObject::StoredDefaultFont(int nKind, std::string* pstrFace, float* pfPoints) const
{
    if (nKind < 0 || nKind > 1 || m_astrDefaultFace[nKind].empty())
        return false;
    *pstrFace = m_astrDefaultFace[nKind];
    *pfPoints = m_afDefaultSize[nKind];
    return true;
}

void CPrinterObject::StoreDefaultFont(int nKind, const std::string& strFace, float fPoints)
{
    if (nKind < 0 || nKind > 1)
        return;
    m_astrDefaultFace[nKind] = strFace;
    m_afDefaultSize[nKind] = strFace.empty() ? 0 : fPoints;
}

// Nothing is counted here: one call ends the object whatever other holders there are, so it
// belongs to the last of them.
void CPrinterObject::Release()
{
    if (m_hdc != nullptr && m_fOwnDC)
        DeleteDC(m_hdc);
    m_pSettings->Release();
    delete this;
}

