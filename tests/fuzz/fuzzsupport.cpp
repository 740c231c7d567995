// fuzzsupport.cpp: what the fuzz targets share: the process's own home folder, a fresh engine
// with one document per input, files from input bytes, and the open and save of a document.
#include "fuzztargets.h"

#include "commands/docwriter.h"
#include "core/connect.h"
#include "core/qmexception.h"
#include "engine/docload.h"
#include "engine/doccreate.h"
#include "engine/engstate.h"
#include "engine/textstore.h"
#include "format/codestep.h"
#include "format/docfonts.h"
#include "format/docsetup.h"
#include "format/fmtstate.h"
#include "platform/maker/wio/qmcfile.h"
#include "platform/maker/wio/wio.h"
#include "platform/win/heap.h"
#include "print/printer.h"
#include "sgml/seams.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

// Empty until FuzzEnvironment has made the folder, so it also serves as the mark that the set-up
// has run.
std::string s_strHome;

}  // namespace

void FuzzEnvironment()
{
    if (!s_strHome.empty())
        return;
    const char* pszTmp = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset. mkdtemp overwrites the six X in place, so it needs the
    // string's own writable buffer, and strTemplate holds the real path only after the call.
    std::string strTemplate = std::string(pszTmp != nullptr && *pszTmp ? pszTmp : "/tmp") + "/qmfuzz-XXXXXX";
    if (mkdtemp(strTemplate.data()) == nullptr) {
        std::perror("mkdtemp");
        std::abort();
    }
    s_strHome = strTemplate;
    setenv("QUILLMARK_HOME", s_strHome.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (s_strHome + "/xdg-config").c_str(), 1);
    setenv("XDG_DATA_HOME", (s_strHome + "/xdg-data").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (s_strHome + "/xdg-run").c_str(), 1);
    // The floors connect to the engine as the program's start-up connects them: without the
    // formatter's code steps, a walk back over the text cannot move and never ends.
    AppConnectSubsystems();
}

const std::string& FuzzHome()
{
    return s_strHome;
}

void FuzzTrace(const char* pszTarget, const char* pszWhat)
{
    // The environment is read on the first call only; setting the variable later in the process
    // changes nothing.
    static const bool s_bTrace = std::getenv("QM_FUZZ_TRACE") != nullptr;
    if (s_bTrace)
        std::fprintf(stderr, "%s: %s\n", pszTarget, pszWhat);
}

void FuzzCheck(bool bOk, const char* pszWhat)
{
    if (bOk)
        return;
    std::fprintf(stderr, "fuzz check failed: %s\n", pszWhat);
    std::abort();
}

CFuzzDocument::CFuzzDocument()
{
    FuzzEnvironment();
    // One process runs many inputs, so the engine is shut down and these process-wide values are
    // set back before the new document is created, lest one input's result depend on the one
    // before.
    EngStateShutdown();
    g_fmt.lineListNumber = 0;
    g_sgcSeams = {};
    g_fntSeams = {};
    g_fmtDocSeams = {};
    *PrnCurrentRecord() = PRNRECORD{600, 600, 0};
    m_hDoc = EngCreateDocument(0);
}

CFuzzDocument::~CFuzzDocument()
{
    if (m_hDoc != nullptr)
        EngReleaseDocument(m_hDoc);
    PlatHeapFailReset();
    EngStateShutdown();
}

WFILE* FuzzFileOf(const uint8_t* pData, size_t cb)
{
    WFILE* pFile = wtopen(kWioRead | kWioWrite);
    if (pFile == nullptr)
        return nullptr;
    // An empty input skips the write and still gives an open, empty file. A short write counts as
    // a failure.
    if ((cb != 0 && wwrite(pFile, pData, DWORD(cb)) != LONG(cb)) || wseek(pFile, 0, 0) < 0) {
        wclose(pFile);
        return nullptr;
    }
    return pFile;
}

std::vector<uint8_t> FuzzFileBytes(WFILE* pFile)
{
    const LONG lSize = wfsize(pFile);
    std::vector<uint8_t> v(size_t(lSize > 0 ? lSize : 0));
    // A short read gives no bytes rather than some, so an empty result means either an empty file
    // or a failed read.
    if (wseek(pFile, 0, 0) < 0 || (!v.empty() && wread(pFile, v.data(), DWORD(v.size())) != LONG(v.size())))
        v.clear();
    return v;
}

int FuzzOpenDocument(WFILE* pFile)
{
    DWORD dwFlags = 0;
    // A prefix that fails to load ends the open here, and its code is returned before any text is
    // read. Nothing rewinds the file between the two loaders.
    if (const int n = EngLoadDocumentFile(pFile, /*ppCharMap=*/nullptr, &dwFlags); n != 0)
        return n;
    return EngLoadDocumentText(pFile);
}

WFILE* FuzzSaveDocument()
{
    WFILE* pFile = wtopen(kWioRead | kWioWrite);
    if (pFile == nullptr)
        return nullptr;
    // The order matters: the header goes in first, and its size can be filled in only once the
    // body is written and wfsize knows the full length.
    if (addQMCHeader(pFile, 1, 10, 2, 2) != 0 || EdtWriteDocumentBody(pFile, FALSE) != 0 ||
        updateFileHeader(pFile, wfsize(pFile)) != 0) {
        wclose(pFile);
        return nullptr;
    }
    return pFile;
}

bool FuzzLayOut(unsigned nSteps)
{
    // Moving back by the cursor's own offset puts it at the top of the text.
    EngTextMoveBackLong(LONG(EngTextCursorOffset()));
    for (unsigned i = 0; i < nSteps; ++i) {
        if (EngTextCursorAtEnd())
            return true;
        (void)FmtCodeAdvance();
    }
    // The loop tests before each step, so this last test catches a text whose end was reached by
    // the final step allowed.
    return EngTextCursorAtEnd();
}

std::vector<uint8_t> FuzzSaveBytes()
{
    WFILE* pFile = FuzzSaveDocument();
    if (pFile == nullptr)
        return {};
    std::vector<uint8_t> v = FuzzFileBytes(pFile);
    wclose(pFile);
    return v;
}
