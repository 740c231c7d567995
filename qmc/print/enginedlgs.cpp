// enginedlgs.cpp: the print engine's own dialogs: the print dialog over a settings object, the
// print-jobs window over the status queues, and the PDF object's question for its file.
#include "print/enginedlgs.h"
#include "print/pagesetupdlg.h"

#include "print/paper.h"
#include "print/printsettings.h"
#include "print/prnqueues.h"
#include "platform/win/dialog.h"
#include "platform/win/winuser.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

// The answers of the print dialog.
constexpr LONG kEdPrint = 1;
// This answer and kEdPrint are given after the controls were written into the settings,
// kEdCancelled without touching them. The answers must not be negative, since PrnRunPrintDialog
// takes a negative result as a failure to open.
constexpr LONG kEdKeep = 2;
constexpr LONG kEdCancelled = 0;

// The position is the value stored: entry 4, "Long edge", is two-sided mode 4. Reordering the
// names would change what a choice means.
constexpr std::array<const char*, 6> kEdTwoSidedNames = {
    "Off", "Use document's settings", "Odd pages only", "Even pages only", "Long edge", "Short edge"};
// Entry i stands for resolution code -i-1, so "Draft" is -1 and "High" is -4. Filling and taking
// the dialog both rely on this order.
constexpr std::array<const char*, 4> kEdResolutionNames = {"Draft", "Low", "Medium", "High"};

// Lives on the stack of PrnRunPrintDialog and reaches the dialog procedure through lParam. The
// settings object is borrowed for as long as the dialog runs.
struct EDPRINTRUN {
    IPrintJobSettings* pSettings;
    LONG lResolution;   // the code when the dialog opened; an unchanged choice keeps a custom resolution
};

// Text that does not fit is cut to kPrnSettingsText - 1 characters; a control that is not there
// gives an empty string.
std::string EdItemText(HWND hDlg, int nId)
{
    char sz[kPrnSettingsText] = {};
    GetDlgItemTextA(hDlg, nId, sz, sizeof sz);
    return sz;
}

void EdCheck(HWND hDlg, int nId, LONG f)
{
    CheckDlgButton(hDlg, nId, f != 0 ? BST_CHECKED : BST_UNCHECKED);
}

// Only a full check counts; an indeterminate box reads as off.
bool EdChecked(HWND hDlg, int nId)
{
    return IsDlgButtonChecked(hDlg, nId) == BST_CHECKED;
}

// Takes the getter as a member pointer, so one helper serves the LONG getters of the settings. Any
// answer but S_OK, S_FALSE included, gives lDefault, even if the getter had written a value.
LONG EdGet(IPrintJobSettings* p, HRESULT (IPrintJobSettings::*pfn)(LONG*), LONG lDefault)
{
    LONG l = lDefault;
    return (p->*pfn)(&l) == S_OK ? l : lDefault;
}

std::string EdGetText(IPrintJobSettings* p, HRESULT (IPrintJobSettings::*pfn)(LPSTR, DWORD))
{
    char sz[kPrnSettingsText] = {};
    return (p->*pfn)(sz, sizeof sz) == S_OK ? std::string(sz) : std::string();
}

// This table, the setters and the control ids below run in parallel: index i is the same range in
// all three. A new range needs an entry at the same place in each, as the loops go by the size of
// kEdRangeIds.
constexpr std::array<HRESULT (IPrintJobSettings::*)(LPSTR, DWORD), 4> kEdRangeGetters = {
    &IPrintJobSettings::GetPageRangeText, &IPrintJobSettings::GetSecondaryRangeText,
    &IPrintJobSettings::GetChapterRangeText, &IPrintJobSettings::GetVolumeRangeText};
constexpr std::array<HRESULT (IPrintJobSettings::*)(LPCSTR), 4> kEdRangeSetters = {
    &IPrintJobSettings::SetPageRangeText, &IPrintJobSettings::SetSecondaryRangeText,
    &IPrintJobSettings::SetChapterRangeText, &IPrintJobSettings::SetVolumeRangeText};
