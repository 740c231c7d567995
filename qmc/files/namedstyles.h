// namedstyles.h: the named style packets a document takes from the template libraries: box
// styles ('A'), line styles ('B'), box attribute families ('C'), border styles ('D') and table
// styles ('i'), found in the document, else in the default template, else in the
// additional-objects template, else made as the family's predefined style.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

// Where a lookup starts.
enum : int {
    kFilNamedFromDocument = 0,     // the document first, then libraries 1 and 2
    kFilNamedFromDefault = 1,      // the default template, then the additional-objects template
    kFilNamedFromAdditional = 2,   // the additional-objects template only
};

// The packet number in the current document (its bound area) of the named style of type bType
// whose counted name is nLength bytes of pwzName (nLength below 1: the predefined style of that
// number). A style the document holds answers at once (start 0); one found in a library is
// copied into the document and the document's packet answered, with every engine notice and
// pending error raised meanwhile dropped; a predefined name that the default template lacks is
// made by its family's code. 0 when the style is found nowhere.
[[nodiscard]] WORD FilLookupNamedPacket(SHORT nLength, LPCWSTR16 pwzName, BYTE bType, int nStartLibrary);
