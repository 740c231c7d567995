// dib.cpp: CDIB, the program's own device-independent bitmap (the part the off-screen line DC
// uses).
#include "display/screen/dib.h"

#include "engine/seamlog.h"

bool g_fDibSeamFailCreate = false;

CDIB::CDIB()
{
    m_bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    m_bmi.bmiHeader.biPlanes = 1;
}

CDIB::~CDIB()
{
    Destroy();
}

int CDIB::Create(int nWidth, int nHeight, HDC hdc)
{
    EngSeamRecord("CDIB::Create", nHeight);
    Destroy();
    if (hdc == nullptr || nWidth < 1 || nHeight < 1 || g_fDibSeamFailCreate)
        return 0;
    BITMAPINFOHEADER& h = m_bmi.bmiHeader;
    h.biWidth = nWidth;
    h.biHeight = nHeight;
    h.biBitCount = 32;
    h.biCompression = BI_RGB;
    void* pBits = nullptr;
    m_hBitmap = CreateDIBSection(hdc, &m_bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
    if (m_hBitmap == nullptr) {
        Destroy();
        return 0;
    }
    m_pBits = static_cast<BYTE*>(pBits);
    return 1;
}

void CDIB::Destroy()
{
    if (m_hBitmap != nullptr)
        DeleteObject(m_hBitmap);
    m_hBitmap = nullptr;
    m_pBits = nullptr;
    m_bmi.bmiHeader.biWidth = 0;
    m_bmi.bmiHeader.biHeight = 0;
}