constexpr std::array<int, 4> kEdRangeIds = {kPrnDlgPageRange, kPrnDlgSecondaryRange, kPrnDlgChapterRange,
                                            kPrnDlgVolumeRange};

void EdFillPrintDialog(HWND hDlg, const EDPRINTRUN& run)
{
    IPrintJobSettings* p = run.pSettings;
    const HWND hPrinters = GetDlgItem(hDlg, kPrnDlgPrinter);
    const std::string strPrinter = EdGetText(p, &IPrintJobSettings::GetPrinterName);
    // If the stored printer name is not among those found, the first entry ends up selected.
    LRESULT iCurrent = 0;
    // CUPS is read again each time the dialog opens, so a printer added since is offered.
    PrnRefreshPrinterList();
    for (const std::string& s : PrnPrinterNames()) {
        const LRESULT i = SendMessageA(hPrinters, CB_ADDSTRING, 0, LPARAM(s.c_str()));
        if (s == strPrinter)
            iCurrent = i;
    }
    SendMessageA(hPrinters, CB_SETCURSEL, WPARAM(iCurrent), 0);

    // The radio buttons' ids follow the action numbers without gaps: action 3 checks
    // kPrnDlgActionFull + 2. An action outside 1 to 7 shows as the first button.
    const LONG lAction = EdGet(p, &IPrintJobSettings::GetPrintAction, 1);
    CheckRadioButton(hDlg, kPrnDlgActionFull, kPrnDlgActionDisk,
                     lAction >= 1 && lAction <= 7 ? kPrnDlgActionFull + int(lAction) - 1 : kPrnDlgActionFull);
    SetDlgItemTextA(hDlg, kPrnDlgSourceFile, EdGetText(p, &IPrintJobSettings::GetSourceFileName).c_str());
    for (size_t i = 0; i < kEdRangeIds.size(); ++i) {
        // The limit leaves room for the terminating null. It holds for what the user types, not
        // for the text set on the next line.
        SendDlgItemMessageA(hDlg, kEdRangeIds[i], EM_LIMITTEXT, kPrnRangeText - 1, 0);
        SetDlgItemTextA(hDlg, kEdRangeIds[i], EdGetText(p, kEdRangeGetters[i]).c_str());
    }
    SetDlgItemInt(hDlg, kPrnDlgCopies, UINT(EdGet(p, &IPrintJobSettings::GetCopies, 1)), FALSE);
    EdCheck(hDlg, kPrnDlgCollate, EdGet(p, &IPrintJobSettings::GetSortOrder, 0) == 1);

    const HWND hTwoSided = GetDlgItem(hDlg, kPrnDlgTwoSided);
    for (const char* psz : kEdTwoSidedNames)
        SendMessageA(hTwoSided, CB_ADDSTRING, 0, LPARAM(psz));
    // The clamp keeps the index within the six names, so a stored 9 selects entry 5 and not an
    // empty box.
    SendMessageA(hTwoSided, CB_SETCURSEL, WPARAM(std::clamp<LONG>(EdGet(p, &IPrintJobSettings::GetTwoSidedMode, 0), 0, 5)), 0);

    EdCheck(hDlg, kPrnDlgReverse, EdGet(p, &IPrintJobSettings::GetReverseOrder, 0));
    PRNPAGESETUP form{};
    LONG alValues[3] = {};
    LONG fBooklet = 0;
    // A failed call may still have written to fBooklet, so it is set back to 0.
    if (p->GetCurrentForm(&form, alValues, &fBooklet) != S_OK)
        fBooklet = 0;
    EdCheck(hDlg, kPrnDlgBooklet, fBooklet);
    EdCheck(hDlg, kPrnDlgColour, EdGet(p, &IPrintJobSettings::GetPrintInColor, 0));
    // The flag runs the other way round from the box: 0 means graphics are printed.
    // EdTakePrintDialog turns it back, and the two have to stay in step.
    EdCheck(hDlg, kPrnDlgGraphics, EdGet(p, &IPrintJobSettings::GetGraphicsFlag, 0) == 0);
    EdCheck(hDlg, kPrnDlgSummary, EdGet(p, &IPrintJobSettings::GetPrintSummary, 0));

    const HWND hResolution = GetDlgItem(hDlg, kPrnDlgResolution);
    for (const char* psz : kEdResolutionNames)
        SendMessageA(hResolution, CB_ADDSTRING, 0, LPARAM(psz));
    // Turns the code into a list position: -4 gives 3, "High", and -1 gives 0, "Draft".
    SendMessageA(hResolution, CB_SETCURSEL, WPARAM(std::clamp<LONG>(-run.lResolution - 1, 0, 3)), 0);

    EdCheck(hDlg, kPrnDlgToFile, EdGet(p, &IPrintJobSettings::GetPrintToFile, 0));
    SetDlgItemTextA(hDlg, kPrnDlgFileName, EdGetText(p, &IPrintJobSettings::GetOutputFileName).c_str());
}

