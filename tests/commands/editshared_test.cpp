// editshared_test.cpp: paragraphs inserted from a document stream, from memory and from a file
// whose header gives the stream's offset, and the step back over a sentence's spaces.
#include "engine/instest.h"

#include "commands/editshared.h"
#include "engine/markers.h"
#include "format/markgoto.h"
#include "platform/maker/wio/wio.h"

#include <string>
#include <vector>

namespace {

// A document file: the 16-byte header with the stream offset at byte 4, filler up to the
// offset, then the stream.
BYTES StreamFile(const BYTES& stream, DWORD dwOffset = 20)
{
    // At the default offset of 20, four 0xEE bytes lie between the 16-byte header and the stream.
    // An insertion that began right after the header, without reading the offset, would put them
    // into the text and fail the comparison. The offset must be at least 8, because the loop below
    // writes bytes 4 to 7 of this buffer.
    BYTES v(dwOffset, 0xEE);
    // The offset is stored low byte first, so 20 becomes 14 00 00 00 in hexadecimal.
    for (int i = 0; i < 4; ++i)
        v[4 + i] = BYTE(dwOffset >> (8 * i));
    v.insert(v.end(), stream.begin(), stream.end());
    return v;
}

// An empty subclass gives these tests a suite name of their own while they keep the fixture's
// helpers.
class ParagraphStream : public InsTest {};

TEST_F(ParagraphStream, ParagraphsGoInWholeFromMemoryOrFromTheFilesStream)
{
    const BYTES stream = Txt({Ch("ab"), B(0xCC), W(0x05D3, 0, {1}), Ch("cd")});
    const BYTES longRun(1500, 'q');   // more than one 1,024-byte read
    struct ROW {
        const char* name;
        bool bFile;
        BYTES stream;
        DWORD dwOptions;
    } rows[] = {
        {"from memory", false, stream, 0},
        {"from the file", true, stream, kEdtStreamFromFile},
        {"a stream longer than the buffer", true, longRun, kEdtStreamFromFile},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        Make({Ch("x"), Ch("y")}, 1);
        WFILE* pFile = row.bFile ? MakeFile(StreamFile(row.stream)) : nullptr;
        // The file rows pass a length of 0, so the expected text has to come through pFile.
        EXPECT_EQ(EdtInsertParagraphStream(row.stream.data(), row.bFile ? 0 : DWORD(row.stream.size()), pFile,
                                           row.dwOptions), 0);
        ExpectText({Ch("x"), row.stream, Ch("y")});
        // Offsets count bytes: the "x" takes one, so the 1,500-byte run leaves the cursor at
        // 1,501.
        EXPECT_EQ(Cursor(), 1 + row.stream.size()) << "the insertion point follows the text";
        EXPECT_EQ(g_eng.doc.wSelection, kEdtSelKindAfterStream);
    }
}

TEST_F(ParagraphStream, TheInsertedTextCanStaySelected)
{
    // Seventy paragraphs of a thousand bytes: the selection then spans more than 64 KB.
    BYTES longStream;
    // 70 times 1,000 bytes is 70,000, above the 65,536 that a 16-bit length can hold. The letter
    // changes with each paragraph, so a lost or swapped one shows in the comparison.
    for (int i = 0; i < 70; ++i) {
        const BYTES para = Txt({Ch(std::string(999, char('a' + i % 26))), B(0xCC)});
        longStream.insert(longStream.end(), para.begin(), para.end());
    }
    const struct ROW {
        const char* name;
        BYTES stream;
    } rows[] = {
        {"a short text", Txt({Ch("ab"), B(0xCC), Ch("c")})},
        {"a text past 64 KB", longStream},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        Make({Ch("x"), Ch("y")}, 1);
        EXPECT_EQ(EdtInsertParagraphStream(row.stream.data(), DWORD(row.stream.size()), nullptr, kEdtStreamSelect), 0);
        ExpectText({Ch("x"), row.stream, Ch("y")});
        EXPECT_EQ(g_eng.doc.wSelection, kEdtSelKindNormal);
        EXPECT_EQ(Cursor(), 1 + row.stream.size()) << "the insertion point follows the text";
        // A fatal check, because the lines below go to this mark and free it.
        ASSERT_NE(g_eng.doc.hSelAnchor, kEngMarkNone);
        // This moves the cursor, so the insertion point had to be checked before it.
        EngMarkGoto(g_eng.doc.hSelAnchor);
        EXPECT_EQ(Cursor(), 1u) << "the anchor stands at the start of the inserted text";
        // The mark and the selection are cleared here so that the next row starts without them.
        EngMarkFree(g_eng.doc.hSelAnchor);
        g_eng.doc.hSelAnchor = kEngMarkNone;
        g_eng.doc.wSelection = 0;
    }
}

TEST_F(ParagraphStream, ADamagedHeaderInsertsNothing)
{
    const BYTES stream = Ch("ab");
    BYTES shortHeader = StreamFile(stream);
    // The cut leaves bytes 4 to 7 whole, so the offset still reads 20 in a file of 10 bytes.
    shortHeader.resize(10);
    struct ROW {
        const char* name;
        BYTES file;
    } rows[] = {
        {"a header shorter than 16 bytes", shortHeader},
        {"an offset past the end", StreamFile(stream, 20)},
        {"an offset inside the header", StreamFile(stream, 8)},
    };
    // Only the low byte changes, from 20 to 240, while the file is 22 bytes long.
    rows[1].file[4] = 0xF0;   // the offset now lies far past the end
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        Make({Ch("x"), Ch("y")}, 1);
        WFILE* pFile = MakeFile(row.file);
        EXPECT_EQ(EdtInsertParagraphStream(nullptr, 0, pFile, kEdtStreamFromFile), kWioErrDamaged);
        ExpectText({Ch("x"), Ch("y")});
    }
}

