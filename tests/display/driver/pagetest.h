// pagetest.h: the fixture the page-level drawing tests share: one hand-built page of 10,000 x
// 12,000 units in a view whose operations record (one document unit a pixel, no off-screen
// line), and a drawing context over it whose clip is 20,000 square.
#pragma once

#include "core/settingreaders.h"
#include "display/driver/picturecache.h"
#include "display/driver/drawctx.h"
#include "engine/redrawflags.h"
#include "display/dspstate.h"
#include "display/lines/listwalk.h"
#include "docwnd/displayrecseams.h"
#include "display/viewstate.h"
#include "display/vwmodule.h"
#include "engine/enginetest.h"
#include "engine/reclists.h"
#include "platform/maker/vgx/gidevice.h"
#include "support/seamcalls.h"
#include "print/drawseams.h"
#include "support/dsplistbuilder.h"
#include "support/recordingviewops.h"

#include <memory>
#include <string>
#include <vector>

class DspPageTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        RecVopReset();
        EngSeamCallsClear();
        view.ops = RecVopTable();
        view.wViewMode = kVwViewDraft;
        view.scaleH = {1, 1, 1};
        view.scaleV = {1, 1, 1};
        g_dsp.pView = &view;
        g_vw.pDrawView = &view;
        g_dsp.offscreenBand = 0xFFFF;
        savedSettings = g_appDisplaySettings;
        g_appDisplaySettings.dwGuidelineFlags = kAppGuideTable;
        g_prnDrawSeams = PRNDRAWSEAMS{};
        g_dspPictures = DSPPICTURES{};
        g_vwDrawModeSeam = kVwDrawModeColour;
        iPage = b.Page(0, 0);
        page().pageWidth = 10000;
        page().pageHeightNormal = 12000;
        page().pageHeightPage = 12000;
        b.Add(kDspListLineAttrs, LINEATTRREC{});
        ctx = std::make_unique<DRAWCTX>();
        DRAWCTX& c = *ctx;
        c.lists = &b.lists;
        c.unitDivisor = 1;
        c.clipRight = 20000;
        c.clipBottom = 20000;
        for (DSPLISTSLOT& s : c.slots)
            s.index = kDspSlotEmpty;
        DAMinit(&c.rects, sizeof(RECT16), sizeof(RECT16) * kRect16PerBlock);
        c.pageRec = &page();
    }
    void TearDown() override
    {
        DAMreset(&ctx->rects);
        g_dsp.pView = nullptr;
        g_vw.pDrawView = nullptr;
        g_appDisplaySettings = savedSettings;
        g_dsp.offscreenBand = 0xFFFF;
        g_prnDrawSeams = PRNDRAWSEAMS{};
        g_dspPictures = DSPPICTURES{};
        g_dsp.invalidLeft = g_dsp.invalidTop = 0x7FFFFFFF;
        g_dsp.invalidRight = g_dsp.invalidBottom = 0;
        RecVopReset();
        EngSeamCallsClear();
        EngineTest::TearDown();
    }
    DSPPAGE& page() { return *b.At<DSPPAGE>(kDspListPages, iPage); }
    // The values the named seam recorded since the last look, and the record cleared.
    static std::vector<LONG> Seams(const char* pszName)
    {
        std::vector<LONG> v;
        for (const SEAMCALL& c : EngSeamCalls())
            if (std::string(c.pszName) == pszName)
                v.push_back(c.lValue);
        return v;
    }

    // From here on the view's device records what the box engine draws on it, so that the fills
    // drawn can be read (Fills).
    void RecordFills()
    {
        fillDevice.SetRecording(true);
        view.pDevice = &fillDevice;
        fillsFrom = fillDevice.CallLog().size();
        PrnQueuedRectangles().clear();
    }
    // The fills drawn since RecordFills or the last look: the device's filled rectangles, and in
    // the print view the filled rectangle commands.
    std::vector<std::string> Fills()
    {
        std::vector<std::string> v;
        const std::string strFilled = "RectSqr(" + std::to_string(kGiShapeFill) + ",";
        for (size_t i = fillsFrom; i < fillDevice.CallLog().size(); ++i)
            if (fillDevice.CallLog()[i].rfind(strFilled, 0) == 0)
                v.push_back(fillDevice.CallLog()[i]);
        for (const PRNRECTCMD& r : PrnQueuedRectangles())
            if (r.fFill != 0)
                v.push_back("Rectangle(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " +
                            std::to_string(r.width) + ", " + std::to_string(r.height) + ")");
        fillsFrom = fillDevice.CallLog().size();
        PrnQueuedRectangles().clear();
        return v;
    }

    DspListBuilder b;
    CGIBASE fillDevice{0};
    size_t fillsFrom = 0;
    VIEWSTATE view{};
    std::unique_ptr<DRAWCTX> ctx;
    DWORD iPage = 0;
    APPDISPLAYSETTINGS savedSettings{};
};
