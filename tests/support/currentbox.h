// currentbox.h: a box made the current box of the current document with the given edit flags,
// for the tests of what reads those flags (a deleted box code, the current-object test, the box
// text commands). The current box is none again when it goes.
#pragma once

#include "boxes/model/boxlist.h"
#include "engine/markers.h"

class TestCurrentBox {
public:
    explicit TestCurrentBox(WORD wFlags)
    {
        m_box.wFlags = wFlags;
        m_box.hStartMark = m_box.hCurrentMark = m_box.hSpareMark = kEngMarkNone;
        BoxLists().pCurrent = &m_box;
    }
    ~TestCurrentBox()
    {
        if (BoxLists().pCurrent == &m_box)
            BoxLists().pCurrent = nullptr;
    }
    TestCurrentBox(const TestCurrentBox&) = delete;
    TestCurrentBox& operator=(const TestCurrentBox&) = delete;

private:
    BOXINST m_box{};
};
