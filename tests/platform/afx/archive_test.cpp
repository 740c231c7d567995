// archive_test.cpp: what an archive writes, byte for byte, and that reading gives it back;
// the ends of the data, text lines and stored objects.
#include "platform/afx/archive.h"
#include "platform/afx/memfile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using BYTES = std::vector<BYTE>;

// Reads the whole file from its start and then puts the position back, so looking at the bytes
// does not disturb a test. A storing archive must have been closed or destroyed first, or its
// buffered bytes may be absent.
BYTES FileBytes(CMemFile& file)
{
    const DWORD nOld = file.GetPosition();
    BYTES bytes(file.GetLength());
    file.SeekToBegin();
    file.Read(bytes.data(), UINT(bytes.size()));
    file.Seek(LONG(nOld), CFile::begin);
    return bytes;
}

// A memory file holding the given bytes, positioned at its start.
void Fill(CMemFile& file, const BYTES& bytes)
{
    file.Write(bytes.data(), UINT(bytes.size()));
    // Without the rewind, a loading archive would start behind the data and find nothing.
    file.SeekToBegin();
}

TEST(CArchive, NumbersAreLittleEndianAndComeBackUnchanged)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        // The casts choose the overload and with it the number of bytes written, so changing one
        // changes the file layout.
        ar << BYTE(0xAB) << WORD(0x1234) << SHORT(-2) << LONG(-100000) << DWORD(0xCAFEBABE);
        ar << 7 << 4000000000u << 'q' << 1.5f << -2.25;
        ar.Close();
    }
    // The values follow one another without padding, 34 bytes in all; the float starts right after
    // the single byte of "q". For example, -100000 is 0xFFFE7960 and is stored lowest byte first
    // as 60 79 FE FF, and 4000000000 is 0xEE6B2800.
    const BYTES expected = {
        0xAB,                                        // BYTE
        0x34, 0x12,                                  // WORD
        0xFE, 0xFF,                                  // SHORT -2
        0x60, 0x79, 0xFE, 0xFF,                      // LONG -100000
        0xBE, 0xBA, 0xFE, 0xCA,                      // DWORD
        0x07, 0x00, 0x00, 0x00,                      // int, as 32 bits
        0x00, 0x28, 0x6B, 0xEE,                      // unsigned, as 32 bits
        'q',                                         // char
        0x00, 0x00, 0xC0, 0x3F,                      // float 1.5
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0xC0,  // double -2.25
    };
    EXPECT_EQ(FileBytes(file), expected);

    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    BYTE by = 0;
    WORD w = 0;
    SHORT sh = 0;
    LONG l = 0;
    DWORD dw = 0;
    int n = 0;
    UINT u = 0;
    char ch = 0;
    float f = 0;
    double d = 0;
    // The data carries no type marks, so the variables must have the same types and order as the
    // values written above.
    ar >> by >> w >> sh >> l >> dw >> n >> u >> ch >> f >> d;
    EXPECT_EQ(by, 0xAB);
    EXPECT_EQ(w, 0x1234);
    EXPECT_EQ(sh, -2);
    EXPECT_EQ(l, -100000);
    EXPECT_EQ(dw, 0xCAFEBABEu);
    EXPECT_EQ(n, 7);
    EXPECT_EQ(u, 4000000000u);
    EXPECT_EQ(ch, 'q');
    // Exact comparison is fine here, because 1.5 and -2.25 have exact binary forms.
    EXPECT_EQ(f, 1.5f);
    EXPECT_EQ(d, -2.25);
}

