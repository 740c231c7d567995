// tblnotices_test.cpp: every notice the table commands queue has its text in the language
// library: a notice without one is reported as the fatal "texts could not be loaded" instead of
// saying what went wrong (a table made inside a table showed that).
#include "buildpaths.h"
#include "platform/maker/wres/wres.h"
#include "tables/floatcell.h"
#include "tables/rotate.h"
#include "tables/tblcreate.h"
#include "tables/tblinsdel.h"
#include "tables/tbljoin.h"
#include "tables/tblnames.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TableNotices, EveryNoticeOfTheTableCommandsHasItsText)
{
    ASSERT_TRUE(WresUseFile(QM_BINARY_DIR "/quillmark.qrs"));
    struct Row {
        const char* name;
        WORD wNotice;
    };
    const Row rows[] = {
        {"too many columns", kTblNoticeTooManyColumns},
        {"join: widths differ", kTblNoticeWidthsDiffer},
        {"join: no next table", kTblNoticeNoNextTable},
        {"join: too long", kTblNoticeJoinTooLong},
        {"split at the first row", kTblNoticeSplitFirstRow},
        {"block cuts a joined cell", kTblNoticeCutsJoin},
        {"every row deleted", kTblNoticeAllRows},
        {"every column deleted", kTblNoticeAllColumns},
        {"table in a table", kTblNoticeTableInTable},
        {"floating cell in a table", kTblNoticeFloatInTable},
        {"no such name", kTblNoticeBadName},
        {"join: skewed", kTblNoticeJoinSkewed},
        {"split: skewed", kTblNoticeSplitSkewed},
        {"nothing rotated", kTblNoticeNothingRotated},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        LPSTR psz = WresLoadString(kWresModuleLanguage, r.wNotice);
        ASSERT_NE(psz, nullptr) << r.wNotice;
        EXPECT_FALSE(std::string(psz).empty());
        WresFreeString(psz);
    }
    WresReset();
}

}  // namespace
