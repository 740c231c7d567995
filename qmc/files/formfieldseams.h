// formfieldseams.h: the page display's call into the web form model at a web code.
#pragma once

#include "engine/readers.h"

// The display met a web form code (0xD4/0x5C to 0x5E, 0x64, 0x65) whose lead byte the reader
// has just read, after writing its position into it: the element is drawn as its control at the
// pen and the pen moves past it (webcontrols.cpp). A code that cannot be read whole draws
// nothing.
void FilRegisterFormField(const CODEREADER* pReader);
