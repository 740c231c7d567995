// soundclips_test.cpp: sound clips: the parameter check as a table, the clip packet and its code,
// duplicates and missing clips, more instances, a new description, and the two queries.
#include "engine/doctest.h"
#include "cmdnumbers.h"
#include "platform/filetest.h"

#include "commands/smallcodes.h"
#include "core/token.h"
#include "engine/docoptions.h"
#include "engine/codes.h"
#include "engine/textstore.h"
#include "engine/tokenparam.h"
#include "files/soundclips.h"
#include "engine/notices.h"
#include "platform/maker/wds/wds.h"
#include "platform/path.h"

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Widens byte by byte, which is right for ASCII, and the texts and file names here are expected to
// be that.
std::u16string SndTestText(const std::string& s)
{
    return std::u16string(s.begin(), s.end());
}

// Fixture with one current document, a small sound file and an empty notice list. The commands
// report refusals through notices and still return 0, so the tests read the notices to tell a
// refusal from a success.
class SoundClips : public DocTest {
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        ASSERT_NE(Create(), nullptr);
        // The clip code's bytes as the command writes them: inside a nested edit the cursor is
        // not carried over the code, whose saved area the formatter's step would fill.
        ++g_eng.cNestCounter;
        m_strWav = PathJoin(TestFolder(), "chime.wav");
        // The length is given because the text contains zero bytes: without it the string would
        // end after 5 bytes, at the first zero, instead of 12.
        std::ofstream(m_strWav, std::ios::binary) << std::string("RIFF\x24\0\0\0WAVE", 12);
        // Notices from creating the document are thrown away, so that a test sees just those of
        // its own commands.
        WORD wCode = 0;
        while (EngPopNotice(&wCode, nullptr, 0, FALSE) != 0) {
        }
    }

    void TearDown() override
    {
        // Undoes the increment of SetUp before the base fixture takes the document down.
        --g_eng.cNestCounter;
        DocTest::TearDown();
    }

    // The token of a clip command: the description, then integers (or another text for
    // SoundClipSetDescription, a file name for SoundClipCreate).
    static int Run(WORD wCommand, const std::string& strDescription, const std::vector<LONG>& values = {},
                   const std::string& strSecond = {})
    {
        CQMToken tok(wCommand);
        const std::u16string desc = SndTestText(strDescription);
        const std::u16string second = SndTestText(strSecond);
        // SoundClipCreate for "Bell" has a description, a file name and four integers, so 6
        // parameters. Parameters are set by index from 0, whereas the check reports them counted
        // from 1.
        const UINT cParams = 1 + (strSecond.empty() ? 0 : 1) + UINT(values.size());
        EXPECT_EQ(tok.SetParamCount(cParams), 1);
        (void)tok.SetParamString(0, reinterpret_cast<LPCWSTR16>(desc.c_str()));
        UINT i = 1;
        if (!strSecond.empty())
            (void)tok.SetParamString(i++, reinterpret_cast<LPCWSTR16>(second.c_str()));
        for (LONG l : values)
            (void)tok.SetParamInteger(i++, l);
        // Run is for tokens that pass the check; the commands' own refusals, such as a missing
        // clip, come later and as notices.
        EXPECT_EQ(FilSndCheckParams(tok), 0);
        switch (wCommand) {
        case kCmdSoundClipCreate:
            return SoundClipCreate(&tok);
        case kCmdSoundClipAddInstance:
            return SoundClipAddInstance(&tok);
        case kCmdSoundClipSetDescription:
            return SoundClipSetDescription(&tok);
        case kCmdSoundClipSetFilename:
            return SoundClipSetFilename(&tok);
        case kCmdSoundClipDelete:
            return SoundClipDelete(&tok);
        default:
            return SoundClipSetAttributes(&tok);
        }
    }
    int CreateClip(const std::string& strDescription, LONG lKind, LONG lLeft = 0, LONG lRight = 0)
    {
        // The integers follow the description and the file name, so the kind is parameter 4 and
        // the volumes are 5 and 6, the numbers the parameter check reports.
        return Run(kCmdSoundClipCreate, strDescription, {0, lKind, lLeft, lRight}, m_strWav);
    }
    // Gives 0 when no clip has this description, which the tests use to show that a clip is gone
    // or renamed.
    static DWORD Find(const std::string& s)
    {
        const std::u16string t = SndTestText(s);
        return EdtFindSoundClipPacket(g_eng.pfx.pArea, reinterpret_cast<LPCWSTR16>(t.c_str()));
    }
    static std::vector<BYTE> Packet(DWORD dwId)
    {
        // A missing packet has a negative size, which is raised to 0 here and gives an empty
        // vector instead of a huge one.
        std::vector<BYTE> v(size_t(std::max<LONG>(0, getPrefixSize(g_eng.pfx.pArea, dwId))));
        if (!v.empty())
            (void)readPrefixData(g_eng.pfx.pArea, dwId, 0, v.data(), LONG(v.size()));
        return v;
    }
    static std::vector<WORD> Notices()
    {
        // Empties the notice list, so a second call reports only what came in between. Inserting
        // at the front turns the order of popping around.
        std::vector<WORD> v;
        WORD wCode = 0;
        while (EngPopNotice(&wCode, nullptr, 0, FALSE) != 0)
            v.insert(v.begin(), wCode);
        return v;
    }

    // The clip packet each sound code in the visible text offers, in text order.
    static std::vector<WORD> SoundCodes()
    {
        std::vector<WORD> ids;
        const std::vector<BYTE> text = Visible(g_eng.hDocCurrent);
        // Two bytes must be left, the code's lead byte and its subgroup, for a code to start here.
        for (size_t i = 0; i + 1 < text.size();) {
            VARCODEVIEW v{};
            if (text[i] == 0xD4 && EngVarCodeParse(text.data() + i, text.size() - i, &v) && v.nIds >= 1) {
                if (v.bSubgroup == 49)
                    ids.push_back(WdsGetU16(v.pIds));
                // Steps over the whole code, so that a 0xD4 among its own bytes is not taken for
                // the start of another. A 0xD4 that does not parse is passed as a single byte.
                i += v.cbTotal;
            } else {
                ++i;
            }
        }
        return ids;
    }

    std::string m_strWav;
};