TEST_F(ParagraphStream, ACodeCutByTheStreamsEndEndsTheInsertion)
{
    Make({Ch("x"), Ch("y")}, 1);
    const BYTES whole = W(0x05D3, 0, {1});
    BYTES stream = Txt({Ch("a"), B(0xCC), Ch("b"), whole});
    // This takes the last three bytes of the code, the final item in the stream.
    stream.resize(stream.size() - 3);
    // The cut code is no error: the call still returns 0, what came before the code stays, and no
    // part of the code enters the text.
    EXPECT_EQ(EdtInsertParagraphStream(stream.data(), DWORD(stream.size()), nullptr, 0), 0);
    ExpectText({Ch("x"), Ch("a"), B(0xCC), Ch("b"), Ch("y")});
}

TEST_F(ParagraphStream, EachParagraphGoesBeforeTheSpacesThatEndTheSentence)
{
    // Offset 3 lies between the two space codes. The text is expected at offset 2, so the
    // insertion first steps back over 0x80 and stops behind the period.
    Make({Ch("x."), B(0x80), B(0x81), Ch("y")}, 3);
    EXPECT_EQ(EdtInsertParagraphStream(reinterpret_cast<const BYTE*>("ab"), 2, nullptr, 0), 0);
    ExpectText({Ch("x."), Ch("ab"), B(0x80), B(0x81), Ch("y")});

    // Here the cursor starts at 2, directly behind the period, and TRUE lets it go back over that
    // as well, to 1.
    Make({Ch("x."), B(0x80), Ch("y")}, 2);
    EdtStepBackOverSpaces(TRUE);
    EXPECT_EQ(Cursor(), 1u) << "over the space and the sentence end";
}

TEST_F(ParagraphStream, PunctuationIsSteppedOverUpToASentenceEnd)
{
    struct ROW {
        const char* name;
        const char* psz;
        BOOL fStop;
        DWORD dwAfter;
    } rows[] = {
        {"over the marks to the letter", ")\".,b", FALSE, 4},
        {"stopping after the sentence end", ")\".,b", TRUE, 3},
        {"a soft space is no punctuation", "", FALSE, 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        Make({Ch(row.psz), B(0x80), Ch("z")}, 0);
        EdtStepOverPunctuation(row.fStop);
        EXPECT_EQ(Cursor(), row.dwAfter);
    }
}

}  // namespace
