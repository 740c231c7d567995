// subdocfileseams.cpp: stand-in for the file layer's subdocument file open.
#include "files/subdocfileseams.h"

#include "engine/seamlog.h"
#include "files/namesetter.h"
#include "platform/maker/wio/qmcfile.h"
#include "platform/maker/wio/wio.h"

#include <iterator>

namespace {

// The header of a subdocument file: a document file of the program's current version.
constexpr BYTE kSubdocProduct = 1;
constexpr BYTE kSubdocKind = 10;
constexpr BYTE kSubdocMajor = 2;
constexpr BYTE kSubdocMinor = 1;

// Null stands both for a holder without a name and for an open that failed, so the caller needs
// only one test.
WFILE* OpenNamed(const FILNAMEHOLDER* pName, int nMode)
{
    if (pName->pName == nullptr || pName->pName->pValue == nullptr)
        return nullptr;
    if (nMode == kFilSubdocWrite)
        return createQMCFile(pName->pName, kSubdocProduct, kSubdocKind, kSubdocMajor, kSubdocMinor);
    return wopen(pName->pName, kWioRead);
}

}  // namespace

FILSUBDOCSEAMS g_filSubdocSeams{};

// SEAM: see subdocfileseams.h.
int FilOpenSubdocFile(FILNAMEHOLDER* pName, int nMode, WFILE** ppFile)
{
    *ppFile = nullptr;
    FILSUBDOCSEAMS& s = g_filSubdocSeams;
    int nAnswer = kFilSubdocOpened;
    // The index is held to cAnswers and to the array's own size: with cAnswers 9, eight answers
    // are given and the ninth call gets kFilSubdocOpened.
    if (s.iNext >= 0 && s.iNext < s.cAnswers && s.iNext < int(std::size(s.anAnswers)))
        nAnswer = s.anAnswers[s.iNext++];
    // The holder is renamed before the open below, so a write creates its file under the new name.
    if (nAnswer == kFilSubdocNewName)
        FilNameSet(pName, kQmfnAnsi, s.szNewName);
    if (nAnswer == kFilSubdocOpened || (nAnswer == kFilSubdocNewName && nMode == kFilSubdocWrite)) {
        *ppFile = OpenNamed(pName, nMode);
        if (*ppFile == nullptr)
            nAnswer = kFilSubdocFailed;
    }
    // Recorded last, so a scripted 0 whose open failed is logged as 1.
    EngSeamRecord("FilOpenSubdocFile", nAnswer);
    return nAnswer;
}