TEST(CArchive, StringLengthPrefixInEachForm)
{
    struct ROW { const char* name; int nLength; BYTES prefix; };
    // Lengths up to 254 take one byte. 0xFF announces a 16-bit length, and 0xFFFF in that place
    // announces a 32-bit one. 0xFFFE there marks 16-bit text, as the next test shows, so a text of
    // exactly that length must move on to the long form. 70000 is 0x00011170, stored as 70 11 01
    // 00.
    const ROW rows[] = {
        {"empty", 0, {0x00}},
        {"short", 5, {0x05}},
        {"longest one-byte", 254, {0xFE}},
        {"first two-byte", 255, {0xFF, 0xFF, 0x00}},
        {"longest two-byte", 0xFFFD, {0xFF, 0xFD, 0xFF}},
        {"0xFFFE is a marker, not a length", 0xFFFE, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
        {"four-byte", 70000, {0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // The fill is overwritten with a running alphabet, so that a piece of text lost or read
        // twice is likely to show as a break in the sequence.
        std::string text(size_t(r.nLength), 'x');
        for (size_t i = 0; i < text.size(); ++i)
            text[i] = char('a' + i % 26);
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            // The byte after the text is a sentinel: it reads back as 0x5A only if the reader took
            // exactly the prefix and the text. No Close is called, so the archive's destructor has
            // to write out what is buffered.
            ar << CString(text.data(), r.nLength) << BYTE(0x5A);
        }
        const BYTES bytes = FileBytes(file);
        // The size must be right before the prefix is cut out below, or the iterator could run
        // past the end.
        ASSERT_EQ(bytes.size(), r.prefix.size() + text.size() + 1);
        EXPECT_EQ(BYTES(bytes.begin(), bytes.begin() + std::ptrdiff_t(r.prefix.size())), r.prefix);
        EXPECT_EQ(bytes.back(), 0x5A);

        file.SeekToBegin();
        CArchive ar(&file, CArchive::load);
        CString back("stale");
        BYTE by = 0;
        ar >> back >> by;
        EXPECT_EQ(back.GetLength(), r.nLength);
        // Comparing inside EXPECT_TRUE keeps a failure from printing up to 70000 characters twice.
        EXPECT_TRUE(std::string(static_cast<LPCTSTR>(back), size_t(back.GetLength())) == text);
        EXPECT_EQ(by, 0x5A);
    }
}

TEST(CArchive, SixteenBitTextMarkerReadsAsUtf8)
{
    CMemFile file;
    // After 0xFF and the marker 0xFFFE comes the count 2, which counts 16-bit units and not bytes.
    // The units 0x0061 and 0x20AC follow, four bytes in the file, and become one and three bytes
    // of UTF-8. The final 0x07 shows that reading stopped at the right place.
    Fill(file, {0xFF, 0xFE, 0xFF, 0x02, 'a', 0x00, 0xAC, 0x20, 0x07});
    CArchive ar(&file, CArchive::load);
    CString s;
    BYTE by = 0;
    ar >> s >> by;
    EXPECT_STREQ(s, "a\xE2\x82\xAC");
    EXPECT_EQ(by, 0x07);
}

TEST(CArchive, ByteBlocksLargerThanTheBufferComeBackUnchanged)
{
    std::vector<BYTE> block(10000);
    // The cast keeps the low eight bits, so the values wrap: index 37 gives 259, stored as 3.
    for (size_t i = 0; i < block.size(); ++i)
        block[i] = BYTE(i * 7);
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store, /*nBufSize=*/512);
        // These two bytes go into the buffer first, so the large block starts while the buffer is
        // partly filled and they must reach the file ahead of it.
        ar << WORD(1);
        ar.Write(block.data(), UINT(block.size()));
        ar.Write("tail", 4);
    }
    EXPECT_EQ(file.GetLength(), 2u + 10000u + 4u);

    file.SeekToBegin();
    CArchive ar(&file, CArchive::load, /*nBufSize=*/512);
    WORD w = 0;
    // Reading the word fills the buffer, so the large Read below has to join what is already
    // buffered with what is still in the file.
    ar >> w;
    std::vector<BYTE> back(block.size());
    EXPECT_EQ(ar.Read(back.data(), UINT(back.size())), UINT(back.size()));
    EXPECT_EQ(back, block);
    // The zero fill ends the text after the four bytes read, which the string comparison needs.
    char tail[10] = {};
    EXPECT_EQ(ar.Read(tail, sizeof tail), 4u);                 // fewer at the end, no exception
    EXPECT_STREQ(tail, "tail");
    // At the end, Read keeps answering 0. Only the typed reads in the next test throw.
    EXPECT_EQ(ar.Read(tail, sizeof tail), 0u);
}

