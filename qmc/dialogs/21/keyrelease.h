// keyrelease.h: releasing the references that the key index and the dialogs hold to a packet
// whose code was deleted or hidden.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: releases the references other than the code's own that key wKey has (reference
// tables, key-index entries); the stand-in records the key.
void EngReleaseKeyReferences(WORD wKey);
