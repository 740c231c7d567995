// saveprep.h: the document's prefix made ready for a native write and put back after it:
// embedded objects write themselves (those that cannot are held back as placeholders so that the
// rest still saves), the header's minor version, and long font names shortened for the file.
#pragma once

#include "platform/afx/colltempl.h"
#include "platform/win/wintypes.h"

struct PFXAREA;
struct WFILE;

// A held-back object packet: what the packet was, so that it can be put back after the write.
struct FILHELDOBJECT {
    BYTE bType;                // the packet's type
    BYTE bFlags;               // its flags
    WORD wCount;               // its use count
    WORD wHiddenCount;         // its hidden count
    DWORD cbData;              // the size of abData
    BYTE* pData;               // its data (owned)
};

// One reference to a held packet, removed from the listing packet that made it. Only the first
// entry of a packet carries the held record.
struct _OLE2BACKUP {
    WORD wHeld;                // the held packet's number
    WORD wReferrer;            // the listing packet that referred to it
    FILHELDOBJECT* pHeld;      // the held record, or null
    DWORD cbData;              // the size of the held data
    WORD wValue;               // the value that went with the removed entry
};

// The hold list of one save: entries in blocks of 10.
using FILHOLDLIST = CList<_OLE2BACKUP*, _OLE2BACKUP*>;

// Readies the current document for an ordinary native file pFile: the header's minor version
// becomes 1, the objects write themselves (holding back into pList what cannot, *pfHeldOut then
// 1), and with fFonts the long font names are shortened. 0 when ready; 1 when the header could
// not be set, an object could not be written (nothing held, or no list), or the fonts failed.
[[nodiscard]] int FilPrepareObjects(WFILE* pFile, BOOL fTimedBackup, HWND hWnd, BOOL fFonts, BOOL* pfHeldOut,
                                    FILHOLDLIST* pList);
// Readies the current document for a compound native file. 1 when pFile is no compound file or
// its minor version cannot be set to 2; else 0.
[[nodiscard]] int FilPrepareCompoundObjects(WFILE* pFile, WORD cbPassword, BOOL fTimedBackup, HWND hWnd);
// Puts the held packets of pList back into pArea and empties the list: with fRestore each packet
// returns whole with its references appended at the end of each listing packet; without it the
// held packets are deleted.
void FilRestoreObjects(PFXAREA* pArea, FILHOLDLIST* pList, BOOL fRestore);
// Gives back the font packets FilShortenFontNames changed for the write, so that the document in
// memory keeps its full names and holds no font marks.
void FilRestoreFontPackets();
// Byte 11 of the native header of pFile set to bMinor (written only when it differs). 0; 1
// without a file; the file layer's error when a seek, read or write fails.
[[nodiscard]] int FilSetHeaderMinor(WFILE* pFile, BYTE bMinor);