// Writes the controls into the settings. A value the settings refuse (a printer that went away,
// copies out of range) leaves the setting as it was.
void EdTakePrintDialog(HWND hDlg, const EDPRINTRUN& run)
{
    IPrintJobSettings* p = run.pSettings;
    const HWND hPrinters = GetDlgItem(hDlg, kPrnDlgPrinter);
    const LRESULT iPrinter = SendMessageA(hPrinters, CB_GETCURSEL, 0, 0);
    // CB_GETCURSEL gives a negative value when nothing is selected, as with an empty printer list;
    // the printer is then left alone.
    if (iPrinter >= 0) {
        char sz[kPrnSettingsText] = {};
        // CB_GETLBTEXT takes no buffer size, so the length is checked beforehand. It excludes the
        // terminating null, hence "less than" and not "at most"; a longer name is skipped.
        if (SendMessageA(hPrinters, CB_GETLBTEXTLEN, WPARAM(iPrinter), 0) < LRESULT(sizeof sz)) {
            SendMessageA(hPrinters, CB_GETLBTEXT, WPARAM(iPrinter), LPARAM(sz));
            (void)p->SelectPrinter(sz);
        }
    }
    for (int nId : {kPrnDlgActionFull, kPrnDlgActionPage, kPrnDlgActionPages, kPrnDlgActionSelection,
                    kPrnDlgActionSummary, kPrnDlgActionDisk}) {
        // The reverse of the mapping used for filling: kPrnDlgActionFull + 2 becomes action 3.
        // With none of the listed buttons checked, the action stays as it was.
        if (EdChecked(hDlg, nId))
            (void)p->SetPrintAction(nId - kPrnDlgActionFull + 1);
    }
    (void)p->SetSourceFileName(EdItemText(hDlg, kPrnDlgSourceFile).c_str());
    for (size_t i = 0; i < kEdRangeIds.size(); ++i)
        (void)(p->*kEdRangeSetters[i])(EdItemText(hDlg, kEdRangeIds[i]).c_str());
    BOOL fNumber = FALSE;
    const UINT uCopies = GetDlgItemInt(hDlg, kPrnDlgCopies, &fNumber, FALSE);
    // An empty or non-numeric field leaves fNumber FALSE and the copies unchanged. The cap keeps a
    // large entry from turning negative as a LONG: 3000000000 becomes 2147483647.
    if (fNumber)
        (void)p->SetCopies(LONG(std::min<UINT>(uCopies, 0x7FFFFFFF)));
    (void)p->SetSortOrder(EdChecked(hDlg, kPrnDlgCollate) ? 1 : 0);
    const LRESULT iTwoSided = SendDlgItemMessageA(hDlg, kPrnDlgTwoSided, CB_GETCURSEL, 0, 0);
    // The list position is the mode itself, as in kEdTwoSidedNames.
    if (iTwoSided >= 0)
        (void)p->SetTwoSidedMode(LONG(iTwoSided));
    (void)p->SetReverseOrder(EdChecked(hDlg, kPrnDlgReverse) ? 1 : 0);
    PRNPAGESETUP form{};
    LONG alValues[3] = {};
    LONG fBooklet = 0;
    // The form is read again so that it and its first two values go back unchanged, with only the
    // booklet choice new. If it cannot be read, nothing is written, or the zeroed form would
    // replace the current one.
    if (p->GetCurrentForm(&form, alValues, &fBooklet) == S_OK)
        (void)p->SetCurrentForm(&form, alValues[0], alValues[1], EdChecked(hDlg, kPrnDlgBooklet) ? 1 : 0, 0, 0);
    (void)p->SetPrintInColor(EdChecked(hDlg, kPrnDlgColour) ? 1 : 0);
    (void)p->SetGraphicsFlag(EdChecked(hDlg, kPrnDlgGraphics) ? 0 : 1);
    (void)p->SetPrintSummary(EdChecked(hDlg, kPrnDlgSummary) ? 1 : 0);
    const LRESULT iResolution = SendDlgItemMessageA(hDlg, kPrnDlgResolution, CB_GETCURSEL, 0, 0);
    // The inverse of the fill: position 2 gives -3. The setter is not called when the code equals
    // the one read on opening.
    if (iResolution >= 0 && LONG(-iResolution - 1) != run.lResolution)
        (void)p->SetResolution(LONG(-iResolution - 1));
    const std::string strFile = EdItemText(hDlg, kPrnDlgFileName);
    // The check box decides before the name does: with it off, a typed file name is not passed on.
    // With it on and no name, destination 1 is set with a null name.
    if (!EdChecked(hDlg, kPrnDlgToFile))
        (void)p->SetDestination(0, nullptr);
    else if (strFile.empty())
        (void)p->SetDestination(1, nullptr);
    else
        (void)p->SetDestination(1, strFile.c_str());
}

