// axcontrol_test.cpp: the control substitute of a box's ActiveX attribute: one control for one
// data packet however often it is read, none from a packet that is not there whole, hidden in
// design mode, the first save and the re-save into type-56 packets, and events of more than ten
// arguments.
#include "engine/rangetest.h"

#include "boxes/controls/axcontrol.h"
#include "engine/pfxcontext.h"
#include "platform/maker/axctlkit/axctlkit.h"

#include <vector>

namespace {

// Checks how a box's ActiveX attribute is read into a control and saved back into a data packet.
// Packets are created in the fixture's own area, and the cache readers are bound to that area so
// the tested calls find them by number. DataPacket writes a packet for a read, and PacketBytes
// fetches one back after a save. The save state is global, so it is reset before each test.
class AxControls : public RangeTest {
protected:
    void SetUp() override
    {
        RangeTest::SetUp();
        g_boxAxSave = AXSAVESTATE{};
        PfxBindCacheReaders(m_pArea);
    }
    void TearDown() override
    {
        // Unbinding comes first, so no reader is still bound to the area while the base class
        // tears down.
        PfxBindCacheReaders(nullptr);
        RangeTest::TearDown();
    }
    WORD DataPacket(const BYTES& bytes)
    {
        const WORD w = WORD(newPrefix(m_pArea, kPfxTypeControlData, 0, LONG(bytes.size())));
        // These are EXPECTs because gtest's ASSERT macros need a function that returns void.
        EXPECT_NE(w, 0);
        EXPECT_EQ(writePrefixData(m_pArea, w, 0, bytes.data(), LONG(bytes.size())), LONG(bytes.size()));
        return w;
    }
    BYTES PacketBytes(WORD w) const
    {
        // A negative size counts as 0; cast straight to size_t it would ask for a huge vector.
        BYTES v(size_t(std::max<LONG>(0, getPrefixSize(m_pArea, w))));
        if (!v.empty())
            (void)readPrefixData(m_pArea, w, 0, v.data(), LONG(v.size()));
        return v;
    }
    static inline const BYTES kFlagsSet = {0x00, 0x80};
};

TEST_F(AxControls, OneControlForOneDataPacket)
{
    CAXControlList list(FALSE);
    const WORD w = DataPacket({1, 2, 3});
    AXCONTROLATTR a{}, b{};
    ASSERT_TRUE(BoxAxReadAttribute(kFlagsSet, {w}, &list, &a));
    ASSERT_TRUE(BoxAxReadAttribute(kFlagsSet, {w}, &list, &b));
    EXPECT_EQ(list.Count(), 1u);
    ASSERT_NE(a.pControl, nullptr);
    EXPECT_EQ(a.pControl, b.pControl);
    EXPECT_EQ(a.wFlags, kAxAttrSet);
    EXPECT_EQ(a.pControl->m_state, (BYTES{1, 2, 3})) << "the state bytes as the packet holds them";
    EXPECT_FALSE(a.pControl->m_fHidden) << "not in design mode";
    EXPECT_FALSE(BoxAxReadAttribute({0x00}, {w}, &list, &a)) << "no room for the flags";
}

TEST_F(AxControls, APacketThatIsNotThereWholeMakesNoControl)
{
    CAXControlList list(FALSE);
    AXCONTROLATTR a{};
    // TRUE says only that the flags could be read. The missing packet shows in the null control
    // and the empty list.
    EXPECT_TRUE(BoxAxReadAttribute(kFlagsSet, {77}, &list, &a));
    EXPECT_EQ(a.pControl, nullptr);
    EXPECT_EQ(list.Count(), 0u);
    EXPECT_TRUE(BoxAxReadAttribute(kFlagsSet, {}, &list, &a)) << "no packet: no control";
    EXPECT_EQ(list.Count(), 0u);
}

TEST_F(AxControls, InDesignModeAControlReadFromADocumentStaysHidden)
{
    CAXControlList list(TRUE);
    const WORD w = DataPacket({5});
    AXCONTROLATTR a{};
    ASSERT_TRUE(BoxAxReadAttribute(kFlagsSet, {w}, &list, &a));
    ASSERT_NE(a.pControl, nullptr);
    EXPECT_TRUE(a.pControl->m_fHidden);
    EXPECT_EQ(std::vector<LONG>(a.rc, a.rc + 4), (std::vector<LONG>{-10000, -10000, 100, 100}));
}

TEST_F(AxControls, SavesWriteTheStateIntoItsPacketOrSayTheyFailed)
{
    CAXControlList list(FALSE);
    AXCONTROLATTR a{};
    BoxAxAttrInit(&a);
    a.wFlags = kAxAttrSet;
    // The temporary bytes die at the end of this statement, so finding 9, 8, 7 in the packet later
    // also shows that the control kept its own copy.
    a.pControl = list.AddControlFromData(BYTES{9, 8, 7}.data(), 3);
    ASSERT_NE(a.pControl, nullptr);
    ASSERT_TRUE(BoxAxFirstSave(&a));
    ASSERT_NE(a.wPacket, 0);
    EXPECT_EQ(a.wFlags, kAxAttrSaved);
    EXPECT_EQ(getPrefixType(m_pArea, a.wPacket), kPfxTypeControlData);
    EXPECT_EQ(PacketBytes(a.wPacket), (BYTES{9, 8, 7}));
    // A re-save writes the state again; into a packet that is gone it fails and says so.
    a.pControl->m_state = {4, 4};
    EXPECT_TRUE(BoxAxResave(&a));
    // The packet keeps its size of three: the two new bytes overwrite the first two, and the 7 of
    // the first save stays behind them.
    EXPECT_EQ(PacketBytes(a.wPacket), (BYTES{4, 4, 7}));
    EXPECT_FALSE(g_boxAxSave.fWriteFailed);
    ASSERT_EQ(deleteSinglePrefix(m_pArea, a.wPacket), 0);
    EXPECT_FALSE(BoxAxResave(&a));
    EXPECT_TRUE(g_boxAxSave.fWriteFailed);
    // A first save with nowhere to write leaves the packet unset.
    AXCONTROLATTR b{};
    BoxAxAttrInit(&b);
    b.pControl = a.pControl;
    PfxBindCacheReaders(nullptr);
    EXPECT_FALSE(BoxAxFirstSave(&b));
    PfxBindCacheReaders(m_pArea);
    EXPECT_EQ(b.wPacket, 0);
}

TEST_F(AxControls, AnEventPassesAtMostTenArguments)
{
    struct ROW {
        size_t cArgs;
        LONG lPassed;
    } rows[] = {{0, 0}, {3, 3}, {10, 10}, {14, 10}};
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.cArgs);
        // Cleared for each row, because the rows of 10 and 14 arguments both expect 10 and a
        // leftover record could satisfy the second.
        EngSeamCallsClear();
        EXPECT_EQ(BoxAxFireEvent("Click", "Button1", std::vector<LONG>(r.cArgs, 1)), 0) << "no server: 0";
        EXPECT_EQ(LastValue("ObjScriptHostRunEvent"), r.lPassed);
    }
}

} // namespace
