// fileopen.cpp: the open command, in the least form that puts a document file on the screen.
#include "files/fileopen.h"

#include "core/charmap.h"
#include "core/token.h"
#include "core/tokdispatch.h"
#include "display/driver/update.h"
#include "display/screen/viewcmds.h"
#include "engine/docload.h"
#include "engine/docslots.h"
#include "engine/engstate.h"
#include "engine/textstore.h"
#include "engine/tokenparam.h"
#include "engine/watchedfiles.h"
#include "files/convopen.h"
#include "format/fonts/fmtwindows.h"
#include "platform/maker/qstr/convert.h"
#include "platform/maker/wio/wio.h"

#include <string>
#include <vector>

namespace {

// Paths longer than this name no file the layer can open.
constexpr size_t kMaxOpenPath = 4096;
// The answer of an open the user refused.
constexpr int kFoCancelled = -97;

// The path that cell 0 names: a file-name record, an 8-bit text or an engine text. Empty when
// the cell holds none of them, or a name that does not convert.
std::string FoPathOf(const CQMToken& tok)
{
    if (!tok.HasParam(0) || !tok.Param(0).IsSet())
        return {};
    const TOKENPARAM& cell = tok.Param(0);
    const void* pValue = tok.ParamPointer(0);
    if (pValue == nullptr)
        return {};
    if (cell.dwType == kTpFileName) {
        if ((cell.wFlags & kTpfHeapPath) != 0)
            return static_cast<const char*>(pValue);
        std::vector<char> buf(kMaxOpenPath);
        if (WioQMFNameToAnsi(static_cast<const QMFNAME*>(pValue), buf.data(), int(buf.size())) <= 0)
            return {};
        return buf.data();
    }
    if (cell.dwType == kTpAnsiString)
        return static_cast<const char*>(pValue);
    if (cell.dwType == kTpString) {
        const auto* pwz = static_cast<LPCWSTR16>(pValue);
        size_t cch = 0;
        while (pwz[cch] != 0)
            ++cch;
        // Each 16-bit character takes at most three bytes of 8-bit text.
        std::vector<char> buf(cch * 3 + 1);
        Q6wzToazN(buf.data(), pwz, UINT(buf.size()));
        return buf.data();
    }
    return {};
}

// The flags with which start-up applies the default template to its blank document.
constexpr DWORD kFoDefaultTemplateFlags = kEngLoadFromTemplate | kEngLoadMapOnly | kEngLoadDefaultTemplate;

// A load that failed has left the blank document an empty prefix area (or the file's): the
// default template's prefix goes back in as start-up gave it, so the document is as it was.
void FoRestoreDefaultPrefix()
{
    WFILE* pTemplate = EngDocSlotTable()[kEngSlotDefault].pFile;
    if (pTemplate == nullptr)
        return;
    DWORD dwFlags = kFoDefaultTemplateFlags;
    (void)FmtQueryBlankDocument(dwFlags);
    CHARMAP* pMap = nullptr;
    if (EngLoadDocumentFile(pTemplate, &pMap, &dwFlags) == 0)
        (void)EngFinishDocumentOpen(pTemplate, dwFlags, pMap);
    if (pMap != nullptr)
        SysCharMapFree(pMap);
}

// Loads the open document file into the current document: its prefix, then its text after the
// current text (a blank document holds no characters), then the whole text is formatted and
// the display brought up to date. 0, or the loader's code.
int FoLoadIntoCurrent(WFILE* pFile)
{
    DWORD dwFlags = 0;
    if (const int n = EngLoadDocumentFile(pFile, /*ppCharMap=*/nullptr, &dwFlags); n != 0)
        return n;
    if (const int n = EngFinishDocumentOpen(pFile, dwFlags | kEngOpenNoDisplay, /*pMap=*/nullptr); n != 0)
        return n;
    DspUpdateDisplay();
    return 0;
}

}   // namespace

// SEAM: the least open of the file layer. The full command also opens a file in a window of its
// own when the current document is in use, checks the document limit (-94 with message 3806),
// reports a missing file (3796), asks about read-only files, attaches the document's template,
// keeps the file (and a converted file's source) in the window's record for saving,
// titles the window with the path, adds it to the recent files and fires the open events.
int FileOpen(CQMToken* pToken)
{
    if (pToken == nullptr)
        return kTokBadParam;
    const std::string strPath = FoPathOf(*pToken);
    if (strPath.empty())
        return kTokBadParam;
    QMFNAME name{kQmfnAnsi, const_cast<char*>(strPath.c_str()), nullptr};
    // The conversion open answers a native file: the document itself, or the temporary file a
    // foreign one was converted into. The converted source has no window here to stay with.
    g_filConvOpen.fOpenCancelled = FALSE;
    int nStatus = 0;
    WFILE* pFile = FilOpenWithConversion(&name, kWioRead, &nStatus, /*fCache=*/0);
    if (g_filConvOpen.pKeptSource != nullptr) {
        wclose(g_filConvOpen.pKeptSource);
        g_filConvOpen.pKeptSource = nullptr;
    }
    if (pFile == nullptr)
        return g_filConvOpen.fOpenCancelled != FALSE ? kFoCancelled : kTokFailed;
    // Only a blank current document takes the file: a window of its own for it comes with the
    // full command.
    if (g_eng.hDocCurrent == nullptr || !DspIsDocumentBlank()) {
        wclose(pFile);
        return kTokFailed;
    }
    const int nLoad = FoLoadIntoCurrent(pFile);
    wclose(pFile);
    if (nLoad == 0)
        return 0;
    FoRestoreDefaultPrefix();
    return kTokFailed;
}