TEST(CArchive, ReadingPastTheEndThrowsEndOfFile)
{
    struct ROW { const char* name; BYTES data; void (*pfnRead)(CArchive&); };
    // Each row runs out at another point. In "double after a word" the word takes two of five
    // bytes and leaves three of the eight needed. The huge length is 0x7FFFFFFF with a single byte
    // behind it, so the announced length alone must not be believed. In the last row 0xFFFF
    // announces a 32-bit count, of which one byte is there.
    const ROW rows[] = {
        {"byte from nothing", {}, [](CArchive& ar) { BYTE b; ar >> b; }},
        {"double word from two bytes", {1, 2}, [](CArchive& ar) { DWORD dw; ar >> dw; }},
        {"double after a word", {1, 2, 3, 4, 5}, [](CArchive& ar) { WORD w; double d; ar >> w >> d; }},
        {"text longer than the data", {0x05, 'a', 'b'}, [](CArchive& ar) { CString s; ar >> s; }},
        {"huge four-byte length", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 'a'}, [](CArchive& ar) { CString s; ar >> s; }},
        {"count cut short", {0xFF, 0xFF, 0x01}, [](CArchive& ar) { ar.ReadCount(); }},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        CMemFile file;
        Fill(file, r.data);
        CArchive ar(&file, CArchive::load);
        // -1 stands for no exception, so a read that wrongly succeeds fails the comparison below.
        int nCause = -1;
        try {
            r.pfnRead(ar);
        } catch (CArchiveException* e) {
            nCause = e->m_cause;
            // AFX exceptions are thrown by pointer, and the handler that ends one must release it
            // through Delete.
            e->Delete();
        }
        EXPECT_EQ(nCause, CArchiveException::endOfFile);
    }
}

TEST(CArchive, WrongDirectionIsRefused)
{
    CMemFile file;
    {
        // This archive lives in its own block, so it is gone before a second one is opened on the
        // same file.
        CArchive ar(&file, CArchive::load);
        int nCause = -1;
        try {
            ar << BYTE(1);
        } catch (CArchiveException* e) {
            nCause = e->m_cause;
            e->Delete();
        }
        EXPECT_EQ(nCause, CArchiveException::readOnly);
    }
    CArchive ar(&file, CArchive::store);
    int nCause = -1;
    try {
        BYTE b;
        ar >> b;
    } catch (CArchiveException* e) {
        nCause = e->m_cause;
        e->Delete();
    }
    EXPECT_EQ(nCause, CArchiveException::writeOnly);
    // The refused read must leave the archive as it was, still storing and still tied to its file.
    EXPECT_TRUE(ar.IsStoring());
    EXPECT_EQ(ar.GetFile(), &file);
}

TEST(CArchive, CountsUseTheLongFormFrom0xFFFF)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar.WriteCount(3);
        ar.WriteCount(0xFFFF);
    }
    // Counts start with 16 bits, not with one byte as text lengths do. 0xFFFF in that place
    // announces a 32-bit value, so the count 0xFFFF cannot stand for itself and takes six bytes.
    EXPECT_EQ(FileBytes(file), (BYTES{0x03, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}));
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    EXPECT_EQ(ar.ReadCount(), 3u);
    EXPECT_EQ(ar.ReadCount(), 0xFFFFu);
}

TEST(CArchive, TextLines)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar.WriteString("one\r\ntwo\n\nthree-is-long");
        // A null text must add nothing, since the last line read below ends with "three-is-long".
        ar.WriteString(nullptr);
    }
    file.SeekToBegin();
    {
        CArchive ar(&file, CArchive::load);
        std::vector<std::string> lines;
        CString line;
        // The guard ends the loop after ten lines, so a ReadString that missed the end would fail
        // the test instead of hanging it.
        for (int nGuard = 0; nGuard < 10 && ar.ReadString(line); ++nGuard)
            lines.push_back(static_cast<LPCTSTR>(line));
        // Both "\r\n" and "\n" end a line and are removed. Two line ends in a row give an empty
        // line, and the last line counts although nothing ends it.
        EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "", "three-is-long"}));
        EXPECT_FALSE(ar.ReadString(line));
    }
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    // Six bytes hold five characters and the terminator, just enough for "three".
    char sz[6];
    EXPECT_STREQ(ar.ReadString(sz, sizeof sz), "one");
    EXPECT_STREQ(ar.ReadString(sz, sizeof sz), "two");
    EXPECT_STREQ(ar.ReadString(sz, sizeof sz), "");
    EXPECT_STREQ(ar.ReadString(sz, sizeof sz), "three");       // cut to the buffer
    // The remainder "-is-long" is not handed out as a further line; it was dropped when the line
    // was cut.
    EXPECT_EQ(ar.ReadString(sz, sizeof sz), nullptr);
}

