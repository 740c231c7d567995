// object_test.cpp: run-time class records, kind tests, creation by record and by name.
#include "platform/afx/object.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// DECLARE_DYNAMIC gives a class record for kind tests but no way to create an object from it.
class CShape : public CObject {
    DECLARE_DYNAMIC(CShape)
};

// DECLARE_DYNCREATE adds creation from the record, which needs a constructor without arguments.
class CPolygon : public CShape {
    DECLARE_DYNCREATE(CPolygon)
public:
    int m_nSides = 3;
};

class CSquare : public CPolygon {
    DECLARE_DYNCREATE(CSquare)
public:
    // Overrides the 3 set by the base, so a created object with 4 sides proves that this
    // constructor ran.
    CSquare() { m_nSides = 4; }
};

// Shares only CObject with the shapes, which makes it the negative case in the kind tests.
class CUnrelated : public CObject {
    DECLARE_DYNAMIC(CUnrelated)
};

} // namespace

// The second argument has to be the direct base: it becomes the link that kind tests follow
// upwards, here CSquare, CPolygon, CShape, CObject.
IMPLEMENT_DYNAMIC(CShape, CObject)
IMPLEMENT_DYNCREATE(CPolygon, CShape)
IMPLEMENT_DYNCREATE(CSquare, CPolygon)
IMPLEMENT_DYNAMIC(CUnrelated, CObject)

namespace {

TEST(RuntimeClass, IsKindOfFollowsEveryLevelAndOnlyUpwards)
{
    CSquare square;
    CPolygon polygon;
    struct ROW { const char* name; const CObject* pObject; CRuntimeClass* pClass; BOOL expected; };
    // Asking whether square is an object takes three steps up the chain. The polygon is not a
    // square, because the search never goes down to derived classes.
    const ROW rows[] = {
        {"square is square", &square, RUNTIME_CLASS(CSquare), TRUE},
        {"square is polygon", &square, RUNTIME_CLASS(CPolygon), TRUE},
        {"square is shape", &square, RUNTIME_CLASS(CShape), TRUE},
        {"square is object", &square, RUNTIME_CLASS(CObject), TRUE},
        {"square is not unrelated", &square, RUNTIME_CLASS(CUnrelated), FALSE},
        {"polygon is not square", &polygon, RUNTIME_CLASS(CSquare), FALSE},
        {"polygon is shape", &polygon, RUNTIME_CLASS(CShape), TRUE},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(r.pObject->IsKindOf(r.pClass), r.expected);
    }
}

TEST(RuntimeClass, RecordsNameSizeAndBase)
{
    const CRuntimeClass* p = RUNTIME_CLASS(CSquare);
    EXPECT_STREQ(p->m_lpszClassName, "CSquare");
    EXPECT_EQ(p->m_nObjectSize, int(sizeof(CSquare)));
    EXPECT_EQ(p->m_pBaseClass, RUNTIME_CLASS(CPolygon));
    EXPECT_EQ(p->m_wSchema, kAfxNoSchema);
    CSquare square;
    // Going through a CObject reference shows that the record comes from the object's real class
    // and not from the type of the variable.
    const CObject& rObject = square;
    EXPECT_EQ(rObject.GetRuntimeClass(), RUNTIME_CLASS(CSquare));
    // CObject is the root, and its null base is what ends a walk up the chain.
    EXPECT_EQ(RUNTIME_CLASS(CObject)->m_pBaseClass, nullptr);
}

TEST(RuntimeClass, CreatesDynamicClassesOnly)
{
    // The caller owns the created object, and unique_ptr deletes it through the CObject pointer.
    std::unique_ptr<CObject> pObject(RUNTIME_CLASS(CSquare)->CreateObject());
    ASSERT_NE(pObject, nullptr);
    EXPECT_EQ(pObject->GetRuntimeClass(), RUNTIME_CLASS(CSquare));
    EXPECT_EQ(static_cast<CSquare*>(pObject.get())->m_nSides, 4);

    // Neither class was declared for creation, so the answer is a null pointer and not an
    // exception.
    EXPECT_EQ(RUNTIME_CLASS(CShape)->CreateObject(), nullptr);
    EXPECT_EQ(RUNTIME_CLASS(CObject)->CreateObject(), nullptr);
}

TEST(RuntimeClass, FromNameFindsRegisteredClasses)
{
    EXPECT_EQ(CRuntimeClass::FromName("CPolygon"), RUNTIME_CLASS(CPolygon));
    EXPECT_EQ(CRuntimeClass::FromName("CObject"), RUNTIME_CLASS(CObject));
    EXPECT_EQ(CRuntimeClass::FromName("CNoSuchClass"), nullptr);
    // A null name is answered like an unknown one.
    EXPECT_EQ(CRuntimeClass::FromName(nullptr), nullptr);
}

TEST(RuntimeClass, DynamicDowncastAnswersNullForTheWrongClass)
{
    CPolygon polygon;
    CObject* pObject = &polygon;
    EXPECT_EQ(DYNAMIC_DOWNCAST(CShape, pObject), &polygon);
    EXPECT_EQ(DYNAMIC_DOWNCAST(CSquare, pObject), nullptr);
    EXPECT_EQ(DYNAMIC_DOWNCAST(CUnrelated, pObject), nullptr);
    // A null object gives null, so callers needn't test the pointer before the cast.
    EXPECT_EQ(DYNAMIC_DOWNCAST(CShape, static_cast<CObject*>(nullptr)), nullptr);
    EXPECT_EQ(STATIC_DOWNCAST(CPolygon, pObject), &polygon);
    CUnrelated unrelated;
    EXPECT_EQ(DYNAMIC_DOWNCAST(CUnrelated, static_cast<CObject*>(&unrelated)), &unrelated);
}

} // namespace
