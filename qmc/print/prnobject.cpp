// prnobject.cpp: the stand-in printer object of the print engine and the print view's graphics
// base set-up.
#include "print/prnobject.h"

#include "platform/maker/vgx/vgx.h"
#include "platform/win/gdiinfo.h"

#include <new>

PRNOBJECTSEAMS g_prnObjectSeams{};

namespace {

// A Letter page, 8.5 x 11 inches.
constexpr LONG kLetterWidthQmu = 10200;
constexpr LONG kLetterHeightQmu = 13200;

}  // namespace

// SEAM: the print engine will create the client's object for the current printer driver.
CPrinterObject* PrnCreatePrinterObject(void* /*pClient*/)
{
    ++g_prnObjectSeams.nCreated;
    if (g_prnObjectSeams.fFailCreate)
        return nullptr;
    auto* p = new (std::nothrow) CPrinterObject();
    if (p == nullptr)
        return nullptr;
    p->m_strName = g_prnObjectSeams.strName;
    ++g_prnObjectSeams.nLive;
    return p;
}

BOOL CPrinterObject::Initialize(void* /*pClient*/, const char* /*pszLanguage*/, DWORD dwConstant)
{
    g_prnObjectSeams.dwInitConstant = dwConstant;
    return !g_prnObjectSeams.fFailInit;
}

std::string CPrinterObject::PrinterName() const
{
    return m_strName;
}

BOOL CPrinterObject::SelectPrinter(const std::string& strName)
{
    ++g_prnObjectSeams.nSelectPrinter;
    m_strName = strName;
    return TRUE;
}

BOOL CPrinterObject::HasUpdateInterface() const
{
    return g_prnObjectSeams.fUpdateInterface;
}

void CPrinterObject::RegisterUpdate(CPrinterInfoUpdate* pUpdate)
{
    ++g_prnObjectSeams.nUpdateRegistered;
    m_pUpdate = pUpdate;
}

void CPrinterObject::RemoveUpdate()
{
    if (m_pUpdate != nullptr)
        --g_prnObjectSeams.nUpdateRegistered;
    m_pUpdate = nullptr;
}

BOOL CPrinterObject::GetDeviceInfo(int /*nQuery*/)
{
    return TRUE;
}

HDC CPrinterObject::DeviceContext()
{
    if (m_hdc == nullptr) {
        const LONG x = g_prnObjectSeams.fResolutionKnown && g_prnObjectSeams.lResX > 0 ? g_prnObjectSeams.lResX : 300;
        const LONG y = g_prnObjectSeams.fResolutionKnown && g_prnObjectSeams.lResY > 0 ? g_prnObjectSeams.lResY : 300;
        m_hdc = GdiCreateInfoContext(x, y, kLetterWidthQmu * x / 1200, kLetterHeightQmu * y / 1200);
    }
    return m_hdc;
}

BOOL CPrinterObject::ResolutionKnown() const { return g_prnObjectSeams.fResolutionKnown; }
LONG CPrinterObject::ResolutionX() const { return g_prnObjectSeams.lResX; }
LONG CPrinterObject::ResolutionY() const { return g_prnObjectSeams.lResY; }
LONG CPrinterObject::Margin(int i) const { return i >= 0 && i < 4 ? g_prnObjectSeams.alMargins[i] : 0; }
BOOL CPrinterObject::IsColour() const { return g_prnObjectSeams.fColour; }
BOOL CPrinterObject::HasCustomResolution() const { return g_prnObjectSeams.fCustomResolution; }
LONG CPrinterObject::CustomResolutionX() const { return g_prnObjectSeams.lCustomX; }
LONG CPrinterObject::CustomResolutionY() const { return g_prnObjectSeams.lCustomY; }
int CPrinterObject::QualityCode() const { return g_prnObjectSeams.nQuality; }

bool CPrinterObject::StoredDefaultFont(int nKind, std::string* pstrFace, float* pfPoints) const
{
    if (nKind < 0 || nKind > 1 || g_prnObjectSeams.astrDefaultFace[nKind].empty())
        return false;
    *pstrFace = g_prnObjectSeams.astrDefaultFace[nKind];
    *pfPoints = g_prnObjectSeams.afDefaultSize[nKind];
    return true;
}

void CPrinterObject::Release()
{
    if (m_hdc != nullptr)
        DeleteDC(m_hdc);
    --g_prnObjectSeams.nLive;
    delete this;
}