TEST(CArchive, FlushWhileLoadingPutsTheFileWhereReadingStopped)
{
    CMemFile file;
    Fill(file, {1, 2, 3, 4, 5, 6});
    CArchive ar(&file, CArchive::load);
    WORD w = 0;
    ar >> w;                                                   // the buffer took all six
    EXPECT_EQ(file.GetPosition(), 6u);
    // Six bytes were taken from the file but only two were used, so Flush has to move the file
    // back by four, to position 2.
    ar.Flush();
    EXPECT_EQ(file.GetPosition(), 2u);
    BYTE b = 0;
    // The buffer was given up by Flush, so this read fetches from position 2 and finds 3.
    ar >> b;
    EXPECT_EQ(b, 3);
}

// Serialisable classes for the object tests.
class CNode : public CObject {
    // Gives the class its runtime information and the typed operator>> used for m_pNext. It needs
    // the matching IMPLEMENT_SERIAL below.
    DECLARE_SERIAL(CNode)
public:
    CString m_strName;
    CNode* m_pNext = nullptr;                    // not owned
    // One function serves both directions, so the two branches must name the members in the same
    // order. Storing m_pNext stores the object it points to, which calls Serialize again for the
    // rest of the chain.
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            ar << m_strName << m_pNext;
            return;
        }
        ar >> m_strName >> m_pNext;
    }
};

class CLeaf : public CNode {
    DECLARE_SERIAL(CLeaf)
public:
    LONG m_nValue = 0;
    void Serialize(CArchive& ar) override
    {
        // The base part comes first in both directions. Moving or dropping this call on one side
        // would shift everything read after it.
        CNode::Serialize(ar);
        if (ar.IsStoring())
            ar << m_nValue;
        else
            ar >> m_nValue;
    }
};

// Unrelated to CNode and without data of its own, so it can serve as the wrong class in a request.
class COther : public CObject {
    DECLARE_SERIAL(COther)
};

// The last argument is the schema number. It is written with the class name, and loading refuses a
// stored number that differs. The CNode name and schema are spelled out byte by byte in the
// damaged-object test, so changing them here means changing them there.
IMPLEMENT_SERIAL(CNode, CObject, 1)
IMPLEMENT_SERIAL(CLeaf, CNode, 2)
IMPLEMENT_SERIAL(COther, CObject, 1)

TEST(CArchiveObjects, ObjectsComeBackWithTheirClassesAndSharing)
{
    CLeaf leaf;
    leaf.m_strName = "leaf";
    leaf.m_nValue = 42;
    CNode head;
    head.m_strName = "head";
    head.m_pNext = &leaf;
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        COther other;
        // Storing head already stores leaf through m_pNext, so the second leaf becomes a mere
        // reference to it. The cast gives the null pointer a type that selects the object
        // operator.
        ar << &head << &leaf << static_cast<CObject*>(nullptr) << &other;
    }
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    CNode* pHead = nullptr;
    CLeaf* pLeaf = nullptr;
    // Starts non-null, so the check at the end proves that reading a null object really clears the
    // pointer.
    CObject* pNull = &head;
    COther* pOther = nullptr;
    ar >> pHead >> pLeaf >> pNull >> pOther;
    // The owners are set up before the first ASSERT, which may leave the test early. The leaf is
    // reached from two places but owned once, since a node does not delete its next.
    std::unique_ptr<CNode> ownHead(pHead);
    std::unique_ptr<CLeaf> ownLeaf(pLeaf);
    std::unique_ptr<COther> ownOther(pOther);
    EXPECT_NE(pOther, nullptr);
    ASSERT_NE(pHead, nullptr);
    ASSERT_NE(pLeaf, nullptr);
    EXPECT_EQ(pHead->GetRuntimeClass(), RUNTIME_CLASS(CNode));
    EXPECT_STREQ(pHead->m_strName, "head");
    EXPECT_EQ(pHead->m_pNext, pLeaf);                          // one object, read once
    EXPECT_STREQ(pLeaf->m_strName, "leaf");
    EXPECT_EQ(pLeaf->m_nValue, 42);
    EXPECT_EQ(pLeaf->m_pNext, nullptr);
    EXPECT_EQ(pNull, nullptr);
}

