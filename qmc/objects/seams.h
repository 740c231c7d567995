// seams.h: stand-ins for the macro layer's and the object layer's state and routines whose own
// work is not built yet.
#pragma once

#include "platform/win/wintypes.h"

class COleClientItem;
class CQMToken;

// The object layer's record of the document's embedded object active in place.
struct OBJINPLACE {
    COleClientItem* pItem;     // its client item
    DWORD dwFlags;             // kObjInPlaceSettingRects while its rectangles are being set
    RECT rcPos;                // where it lies in the view's client area
    RECT rcClip;               // what of the view it may draw in
};
inline constexpr DWORD kObjInPlaceSettingRects = 0x20;

// Bits of the macro state word.
enum : WORD {
    kMacRecording = 0x01,
    kMacPlaying = 0x02,
    kMacStateBusy = 0x10,
};

// The macro recorder's state words.
struct MACRECORDER {
    BOOL fToDialog;            // recording into a dialog
    WORD wPlaying;             // non-zero while the recorder plays back
    WORD wKind;                // 0 or 1 a document macro; others a template macro
    HWND hWndRecorded;         // the window whose commands are being recorded
    BOOL fHasQuickMacro;
};

// What the stand-ins answer from; tests set it.
struct OBJSEAMS {
    WORD wMacState;            // the macro state word
    BOOL fRecorderExists;
    MACRECORDER recorder;
    BOOL fPaused;              // the macro layer's pause flag
    HWND hWndInUse;            // the window the macro layer uses, or null
    BOOL fMacCommandEnabled;   // MacCommandEnabled's answer
    BOOL fVbaReady;            // the VBA host is ready
    BOOL fObjAccepts;          // ObjAcceptsCommand's answer
    BOOL fVerbAvailable;       // ObjVerbAvailable's answer
    BOOL fDocHasLinks;
    BOOL fDrawAvailable;
    BOOL fCanPasteLink;
    BOOL fSpreadsheet;
    BOOL fCanDeactivate;
    BOOL fBoxHasObject;        // the box being edited has an embedded object
    DWORD dwContainerFlags;    // the active container's flags
    BYTE bContainerState;      // and its state byte
    LONG lRecordedBox;         // the box number a playing macro recorded
    BOOL fMacCompatMode;       // macros run in compatibility mode
    OBJINPLACE* pInPlace;      // the document's object active in place, or null
};
extern OBJSEAMS g_objSeams;

[[nodiscard]] WORD MacState();
// The recorder, or null when the macro layer has none.
[[nodiscard]] const MACRECORDER* MacRecorder();
[[nodiscard]] BOOL MacPaused();
[[nodiscard]] BOOL MacWindowInUse(HWND hWnd);
[[nodiscard]] BOOL MacHasQuickMacro();
[[nodiscard]] BOOL MacCommandEnabled(const CQMToken& tok);
[[nodiscard]] BOOL MacRecordsWindow(HWND hWnd);
[[nodiscard]] BOOL VbaHostReady();
[[nodiscard]] BOOL ObjAcceptsCommand(const CQMToken& tok);
[[nodiscard]] BOOL ObjVerbAvailable(const CQMToken& tok);
[[nodiscard]] BOOL ObjDocHasLinks(HWND hWnd);
[[nodiscard]] BOOL ObjDrawAvailable();
[[nodiscard]] BOOL ObjCanPasteLink();
[[nodiscard]] BOOL ObjSpreadsheetAvailable();
[[nodiscard]] BOOL ObjCanDeactivate();
// The object of the box being edited (index 0), or null.
[[nodiscard]] void* ObjFindBoxObject(int nIndex);
[[nodiscard]] DWORD ObjContainerFlags();
[[nodiscard]] BYTE ObjContainerState();
[[nodiscard]] LONG MacRecordedBox();
// Whether macros run in compatibility mode, where queries answer measures as integers.
[[nodiscard]] BOOL MacCompatMode();
// SEAM: the object layer finds the object active in place in the window's document and works
// out its position and clip rectangles from the box it lies in; the stand-ins answer
// g_objSeams.pInPlace and the rectangles kept in it.
[[nodiscard]] OBJINPLACE* ObjActiveInPlace(HWND hWnd);
void ObjInPlaceRects(const OBJINPLACE* pObj, RECT* pPos, RECT* pClip);
// SEAM: sets (1) or clears (0) the changed bit of a window's document; the stand-in records the
// flag. The object layer will mark the document behind the window.
void ObjSetDocChanged(HWND hWnd, int nFlag);
