// webprogress.h: CWebProgress, the one state object behind the progress window of the HTML runs
// and the uploads: the count of steps, the bar, the name of the file being worked on, and the
// user's Cancel. The window itself (CWebProgressDlg, templates 571 and 600) belongs to the
// dialogs; it attaches its controls here when it opens (AttachWindow) and calls Cancel from its
// Cancel button. The dialogs stand on a higher floor, so the object makes its window through the
// hooks the dialogs register at start-up (WebSetProgressDialogHooks); without them no window is
// shown and every operation but the count does nothing.
#pragma once

#include "platform/win/wintypes.h"

// The dialog templates and control numbers of the progress window.
inline constexpr UINT kWebProgressConvertTemplate = 571;   // conversions (publish, view, save, import)
inline constexpr UINT kWebProgressUploadTemplate = 600;    // uploads
inline constexpr int kWebProgressBarId = 30;               // the progress bar
inline constexpr int kWebProgressCaptionId = 31;           // the caption or count text
inline constexpr int kWebProgressNameId = 32;              // the name of the file worked on
inline constexpr int kWebProgressStatusId = 60;            // the server status line of an upload
inline constexpr int kWebProgressNameLabelId = 8001;       // the label beside the name
// The count text ("%1 of %2"), and the titles of a view and an import run.
inline constexpr UINT kWebProgressCountText = 6907;
inline constexpr UINT kWebProgressViewTitle = 6469;
inline constexpr UINT kWebProgressImportTitle = 6464;
inline constexpr UINT kWebProgressImportLabel = 6466;
inline constexpr int kWebProgressCaptionChars = 200;

// The kinds of run the window shows (mode).
enum : int {
    kWebProgressModePublish = 0,   // publish and save as HTML
    kWebProgressModeView = 1,      // view in the browser
    kWebProgressModeImport = 2,    // import of an HTML file
};

// What the dialog's Cancel also stops: the upload's transfer object.
class CWebProgressTarget {
public:
    virtual ~CWebProgressTarget() = default;
    virtual void Cancel() = 0;
};

// The window's makers, which the dialogs register: a modeless window of the template (its handle,
// null when it cannot be made), and a modal run of the template that resumes the worker thread
// and ends when the thread ends it (the dialog's result). The dialog calls
// CWebProgress::AttachWindow from its initialisation.
struct WEBPROGRESSDLGHOOKS {
    HWND (*pfnCreateModeless)(UINT nTemplate, HANDLE hThread, CWebProgressTarget* pTarget);
    INT_PTR (*pfnRunModal)(UINT nTemplate, HANDLE hThread, CWebProgressTarget* pTarget);
};
// Registers the makers (null: none, no window is shown).
void WebSetProgressDialogHooks(const WEBPROGRESSDLGHOOKS* pHooks);

class CWebProgress {
public:
    CWebProgress() = default;
    CWebProgress(const CWebProgress&) = delete;
    CWebProgress& operator=(const CWebProgress&) = delete;

    // A conversion run: clears cancelled, shows template 571 modeless and, with a range, starts
    // the count (Start ("", nRange)). Answers 1 also when no window could be made.
    int OpenForConversion(int nMode, int nRange);
    // An upload: clears cancelled; with range 0 shows nothing. Modal: runs the dialog, which
    // resumes hThread and is ended by it; not modal: shows it modeless. Then Start ("", nRange).
    // Answers 1.
    int OpenForUpload(UINT nTemplate, int nRange, BOOL fModal, HANDLE hThread);
    // A non-empty caption is shown as a fixed text (no count); an empty one shows the count text
    // 6907. Sets the range, the bar to 0, then counts the first step.
    void Start(LPCSTR pszCaption, int nRange);
    // Counts nSteps (or up to the range with fToEnd) and writes the count text when there is one.
    void Step(int nSteps, BOOL fToEnd);
    // Sets the bar to the position before the step, then Step (nSteps, FALSE): the bar shows the
    // steps done, the text the step now under way.
    void Advance(int nSteps);
    // Sets the bar to the end and pauses briefly, unless cancelled.
    void Finish();
    // Shows the name (shortened to the field's width) in the name field and its label.
    void ShowName(LPCSTR pszText);
    // Hides the name field and its label.
    void HideName();
    // Finishes and ends the window: answers 0 when none was shown, else DestroyWindow's result
    // (1 for a modal window ended).
    int Close();
    // The dialog's Cancel: cancelled = 1 and the target's Cancel.
    void Cancel();
    // Called by the dialog when it opens: takes the bar (30), the name field (32) and the caption
    // field (31), hides the name, its label and the caption, and sets the title by the mode.
    void AttachWindow(HWND hDialog);
    // Dispatches the messages waiting for the dialog's own window (and its controls), no other.
    void PumpMessages();

    [[nodiscard]] BOOL IsCancelled() const { return cancelled; }
    [[nodiscard]] HWND Window() const { return window; }
    [[nodiscard]] int Position() const { return position; }
    [[nodiscard]] int Range() const { return range; }
    [[nodiscard]] int Mode() const { return mode; }
    void SetTarget(CWebProgressTarget* pTarget) { target = pTarget; }

    HWND progress = nullptr;       // the dialog's progress bar (control 30)
    HWND window = nullptr;         // the dialog, or null when none is shown
    HDC nameDC = nullptr;          // device context of the name field, to shorten names
    HWND nameField = nullptr;      // the field that shows the current file name (32)
    HWND captionField = nullptr;   // the field that shows the count text (31)
    WORD nameWidth = 0;            // pixels available for a name
    BOOL cancelled = FALSE;        // the user pressed Cancel; stays set until the next open
    BOOL modal = FALSE;            // the dialog runs modally (upload on a worker thread)
    int range = 0;                 // number of steps
    int position = 0;              // steps done
    char captionFormat[kWebProgressCaptionChars] = {};   // "%1 of %2"; empty for a fixed caption
    int mode = kWebProgressModePublish;
    CWebProgressTarget* target = nullptr;
};

// The program's one progress object.
[[nodiscard]] CWebProgress& WebProgress();
