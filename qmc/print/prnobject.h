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

struct IPrintJobSettings;

// The printer-change notice the application registers with the printer object; the print
// engine calls it when the printer was changed outside the program's commands. One instance
// lives for the run (the printer set-up's); its bodies are in printersel.cpp.
class CPrinterInfoUpdate {
public:
    virtual ~CPrinterInfoUpdate() = default;
    // Slot 0: the printer changed. 0 when a settings object exists, else 1.
    virtual int OnPrinterInfoChanged();
    // Slot 1: answers 0.
    virtual int Reserved1() { return 0; }
};

// The print engine's printer object as the font layer sees it: the face of the program's print
// settings object, from which every answer comes (printer name and selection, resolution,
// unprintable margins of the current form, colour, custom resolution, quality code). It holds a
// reference on the settings object for its life; the font layer's records count their holds on
// it (fontdoc.cpp) and the last one releases it.
class CPrinterObject {
public:
    // Binds the settings to the client and language; FALSE when they refuse.
    BOOL Initialize(void* pClient, const char* pszLanguage, DWORD dwConstant);
    std::string PrinterName() const;
    // Makes the named printer the selected one; FALSE (nothing changed) when no such printer.
    BOOL SelectPrinter(const std::string& strName);
    BOOL HasUpdateInterface() const;
    void RegisterUpdate(CPrinterInfoUpdate* pUpdate);
    void RemoveUpdate();
    // The registered notice, or null.
    [[nodiscard]] CPrinterInfoUpdate* Update() const { return m_pUpdate; }
    BOOL GetDeviceInfo(int nQuery);
    // The object's information context of its device (the object keeps and frees it): the
    // settings' printer context when they give one, else one made for a Letter page at the
    // printer's resolution (300 dpi when it gives none, as the print view assumes).
    HDC DeviceContext();
    // Known when the settings answer a resolution code or a custom resolution.
    BOOL ResolutionKnown() const;
    LONG ResolutionX() const;
    LONG ResolutionY() const;
    // The unprintable margins of the current form, document units, in the settings' order.
    LONG Margin(int i) const;       // 0 to 3
    BOOL IsColour() const;
    BOOL HasCustomResolution() const;
    LONG CustomResolutionX() const;
    LONG CustomResolutionY() const;
    // The settings' resolution code (-1 draft to -4 high); -4 when they give none.
    int QualityCode() const;
    // The stored default font of kind 0 or 1: false when none is stored.
    bool StoredDefaultFont(int nKind, std::string* pstrFace, float* pfPoints) const;
    // Stores the default font of kind 0 or 1 for this printer for the run (an empty face clears it).
    void StoreDefaultFont(int nKind, const std::string& strFace, float fPoints);
    [[nodiscard]] IPrintJobSettings* Settings() const { return m_pSettings; }
    void Release();

private:
    friend CPrinterObject* PrnCreatePrinterObject(void* pClient);
    CPrinterObject() = default;
    ~CPrinterObject() = default;
    IPrintJobSettings* m_pSettings = nullptr;
    HDC m_hdc = nullptr;
    bool m_fOwnDC = false;
    CPrinterInfoUpdate* m_pUpdate = nullptr;
    std::string m_astrDefaultFace[2];
    float m_afDefaultSize[2] = {0, 0};
};

// When the release of a view's printer record (FntReleaseDocumentFonts) keeps the current
// printer object, though its last record goes: the next print view set up takes it up again.
struct PRNRELEASESTATE {
    BYTE fKeepPrinter;       // set while a change of printer rebuilds the print view
    BYTE fPrintingTempDoc;   // set by the print run while it prints a temporary document
};
inline PRNRELEASESTATE g_prnRelease{};

// A printer object over the program's current settings object (made on first use); null when
// no settings object can be had.
[[nodiscard]] CPrinterObject* PrnCreatePrinterObject(void* pClient);
class CPrintJobClient;
// The program's print client, through which a print view's device writes its job; null until
// start-up makes it.
[[nodiscard]] CPrintJobClient* PrnProgramClient();
// The page's width in device pixels less one, (page x resolution + 600) / 1200 - 1, the extent of
// a print view's graphics device; -1 when it is out of range.
[[nodiscard]] LONG PrnPageExtent(LONG lPageQmu, LONG lDpi);
// Sets up a print view's graphics base for the printer: its extent is the page width in device
// pixels on both axes, (page x resolution + 600) / 1200 - 1; with a client it becomes the
// spooling device that writes the view's graphics into the client's job. FALSE on failure.
BOOL PrnInitGraphicsBase(CGIBASE* pBase, CPrintJobClient* pClient, LONG lPageQmu, LONG lResX, LONG lResY);
