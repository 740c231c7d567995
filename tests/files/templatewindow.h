// templatewindow.h: a current document window whose template store (a data store over an area of
// its own, in a general record) the tests of the template commands and the fill fill with objects.
#pragma once

#include "engine/doctest.h"

#include "engine/docslots.h"
#include "frame/docwndinfo.h"
#include "frame/seams.h"
#include "platform/maker/qstr/convert.h"
#include "platform/maker/wds/datastore.h"

#include <gtest/gtest.h>

class TemplateWindowTest : public DocTest {
protected:
    static constexpr int kSlot = 6;
    WFILE* m_pFile = nullptr;
    PFXAREA* m_pArea = nullptr;
    WORD m_wStore = 0;
    DOCWNDLINKS m_links{};
    DOCWNDINFO m_info{};

    void SetUp() override
    {
        DocTest::SetUp();
        ASSERT_NE(Create(), nullptr);
        m_pFile = wtopen(kWioRead | kWioWrite);
        m_pArea = newPrefixArea();
        m_wStore = WdsDataStoreOpenPFA(m_pArea, m_pFile, kWdsModeRead);
        ASSERT_NE(m_wStore, 0);
        EngDocSlotTable()[kSlot].wDataStore = m_wStore;
        m_links.templateStore = kSlot;
        m_info.binding = &m_links;
        FrmSetCurDocWndInfo(&m_info);
    }
    void TearDown() override
    {
        FrmSetCurDocWndInfo(nullptr);
        EngDocSlotTable()[kSlot].wDataStore = 0;
        (void)WdsDataStoreClose(m_wStore);
        freePrefixArea(m_pArea);
        wclose(m_pFile);
        DocTest::TearDown();
    }
    // Adds an object of the type with its data and answers its id.
    WORD AddObject(WORD wType, const char* pszName, const void* pData = nullptr, LONG cbData = 0)
    {
        WCHAR16 aw[64] = {};
        Q6azTowzN(aw, pszName, 64);
        const WORD wId = WdsAdd(m_wStore, wType, aw, -1, pData, cbData);
        EXPECT_NE(wId, kWdsNoId) << pszName;
        return wId;
    }
};
