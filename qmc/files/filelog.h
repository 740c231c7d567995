// filelog.h: the file activity log (one line per start, open, save and new) with the saved size
// its lines report (set by FilCheckSavedSize, files/filepaths.h).
#pragma once

#include "platform/win/wintypes.h"

// The actions the log writes.
inline constexpr char kFilLogStart[] = "QMWin Start";
inline constexpr char kFilLogOpen[] = "File open";
inline constexpr char kFilLogRetrieve[] = "File retrieve";
inline constexpr char kFilLogSave[] = "File save";
inline constexpr char kFilLogSaveAs[] = "File save as";
inline constexpr char kFilLogNew[] = "File new";

// The messages of the log and of the size check (class kFilLogErrClass, style kFilLogErrStyle,
// the path as argument). They never fail the save itself.
enum : int {
    kFilMsgLogOpen = 6917,           // the log file cannot be opened
    kFilMsgLogWrite = 6918,          // a line could not be written whole
    kFilMsgSizeNotFound = 6919,      // a foreign file was not found
    kFilMsgSizeOpen = 6920,          // the saved file cannot be opened
    kFilMsgSizeSeek = 6921,          // nor its header reached
    kFilMsgSizeRead = 6922,          // nor its recorded size read
    kFilMsgSizeLength = 6923,        // nor its length taken
    kFilMsgSizeDiffers = 6924,       // the file's length is not the size its header records
};
inline constexpr int kFilLogErrClass = 4;
inline constexpr DWORD kFilLogErrStyle = 64;

// Start-up turns the size check on with the log ("Enable" of the log's key); the log's own
// switch and file are start-up's g_fAppActivityLog and g_szAppActivityLogFile.
extern BOOL g_fFilCheckSavedSize;
// The size of the last file checked, for the log line: 0 until a check passes, and again after
// a check that fails.
extern LONG g_lFilSavedSize;

// Appends a line to the log while it is on: MM/DD/YY, tab, HH:MM:SS (the wall clock's local
// time), tab, the action, then a tab and pszName when one is given (not null or empty), then
// a tab and g_lFilSavedSize when fWithSize, then "\r\n". A log file that cannot be opened
// (6917), or a line written short (6918), turns the log off for the rest of the run.
void FilWriteLog(LPCSTR pszAction, LPCSTR pszName, BOOL fWithSize);
// Logs an event with its text (no size): start-up's "QMWin Start".
void FilLogActivity(LPCSTR pszEvent, LPCSTR pszText);
