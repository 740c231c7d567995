// watchedfiles.h: the two files the engine watches for changes made outside it (which files
// they are is the files subsystem's choice), with the modification times last seen.
#pragma once

#include "platform/maker/wio/wio.h"
#include "platform/win/wintypes.h"

#include <cstddef>

// One watched file of the engine's file table.
struct ENGWATCHEDFILE {
    const QMFNAME* pName;      // the file's name; null: nothing watched in this entry
    BYTE fChanged;             // the file's own change flag: changed through the program
};
inline constexpr int kEngWatchedFiles = 2;
// The engine's watched files (the files subsystem sets them).
extern ENGWATCHEDFILE g_engWatched[kEngWatchedFiles];

// Compares the modification time of each watched file with the stored one (pftStored1 for the
// first file, pftStored2 for the second), storing the new time when it differs. 1 when a time
// changed or a file's change flag is set; else 0. A file that cannot be found counts as
// unchanged.
int FilWatchedTimesChanged(FILETIME* pftStored1, FILETIME* pftStored2);

// The modification times of the watched files as last seen (FilWatchedRefresh).
extern FILETIME g_engWatchedTimes[kEngWatchedFiles];
// When a watched file changed (FilWatchedTimesChanged over g_engWatchedTimes), re-reads both
// files' data and rebuilds what depends on them (mode nMode) and answers 1; else 0.
int FilWatchedRefresh(int nMode);

// Bit of DOCSTATE::dwOpenFlags (the flags the document was opened with): its styles are not
// brought up to date when files or styles are refreshed.
inline constexpr DWORD kEngOpenNoStyleRefresh = 0x02;
// With the proofing hold raised: in the main text (context kind 0) re-reads the watched files
// when they changed; when fForce is set or a watched file changed, and the current document was
// not opened with kEngOpenNoStyleRefresh, brings every style's text up to date. The formatter's
// state byte (ENGSTATE::bFmtState) is the same afterwards. Answers whether a watched file changed.
int EngRefreshFilesAndStyles(int fForce, int nMode);

struct WFILE;
struct CHARMAP;
// Open flags of EngFinishDocumentOpen.
enum : DWORD {
    kEngOpenConvert = 0x804,          // either bit: the file is converted from another format
    kEngOpenPlainText = 0x80,         // the file is plain text
    kEngOpenNoWatchCheck = 0x40,      // the watched files are not checked
    kEngOpenNoDisplay = 0x80000,      // the display is not updated
};
// Finishes opening a document file, whose prefix the caller has loaded, into the current
// document: runs the loader the flags choose (a conversion or plain text, each of which loads
// prefix and text itself; else the document's text inserted at the cursor, EngLoadDocumentText;
// a template application, kEngLoadFromTemplate, loads the template's prefix again and none of
// its text); a loader's error is answered at once.
// Then requests a reformat of the whole text, checks the watched files and styles unless
// kEngOpenNoWatchCheck, runs the formatter's post-load hook (g_engHooks) and, unless
// kEngOpenNoDisplay, runs a change notice of the whole text (text and codes), which updates the
// display. The flags are kept in DOCSTATE::dwOpenFlags. 0 when opened.
int EngFinishDocumentOpen(WFILE* pFile, DWORD dwFlags, const CHARMAP* pMap);

// The setting codes a template's text starts with: the variable-length codes of the formatting
// groups 0xD0 to 0xD4 (page and paper, margins and lines, paragraph and columns, language and
// numbers) before its first character or other code. Every document made from the template, and
// every document converted from another format, starts with them.
// Moves the cursor over the setting codes at the cursor, so that what the user types stands
// after them and takes them; text after them stays after the cursor.
void EngPassTemplateSettingCodes();
// The offset after those setting codes at the cursor (EngSettingCodesEnd: the marks of the edits
// that put them in and kept deletions among them passed, as settings the user gave at the top
// stand); the cursor's own offset when none follows. The cursor stays.
[[nodiscard]] DWORD EngTemplateSettingCodesEnd();
// The size of the run of setting codes that the raw text pText (cbText bytes) starts with; a code
// that is damaged or runs past cbText ends the run before it.
[[nodiscard]] DWORD EngTemplateSettingCodesSize(const BYTE* pText, size_t cbText);
