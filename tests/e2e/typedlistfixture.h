// typedlistfixture.h: the fixture of the typed-list tests: a document typed into with QuickBullets
// on, so that a marker and Tab start a list.
#pragma once

#include "e2etest.h"

#include "engine/engstate.h"
#include "support/liststate.h"
#include "support/resumecreateanswer.h"

#include <string>

// QuickBullets on, no marker remembered, no list state from an earlier document (the outline
// operation record and the last lists used) and the headless resume-or-create question answered
// by the real dialog's buttons (ResumeCreateAnswer); the option and that state are put back afterwards.
class TypedListTest : public EndToEnd {
protected:
    void SetUp() override
    {
        EndToEnd::SetUp();
        m_bAutoFlags2 = g_eng.bAutoFlags2;
        g_eng.bAutoFlags2 |= kEngAuto2QuickBullets;
        TestResetListState();
    }
    void TearDown() override
    {
        g_eng.bAutoFlags2 = m_bAutoFlags2;
        TestResetListState();
        EndToEnd::TearDown();
    }

private:
    BYTE m_bAutoFlags2 = 0;
};
