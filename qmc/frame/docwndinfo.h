// docwndinfo.h: DOCWNDINFO, the record of one document window, with DOCWNDLINKS (shared by the
// windows of one document) and DOCWNDFLAGS (the window's three owned flag bytes).
#pragma once

#include "platform/afx/afxstr.h"
#include "platform/win/wintypes.h"

class CWnd;
class CInPlaceFrame;       // in-place frame of a document active in place
class CWebDocSettings;     // per-window web settings
class DftList;             // docking list
struct DOCWNDMACRO;        // macro-window record
struct DOCWNDSOUND;        // sound record
struct FACINGSTATE;        // the two-page (facing pages) view
struct FEATUREBARLIST;     // feature-bar stack
struct GFXIMAGEEDIT;       // image edit state
struct MRGLINK;            // merge link
struct VIEWSTATE;          // the window's view record
struct WFILE;              // an open file of the file layer

// DOCWNDINFO::documentKind.
enum : int {
    kDocKindOrdinary = 0,
    kDocKindTemplate = 1,
    kDocKindMacro = 2,
};

// DOCWNDINFO::fitZoom. SetZoom and SetViewMode clear it unless it is kFitFullPage with view
// mode 2 or more.
enum : WORD {
    kFitPercentage = 0,
    kFitMarginWidth = 1,
    kFitPageWidth = 2,
    kFitFullPage = 3,
};

// DOCWNDINFO::indicatorState; non-zero lays the indicator strips out.
enum : DWORD {
    kIndicatorsNone = 0,
    kIndicatorsShown = 1,
    kIndicatorsHiddenByFormulaBar = 2,
};

inline constexpr WORD kFileFormatWebView = 226;   // fileFormat while a web view is shown
inline constexpr WORD kSubdocComment = 13;        // subdocKind while a comment is edited

// DOCWNDLINKS::mergeKind.
enum : BYTE {
    kMergeNone = 0,
    kMergeFormFile = 1,
    kMergeTableData = 2,
    kMergeTextData = 4,
    kMergePaused = 7,              // a merge is paused in this window
};

// The record shared by the windows of one document; made by the first window's record and
// borrowed by the others. All zero at creation.
struct DOCWNDLINKS {
    DWORD featureContext;   // low 16 bits: the current feature context
    DWORD slot;             // the engine document slot
    DWORD docListEntry;     // entry in the document list
    WORD templateStore;     // index of the window's template store
    WORD markerWord;
    void* inPlaceContainer; // the in-place object container and its part
    MRGLINK* mergeLink;     // merge link
    void* links;            // the window's DDE and window link lists
    BYTE mergeKind;         // kMerge*
};

// The window's three flag bytes, {0, 0, 1} at creation.
struct DOCWNDFLAGS {
    BYTE highlighterMode;   // the highlighter is on
    BYTE reserved;
    BYTE printHighlight;    // highlighting is printed
};
inline constexpr DOCWNDFLAGS kDocWndFlagsAtCreation = {0, 0, 1};

