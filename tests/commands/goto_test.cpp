// goto_test.cpp: the search for a substructure's anchor code by note number, and the go-to
// commands sent through the product-command executor over fixture texts.
#include "seltest.h"

#include "commands/goto.h"
#include "format/notenumseams.h"

#include <vector>

namespace {

class Goto : public Selection {
protected:
    void SetUp() override
    {
        Selection::SetUp();
        for (DWORD dwId : {10u, 11u, 12u, 13u})
            Packet(dwId);
    }
    // A note anchor naming its text packet, with the note flags.
    BYTES Note(WORD wCode, WORD wPacket) { return VI(wCode, {wPacket}, {}, 0x03); }
    // The text of the pieces, the cursor at the start of piece iCursor (the end for the count).
    void Doc(const std::vector<BYTES>& parts, size_t iCursor)
    {
        BYTES all;
        m_offsets.clear();
        for (const BYTES& p : parts) {
            m_offsets.push_back(DWORD(all.size()));
            all.insert(all.end(), p.begin(), p.end());
        }
        m_offsets.push_back(DWORD(all.size()));
        MakeTextWith(all, 0);
        MoveTo(m_offsets[iCursor]);
    }
    DWORD At(size_t iPiece) const { return m_offsets[iPiece]; }
    std::vector<DWORD> m_offsets;
};

TEST_F(Goto, FindSubstructureCodeGoesToANoteByItsNumber)
{
    // "a" F1 "b" E1 "c" F2 "d" F3 "e": footnotes at pieces 1, 5 and 7, an endnote at piece 3.
    const std::vector<BYTES> doc = {Ch("a"), Note(kEdtCodeFootnote, 10), Ch("b"), Note(kEdtCodeEndnote, 11), Ch("c"),
                                    Note(kEdtCodeFootnote, 12), Ch("d"), Note(kEdtCodeFootnote, 13), Ch("e")};
    struct ROW {
        const char* pszName;
        size_t iStart;
        WORD wCode;
        LONG lTarget;
        int iResult;
        size_t iEnd;   // the piece before which the cursor ends
    } rows[] = {
        {"forward from the top to footnote 2", 0, kEdtCodeFootnote, 2, 0, 5},
        {"forward to the last footnote", 0, kEdtCodeFootnote, 3, 0, 7},
        {"standing right before footnote 2, asked for it", 5, kEdtCodeFootnote, 2, 0, 5},
        {"back from the end to footnote 1", 9, kEdtCodeFootnote, 1, 0, 1},
        {"back to the footnote just before the cursor", 6, kEdtCodeFootnote, 2, 0, 5},
        {"from after footnote 3 back to footnote 2", 8, kEdtCodeFootnote, 2, 0, 5},
        {"an endnote is found among footnotes", 9, kEdtCodeEndnote, 1, 0, 3},
        {"beyond the last footnote fails, cursor back", 2, kEdtCodeFootnote, 4, 1, 2},
        {"number 0 fails", 4, kEdtCodeFootnote, 0, 1, 4},
        {"a second endnote that is not there fails", 0, kEdtCodeEndnote, 2, 1, 0},
        {"header codes carry no number", 4, 0x00D6, 1, 1, 4},
        {"a comment code is no note", 4, 0x1DD4, 1, 1, 4},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.pszName);
        Doc(doc, row.iStart);
        const DWORD dwRunning = FmtRunningNoteNumber(row.wCode);
        EXPECT_EQ(EdtFindSubstructureCode(row.lTarget, row.wCode, dwRunning), row.iResult);
        EXPECT_EQ(Cursor(), At(row.iEnd));
    }
}

}  // namespace
