// docprotect_test.cpp: a document written into a file protected with a password (header,
// prefix and text through the file record, finished by the header update) opens with that
// password and not without it, in both modes, and its text never lies plain in the file.
#include "engine/doctest.h"

#include "commands/docwriter.h"
#include "core/charmap.h"
#include "engine/docload.h"
#include "engine/docpassword.h"
#include "engine/deletion.h"
#include "engine/textstore.h"
#include "files/cipher.h"
#include "platform/maker/wio/qmcfile.h"
#include "platform/maker/wio/wio.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using PROTBYTES = std::vector<BYTE>;

// A password as the callers hand it over in mode 512: 16-bit characters, low byte first.
std::string ProtWide(const std::string& s)
{
    // The length that goes with the password is a count of bytes, so "Orchid" is handed over as 12
    // bytes in mode 512 and as 6 in mode 768.
    std::string out;
    for (char c : s) {
        out += c;
        out += '\0';
    }
    return out;
}

// Each file record is put into m_files as soon as it is known to be open, and the character map is
// held in a member, so an ASSERT that leaves the test early still gets both released in TearDown.
class DocProtect : public DocTest {
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        ASSERT_NE(Create(), nullptr);
    }
    void TearDown() override
    {
        for (WFILE* p : m_files)
            wclose(p);
        // After a full run this is null, because each row frees its own map; it holds a map when a
        // row stopped between loading and freeing.
        SysCharMapFree(m_pMap);
        DocTest::TearDown();
    }
    static DWORD OpenWith(WFILE* pFile, const std::string& password)
    {
        WORD wFlags = 0, wStatus = 0;
        return EngOpenFilePassword(pFile, reinterpret_cast<const BYTE*>(password.data()), UINT(password.size()),
                                   &wFlags, &wStatus);
    }
    static PROTBYTES CurrentText()
    {
        // The cursor must stand at the start of the text. It is moved to the end because the copy
        // takes the bytes before the cursor, and moved back afterwards, so the caller finds it
        // where it was.
        PROTBYTES text(EngTextLength());
        DWORD cb = DWORD(text.size());
        (void)EngTextMoveForwardLong(LONG(cb));
        EngTextCopyBefore(text.data(), 0, &cb);
        EngTextMoveBackLong(LONG(cb));
        return text;
    }
    std::vector<WFILE*> m_files;
    CHARMAP* m_pMap = nullptr;
};

TEST_F(DocProtect, AProtectedDocumentOpensWithItsPasswordOnly)
{
    // Many text blocks of words, so that most of the file lies past the protected start.
    PROTBYTES text;
    // The numbers vary so that the text does not simply repeat: i = 0, 1, 2 give Word0, Word7919
    // and Word5831 (15838 - 10007). Every ninth word ends in a full stop with no space after it.
    for (int i = 0; text.size() < 40000; ++i) {
        const std::string word = "Word" + std::to_string(i * 7919 % 10007) + (i % 9 == 8 ? "." : " ");
        text.insert(text.end(), word.begin(), word.end());
    }
    // In mode 512 a password in other letter case still opens the file, so dwOtherCase is 0 there;
    // in mode 768 it is a mismatch.
    struct ROW {
        const char* pszName;
        WORD wMode;
        WORD wFlags;
        std::string password, otherCase;
        DWORD dwOtherCase;
    } rows[] = {
        {"mode 512", 512, 0, ProtWide("Orchid"), ProtWide("oRCHID"), 0},
        {"mode 512 with the whole-file check", 512, kEngProtectWholeFile, ProtWide("Orchid"), ProtWide("ORCHID"), 0},
        {"mode 768", 768, 0, "Orchid", "orchid", kFilCipherMismatch},
        {"mode 768 with the whole-file check", 768, kEngProtectWholeFile, "Orchid", "ORCHID", kFilCipherMismatch},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.pszName);
        EngInsertBytes(text.data(), DWORD(text.size()), 0);
        WFILE* pOut = wtopen(kWioRead | kWioWrite);
        ASSERT_NE(pOut, nullptr);
        m_files.push_back(pOut);
        ASSERT_EQ(addQMCHeader(pOut, 1, 10, 2, 2), 0);
        ASSERT_EQ(EngSetFilePassword(pOut, reinterpret_cast<const BYTE*>(r.password.data()), UINT(r.password.size()),
                                     r.wFlags, 0, 0, 0, r.wMode),
                  0);
        ASSERT_EQ(EdtWriteDocumentBody(pOut, FALSE), 0);
        ASSERT_EQ(updateFileHeader(pOut, wfsize(pOut)), 0);
        // The text is taken out of memory so that the comparison after loading can succeed only
        // with what came back from the file.
        EngDeleteBytesChunked(EngTextCursorDistance());
        ASSERT_EQ(EngTextLength(), 0u);

        // The file is read with a plain stream, not through the file record, so that the bytes are
        // seen as they are stored.
        std::ifstream in(static_cast<const char*>(wfilename(pOut)->pValue), std::ios::binary);
        const std::string stored((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(stored.find("Word"), std::string::npos) << "no word of the text lies plain in the file";
        // The reads below index into the header, so a shorter file has to stop the test here.
        ASSERT_GE(stored.size(), size_t(kQmcHeaderSize));
        EXPECT_EQ(BYTE(stored[kQmcOffProtection]), 1);
        // The word is stored low byte first: 00 02 is 512 and 00 03 is 768.
        EXPECT_EQ(BYTE(stored[kQmcOffCipherMode]) | (BYTE(stored[kQmcOffCipherMode + 1]) << 8), r.wMode);
        EXPECT_EQ(BYTE(stored[kQmcOffCheckBlock]) | (BYTE(stored[kQmcOffCheckBlock + 1]) << 8), 512);
        EXPECT_GE(BYTE(stored[kQmcOffDocArea]) | (BYTE(stored[kQmcOffDocArea + 1]) << 8), 512)
            << "the text starts past the protected-area start";

        WFILE* pIn = wopen(wfilename(pOut), kWioRead);
        ASSERT_NE(pIn, nullptr);
        m_files.push_back(pIn);
        // The wrong password has the right length and differs in its last letter alone, so a check
        // of the length or of the first letters would not be enough to refuse it.
        const std::string wrong = r.wMode == 512 ? ProtWide("Orchis") : "Orchis";
        EXPECT_EQ(OpenWith(pIn, wrong), kFilCipherMismatch);
        EXPECT_EQ(OpenWith(pIn, ""), kFilCipherMismatch) << "not without the password";
        EXPECT_EQ(OpenWith(pIn, r.otherCase), r.dwOtherCase);
        // This comes after the refused attempts on the same file record, which shows that a
        // mismatch does not spoil it for the right password. It must also be the last open before
        // loading.
        ASSERT_EQ(OpenWith(pIn, r.password), 0u);
        DWORD dwFlags = 0;
        ASSERT_EQ(EngLoadDocumentFile(pIn, &m_pMap, &dwFlags), 0);
        ASSERT_EQ(EngLoadDocumentText(pIn), 0);
        EXPECT_EQ(CurrentText(), text);
        EngDeleteBytesChunked(EngTextCursorDistance());
        SysCharMapFree(m_pMap);
        // Cleared so that TearDown does not free the same map a second time.
        m_pMap = nullptr;
    }
}

}  // namespace
