// mailbody_test.cpp: the mail command's message text taken from the selection: the selected
// characters as the body, the longest selection sent and one character more refused with
// message 4030.
#include "commands/seltest.h"

#include "files/mail.h"
#include "platform/win/msgbox.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using MailBody = Selection;

TEST_F(MailBody, TheSelectionIsTheBodyUpToItsLongestLength)
{
    // Ten characters more than the refused row needs: the text ends at 32016, so both rows' ends,
    // 32005 and 32006, fall inside it.
    const std::string strText(32010, 'q');
    Text({Ch("hello " + strText)}, 0);
    ASSERT_EQ(Send(0x0378, {0}), 0);
    ASSERT_EQ(Send(0x0003, {1}), 0);
    ExtendTo(5);
    PlatMsgBoxReset();
    ASSERT_EQ(FilMailPrepare(nullptr), 1);
    ASSERT_NE(FilMailBody(), nullptr);
    EXPECT_STREQ(FilMailBody(), "hello");
    EXPECT_TRUE(std::string(FilMailAttachPath()).empty()) << "no attachment with a selection";

    struct Row {
        const char* name;
        DWORD dwEnd;
        int nResult;
        size_t cBoxes;
    } rows[] = {
        {"31,999 characters are sent", 6 + 31999, 1, 0},
        {"32,000 are too many", 6 + 32000, 0, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Offset 6 is the first q, just past "hello ", so a row selects dwEnd less 6 characters.
        // The selection of the round before must end before a new one is anchored here.
        MoveTo(6);
        ASSERT_EQ(Send(0x0005, {}), 0);
        ASSERT_EQ(Send(0x0003, {1}), 0);
        ExtendTo(r.dwEnd);
        // Cleared for each row, so that the count below covers this call alone.
        PlatMsgBoxReset();
        EXPECT_EQ(FilMailPrepare(nullptr), r.nResult);
        ASSERT_EQ(PlatMsgBoxCount(), r.cBoxes);
        if (r.nResult == 1) {
            ASSERT_NE(FilMailBody(), nullptr);
            // Comparing the whole text shows that nothing is cut at the limit and no earlier body
            // remains.
            EXPECT_EQ(std::string(FilMailBody()), std::string(31999, 'q'));
        } else {
            EXPECT_EQ(PlatMsgBoxRecords(1).at(0).strText, "The selection is too long to be sent as the text of a message.");
            EXPECT_EQ(PlatMsgBoxRecords(1).at(0).uType, 0x2040u);
        }
    }
    // The body outlives the call that prepared it, so it is dropped before other tests run.
    FilMailClear();
    PlatMsgBoxReset();
}

}  // namespace