TEST_F(SoundClips, ParameterCheck)
{
    // nBad is the number of the parameter at fault, counted from 1, and 0 when the token passes.
    // In the SoundClipCreate rows an integer takes the place of the file name, so the volumes
    // still land on 5 and 6.
    struct ROW {
        const char* name;
        WORD wCommand;
        size_t cchDescription;
        std::vector<LONG> values;
        size_t cchSecond;   // SoundClipSetDescription's new description; 0 none
        int nBad;
    } rows[] = {
        {"a description of 138 bytes", kCmdSoundClipAddInstance, 69, {}, 0, 0},
        {"a description of 140 bytes", kCmdSoundClipAddInstance, 70, {}, 0, 1},
        {"an empty description", kCmdSoundClipDelete, 0, {}, 0, 1},
        {"LeftVolume 21", kCmdSoundClipCreate, 4, {0, 0, 1, 21, 0}, 0, 5},
        {"RightVolume -21", kCmdSoundClipCreate, 4, {0, 0, 1, -20, -21}, 0, 6},
        {"volumes at their limits", kCmdSoundClipCreate, 4, {0, 0, 1, -20, 20}, 0, 0},
        {"a new description too long", kCmdSoundClipSetDescription, 4, {}, 70, 2},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        CQMToken tok(r.wCommand);
        // Only the length counts here: 69 characters of two bytes are 138 bytes and pass, one more
        // makes 140 and fails.
        const std::u16string desc(r.cchDescription, u'd');
        const std::u16string second(r.cchSecond, u'n');
        ASSERT_EQ(tok.SetParamCount(UINT(1 + (r.cchSecond != 0 ? 1 : 0) + r.values.size())), 1);
        (void)tok.SetParamString(0, reinterpret_cast<LPCWSTR16>(desc.c_str()));
        UINT i = 1;
        if (r.cchSecond != 0)
            (void)tok.SetParamString(i++, reinterpret_cast<LPCWSTR16>(second.c_str()));
        for (LONG l : r.values)
            (void)tok.SetParamInteger(i++, l);
        EXPECT_EQ(FilSndCheckParams(tok), r.nBad);
    }
    // SoundClipSetAttributes checks its volumes only when they come as 16-bit values.
    CQMToken attrs(kCmdSoundClipSetAttributes);
    const std::u16string desc = u"clip";
    ASSERT_EQ(attrs.SetParamCount(4), 1);
    (void)attrs.SetParamString(0, reinterpret_cast<LPCWSTR16>(desc.c_str()));
    (void)attrs.SetParamInteger(1, 1);
    (void)attrs.SetParamTypeT(2, 21);
    (void)attrs.SetParamTypeT(3, 0);
    // The volume 21 was set at index 2, which the check reports as parameter 3.
    EXPECT_EQ(FilSndCheckParams(attrs), 3);
}

