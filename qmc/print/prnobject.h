// prnobject.h: the print engine's printer object as the font layer uses it: the printer it is
// bound to, that printer's resolution, margins, colour, quality and stored default fonts, and
// an information context of the device; the set-up of a print view's graphics base (made in
// spooldevice.cpp, where the spooling device lives). The printer's view
// operations are in printerops.h.
#pragma once

#include "platform/win/wingdi.h"

#include <string>

struct CGIBASE;

inline constexpr DWORD kPrnInitConstant = 0x394D51;

// What the stand-in printer object answers; tests set it before the object is created.
struct PRNOBJECTSEAMS {
    BOOL fFailCreate = FALSE;       // PrnCreatePrinterObject answers null
    BOOL fFailInit = FALSE;         // Initialize fails
    std::string strName = "Quillmark PDF";
    BOOL fResolutionKnown = TRUE;
    LONG lResX = 1200, lResY = 1200;
    LONG alMargins[4] = {300, 300, 300, 300};   // document units, in the object's order
    BOOL fColour = TRUE;
    BOOL fCustomResolution = FALSE;
    LONG lCustomX = 0, lCustomY = 0;
    int nQuality = -4;
    BOOL fUpdateInterface = FALSE;  // the object answers the printer-information-update interface
    std::string astrDefaultFace[2]; // stored default fonts of kind 0 and 1 (empty: none)
    float afDefaultSize[2] = {0, 0};// their sizes in points
    // What the stand-ins saw: they count rather than log, so that a document's creation does
    // not fill the seam log with the printer's set-up.
    int nLive = 0;                  // objects created and not yet released
    int nCreated = 0;               // PrnCreatePrinterObject calls
    int nSelectPrinter = 0;         // SelectPrinter calls
    int nUpdateRegistered = 0;      // update objects registered and not removed
    DWORD dwInitConstant = 0;       // the constant the last Initialize got
};
extern PRNOBJECTSEAMS g_prnObjectSeams;

// The printer-information-update callback the application registers with the object.
class CPrinterInfoUpdate {
public:
    virtual ~CPrinterInfoUpdate() = default;
    virtual void OnPrinterInfoChanged() {}
};

// SEAM: the print engine's printer object; the print engine will bind it to a real printer
// driver. Its calls are counted in g_prnObjectSeams.
class CPrinterObject {
public:
    BOOL Initialize(void* pClient, const char* pszLanguage, DWORD dwConstant);
    std::string PrinterName() const;
    BOOL SelectPrinter(const std::string& strName);
    BOOL HasUpdateInterface() const;
    void RegisterUpdate(CPrinterInfoUpdate* pUpdate);
    void RemoveUpdate();
    BOOL GetDeviceInfo(int nQuery);
    // The object's information context of its device (the object keeps and frees it).
    HDC DeviceContext();
    BOOL ResolutionKnown() const;
    LONG ResolutionX() const;
    LONG ResolutionY() const;
    LONG Margin(int i) const;       // 0 to 3
    BOOL IsColour() const;
    BOOL HasCustomResolution() const;
    LONG CustomResolutionX() const;
    LONG CustomResolutionY() const;
    int QualityCode() const;
    // The stored default font of kind 0 or 1: false when none is stored.
    bool StoredDefaultFont(int nKind, std::string* pstrFace, float* pfPoints) const;
    void Release();

private:
    friend CPrinterObject* PrnCreatePrinterObject(void* pClient);
    std::string m_strName;
    HDC m_hdc = nullptr;
    CPrinterInfoUpdate* m_pUpdate = nullptr;
};

// The print-engine client's printer object; null when it cannot be made.
[[nodiscard]] CPrinterObject* PrnCreatePrinterObject(void* pClient);
class CPrintJobClient;
// The program's print client, through which a print view's device writes its job; null until
// start-up makes it.
[[nodiscard]] CPrintJobClient* PrnProgramClient();
// Sets up a print view's graphics base for the printer: its extent is the page width in device
// pixels on both axes, (page x resolution + 600) / 1200 - 1; with a client it becomes the
// spooling device that writes the view's graphics into the client's job. FALSE on failure.
BOOL PrnInitGraphicsBase(CGIBASE* pBase, CPrintJobClient* pClient, LONG lPageQmu, LONG lResX, LONG lResY);
