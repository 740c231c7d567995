#include "typedlistfixture.h"

#include "engine/codeat.h"
#include "engine/codes.h"
#include "engine/deletion.h"
#include "engine/textstore.h"

#include <cstdio>

namespace {

class TypedListLevelProbe : public TypedListTest {
protected:
void DumpText(const char* what)
{
    const std::vector<BYTE> all = AllText();
    std::printf("== %s (len %zu, cursor %u)\n", what, all.size(), unsigned(EngTextCursorOffset()));
    size_t at = 0;
    std::string run;
    while (at < all.size()) {
        UINT n = EngRawCodeSize(all.data() + at, all.size() - at);
        if (n == 0) n = 1;
        if (n == 1 && all[at] >= 0x20 && all[at] < 0x7F) { run.push_back(char(all[at])); at += 1; continue; }
        if (!run.empty()) { std::printf("  '%s'\n", run.c_str()); run.clear(); }
        std::printf("%5zu:", at);
        for (UINT i = 0; i < n && i < 40; ++i) std::printf(" %02X", all[at + i]);
        std::printf(n > 40 ? " ...(%u)\n" : "\n", n);
        at += n;
    }
    if (!run.empty()) std::printf("  '%s'\n", run.c_str());
}

};

TEST_F(TypedListLevelProbe, Dump)
{
    ASSERT_EQ(Typed("1."), 0);
    ASSERT_EQ(Command("TabKey"), 0);
    ASSERT_EQ(Typed("First"), 0);
    ASSERT_EQ(Command("EnterKey"), 0);
    ASSERT_EQ(Typed("Second"), 0);
    DumpText("typed");
    std::printf("level %d\n", StyOutlineLevelAtCursor());
    ASSERT_EQ(Command("OutlineParagraphDemote"), 0);
    DumpText("demoted");
    std::printf("level %d\n", StyOutlineLevelAtCursor());
}

}  // namespace
