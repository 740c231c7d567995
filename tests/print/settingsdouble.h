// settingsdouble.h: a print-settings object for the page loops' tests: it answers the two-sided
// mode and the duplex flag the test sets, and E_NOTIMPL for everything else.
#pragma once

#include "print/printsettings.h"

// Implements the whole print-settings interface with three plain fields in place of a printer, so
// a test steers the code under test by assigning those fields before the call. The two working
// getters copy their field to the caller and answer the shared result; the other settings methods
// leave their arguments untouched and fail. No call changes the object, the setters included, so
// values get in only through the public fields. Nothing is counted or freed either: whoever
// declares the object owns it and must keep it alive for as long as other code holds a pointer to
// it.
class CTestPageSettings : public IPrintJobSettings {
public:
    // Handed to the caller exactly as assigned, with no range check, so a test can also try a mode
    // that no printer would report.
    LONG nTwoSidedMode = 0;    // GetTwoSidedMode
    // Copied without being reduced to 0 or 1: a test that assigns 2 hands 2 to the caller, which
    // must then treat any non-zero value as true.
    LONG fDuplex = 0;          // GetDuplexCapable
    // One result serves both getters, so a test cannot make one fail and the other succeed on the
    // same object without changing this field between the calls.
    HRESULT hrGet = S_OK;      // what both getters answer

    // Hands out no interface at all, not even IUnknown, so code that needs a second interface from
    // its settings object cannot be tested with this one. The out pointer is cleared first because
    // COM requires it to be null on failure; ppv itself must not be null.
    HRESULT QueryInterface(REFIID, void** ppv) override
    {
        *ppv = nullptr;
        // The interface id is not looked at, so the answer is the same for each id.
        return E_NOINTERFACE;
    }
    // A constant, not a count: the object's life is set by its C++ scope, and callers must not
    // read a number of holders from it.
    ULONG AddRef() override { return 1; }
    // Never reaches 0 and never deletes, so the object can stand on the stack or inside a fixture,
    // and an extra or a missing Release changes nothing.
    ULONG Release() override { return 1; }

    // Writes through pn without a check, so the caller must pass a valid address.
    HRESULT GetTwoSidedMode(LONG* pn) override
    {
        *pn = nTwoSidedMode;
        // The value is already written when this answers a failure. With nTwoSidedMode = 2 and
        // hrGet = E_FAIL the caller receives both the 2 and E_FAIL, which shows whether it looks
        // at the result before using the value.
        return hrGet;
    }
    // Works like GetTwoSidedMode but reads its own field, so the mode and the capability can
    // contradict each other, for example a two-sided mode on a printer without duplex.
    HRESULT GetDuplexCapable(LONG* pf) override
    {
        *pf = fDuplex;
        return hrGet;
    }