// One document window's record, made when the window is and owned by its frame (or in-place
// frame, or the dialog that hosts the styles editor). The fields keep the order of the window
// record that the program has always had; nothing depends on where they stand. Window handles
// are weak: a field holds 0 when that window does not exist.
struct DOCWNDINFO {
    BOOL ownsBinding;             // 1: this record made binding; 0: it borrows its parent's
    DOCWNDLINKS* binding;         // shared by the windows of the document
    CString fileName;             // the document's full path
    CString managementName;       // document-management name ("::ODMA" marks one); the display
                                  // name of a document named by a moniker
    int documentKind;             // kDocKind*
    HWND rulerFrame;              // ruler frame window, 0 without a ruler
    HWND rowIndicator;            // strip along the left edge: the table row indicator
    HWND columnIndicator;         // strip along the top edge: the table column indicator
    HWND featureBarArea;          // the feature-bar area window
    HWND groupView;               // the document group view
    HWND hBar;                    // horizontal split and scroll-bar window (word 0: the scroll bar)
    HWND vBar;                    // vertical split and scroll-bar window (browse buttons, shown state)
    HWND frameWnd;                // the window that owns the record
    HWND hostFrame;               // frame of the document's outermost window
    HWND paneWnd;                 // the document pane, where focus goes back to
    WORD documentNumber;          // number of untitled names and of document switching
    BYTE numberTable;             // the table documentNumber came from: 0 the documents', 1 the
                                  // templates' (files/docnumbers.h); closing frees that entry only
    WORD subdocKind;              // kind of sub-document edited here, 0 the main text
                                  // (kSubdocComment; non-zero: a sub-document is edited)
    WORD zoomPercent;             // the window's zoom, 0 = the default view's
    SHORT toggleZoom;             // the zoom the full-page toggle goes back to: a percentage,
                                  // or -1 page width, -2 full page, -3 margin width
    WORD toggleDisplayMode;       // the display mode it goes back to (1 draft, 2 page, 3 two
                                  // pages); 0 while the toggle is not active
    WORD fitZoom;                 // kFit*
    WORD fileFormat;              // format code of the document; kFileFormatWebView in a web view
    WORD viewMode;                // the window's view mode
    WFILE* openFile;              // the document file kept open between saves; 0 closed
    WFILE* keptFile;              // the source of a converted document, or the backup file; 0 none
    DWORD assistantDoc;           // the assistant panel's handle for the document
    DWORD indicatorState;         // kIndicators*
    DWORD switchLock;             // non-zero: the window is in a design mode (only the commands it
                                  // allows run, status boxes inactive, window list greyed)
    BYTE ownsMacro;               // macroRecord was allocated here
    DOCWNDMACRO* macroRecord;     // macro window: name id, data-store entry, macro-editing fields
    BYTE ownsFeatureBars;
    FEATUREBARLIST* featureBars;  // feature-bar stack, the shown bar's menu, command filter
    BYTE ownsSound;
    DOCWNDSOUND* sound;
    BYTE ownsFlags;
    DOCWNDFLAGS* flags;           // kDocWndFlagsAtCreation at creation
    VIEWSTATE* view;              // the window's view record
    DftList* dockingList;         // docking list (private messages 0x812 read, 0x813 store)
    CWebDocSettings* internetSettings;  // per-window web settings
    FACINGSTATE* facingPages;     // non-null while the two-page view is on (the window has panes)
    GFXIMAGEEDIT* graphicsEdit;   // non-null while image editing is on
    HWND figurePalette;           // the image-tools palette, 0 none
    void* toolApp;                // copy of the tool application running for this window
    CWnd* frameObject;            // framework object of the frame window
    CInPlaceFrame* inPlaceFrame;  // in-place frame while the document is active in place
    BYTE rulerShown;              // 1 while the ruler is shown
    BYTE secondDisplayFlag;       // copied from its setting at creation
    BYTE showCodes;               // the codes are shown
    BYTE showSymbols;             // symbols of spaces, tabs and returns are shown (ShowSymbols)
    BYTE selectionDisplay;        // selection display
    BYTE keepRedraw;              // the automatic toolbars do not switch redrawing off
    BYTE paneTracking;            // read by the view drawing hooks
    BYTE inPlace;                 // 1 for the window of a document active in place; enumerators skip it
    DWORD titleLength;            // length of the document part of the window title
    DWORD signatureHold;          // non-zero: the signature packet is kept, its commands refused
    BYTE readingMode;             // shown in a special reading mode
    BYTE zoomDragMode;            // zoom by dragging is on
    BYTE lineEditing;             // line editing runs in this window
    WORD insertMode;              // the insertion mode the window was made with
                                  // (ENGSTATE::wInsertMode: 0 insert, bit 0x01 typeover)
    BYTE changed;                 // the window's changed state: non-zero once its document was
                                  // changed since the window took its title
    HWND browseControl;           // the browse-by control: the vertical bar whose buttons browse
};
