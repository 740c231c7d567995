// smallhandlers.h: the application core's small routines that have no larger home: two setting
// tokens, the opener of files named by prefix packets, the show-and-hide walk over modeless
// dialogs, the hosted object table and its release, the copier of a system style's built-in
// codes, and a few one-line answers for the document window and the settings pages.
#pragma once

#include "platform/win/wintypes.h"

#include <cstddef>

struct PFXAREA;
struct WFILE;
struct IUnknown;

// Send CapBeginSentence and VuvuvIvovevoQuickIndentSet with 1 or 0; TRUE when the command
// succeeded.
BOOL AppSetCapBeginSentence(BOOL fOn);
BOOL AppSetQuickIndent(BOOL fOn);

// Opens the file a prefix packet refers to: the packet of kind 1 in a flag-1 packet's table as
// a sub-file of the area, else the file named by the packet's 16-bit path (after the table of a
// flag-1 packet). Null for id 0, a packet whose table does not fit in it, an open that fails,
// and a block that cannot be allocated (commonerr 1).
WFILE* FrmOpenPrefixSubfile(PFXAREA* pArea, WORD wId, DWORD dwMode);

// Hides (0) or shows (1) the dialog manager's modeless dialogs of this thread while an object
// is active in place in a special document window.
void AppShowModelessDialogs(BOOL fShow);

// An object hosted in place: closed with the main window and destroyed at the end of the run.
class CHostedObject {
public:
    virtual ~CHostedObject() = default;
    virtual void Close(HWND hMainWnd) = 0;
};
// One entry of the hosted object table.
struct HOSTEDENTRY {
    DWORD dwKeep;              // non-zero keeps the entry through a release walk
    CHostedObject* pObject;    // owned: deleted when the entry is released
    IUnknown* pInterface;      // one reference, released with the entry
};
// The table: a heap array of g_cHostedObjects entries, or null.
extern HOSTEDENTRY* g_pHostedObjects;
extern int g_cHostedObjects;
// Appends an entry; FALSE when the table cannot grow.
BOOL AppAddHostedObject(CHostedObject* pObject, IUnknown* pInterface);
// Releases every entry, then frees the table (main frame destruction).
void AppReleaseHostedObjects();

// Copies one section of a system style's built-in codes: *pcbRemaining source bytes from *ppSrc
// to *ppDst, which has cbDstAvail bytes of room. Built-in font numbers become font packets of
// the document, border references fresh default border packets. Afterwards *pcbRemaining holds
// the bytes written and both cursors point past their data. FALSE when a code is damaged or the
// destination is full (what was copied so far stays counted).
BOOL StyCopyBuiltInCodes(DWORD* pcbRemaining, const BYTE** ppSrc, BYTE** ppDst, size_t cbDstAvail);

// The drop effect of the in-program drop result: 1 copy, 2 move, 0 none, -1 unknown.
[[nodiscard]] int AppDropEffectFromResult(BYTE bResult);
// Whether the display's scroll hold is on.
[[nodiscard]] BOOL AppScrollHoldActive();
// The reveal-codes settings page's control that only a window without split panes offers.
inline constexpr int kIdcRevealPaneOption = 162;
// Enables that control of the page exactly when the current document window has no panes.
void AppRevealPageEnableControls(HWND hPage);
