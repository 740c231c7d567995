// doc_test.cpp: emptying a document object.
#include "frame/doc.h"

#include <gtest/gtest.h>

namespace {

// A reference-counted object that counts its releases.
struct COUNTEDUNK : IUnknown {
    ULONG cRefs = 1;
    HRESULT QueryInterface(REFIID /*riid*/, void** ppv) override
    {
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++cRefs; }
    ULONG Release() override { return --cRefs; }
};

TEST(DocContents, DeleteContentsReleasesTheSiteTheObjectsAndTheProjectStorage)
{
    COUNTEDUNK site;
    COUNTEDUNK storage;
    int object = 0;
    CDoc doc;
    doc.m_pEmbeddedSite = &site;
    doc.m_pProjectStorage = &storage;
    doc.m_objects.AddTail(&object);
    doc.DeleteContents();
    EXPECT_EQ(site.cRefs, 0u);
    EXPECT_EQ(storage.cRefs, 0u);
    EXPECT_EQ(doc.m_pEmbeddedSite, nullptr);
    EXPECT_EQ(doc.m_pProjectStorage, nullptr);
    EXPECT_TRUE(doc.m_objects.IsEmpty());
    // Emptied again, nothing is released twice.
    doc.DeleteContents();
    EXPECT_EQ(site.cRefs, 0u);
    EXPECT_EQ(storage.cRefs, 0u);
}

}  // namespace