TEST(CArchiveObjects, DamagedOrUnexpectedObjectsAreRefused)
{
    // The class tag of CNode: new class, schema 1, name.
    const BYTES nodeTag = {0xFF, 0xFF, 0x01, 0x00, 0x05, 0x00, 'C', 'N', 'o', 'd', 'e'};
    // The complete object is the tag of 11 bytes followed by its four bytes of member data.
    BYTES nodeObject = nodeTag;
    for (BYTE b : BYTES{0x01, 'n', 0x00, 0x00})                // name "n", next null
        nodeObject.push_back(b);
    BYTES wrongSchema = nodeObject;
    // Index 2 is the low byte of the schema number, which turns 1 into 7.
    wrongSchema[2] = 0x07;
    BYTES unknownClass = nodeObject;
    // Index 8 is the "o" of the name, so the file now asks for "CNXde", which is not registered.
    unknownClass[8] = 'X';
    // The name length is 255 and no name follows. The expected cause is badClass and not
    // endOfFile, so the length must be refused before the name is read.
    BYTES longName = {0xFF, 0xFF, 0x01, 0x00, 0xFF, 0x00};
    struct ROW { const char* name; BYTES data; CRuntimeClass* pRequested; int nCause; };
    // A null request accepts any class. 0x0005 refers to a fifth entry where nothing has been
    // loaded. 0x8003 has the high bit set, which makes it a reference to a class instead of an
    // object. The last row loses the two bytes of m_pNext, so it fails in the middle of Serialize,
    // after the object was created.
    const ROW rows[] = {
        {"another class than asked", nodeObject, RUNTIME_CLASS(COther), CArchiveException::badClass},
        {"derived class asked of a base", nodeObject, RUNTIME_CLASS(CLeaf), CArchiveException::badClass},
        {"other schema", wrongSchema, RUNTIME_CLASS(CNode), CArchiveException::badSchema},
        {"unknown class", unknownClass, RUNTIME_CLASS(CNode), CArchiveException::badClass},
        {"overlong class name", longName, nullptr, CArchiveException::badClass},
        {"reference to no object", {0x05, 0x00}, nullptr, CArchiveException::badIndex},
        {"reference to no class", {0x03, 0x80}, nullptr, CArchiveException::badIndex},
        {"object cut short", BYTES(nodeObject.begin(), nodeObject.end() - 2), nullptr, CArchiveException::endOfFile},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        CMemFile file;
        Fill(file, r.data);
        CArchive ar(&file, CArchive::load);
        int nCause = -1;
        try {
            // The pointer is owned at once, so an object returned where a refusal was expected
            // does not leak.
            std::unique_ptr<CObject> p(ar.ReadObject(r.pRequested));
        } catch (CArchiveException* e) {
            nCause = e->m_cause;
            e->Delete();
        }
        EXPECT_EQ(nCause, r.nCause);
    }
}

TEST(CArchiveObjects, NonSerialisableObjectsAreNotStored)
{
    // This class lacks the serial macros, so an archive has no class record with which it could be
    // created again.
    class CPlain : public CObject {} plain;
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    bool bRefused = false;
    try {
        ar << &plain;
    } catch (CNotSupportedException* e) {
        bRefused = true;
        e->Delete();
    }
    EXPECT_TRUE(bRefused);
}

} // namespace