// The packet {1, sound packet, kind, left, right, description} of the description's length plus
// 9 bytes, and a sound code in the text that the sound query reads back.
TEST_F(SoundClips, CreateWritesThePacketAndItsCode)
{
    // Measured before the command, this is both the base for the code's length and the place where
    // the code will start.
    const DWORD cbBefore = EngTextLength();
    ASSERT_EQ(CreateClip("Bell", 1, -3, 4), 0);
    EXPECT_TRUE(Notices().empty());
    const DWORD dwClip = Find("Bell");
    ASSERT_NE(dwClip, 0u);
    const std::vector<BYTE> v = Packet(dwClip);
    // Seven bytes come before the text: two for the 1, two for the sound packet and one each for
    // kind, left and right. The text's 8 bytes start at offset 7 and two more follow it, 17 in
    // all.
    ASSERT_EQ(v.size(), 8u + 9u) << "the description's 8 bytes plus 9";
    EXPECT_EQ(WdsGetU16(v.data()), 1);
    const WORD wSound = WdsGetU16(v.data() + 2);
    EXPECT_EQ(getPrefixType(g_eng.pfx.pArea, wSound), kFilPktSoundFile);
    EXPECT_EQ(v[4], 1);
    // The volumes are stored as single bytes, so -3 reads as 253 until it is taken as signed.
    EXPECT_EQ(static_cast<signed char>(v[5]), -3);
    EXPECT_EQ(static_cast<signed char>(v[6]), 4);
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(v.data() + 7), 4), u"Bell");
    EXPECT_EQ(getPrefixCount(g_eng.pfx.pArea, dwClip), 1) << "one code, one use";

    // The code: 0xD4/49 listing the clip packet, two bytes longer than its size argument of 11.
    const DWORD cbCode = EngTextLength() - cbBefore;
    EXPECT_EQ(cbCode, 13u);
    // The cursor goes back to where the text ended before, so that the read finds the new code
    // directly after it.
    CursorTo(cbBefore);
    std::vector<BYTE> code;
    VARCODEVIEW view{};
    ASSERT_TRUE(EdtReadVarCodeAfter(&code, &view));
    EXPECT_EQ(code.size(), cbCode);
    EXPECT_EQ(code[0], 0xD4);
    EXPECT_EQ(code[1], 49);
    ASSERT_EQ(view.nIds, 1);
    EXPECT_EQ(WdsGetU16(view.pIds), dwClip);
}

TEST_F(SoundClips, DuplicatesMissingClipsAndMoreInstances)
{
    ASSERT_EQ(CreateClip("Bell", 1), 0);
    // The kind differs from the first clip's, yet the clip is refused: the description alone
    // decides what a duplicate is. The refusal returns 0 like a success.
    ASSERT_EQ(CreateClip("Bell", 0), 0);
    EXPECT_EQ(Notices(), std::vector<WORD>{kFilSndNoticeDuplicate});
    DWORD cClips = 0;
    // Asking again from the found number plus 1 moves on to the next packet; without the plus 1
    // the same one would be found for ever.
    for (DWORD dw = getPrefix(g_eng.pfx.pArea, kEdtPktSoundClip, 0); dw != 0;
         dw = getPrefix(g_eng.pfx.pArea, kEdtPktSoundClip, dw + 1))
        ++cClips;
    EXPECT_EQ(cClips, 1u);

    EXPECT_EQ(Run(kCmdSoundClipAddInstance, "Gong"), 0);
    EXPECT_EQ(Notices(), std::vector<WORD>{kFilSndNoticeMissing});

    const DWORD dwClip = Find("Bell");
    // Compared relative to the count before, since creating the clip has already put one code into
    // the text.
    const LONG cUses = getPrefixCount(g_eng.pfx.pArea, dwClip);
    const DWORD cbBefore = EngTextLength();
    EXPECT_EQ(Run(kCmdSoundClipAddInstance, "Bell"), 0);
    EXPECT_EQ(getPrefixCount(g_eng.pfx.pArea, dwClip), cUses + 1);
    EXPECT_EQ(EngTextLength() - cbBefore, 13u) << "one more code";
}

