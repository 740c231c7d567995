// imagebrowse.cpp: the graphic file browse and the retrieve of a picture file into a box.
#include "graphics/imagebrowse.h"

#include "boxes/model/boxstate.h"
#include "cmdnumbers.h"
#include "core/token.h"
#include "display/driver/drivers.h"
#include "display/driver/update.h"
#include "engine/engstate.h"
#include "engine/redrawflags.h"
#include "engine/reformat.h"
#include "graphics/boxcreate.h"
#include "graphics/lineseams.h"
#include "graphics/drawtoolseams.h"
#include "graphics/gfxseams.h"
#include "graphics/pickseams.h"
#include "platform/maker/wcvt/wcvt.h"
#include "platform/maker/wio/wio.h"
#include "platform/maker/wres/wres.h"

#include <string>

GFXBROWSEHOOKS g_gfxBrowseHooks{};
GFXBROWSESTATE g_gfxBrowse{};

namespace {

constexpr LONG kRetrieveInternal = 1;   // BoxImageRetrieve Action: the picture kept in the document
constexpr LONG kRetrieveLinked = 0;     // only the file's name kept
constexpr WORD kWatermarkBox = 6;       // the box style of the image boxes of headers and watermarks
constexpr int kErrClassNotice = 4;
constexpr WORD kNoShape = 0xFFFF;
constexpr int kShapeStyleRow = 11;      // the box row's entry for drawn shapes
constexpr WORD kFormatToTextEnd = 0xFFFE;   // EngFormatToPage: on to the text's end

// The box selection takes the style (an id, or -1 with a name) that a new box is made of.
void SelectBoxStyle(LONG lId, const char* pszName)
{
    g_boxUi.lCreateKind = lId;
    UINT i = 0;
    if (pszName != nullptr) {
        for (; i + 1 < kBoxStyleNameChars && pszName[i] != '\0'; ++i)
            g_boxUi.awzCreateStyle[i] = WCHAR16(BYTE(pszName[i]));
    }
    g_boxUi.awzCreateStyle[i] = 0;
}

bool InSubstructureEdit()
{
    return g_eng.doc.wEditState == 7 || g_eng.doc.wEditState == 8;
}

// Sends a command of integer parameters as the box dialog sends it; TRUE when it answered 0.
BOOL SendInts(WORD wNumber, std::initializer_list<LONG> params)
{
    CQMToken tok(wNumber);
    if (params.size() != 0 && tok.SetParamCount(UINT(params.size())) == 0)
        return FALSE;
    UINT i = 0;
    for (LONG l : params)
        (void)tok.SetParamInteger(i++, l);
    return GfxSendTokenRecordResult(&tok);
}

// The dialog run until a picture is in a box or the user cancels; TRUE when one went in.
BOOL BrowseLoop(UINT uTitle)
{
    if (g_gfxBrowseHooks.pfnChooseFile == nullptr)
        return FALSE;
    const std::string strTitle = WresLoadText(0, uTitle == kGfxStrBrowseIntoBox ? kGfxStrBrowseTitle : uTitle);
    const std::string strButton = WresLoadText(0, kGfxStrBrowseButton);
    for (;;) {
        std::string strPath;
        if (g_gfxBrowseHooks.pfnChooseFile(strTitle.c_str(), strButton.c_str(), &strPath) == FALSE || strPath.empty())
            return FALSE;
        if (GfxCheckGraphicFile(strPath.c_str()) == FALSE)
            continue;   // refused: shown, and the dialog again
        // An accepted graphic heads the recent graphics files, whether or not it then goes in.
        if (g_gfxBrowseHooks.pfnRememberFile != nullptr)
            g_gfxBrowseHooks.pfnRememberFile(strPath.c_str());
        const int nIn = GfxRetrieveImageFile(strPath.c_str(), 0);
        if (nIn != 0)
            return TRUE;
        if (!g_gfxBrowse.fIntoBox)
            return FALSE;   // the failure was shown and the new box taken back
    }
}

}  // namespace

int GfxDetectFileFormat(const char* pszPath)
{
    if (pszPath == nullptr || *pszPath == '\0')
        return 0;
    return WcvtDetectFileFormat(pszPath);
}