    // Each stub is marked override, so a changed signature in the interface stops the build here
    // instead of leaving a method that is no longer called. A new pure virtual method there needs
    // a stub here before the class can be created again.
    HRESULT Initialize(IUnknown*, LPCSTR, DWORD) override { return E_NOTIMPL; }
    HRESULT RunPrintDialog(LONG*) override { return E_NOTIMPL; }
    HRESULT Reserved5() override { return E_NOTIMPL; }
    HRESULT RunPageSetupDialog(LONG*) override { return E_NOTIMPL; }
    HRESULT Reserved7() override { return E_NOTIMPL; }
    HRESULT ShowPrintJobs() override { return E_NOTIMPL; }
    HRESULT SelectPrinter(LPCSTR) override { return E_NOTIMPL; }
    HRESULT Reserved10() override { return E_NOTIMPL; }
    HRESULT Reserved11() override { return E_NOTIMPL; }
    // The text getters do not even terminate the buffer, so a caller that ignores the failure
    // reads whatever its buffer held before.
    HRESULT GetPrinterName(LPSTR, DWORD) override { return E_NOTIMPL; }
    HRESULT GetDefaultPrinterName(LPSTR, DWORD) override { return E_NOTIMPL; }
    HRESULT GetDriverName(LPSTR, DWORD) override { return E_NOTIMPL; }
    HRESULT GetPortName(LPSTR, DWORD) override { return E_NOTIMPL; }
    HRESULT GetDeviceName(LPSTR, DWORD) override { return E_NOTIMPL; }
    HRESULT GetDeviceSettingsSize(DWORD*) override { return E_NOTIMPL; }
    HRESULT GetDeviceSettings(BYTE*, DWORD) override { return E_NOTIMPL; }
    HRESULT Reserved19() override { return E_NOTIMPL; }
    HRESULT GetColorCapable(LONG*) override { return E_NOTIMPL; }
    HRESULT Reserved22() override { return E_NOTIMPL; }
    HRESULT GetRawPrinterFlag(LONG*) override { return E_NOTIMPL; }
    HRESULT GetPassthroughFlag(LONG*) override { return E_NOTIMPL; }
    HRESULT GetPrintToFile(LONG*) override { return E_NOTIMPL; }
    HRESULT GetOutputFileName(LPSTR, DWORD) override { return E_NOTIMPL; }
    HRESULT GetCustomDpiFlag(LONG*) override { return E_NOTIMPL; }
    HRESULT GetDpiX(LONG*) override { return E_NOTIMPL; }
    HRESULT GetDpiY(LONG*) override { return E_NOTIMPL; }
    HRESULT GetResolution(LONG*) override { return E_NOTIMPL; }
    HRESULT GetCopies(LONG*) override { return E_NOTIMPL; }
    HRESULT GetPrintAction(LONG*) override { return E_NOTIMPL; }
    HRESULT GetPageRangeText(LPSTR, DWORD) override { return E_NOTIMPL; }
    HRESULT GetSecondaryRangeText(LPSTR, DWORD) override { return E_NOTIMPL; }
    HRESULT GetChapterRangeText(LPSTR, DWORD) override { return E_NOTIMPL; }
    HRESULT GetVolumeRangeText(LPSTR, DWORD) override { return E_NOTIMPL; }
    HRESULT GetSourceFileName(LPSTR, DWORD) override { return E_NOTIMPL; }
    HRESULT GetPrintSummary(LONG*) override { return E_NOTIMPL; }
    HRESULT GetPrintFromDisk(LONG*) override { return E_NOTIMPL; }
    HRESULT GetPrintInColor(LONG*) override { return E_NOTIMPL; }
    HRESULT GetGraphicsFlag(LONG*) override { return E_NOTIMPL; }
    HRESULT GetReverseOrder(LONG*) override { return E_NOTIMPL; }
    HRESULT GetPrintGraphically(LONG*) override { return E_NOTIMPL; }
    HRESULT Reserved45() override { return E_NOTIMPL; }
    HRESULT GetSortOrder(LONG*) override { return E_NOTIMPL; }
    HRESULT GetStatusOption(LONG*) override { return E_NOTIMPL; }
    HRESULT Reserved48() override { return E_NOTIMPL; }
    HRESULT GetLanguageCode(LPSTR, DWORD) override { return E_NOTIMPL; }
    HRESULT GetPaperSource(LONG, LONG*) override { return E_NOTIMPL; }
    HRESULT GetUnprintableMargins(LONG*, const PRNFORM*) override { return E_NOTIMPL; }
    HRESULT Reserved52() override { return E_NOTIMPL; }
    // No device context is created, so the caller has none to release after this failure.
    HRESULT GetPrinterDC(HDC*) override { return E_NOTIMPL; }
    HRESULT Reserved54() override { return E_NOTIMPL; }
    HRESULT GetPaperKind(LONG*) override { return E_NOTIMPL; }
    HRESULT GetPaperOption56(LONG*) override { return E_NOTIMPL; }
    HRESULT GetPaperOption57(LONG*) override { return E_NOTIMPL; }
    HRESULT GetPaperOption58(LONG*) override { return E_NOTIMPL; }
    HRESULT GetPaperOption59(LONG*) override { return E_NOTIMPL; }
    HRESULT GetPaperOption60(LONG*) override { return E_NOTIMPL; }
    HRESULT GetPaperOption61(LONG*) override { return E_NOTIMPL; }
    HRESULT GetPaperCountX(LONG*) override { return E_NOTIMPL; }
    HRESULT GetPaperCountY(LONG*) override { return E_NOTIMPL; }
    HRESULT GetPaperDescription(BYTE*, DWORD) override { return E_NOTIMPL; }
    HRESULT Reserved65() override { return E_NOTIMPL; }
    HRESULT GetFinishing66(LONG*) override { return E_NOTIMPL; }
    HRESULT GetFinishingText(LPSTR, DWORD) override { return E_NOTIMPL; }
    HRESULT GetFinishing68(LONG*) override { return E_NOTIMPL; }
    HRESULT Reserved69() override { return E_NOTIMPL; }
    HRESULT Reserved70() override { return E_NOTIMPL; }
    HRESULT SetDpiX(LONG) override { return E_NOTIMPL; }
    HRESULT SetDpiY(LONG) override { return E_NOTIMPL; }
    HRESULT SetResolution(LONG) override { return E_NOTIMPL; }
    HRESULT SetCopies(LONG) override { return E_NOTIMPL; }
    HRESULT SetPrintAction(LONG) override { return E_NOTIMPL; }
    HRESULT SetPageRangeText(LPCSTR) override { return E_NOTIMPL; }
    HRESULT SetSecondaryRangeText(LPCSTR) override { return E_NOTIMPL; }
    HRESULT SetChapterRangeText(LPCSTR) override { return E_NOTIMPL; }
    HRESULT SetVolumeRangeText(LPCSTR) override { return E_NOTIMPL; }
    HRESULT SetSourceFileName(LPCSTR) override { return E_NOTIMPL; }
    HRESULT SetPrintSummary(LONG) override { return E_NOTIMPL; }
    HRESULT Reserved82() override { return E_NOTIMPL; }
    HRESULT SetPrintInColor(LONG) override { return E_NOTIMPL; }
    HRESULT SetGraphicsFlag(LONG) override { return E_NOTIMPL; }
    HRESULT SetReverseOrder(LONG) override { return E_NOTIMPL; }
    HRESULT SetPrintGraphically(LONG) override { return E_NOTIMPL; }
    HRESULT SetDestination(LONG, LPCSTR) override { return E_NOTIMPL; }
    HRESULT SetSelectionPresent(LONG) override { return E_NOTIMPL; }
    HRESULT SetHasSummary(LONG) override { return E_NOTIMPL; }
    // Does not touch nTwoSidedMode: GetTwoSidedMode goes on answering what the test assigned, even
    // after this call.
    HRESULT SetTwoSidedMode(LONG) override { return E_NOTIMPL; }
    HRESULT SetDisplayUnit(LONG) override { return E_NOTIMPL; }
    HRESULT SetUnitText(LPCSTR) override { return E_NOTIMPL; }
    HRESULT SetSortOrder(LONG) override { return E_NOTIMPL; }
    HRESULT SetBlock(LONG, DWORD, const BYTE*, LONG*) override { return E_NOTIMPL; }
    HRESULT SetDocumentFolder(LPCSTR) override { return E_NOTIMPL; }
    HRESULT SetDocumentTitle(LPCSTR) override { return E_NOTIMPL; }
    HRESULT GetSettingsBlock(BYTE*, DWORD) override { return E_NOTIMPL; }
    HRESULT SetDocumentEmpty(LONG) override { return E_NOTIMPL; }
    HRESULT SetTotalPages(LONG) override { return E_NOTIMPL; }
    HRESULT Reserved100() override { return E_NOTIMPL; }
    HRESULT Reserved101() override { return E_NOTIMPL; }
    HRESULT Reserved102() override { return E_NOTIMPL; }
    HRESULT MatchForm(const PRNFORM*, PRNFORM*, LONG*) override { return E_NOTIMPL; }
    HRESULT Reserved104() override { return E_NOTIMPL; }
    HRESULT Reserved105() override { return E_NOTIMPL; }
    HRESULT Reserved106() override { return E_NOTIMPL; }
    HRESULT Reserved107() override { return E_NOTIMPL; }
    HRESULT AddForm(LONG, const PRNFORM*) override { return E_NOTIMPL; }
    HRESULT DeleteForm(LPCSTR) override { return E_NOTIMPL; }
    HRESULT ReplaceForm(LPCSTR, const PRNFORM*) override { return E_NOTIMPL; }
    HRESULT FindForm(const PRNFORM*, PRNFORM*, LONG*) override { return E_NOTIMPL; }
    HRESULT Reserved112() override { return E_NOTIMPL; }
    HRESULT Reserved113() override { return E_NOTIMPL; }
    HRESULT Reserved114() override { return E_NOTIMPL; }
    HRESULT GetFormByIndex(LONG, PRNFORM*, LONG*) override { return E_NOTIMPL; }
    HRESULT Reserved116() override { return E_NOTIMPL; }
    HRESULT Reserved117() override { return E_NOTIMPL; }
    HRESULT Reserved118() override { return E_NOTIMPL; }
    HRESULT Reserved119() override { return E_NOTIMPL; }
    HRESULT GetCurrentForm(PRNFORM*, LONG*, LONG*) override { return E_NOTIMPL; }
    HRESULT SetCurrentForm(const PRNFORM*, LONG, LONG, LONG, LONG, LONG) override { return E_NOTIMPL; }
    HRESULT Reserved122() override { return E_NOTIMPL; }
    HRESULT AddNamedSettings(LPCSTR) override { return E_NOTIMPL; }
    HRESULT DeleteNamedSettings(LPCSTR) override { return E_NOTIMPL; }
    HRESULT UseNamedSettings(LPCSTR) override { return E_NOTIMPL; }
    HRESULT UpdateNamedSettings(LPCSTR) override { return E_NOTIMPL; }
    HRESULT GetRangeFrom(LONG*) override { return E_NOTIMPL; }
    HRESULT GetRangeTo(LONG*) override { return E_NOTIMPL; }
    HRESULT SetRangeFrom(WORD) override { return E_NOTIMPL; }
    HRESULT SetRangeTo(WORD) override { return E_NOTIMPL; }
};
