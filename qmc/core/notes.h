// notes.h: the notes-database exchange: a document opened as an embedded part from a notes
// database keeps its summary, its at-sign bookmarks and its statistics in step with the fields
// of the database record, through the hook library (core/optlibs.h, EngLoadNotesHook).
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/globalmem.h"
#include "platform/win/library.h"

#include <string>

// The hook's entries as the exchange calls them. Texts cross the hook as 8-bit (UTF-8) texts.
using NFXINITPROC = int (*)();
using NFXTERMPROC = void (*)();
// (record, field name, two out-values the program does not read, out: a movable block of the
// value text): 0 when the value was found.
using NFXGETPROC = int (*)(void* pRecord, LPCSTR pszName, DWORD* pdw1, DWORD* pdw2, HGLOBAL* phValue);
// (record, field name, value text, its length in bytes).
using NFXSETPROC = int (*)(void* pRecord, LPCSTR pszName, LPCSTR pszValue, DWORD cbValue);

// The summary fields that are imported, and the one that never is.
inline constexpr WORD kNotesFirstField = 1;
inline constexpr WORD kNotesLastField = 51;
inline constexpr WORD kNotesSkippedField = 39;
// The longest bookmark text exported, in characters.
inline constexpr size_t kNotesBookmarkTextMax = 512;
// The code word of a bookmark's end code (0xD4, subgroup 0x25), which carries the bookmark's packet.
inline constexpr WORD kNotesBookmarkEndCode = 0x25D4;

// The open sessions, and the hook library's loads that they hold.
struct NOTESSTATE {
    int cSessions;
    int cLoads;
    HMODULE hModule;
};
extern NOTESSTATE g_notes;

// Loads the hook and, when "nfxNotesInit" agrees, locks the record (it stays locked while the
// session is open), imports the record's fields into the summary and counts the session:
// non-zero. Without the hook or when it refuses, 0 with the library let go and nothing counted.
int NotesOpenDocument(HGLOBAL hRecord, void* pPart);
// Writes the document class, the summary, the at-sign bookmarks and the statistics into the
// record; 1.
int NotesSaveDocument(HGLOBAL hRecord);
// Ends a session: the last one that opened calls "nfxNotesTerm"; a given record is unlocked and
// freed; the hook library is let go once when a session holds a load of it.
void NotesCloseDocument(HGLOBAL hRecord);
// A 16-bit text of the program's character set as the hook's 8-bit text; with fSqueeze every
// space is left out (the database's field names are the summary's names without spaces).
std::string NotesFieldText(const char16_t* pwzText, BOOL fSqueeze);
