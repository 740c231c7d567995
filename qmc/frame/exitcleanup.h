// exitcleanup.h: the program's clean-up at exit (AppExitCleanup, the first step of ExitInstance)
// and the small release routines of the frame that it runs.
#pragma once

#include "core/errreport.h"
#include "platform/win/wintypes.h"

// The command the exit sends before the windows go, so that macros and add-ins hear of it.
inline constexpr WORD kAppExitToken = 0x00F2;   // 242
// The line the activity log gets at exit.
inline constexpr char kFilLogExit[] = "QMWin Exit";
// The drag tip's window class.
inline constexpr char kFrmDragTipClass[] = "FloatingStatus";

// The feature bars' shared GDI object (their pattern brush) and the frame's other shared GDI
// object; each is deleted at exit and cleared. Null when none was made.
extern HGDIOBJ g_hFrmBarGdiObject;
extern HGDIOBJ g_hFrmSharedGdiObject;

// Tears down what start-up set up, in a fixed order: the code pages, the exit's log line, the
// exit command (skipped when start-up had not finished or the run loop ended on the program's
// own exception), the welcome window, printing, the main window (closed when it still exists),
// window classes, heaps, libraries, texts, GDI objects and caches, the link window, the worker
// thread, and last the component library. Every step clears what it released, so a second call
// finds nothing to do.
void AppExitCleanup();

// Ends the welcome window when it is shown and forgets it; nothing otherwise.
void FrmEndWelcomeWindow();
// Unregisters the drag tip's class "FloatingStatus" of the module when it is registered.
void FrmUnregisterDragTipClass(HINSTANCE hInstance);
// SEAM: frees the text tables start-up loads (the resource block, the 50 table records' text
// blocks, two buffers, a block table and one more block); start-up does not load them yet, so
// only the call is recorded.
void FrmFreeStartupTexts();
// Frees the version texts and the task parameter block of the menu library.
void FrmFreeVersionTexts();
// Deletes the feature bars' shared GDI object and clears it.
void FrmDeleteBarGdiObject();
// Deletes the object *phObject when it is not null and clears it: the deletion's result, or 1
// for a null handle (nothing deleted).
int FrmDeleteGdiObject(HGDIOBJ* phObject);
// Frees the texts of an error report (null: nothing).
void FrmFreeErrorTexts(ERRORREPORT* pReport);
// Has the object layer release the objects of its shared record.
void FrmReleaseSharedObjects();
