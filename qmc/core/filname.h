// filname.h: the file-name holder: a name record with its form and text, two words, two flags
// and the object-broker item the name resolved to. The file layer fills it (files/namesetter.h);
// the core makes and destroys it.
#pragma once

#include "platform/maker/wio/wio.h"

class CSysBrokerRef;

struct FILNAMEHOLDER {
    QMFNAME* pName;            // the name record (private heap), or another's when fBorrowed
    WORD wValue1;
    WORD wValue2;
    BYTE fOwnsText;            // the record's text is the holder's (private heap)
    BYTE fBorrowed;            // the name record belongs to someone else
    CSysBrokerRef* pItem;      // the broker item of the name, or null
};

// Clears every field and gives the holder a new name record of form 0 without a text. A record
// that cannot be made leaves pName null.
void FilNameConstruct(FILNAMEHOLDER* pHolder);
// FilNameConstruct, then the form and the text through the holder's setter.
void FilNameInitForm(FILNAMEHOLDER* pHolder, WORD wForm, const void* pText);
// Frees an owned text, frees the name record unless it is borrowed, and deletes the broker item
// reference; the holder is left cleared.
void FilNameDestroy(FILNAMEHOLDER* pHolder);