TEST_F(SoundClips, NewDescriptionResizesThePacket)
{
    ASSERT_EQ(CreateClip("Bell", 1, 2, 3), 0);
    const DWORD dwClip = Find("Bell");
    EXPECT_EQ(Run(kCmdSoundClipSetDescription, "Bell", {}, "Church bell"), 0);
    EXPECT_EQ(Find("Bell"), 0u);
    // The packet keeps its number under the new description, which matters because codes in the
    // text refer to a clip by that number.
    EXPECT_EQ(Find("Church bell"), dwClip);
    const std::vector<BYTE> v = Packet(dwClip);
    // "Church bell" has 11 characters, so 22 bytes plus the 9 others make 31, where "Bell" took
    // 17.
    EXPECT_EQ(v.size(), 22u + 9u);
    EXPECT_EQ(v[5], 2) << "the volumes stay";
    EXPECT_EQ(Run(kCmdSoundClipSetDescription, "Bell", {}, "Other"), 0);
    EXPECT_EQ(Notices(), std::vector<WORD>{kFilSndNoticeMissing});

    // The integers are kind, left and right, and land in bytes 4, 5 and 6 of the packet.
    EXPECT_EQ(Run(kCmdSoundClipSetAttributes, "Church bell", {0, -5, 6}), 0);
    const std::vector<BYTE> w = Packet(dwClip);
    EXPECT_EQ(w[4], 0);
    EXPECT_EQ(static_cast<signed char>(w[5]), -5);
    EXPECT_EQ(w[6], 6);
}

