// formfieldseams.cpp: stand-in of the web form model for the page display.
#include "files/formfieldseams.h"

#include "engine/seamlog.h"

// SEAM: see formfieldseams.h.
void FilRegisterFormField(const CODEREADER* pReader)
{
    EngSeamRecord("FilRegisterFormField", EngReaderPeekByteAt(pReader, 0));
}
