// screentest.h: the fixture the screen drawing tests share: a view at one document unit a pixel
// bound to a DIB section, with the screen context and settings reset around each test.
#pragma once

#include "display/screen/screenctx.h"
#include "display/viewstate.h"
#include "display/vwmodule.h"
#include "engine/engstate.h"
#include "support/seamcalls.h"
#include "platform/win/sysinfo.h"
#include "support/pixels.h"
#include "support/recordingviewops.h"
#include "display/dspstate.h"

#include <gtest/gtest.h>

class ScreenViewTest : public ::testing::Test {
protected:
    ScreenViewTest(int cx, int cy) : m_dc(cx, cy) {}
    void SetUp() override
    {
        DspResetScreenSettings();
        DspScreenReset();
        PlatSysInfoReset();
        m_view.scaleH = {1, 1, 1};
        m_view.scaleV = {1, 1, 1};
        m_view.wZoom = 100;
        m_view.draw.hiliteKind = kVwNoHilite;
        m_dc.Fill(0xFFFFFF);
        DspScreenBind(&m_view, m_dc.hdc);
    }
    void TearDown() override
    {
        DspScreenReset();
        DspResetScreenSettings();
        PlatSysInfoReset();
        g_vw.pDrawView = nullptr;
    }
    VIEWSTATE m_view{};
    DibDc m_dc;
};

// The same view drawing through the recording view table as the engine's current view, with the
// view log and the stand-ins' log empty at the start.
class EngineViewTest : public ScreenViewTest {
protected:
    EngineViewTest(int cx, int cy) : ScreenViewTest(cx, cy) {}
    void SetUp() override
    {
        ScreenViewTest::SetUp();
        RecVopReset();
        EngSeamCallsClear();
        m_view.ops = RecVopTable();
        m_savedView = g_dsp.pView;
        g_dsp.pView = &m_view;
    }
    void TearDown() override
    {
        g_dsp.pView = m_savedView;
        RecVopReset();
        ScreenViewTest::TearDown();
    }
    VIEWSTATE* m_savedView = nullptr;
};
