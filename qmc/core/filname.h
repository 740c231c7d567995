// filname.h: the file-name holder: a name record with its form and text, two words, the flags
// that say who frees the record and its text, and the object-broker item the name resolved to.
// The file layer fills it and converts it (files/namesetter.h); the core makes and destroys it.
#pragma once

#include "platform/maker/wio/wio.h"

class CSysBrokerRef;

// Who frees what: an owned text (fOwnsText) is the holder's and goes to the private heap; the
// record goes with the holder unless it is borrowed, to the file layer (wfreeQMFNAME) when
// fLibraryRecord says the layer made it, else to the private heap; the broker item reference
// lives in task memory and is destroyed with the holder.
struct FILNAMEHOLDER {
    QMFNAME* pName;            // the name record, or another's when fBorrowed
    WORD wValue1;
    WORD wValue2;
    BYTE fOwnsText;            // the record's text is the holder's (private heap)
    BYTE fBorrowed;            // the name record belongs to someone else: never freed here
    CSysBrokerRef* pItem;      // the broker item of the name, or null
    BYTE fLibraryRecord;       // the record came from the file layer: freed with wfreeQMFNAME
};

// Clears every field and gives the holder a new name record of form 0 without a text (private
// heap). A record that cannot be made leaves pName null.
void FilNameConstruct(FILNAMEHOLDER* pHolder);
// FilNameConstruct, then the form and the text through the holder's setter (FilNameSet).
void FilNameInitForm(FILNAMEHOLDER* pHolder, WORD wForm, const void* pText);
// Releases the holder in this order: its owned text, its record (unless borrowed; by the
// allocator that made it), its broker item reference. Every field is left 0, so a second
// release, or a release after a replacement, finds an empty holder and does nothing.
void FilNameDestroy(FILNAMEHOLDER* pHolder);