TEST_F(SoundClips, ListAndInfoQueries)
{
    // Created out of alphabetical order, so that the sorted list cannot come about by the order of
    // creation.
    ASSERT_EQ(CreateClip("Whistle", 1), 0);
    ASSERT_EQ(CreateClip("Anthem", 0), 0);
    ASSERT_EQ(CreateClip("Bell", 1, -1, 2), 0);
    struct ROW {
        const char* name;
        LONG lMask;
        std::vector<std::u16string> descriptions;
    } rows[] = {
        {"every clip, sorted", 0, {u"Anthem", u"Bell", u"Whistle"}},
        {"digital audio only", kFilSndKindMaskDigital, {u"Bell", u"Whistle"}},
        {"MIDI only", 1, {u"Anthem"}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        TOKENPARAM arg{};
        (void)arg.SetInteger(r.lMask, 0);
        int nCount = 0;
        TOKENPARAM* pCells = FilSndClipList(0x4138, &arg, 1, &nCount);
        ASSERT_NE(pCells, nullptr);
        ASSERT_EQ(nCount, 2);
        const LONG cClips = pCells[0].GetValue();
        auto** pp = static_cast<BYTE**>(pCells[1].GetPointer());
        std::vector<std::u16string> got;
        // Each entry is a block of its own with the description from byte 3 on, read up to its
        // terminator.
        for (LONG i = 0; i < cClips; ++i)
            got.emplace_back(reinterpret_cast<const char16_t*>(pp[i] + 3));
        EXPECT_EQ(got, r.descriptions);
        // The list and the cells are freed separately; the list goes first, while the cells that
        // led to it still exist.
        FilSndFreeClipList(pp, cClips);
        EngParamArrayFree(pCells);
    }
    // Without an argument the query gives no cells and leaves a notice, so nothing is to be freed.
    int nCount = 0;
    EXPECT_EQ(FilSndClipList(0x4138, nullptr, 0, &nCount), nullptr);
    EXPECT_EQ(Notices(), std::vector<WORD>{kFilSndNoticeBadQuery});

    const std::u16string bell = u"Bell";
    TOKENPARAM arg{};
    (void)arg.SetString(reinterpret_cast<LPCWSTR16>(bell.c_str()), 0);
    TOKENPARAM* pInfo = FilSndClipInfo(0x4137, &arg, 1, &nCount);
    ASSERT_NE(pInfo, nullptr);
    ASSERT_EQ(nCount, 5);
    // The five cells are the document, the sound packet's number, the kind, and the left and right
    // volumes.
    EXPECT_EQ(pInfo[0].GetPointer(), g_eng.hDocCurrent);
    EXPECT_EQ(getPrefixType(g_eng.pfx.pArea, DWORD(pInfo[1].GetValue())), kFilPktSoundFile);
    EXPECT_EQ(pInfo[2].GetValue(), 1);
    EXPECT_EQ(pInfo[3].GetValue(), -1);
    EXPECT_EQ(pInfo[4].GetValue(), 2);
    EngParamArrayFree(pInfo);
    const std::u16string none = u"None";
    TOKENPARAM missing{};
    (void)missing.SetString(reinterpret_cast<LPCWSTR16>(none.c_str()), 0);
    EXPECT_EQ(FilSndClipInfo(0x4137, &missing, 1, &nCount), nullptr);
    EXPECT_EQ(Notices(), std::vector<WORD>{kFilSndNoticeMissing});
}

// A new file name: the new sound packet is tied to the clip and only then the old one goes; a
// file that cannot be stored leaves the clip with its sound.
TEST_F(SoundClips, NewFileNameReplacesTheSoundPacketOnlyOnceWritten)
{
    ASSERT_EQ(CreateClip("Bell", 1), 0);
    const DWORD dwClip = Find("Bell");
    // The packet's bytes live in a temporary that ends with this statement; the number is copied
    // out before that.
    const WORD wOld = WdsGetU16(Packet(dwClip).data() + 2);
    const std::string strGong = PathJoin(TestFolder(), "gong.wav");
    // Other content than the first sound file, again with its length given because of the zero
    // bytes.
    std::ofstream(strGong, std::ios::binary) << std::string("RIFF\x24\0\0\0WAVEgong", 16);

    EXPECT_EQ(Run(kCmdSoundClipSetFilename, "Bell", {1}, strGong), 0);
    EXPECT_TRUE(Notices().empty());
    const WORD wNew = WdsGetU16(Packet(dwClip).data() + 2);
    EXPECT_NE(wNew, wOld);
    EXPECT_EQ(getPrefixType(g_eng.pfx.pArea, wNew), kFilPktSoundFile);
    // Type 0 means that no packet has this number any more.
    EXPECT_EQ(getPrefixType(g_eng.pfx.pArea, wOld), 0) << "the old sound is deleted";
    EXPECT_EQ(Find("Bell"), dwClip);

    // The command returns 0 although the file is missing; the notice and the unchanged packet
    // number are what show the failure.
    EXPECT_EQ(Run(kCmdSoundClipSetFilename, "Bell", {1}, PathJoin(TestFolder(), "missing.wav")), 0);
    EXPECT_EQ(Notices(), std::vector<WORD>{kFilSndNoticeWrite});
    EXPECT_EQ(WdsGetU16(Packet(dwClip).data() + 2), wNew) << "a failed write keeps the clip's sound";
    EXPECT_EQ(getPrefixType(g_eng.pfx.pArea, wNew), kFilPktSoundFile);

    EXPECT_EQ(Run(kCmdSoundClipSetFilename, "Gong", {0}, strGong), 0);
    EXPECT_EQ(Notices(), std::vector<WORD>{kFilSndNoticeMissing});
}

// Deleting a clip takes every code that offers it out of the text, leaves other clips' codes,
// retires the packet and marks the document changed.
TEST_F(SoundClips, DeleteTakesEveryCodeOfTheClipOut)
{
    ASSERT_EQ(CreateClip("Bell", 1), 0);
    ASSERT_EQ(CreateClip("Gong", 0), 0);
    // A second code for "Bell", placed after the one for "Gong", so the deletion has to go on past
    // a code that must stay.
    ASSERT_EQ(Run(kCmdSoundClipAddInstance, "Bell"), 0);
    const DWORD dwBell = Find("Bell");
    const DWORD dwGong = Find("Gong");
    std::vector<WORD> before = SoundCodes();
    ASSERT_EQ(std::count(before.begin(), before.end(), WORD(dwBell)), 2);
    // Creating the clips may have marked the document changed already; cleared here, the bits
    // found later belong to the deletion.
    g_eng.doc.bModified = 0;

    EXPECT_EQ(Run(kCmdSoundClipDelete, "Bell"), 0);
    EXPECT_TRUE(Notices().empty());
    EXPECT_EQ(SoundCodes(), std::vector<WORD>{WORD(dwGong)});
    EXPECT_EQ(Find("Bell"), 0u);
    const int nType = getPrefixType(g_eng.pfx.pArea, dwBell);
    // Either outcome counts as retired: the number is free again, or the packet is still there but
    // marked deleted.
    EXPECT_TRUE(nType == 0 || nType == kFilPktDeleted) << nType;
    // Both bits, 1 and 4, must be set; a nonzero result with only one of them would not do.
    EXPECT_EQ(g_eng.doc.bModified & 0x05, 0x05);
    EXPECT_EQ(Find("Gong"), dwGong);

    EXPECT_EQ(Run(kCmdSoundClipDelete, "Bell"), 0);
    EXPECT_EQ(Notices(), std::vector<WORD>{kFilSndNoticeMissing});
}

}  // namespace