// DWLP_USER is empty until WM_INITDIALOG, so pRun is null for messages that come earlier. Only the
// button commands use it; a new case that may run before then must check it first.
INT_PTR CALLBACK EdPrintDlgProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    auto* pRun = reinterpret_cast<EDPRINTRUN*>(GetWindowLongPtrA(hDlg, DWLP_USER));
    switch (uMsg) {
    case WM_INITDIALOG:
        SetWindowLongPtrA(hDlg, DWLP_USER, lParam);
        // Uses lParam and not pRun, which was read before the pointer was stored. The store
        // precedes the fill because setting the controls can send messages back to this procedure.
        EdFillPrintDialog(hDlg, *reinterpret_cast<EDPRINTRUN*>(lParam));
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
            EdTakePrintDialog(hDlg, *pRun);
            EndDialog(hDlg, kEdPrint);
            return TRUE;
        case kPrnDlgKeep:
            // Differs from IDOK only in the answer: the settings are written in both cases, and
            // the caller learns from kEdKeep that it was not the print button.
            EdTakePrintDialog(hDlg, *pRun);
            EndDialog(hDlg, kEdKeep);
            return TRUE;
        case IDCANCEL:
            EndDialog(hDlg, kEdCancelled);
            return TRUE;
        default:
            break;
        }
        break;
    default:
        break;
    }
    return FALSE;
}

// The rows are read once, on opening; jobs that change queue while the window is up do not show.
INT_PTR CALLBACK EdJobsDlgProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM /*lParam*/)
{
    switch (uMsg) {
    case WM_INITDIALOG: {
        const HWND hList = GetDlgItem(hDlg, kPrnJobsList);
        for (const std::string& s : PrnPrintJobRows())
            SendMessageA(hList, LB_ADDSTRING, 0, LPARAM(s.c_str()));
        return TRUE;
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            // Any value that is not negative will do; PrnShowPrintJobs only tells failure from
            // success.
            EndDialog(hDlg, 0);
            return TRUE;
        }
        break;
    default:
        break;
    }
    return FALSE;
}

}  // namespace

HRESULT PrnRunPrintDialog(IPrintJobSettings* pSettings, LONG* pnResult)
{
    if (pSettings == nullptr || pnResult == nullptr)
        return E_POINTER;
    // The dialog is modal, so passing the address of this local is sound: DialogBoxParamA returns
    // only after the dialog has ended. Settings that give no resolution start at -4, "High".
    EDPRINTRUN run{pSettings, EdGet(pSettings, &IPrintJobSettings::GetResolution, -4)};
    const INT_PTR n = DialogBoxParamA(nullptr, MAKEINTRESOURCEA(kPrnPrintDialogTemplate), GetActiveWindow(),
                                      EdPrintDlgProc, LPARAM(&run));
    // *pnResult is left untouched when the dialog could not be opened. Cancelling is no failure:
    // it gives S_OK with 0.
    if (n < 0)
        return E_FAIL;
    *pnResult = LONG(n);
    return S_OK;
}

