// formfieldseams.h: what the page display asks of the web form model until it lands.
#pragma once

#include "engine/readers.h"

// SEAM: registers the web form field whose code (0xD4/0x5C to 0x5E, 0x64, 0x65) the reader has
// just read the lead byte of, after the display wrote its position into it; records its call
// with the code's subgroup. The web form model will keep the field for publishing.
void FilRegisterFormField(const CODEREADER* pReader);
