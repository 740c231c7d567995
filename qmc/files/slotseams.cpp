// slotseams.cpp: a stand-in for the file layer's current file.
#include "files/slotseams.h"

namespace {
WFILE* s_pCurrentFile = nullptr;
}  // namespace

// SEAM: a plain pointer; the file layer will set it around its own loads and saves.
WFILE* FilCurrentFile()
{
    return s_pCurrentFile;
}

void FilSetCurrentFile(WFILE* pFile)
{
    s_pCurrentFile = pFile;
}
