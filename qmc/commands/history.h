// history.h: the cursor history: the last six places the insertion point rested before a jump,
// kept as engine markers in a ring of ENGSTATE, a run of quick moves merged into one entry by a
// 400 ms timer, and the commands that go back and forward through them.
#pragma once

#include "platform/win/wintypes.h"

class CQMToken;
struct DOCSTATE;

inline constexpr int kEdtHistoryCursor = 255;        // EdtRecordCursorHistory: the insertion point
inline constexpr UINT_PTR kEdtHistoryTimer = 1987;   // the run timer on the main window
inline constexpr UINT kEdtHistoryPeriod = 400;       // ms
inline constexpr BYTE kEdtHistoryEmpty = 0xFF;
inline constexpr BYTE kEdtHistorySlots = 6;

// Records a position before a jump: a marker handle below 64 records that marker's place, 64 and
// up the insertion point. Inside a run of moves (the timer still running) nothing is recorded and
// the run is prolonged; every call (re)starts the run's timer.
void EdtRecordCursorHistory(int nMarker);
// Cuts the ring at its first entry of hDoc: the index goes there and that entry and every later
// one are freed.
void EdtTruncateHistory(DOCSTATE* hDoc);
// The run timer's procedure: ends the run unless a movement key is held down.
void CALLBACK EdtHistoryTimerProc(HWND hWnd, UINT uMsg, UINT_PTR uId, DWORD dwTime);

// Handlers (0x0030, 0x0437) and their state functions (1: not available).
int PosGoPrevious(CQMToken* pToken);
int PosGoNext(CQMToken* pToken);
int PosGoPreviousState(CQMToken* pToken);
int PosGoNextState(CQMToken* pToken);
