// curdochome.h: a stand-in home record made the current document for the tests whose text lives
// only in the engine's working state: the commands that need a current document (those acting
// on the current table, for one) become available. Selecting it again changes nothing, since it
// is already current; the record before comes back when the scope ends.
#pragma once

#include "engine/engstate.h"

class TestCurrentDocHome {
public:
    TestCurrentDocHome() : m_hSaved(g_eng.hDocCurrent) { g_eng.hDocCurrent = &m_home; }
    ~TestCurrentDocHome()
    {
        if (g_eng.hDocCurrent == &m_home)
            g_eng.hDocCurrent = m_hSaved;
    }
    TestCurrentDocHome(const TestCurrentDocHome&) = delete;
    TestCurrentDocHome& operator=(const TestCurrentDocHome&) = delete;

private:
    DOCSTATE m_home{};
    DOCSTATE* m_hSaved;
};
