// settingcodes_test.cpp: the run of setting codes that opens a paragraph (or the text), read from
// the cursor: the undo marks and kept deletions among the settings passed, a closing mark after a
// setting taken with it, a setting kept deleted not counted, text ending the run, never past the
// limit.
#include "engine/settingcodes.h"
#include "engine/steptest.h"

#include "engine/brackets.h"
#include "engine/textstore.h"

#include <initializer_list>
#include <vector>

namespace {

class SettingCodesTest : public StepTest {};

const BYTES kMargin = W(0x00D2, 0, {0x60, 0x09});
const BYTES kHeight = W(0x00D3, 0, {0x2C, 0x01});
const BYTES kPaper = W(0x11D1, 0, {0x00, 0x00});
const BYTES kLanguage = W(0x1CD4, 0, {'E', 'N'});

struct EndCase {
    const char* name;
    std::vector<BYTES> parts;
    size_t iCursor;   // the part the cursor stands before
    size_t iEnd;      // the part the run ends before
    size_t iLimit;    // the part the limit stands before (parts.size(): the text's end)
    bool bTemplate;   // the template's groups (0xD0 to 0xD4) rather than a paragraph's
};

TEST_F(SettingCodesTest, TheRunEndsAfterItsLastSettingAndItsStepsClosingMark)
{
    const BYTES open = Br(kEngBrMarkOpen, 7);
    const BYTES close = Br(kEngBrMarkClose, 7);
    const BYTES kept = Br(kEngBrOpen, 8);
    const BYTES keptEnd = Br(kEngBrClose, 8);
    const std::vector<EndCase> cases = {
        {"two settings before the text", {kMargin, kHeight, Ch("a")}, 0, 2, 3, false},
        {"each in its step's marks", {open, kMargin, close, open, kHeight, close, open, Ch("a"), close}, 0, 6, 9, false},
        {"the text's own opening mark is left", {kMargin, open, Ch("a"), close}, 0, 1, 4, false},
        {"a closing mark before any setting belongs before", {close, kMargin, Ch("a")}, 0, 2, 3, false},
        {"from the cursor on", {Ch("x"), B(kCodeHardReturn), kPaper, kMargin, Ch("a")}, 2, 4, 5, false},
        {"text first: no run", {Ch("a"), kMargin}, 0, 0, 2, false},
        {"never past the limit", {kMargin, kHeight, Ch("a")}, 0, 1, 1, false},
        {"a kept deletion is passed whole", {kMargin, kept, Ch("b"), keptEnd, kHeight, Ch("a")}, 0, 5, 6, false},
        {"a setting kept deleted does not count", {kMargin, kept, kHeight, keptEnd, Ch("a")}, 0, 1, 5, false},
        {"a language code is no paragraph setting", {kMargin, kLanguage, kHeight, Ch("a")}, 0, 1, 4, false},
        {"but one of the template's top", {kMargin, kLanguage, kHeight, Ch("a")}, 0, 3, 4, true},
        {"the whole text", {kMargin, kHeight}, 0, 2, 2, false},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        BYTES text;
        std::vector<DWORD> at;
        for (const BYTES& p : c.parts) {
            at.push_back(DWORD(text.size()));
            text.insert(text.end(), p.begin(), p.end());
        }
        at.push_back(DWORD(text.size()));
        MakeTextWith(text, at[c.iCursor]);
        const DWORD dwLimit = at[c.iLimit];
        const DWORD dwEnd = c.bTemplate ? EngSettingCodesEnd(0xD0, 0xD4, dwLimit) : EngParagraphSettingsEnd(dwLimit);
        EXPECT_EQ(dwEnd, at[c.iEnd]);
        EXPECT_EQ(EngTextCursorOffset(), at[c.iCursor]) << "the cursor stays";
    }
}

}  // namespace