int GfxClassifyGraphicFile(const char* pszPath)
{
    const int nFormat = GfxDetectFileFormat(pszPath);
    if (nFormat <= 0)
        return nFormat;
    if (WcvtClassifyFile(nFormat) == kWcvtClassGraphics)
        return 3;
    if (nFormat <= 399 || (nFormat >= 800 && nFormat <= 899))
        return 1;
    return 0;
}

BOOL GfxCheckGraphicFile(const char* pszPath)
{
    if (GfxClassifyGraphicFile(pszPath) == 3)
        return TRUE;
    if (g_gfxBrowseHooks.pfnShowError != nullptr)
        g_gfxBrowseHooks.pfnShowError(kErrClassNotice, kGfxErrNotGraphic, pszPath);
    return FALSE;
}

int GfxRetrieveImageFile(const char* pszPath, WORD wLink)
{
    if (pszPath == nullptr || *pszPath == '\0')
        return 0;
    ++g_eng.cRefreshHold;
    GfxHideSelectionHandles();
    const bool fNewBox = !g_gfxBrowse.fIntoBox && wLink != 0xFFFF;
    if (fNewBox && AppBoxCreateOrEdit(1, std::string()) == FALSE) {
        EngRefreshHoldRelease();
        return 0;
    }
    BOOL fIn = SendInts(kCmdBoxContentType, {3});
    if (fIn != FALSE) {
        CQMToken retrieve(kCmdBoxImageRetrieve);
        QMFNAME name{kQmfnAnsi, const_cast<char*>(pszPath), nullptr};
        fIn = retrieve.SetParamCount(2) != 0
              && retrieve.SetParamInteger(0, wLink == kGfxRetrieveLink ? kRetrieveLinked : kRetrieveInternal) != 0
              && retrieve.SetParamFileName(1, &name) != 0 && GfxSendTokenRecordResult(&retrieve) != FALSE;
    }
    if (fIn != FALSE) {
        EngRefreshHoldRelease();
        (void)SendInts(kCmdBoxUpdateDisplay, {});
        // A new box is closed with its picture, as a click beside it would close it (the page
        // shows a box once its edit has ended), and stays selected.
        if (fNewBox) {
            const LONG lNumber = GfxBoxQueryNumber(kCmdEnvBoxNumber);
            (void)SendInts(kCmdBoxEnd, {1});
            if (lNumber > 0)
                GfxSelectBoxByNumber(WORD(lNumber));
            // The new box is placed once the formatter has passed its page (a box with no room
            // beside its line waits for the page's end), and a command of a dialog runs no
            // refresh after it: the text is formatted on from the box's page and the visible
            // pages drawn now.
            (void)EngFormatToPage(kFormatToTextEnd);
            DspRequestWholeRedraw(&g_eng.redraw.flags);
            DspUpdateDisplay();
        }
    } else {
        // The image layer's refusal (a format it cannot take, a damaged picture) is the
        // command's notice, shown after it.
        EngRefreshHoldRelease();
        if (fNewBox)
            (void)SendInts(kCmdBoxEnd, {0});
    }
    GfxShowBoxFrame();
    return fIn != FALSE ? 1 : 0;
}

int GfxBrowseGraphicForBox(WORD wBoxId, const char* pszName, UINT uTitle)
{
    g_gfxBrowse.fIntoBox = uTitle == kGfxStrBrowseIntoBox ? TRUE : FALSE;
    SelectBoxStyle(InSubstructureEdit() ? kWatermarkBox : LONG(SHORT(wBoxId)), pszName);
    const BOOL fIn = BrowseLoop(uTitle);
    g_gfxBrowse.fIntoBox = FALSE;
    return fIn != FALSE ? 1 : 0;
}

int GfxFigureRetrieveDlg(CQMToken* /*pToken*/)
{
    const WORD wShape = GfxToolShapeType();
    if (wShape != kNoShape && (wShape <= 8 || (wShape >= 85 && wShape <= 282))) {
        char szName[kBoxStyleNameChars * 2] = "";
        GfxGetStyleName(0, kShapeStyleRow, szName, sizeof szName);
        SelectBoxStyle(-1, szName);
    } else {
        SelectBoxStyle(InSubstructureEdit() ? kWatermarkBox : 0, nullptr);
    }
    g_gfxBrowse.fIntoBox = FALSE;
    (void)BrowseLoop(kGfxStrBrowseTitle);
    return 0;
}
