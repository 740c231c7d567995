// spooldevice.h: the spooling graphics device: a graphics base whose input operations record
// each drawing or state call into the print client's open job (graphics records 1 to 52 and
// 98) instead of drawing it, passing calls through to the base while a text path is built.
#pragma once

#include "platform/maker/vgx/gidevice.h"
#include "platform/win/wintypes.h"

class CPrintJobClient;

// The graphics library's results the hooks answer for the client's codes.
inline constexpr int kPrnGfxWriteFailed = 0x2010001;
inline constexpr int kPrnGfxNoMemory = 0x2010002;
inline constexpr int kPrnGfxNoSavedAttrs = 0x201000B;

// The library's result for a client result: 1 (written) is 0, 4 out of memory, 256 nothing
// saved to restore, 0 and every other code a write failure.
[[nodiscard]] int PrnGraphicsResult(int nClientResult);

// The state of a spooling device, kept with the base it turns into one (the base owns it and
// frees it when it goes): the client whose job receives the records and the association mark.
class CPrintSpoolDevice {
public:
    // Makes pBase a spooling device for the client. With a client and both resolutions
    // non-zero: the base's kind becomes kGiDisplaySpool, the 57 input hooks are installed (17
    // and 18 do nothing and answer 0, 39 has none), and the base gets the extent lMaxX x lMaxY
    // pixels and the resolutions. Otherwise the base keeps drawing through its own operations.
    // Null for a null base or without memory; the base owns the answer.
    [[nodiscard]] static CPrintSpoolDevice* Create(CGIBASE* pBase, CPrintJobClient* pClient, LONG lMaxX, LONG lMaxY,
                                                   LONG lDpiX, LONG lDpiY, int nBaseArg);
    // The spooling device a base was made into; null for another base.
    [[nodiscard]] static CPrintSpoolDevice* FromBase(CGIBASE* pBase);

    // Associates the base with the library the first time (1 on success, remembered); 1 at once
    // afterwards; 0 when the library refuses.
    [[nodiscard]] int Associate();
    [[nodiscard]] bool IsAssociated() const { return m_dwMarker == kMarkerAssociated; }

    [[nodiscard]] CGIBASE* Base() const { return m_pBase; }
    [[nodiscard]] CPrintJobClient* Client() const { return m_pClient; }
    [[nodiscard]] LONG ResolutionX() const { return m_lDpiX; }
    [[nodiscard]] LONG ResolutionY() const { return m_lDpiY; }
    [[nodiscard]] int BaseArgument() const { return m_nBaseArg; }
    // The device's virtual operations: the DC kept by the base, and the kind.
    [[nodiscard]] HDC DCQuery() const { return m_pBase->DCQuery(); }
    [[nodiscard]] int QueryType() const { return kGiDisplaySpool; }

private:
    static constexpr DWORD kMarkerAssociated = 'G' | 'I' << 8 | 'O' << 16 | DWORD('K') << 24;
    CPrintSpoolDevice() = default;

    CGIBASE* m_pBase = nullptr;
    CPrintJobClient* m_pClient = nullptr;
    LONG m_lDpiX = 0;
    LONG m_lDpiY = 0;
    int m_nBaseArg = 0;
    DWORD m_dwMarker = 0;
};

// The print engine's set-up of the print view's graphics device over the font layer's base:
// extent (page size x horizontal resolution + 600) / 1200 - 1 pixels on both axes, base
// argument 1, associated. Null when the device cannot be made or associated.
[[nodiscard]] CPrintSpoolDevice* PrnSetupSpoolDevice(CGIBASE* pBase, CPrintJobClient* pClient, LONG lPageQmu,
                                                     LONG lDpiX, LONG lDpiY);