// Rows come queue by queue in the order of kQueues, with tabs between the columns: "Queued", "Job
// 7", the printer, "3 pages". A queue that yields no snapshot is skipped and the others are still
// listed.
std::vector<std::string> PrnPrintJobRows()
{
    struct EDQUEUE {
        int iQueue;
        const char* pszName;
    };
    constexpr EDQUEUE kQueues[] = {
        {kPrnQueued, "Queued"}, {kPrnCurrent, "Current"}, {kPrnPrinting, "Printing"}, {kPrnComplete, "Complete"}};
    std::vector<std::string> rows;
    for (const EDQUEUE& eq : kQueues) {
        PRNQUEUE& q = PrnChannel().queues[eq.iQueue];
        DWORD cb = 0;
        // The first call, without a buffer, asks only for the size. Four bytes are the least that
        // can hold the record count.
        if (!PrnQueueSnapshot(q, nullptr, &cb, 0) || cb < 4)
            continue;
        std::vector<BYTE> buf(cb);
        // The queue may have changed since its size was asked, so the result and the size are
        // checked again.
        if (!PrnQueueSnapshot(q, buf.data(), &cb, 0) || cb < 4)
            continue;
        const DWORD cRecords = PrnGet32(buf.data());
        // A record is read only when the snapshot holds all of it.
        for (DWORD i = 0; i < cRecords && 4 + size_t(i + 1) * kPrnRecordSize <= cb; ++i) {
            // Records of fixed size follow the four-byte count, so record 2 starts at 4 + 2 *
            // kPrnRecordSize.
            const BYTE* pRec = buf.data() + 4 + size_t(i) * kPrnRecordSize;
            const char* pszPrinter = reinterpret_cast<const char*>(pRec + kPrnRecPrinter);
            // The printer field may fill its whole width without a terminating null, so the search
            // for the end stops at the field's size.
            const std::string strPrinter(pszPrinter, strnlen(pszPrinter, kPrnRecPrinterSize));
            rows.push_back(std::string(eq.pszName) + "\tJob " + std::to_string(PrnGet32(pRec + kPrnRecJob)) + "\t" +
                           strPrinter + "\t" + std::to_string(PrnGet32(pRec + kPrnRecPages)) + " pages");
        }
    }
    return rows;
}

HRESULT PrnShowPrintJobs()
{
    const INT_PTR n = DialogBoxParamA(nullptr, MAKEINTRESOURCEA(kPrnPrintJobsTemplate), GetActiveWindow(),
                                      EdJobsDlgProc, 0);
    return n < 0 ? E_FAIL : S_OK;
}

// Asks through the hook the program installed, which gets the current output file name and puts
// its choice into strPath. *pnCancelled is written only when S_OK is returned, so callers must
// check the result first.
HRESULT PrnRunPdfFileDialog(IPrintJobSettings* pSettings, LONG* pnCancelled)
{
    if (pSettings == nullptr || pnCancelled == nullptr)
        return E_POINTER;
    if (g_prnEngineHooks.pfnAskPdfFile == nullptr)
        return E_FAIL;
    std::string strPath;
    // A refused question and an empty path both count as cancelled: the call succeeds and the
    // destination stays as it was.
    if (!g_prnEngineHooks.pfnAskPdfFile(EdGetText(pSettings, &IPrintJobSettings::GetOutputFileName), &strPath) ||
        strPath.empty()) {
        *pnCancelled = 1;
        return S_OK;
    }
    // The same destination value the print dialog uses for printing to a file. Only once the
    // settings have taken the path is the run reported as not cancelled.
    if (pSettings->SetDestination(1, strPath.c_str()) != S_OK)
        return E_FAIL;
    *pnCancelled = 0;
    return S_OK;
}
