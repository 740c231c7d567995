// attrhandlers_test.cpp: the attribute edit handler stack: growth, failure, removal by the exact
// triple from the top, and the forwarding of the family to the topmost edit.
#include "engine/enginetest.h"

#include "boxes/attrs/attrhandlers.h"
#include "core/qmexception.h"
#include "core/token.h"
#include "engine/tokenparam.h"
#include "platform/win/heap.h"

#include <vector>

namespace {

// Handlers that tell which context answered.
template <int N>
int Cmd(CQMToken* /*pToken*/)
{
    return N;
}
// The offset of 100 keeps a state answer apart from a command answer: context 4 gives 104 here and
// 4 from Cmd.
template <int N>
int State(CQMToken* /*pToken*/)
{
    return N + 100;
}
// Only the count tells which context ran, since the returned pointer is null for each N.
template <int N>
TOKENPARAM* Query(WORD /*wNumber*/, TOKENPARAM* /*pArgs*/, int /*nArgs*/, int* pnCount)
{
    *pnCount = N;
    return nullptr;
}

class AttrHandlers : public EngineTest {
protected:
    // Which contexts the stack holds, bottom first, by the answers of their handlers.
    static std::vector<int> Contexts()
    {
        std::vector<int> v;
        // The stack is freed when its last record goes, so a null pointer means no contexts. The
        // handlers ignore their token, which lets the loop call them with nullptr.
        const ATTRHANDLERSTACK* p = g_eng.pAttrHandlerStack;
        for (UINT i = 0; p != nullptr && i < p->cCount; ++i)
            v.push_back(p->pRecords[i].pfnCommand(nullptr));
        return v;
    }
    static int Forward(WORD wNumber = 0x01B7)
    {
        CQMToken tok(wNumber);
        return BoxForwardAttrCommand(&tok);
    }
};

TEST_F(AttrHandlers, GrowsByTenAndIsFreedWhenEmpty)
{
    EXPECT_EQ(g_eng.pAttrHandlerStack, nullptr);
    BoxPushAttrHandlers(Cmd<1>, State<1>, Query<1>);
    ASSERT_NE(g_eng.pAttrHandlerStack, nullptr);
    EXPECT_EQ(g_eng.pAttrHandlerStack->cCapacity, 10u);
    // With the first push this makes eleven records, one more than the starting capacity.
    for (int i = 0; i < 10; ++i)
        BoxPushAttrHandlers(Cmd<2>, State<2>, Query<2>);
    EXPECT_EQ(g_eng.pAttrHandlerStack->cCapacity, 20u) << "the eleventh record grew it by ten";
    EXPECT_EQ(g_eng.pAttrHandlerStack->cCount, 11u);
    EXPECT_EQ(Forward(), 2);
    // Each pop takes one matching record from the top, so ten calls uncover the first push again.
    for (int i = 0; i < 10; ++i)
        BoxPopAttrHandlers(Cmd<2>, State<2>, Query<2>);
    EXPECT_EQ(Forward(), 1);
    BoxPopAttrHandlers(Cmd<1>, State<1>, Query<1>);
    EXPECT_EQ(g_eng.pAttrHandlerStack, nullptr) << "freed at count 0";
    EXPECT_TRUE(NoticeCodes().empty());
}

TEST_F(AttrHandlers, AFailedAllocationThrowsOneAndLeavesTheStack)
{
    for (unsigned nth : {1u, 2u}) {
        SCOPED_TRACE(nth);
        // A first push allocates twice. When the second allocation fails, the record already made
        // must not stay behind in g_eng, or later code would find a stack without its array.
        PlatHeapFailAt(EngHeap(), nth);   // the stack record, then its array
        try {
            BoxPushAttrHandlers(Cmd<1>, State<1>, Query<1>);
            ADD_FAILURE() << "no exception";
        } catch (const CQuillmarkException& e) {
            EXPECT_EQ(e.GetCode(), 1);
        }
        PlatHeapFailReset();
        EXPECT_EQ(g_eng.pAttrHandlerStack, nullptr);
    }
    // Ten records fill the capacity, so the next push has to grow the array, and that allocation
    // is the one made to fail. The old records must survive it.
    for (int i = 0; i < 10; ++i)
        BoxPushAttrHandlers(Cmd<1>, State<1>, Query<1>);
    PlatHeapFailAt(EngHeap(), 1);
    EXPECT_THROW(BoxPushAttrHandlers(Cmd<2>, State<2>, Query<2>), CQuillmarkException) << "growth";
    PlatHeapFailReset();
    EXPECT_EQ(g_eng.pAttrHandlerStack->cCount, 10u);
    EXPECT_EQ(Forward(), 1);
}

TEST_F(AttrHandlers, PopTakesTheExactTripleFromTheTopAndKeepsTheOrderAbove)
{
    BoxPushAttrHandlers(Cmd<1>, State<1>, Query<1>);
    BoxPushAttrHandlers(Cmd<2>, State<2>, Query<2>);
    BoxPushAttrHandlers(Cmd<3>, State<3>, Query<3>);
    BoxPushAttrHandlers(Cmd<2>, State<2>, Query<2>);
    BoxPushAttrHandlers(Cmd<4>, State<4>, Query<4>);
    BoxPopAttrHandlers(Cmd<2>, State<2>, Query<1>);   // no record holds this triple
    EXPECT_EQ(Contexts(), (std::vector<int>{1, 2, 3, 2, 4}));
    BoxPopAttrHandlers(Cmd<2>, State<2>, Query<2>);
    EXPECT_EQ(Contexts(), (std::vector<int>{1, 2, 3, 4})) << "the upper of the two goes";
    // Removing the bottom record keeps the others in their order, so the topmost edit is still
    // context 4.
    BoxPopAttrHandlers(Cmd<1>, State<1>, Query<1>);
    EXPECT_EQ(Contexts(), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(Forward(), 4);
    CQMToken tok(0x01B7);
    EXPECT_EQ(BoxForwardAttrState(&tok), 104);
    int n = -1;
    EXPECT_EQ(BoxForwardAttrQuery(0x407F, nullptr, 0, &n), nullptr);
    EXPECT_EQ(n, 4);
}

TEST_F(AttrHandlers, WithoutAnEditTheFamilyQueuesNoticeTwenty)
{
    CQMToken tok(0x01B7);
    EXPECT_EQ(BoxForwardAttrCommand(&tok), 0);
    EXPECT_EQ(BoxForwardAttrState(&tok), 1) << "not available";
    // Starts at 5 so that the 0 below proves the count is written even when no handler runs.
    int n = 5;
    EXPECT_EQ(BoxForwardAttrQuery(0x407F, nullptr, 0, &n), nullptr);
    EXPECT_EQ(n, 0);
    BoxPopAttrHandlers(Cmd<1>, State<1>, Query<1>);
    // The three notices come from the command, the query and the pop, which finds no record to
    // remove.
    EXPECT_EQ(NoticeCodes(), (std::vector<WORD>{20, 20, 20})) << "the state check reports nothing";
}

}  // namespace
