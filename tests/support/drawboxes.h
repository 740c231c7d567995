// drawboxes.h: drawing boxes for the tests of the shape answers: a current box and a box under
// edit whose live shapes are a test's own shapes, for as long as the object lives.
#pragma once

#include "boxes/model/boxlist.h"
#include "platform/maker/shapekit/shape.h"

// Makes the current box or the box under edit a drawing box holding the test's shape (which stays
// the test's: it is handed back, not freed); the box lists are put back as they were.
class TestDrawBoxes {
public:
    TestDrawBoxes() : m_saved(BoxLists()) {}
    ~TestDrawBoxes()
    {
        BoxLists() = m_saved;
        for (BOXINST*& p : m_boxes) {
            if (p != nullptr) {
                (void)p->working.drawObject.pShape.release();
                BoxInstFree(p);
            }
        }
    }
    TestDrawBoxes(const TestDrawBoxes&) = delete;
    TestDrawBoxes& operator=(const TestDrawBoxes&) = delete;
    void SetCurrent(CShape* pShape) { BoxLists().pCurrent = Box(0, pShape); }
    void SetUnderEdit(CShape* pShape) { BoxLists().pUnderEdit = Box(1, pShape); }

private:
    BOXINST* Box(int i, CShape* pShape)
    {
        if (m_boxes[i] == nullptr) {
            m_boxes[i] = BoxInstNew();
            m_boxes[i]->working.wOverride |= kBoxOvDrawObject;
        }
        (void)m_boxes[i]->working.drawObject.pShape.release();
        m_boxes[i]->working.drawObject.pShape.reset(pShape);
        return pShape != nullptr ? m_boxes[i] : nullptr;
    }
    BOXDOCLISTS m_saved;
    BOXINST* m_boxes[2] = {nullptr, nullptr};
};
