// vbahost.h: the application as host of the macro host layer: the process-wide host pointer,
// the events the application fires, the host's release and modal loop, and the event commands
// of UserFunction.
#pragma once

#include "core/vbahostref.h"
#include "platform/afx/olesrv.h"
#include "platform/win/wintypes.h"

class CQMToken;
struct IVbaHost;

// The host pointer and the project-item kinds are in core/vbahostref.h.

// Set while a macro of the host runs.
extern BOOL g_fVbaRunning;

// The application's name as the host shows it.
inline constexpr char kVbaAppName[] = "Quillmark";
// The project-item kinds' pictures' mask colour.
inline constexpr COLORREF kVbaItemMask = 0xFFFFFF;
// The security level the global macro document is opened at.
inline constexpr LONG kVbaLevelOpenGlobal = 1;

// Member numbers of the global events interface.
enum : LONG {
    kVbaGlobalAfterStartup = 1,
    kVbaGlobalBeforeNew = 2,
    kVbaGlobalAfterNew = 3,
    kVbaGlobalBeforeOpen = 4,
    kVbaGlobalAfterOpen = 5,
    kVbaGlobalBeforeClose = 6,
    kVbaGlobalAfterClose = 7,
    kVbaGlobalBeforeSave = 8,
    kVbaGlobalAfterSave = 9,
    kVbaGlobalBeforePrint = 10,
    kVbaGlobalAfterPrint = 11,
    kVbaGlobalBeforeTables = 12,
    kVbaGlobalAfterTables = 13,
    kVbaGlobalBeforeSwitchDocument = 14,
    kVbaGlobalAfterSwitchDocument = 15,
};
// Member numbers of the document events interface.
enum : LONG {
    kVbaDocAfterOpen = 1,
    kVbaDocBeforeClose = 2,
    kVbaDocBeforeSave = 3,
    kVbaDocAfterSave = 4,
    kVbaDocBeforePrint = 5,
    kVbaDocAfterPrint = 6,
    kVbaDocBeforeTables = 7,
    kVbaDocAfterTables = 8,
};

// The event commands that UserFunction answers.
inline constexpr WORD kCmdUserFunctionFirst = 0x8321;
inline constexpr WORD kCmdUserFunctionLast = 0x8332;
inline constexpr WORD kCmdMenuUserFunction = 0x8322;

// Lets go of the host's references: its component registration is revoked, the component
// manager's count dropped, the loop component and the handed-over automation interface released,
// then the host; each pointer is cleared, and last the process-wide host pointer.
void AppReleaseVbaHost();
// The handler of UserFunction (0x8311) and of the event commands 0x8321 to 0x8332: each runs its
// firer and then its template hook; answers 0.
int UserFunction(CQMToken* pToken);
// The class factories of the two Macrolex objects, each under its own class id; the automation
// object's factory keeps the registry's keys of its class.
class CMlAutoFactory : public COleObjectFactory {
public:
    CMlAutoFactory();
    // Writes (TRUE) or removes the automation object's keys; TRUE.
    BOOL UpdateRegistry(BOOL bRegister);
};
class CMldllFactory : public COleObjectFactory {
public:
    CMldllFactory();
};

// A small bitmap drawn by the program: "MINIBITMAPEXE" (the application) or "MINIBITMAPDOC" (a
// document) on white; null for any other name. The caller owns it.
HBITMAP AppLoadMiniBitmap(LPCSTR pszName);
