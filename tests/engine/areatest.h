// areatest.h: the fixture of tests that read packets through the cache: a text fixture with a
// fresh prefix area bound for the cache readers.
#pragma once

#include "engine/pfxcontext.h"
#include "engine/steptest.h"
#include "platform/maker/wds/wds.h"

class AreaTest : public StepTest {
protected:
    PFXAREA* m_pArea = nullptr;
    void SetUp() override
    {
        StepTest::SetUp();
        m_pArea = newPrefixArea();
        ASSERT_NE(m_pArea, nullptr);
        PfxBindCacheReaders(m_pArea);
    }
    void TearDown() override
    {
        PfxBindCacheReaders(nullptr);
        freePrefixArea(m_pArea);
        StepTest::TearDown();
    }
};
