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
// An object held back also answers 1, with *pfHeldOut 1, so that the caller writes nothing
// in this pass and may write the document without the held objects in another; *pfHeldOut is 0
// after every other answer.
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

// Lets every object of the active container that must be written write itself into its packet of
// the current document. An object that cannot is held back into pList (its packet a placeholder,
// FilHoldObjectPacket) with the pending error cleared; without a list, with fFail, error 4162 is
// recorded and the check stops. 1 when an object could not be written and fFail is set (also
// when it was held); 0 otherwise, and without a container.
[[nodiscard]] int FilCheckObjects(WFILE* pFile, HWND hWnd, BOOL fFail, FILHOLDLIST* pList);
// Lets every object of pArea write itself into the structured storage of pFile. 1 when an object
// is to be written and the file has no storage; 0 otherwise.
[[nodiscard]] int FilWriteObjectsToStorage(PFXAREA* pArea, WFILE* pFile);
// Holds back packet wPacket of pArea: its type, flags, counts and data go into a held record
// and the packet becomes the placeholder (10 zero bytes, type 0, flags 0, counts 0); every
// reference to it in a listing packet (flag 0x01, from the first packet of type 0x40 on) is
// removed into an entry of pList, the first entry carrying the record. 1 when held (or without
// an area or a list); 0 when nothing refers to the packet, which is then put back as it was.
[[nodiscard]] int FilHoldObjectPacket(PFXAREA* pArea, WORD wPacket, FILHOLDLIST* pList);
// Removes entry i of the n entries of listing packet wReferrer: the count becomes n - 1 and the
// packet shrinks by 4 bytes. The entry's value, or 0 when nothing was removed (the count read is
// not n, i is not below it, or the list runs past the packet).
WORD FilRemoveReference(PFXAREA* pArea, WORD wReferrer, WORD n, WORD i);
// Appends the entry {wPacket, wValue} to listing packet wReferrer (flag 0x01 set): the packet
// grows by 4 bytes. 0; 1 when the packet is missing, its list is damaged (a count whose entries
// run past the packet) or the write fails, nothing changed.
int FilAddReference(PFXAREA* pArea, WORD wReferrer, WORD wPacket, WORD wValue);
// Shortens for the file every style (type 48) name of more than 12 characters to its first 10
// and a two-digit number of this save ("01", "02" ...; from the hundredth on 9 characters and
// three digits), and puts the level mark into every level style of kind 1 or 2 (see
// engine/fontlists.h), keeping each former packet in the engine's rewrite list for
// FilRestoreFontPackets. 1 on success; 0 after an error (256 memory, 280 read, 281 write,
// class 4), the packets changed so far listed for the restore.
[[nodiscard]] int FilShortenFontNames(HWND hWnd);
