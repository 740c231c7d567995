// soundplay_test.cpp: playing clips through the multimedia devices on SDL's silent audio
// driver: a WAV file opens, tells its length, plays to its end and stops; stopping a device that
// does not play sends nothing; the MIDI sequencer and bad files report their error in a box.
#include "files/soundclips.h"

#include "buildpaths.h"
#include "platform/filetest.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/mmsystem.h"
#include "platform/win/msgbox.h"
#include "platform/win/winuser.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

// A 16-bit mono WAV file of nMs milliseconds at 8000 samples a second.
std::string SndPlayWav(const std::string& strName, int nMs)
{
    const std::string strPath = TestFolder() + "/" + strName;
    // At 8000 samples a second a millisecond holds 8 samples of 2 bytes each, so 120 ms gives 960
    // samples and 1920 bytes.
    const uint32_t cbData = uint32_t(8 * nMs) * 2;
    std::vector<char> v;
    // WAV fields are little-endian, so both helpers push the low byte first, whatever the byte
    // order of the host.
    auto u32 = [&](uint32_t x) {
        for (int i = 0; i < 4; ++i)
            v.push_back(char(x >> (8 * i)));
    };
    auto u16 = [&](uint16_t x) {
        v.push_back(char(x));
        v.push_back(char(x >> 8));
    };
    v.insert(v.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own 8-byte header: 4 bytes for "WAVE", 24 for the format chunk
    // and 8 for the data chunk's header make 36, plus the samples. A 120 ms clip stores 1956.
    u32(36 + cbData);
    v.insert(v.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    u32(16);
    u16(1);      // PCM
    u16(1);      // mono
    u32(8000);   // samples a second
    u32(16000);  // bytes a second
    u16(2);      // bytes a frame
    u16(16);     // bits a sample
    v.insert(v.end(), {'d', 'a', 't', 'a'});
    u32(cbData);
    // A square wave: eight samples high and eight low, which is 500 Hz at this rate.
    for (uint32_t i = 0; i < cbData / 2; ++i)
        u16(uint16_t((i % 16) < 8 ? 3000 : -3000));
    // The temporary stream closes at the end of this statement, so the file is complete on disk
    // before a caller opens it.
    std::ofstream(strPath, std::ios::binary).write(v.data(), std::streamsize(v.size()));
    return strPath;
}

// Each test keeps its open device in m_uId so that TearDown can close it even when an assertion
// ends the test early. The window exists to receive the devices' notifications.
class SoundPlay : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The silent driver takes samples at the real rate, with no sound device needed.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        PlatMsgBoxReset();
        ASSERT_TRUE(WresUseFile(QM_BINARY_DIR "/quillmark.qrs"));
        m_hWnd = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(m_hWnd, nullptr);
    }
    void TearDown() override
    {
        (void)FilSndClose(m_uId, 0, nullptr);
        DestroyWindow(m_hWnd);
        PlatMsgBoxReset();
        WresReset();
        unsetenv("SDL_AUDIODRIVER");
    }
    // The MM_MCINOTIFY answers waiting for the window.
    std::vector<WPARAM> Notices()
    {
        std::vector<WPARAM> v;
        MSG msg{};
        // The filter takes just the notifications and leaves other messages queued. PeekMessageA
        // does not wait, so this returns what has arrived so far, in order, and removes it.
        while (PeekMessageA(&msg, m_hWnd, MM_MCINOTIFY, MM_MCINOTIFY, PM_REMOVE))
            v.push_back(msg.wParam);
        return v;
    }
    DWORD Mode()
    {
        DWORD dwMode = 0;
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_EQ(FilSndGetMode(m_uId, MCI_WAIT, nullptr, &dwMode), 0u);
        return dwMode;
    }

    HWND m_hWnd = nullptr;
    UINT m_uId = 0;
};

TEST_F(SoundPlay, AWaveClipOpensPlaysToItsEndAndStops)
{
    ASSERT_EQ(FilSndOpen(kFilSndDeviceWave, SndPlayWav("chime.wav", 120).c_str(), 0, nullptr, &m_uId), 0u);
    ASSERT_NE(m_uId, 0u);
    // Set before any length or position is read, since the numbers below are compared as
    // milliseconds.
    ASSERT_EQ(FilSndUseMilliseconds(m_uId), 0u);
    DWORD dwLength = 0;
    EXPECT_EQ(FilSndGetLength(m_uId, &dwLength), 0u);
    EXPECT_EQ(dwLength, 120u);
    EXPECT_EQ(Mode(), MCI_MODE_STOP);

    MCI_PLAY_PARMS play{};
    // MCI_WAIT holds the call until the clip has ended, so the mode and position below need no
    // polling.
    ASSERT_EQ(FilSndPlay(m_uId, MCI_WAIT, &play), 0u);
    EXPECT_EQ(Mode(), MCI_MODE_STOP) << "a waited play has ended";
    DWORD dwPosition = 0;
    EXPECT_EQ(FilSndGetPosition(m_uId, MCI_WAIT, nullptr, &dwPosition), 0u);
    EXPECT_EQ(dwPosition, 120u);

    // A range past the end is refused, shown, and the device closed.
    play.dwFrom = 0;
    // The clip is 120 ms long, so 500 lies outside it.
    play.dwTo = 500;
    EXPECT_EQ(FilSndPlay(m_uId, MCI_FROM | MCI_TO, &play), MCIERR_OUTOFRANGE);
    EXPECT_EQ(PlatMsgBoxCount(), 1u);
    // Starts at 1 so that the 0 checked below must have been written by the call.
    DWORD dwMode = 1;
    EXPECT_EQ(FilSndGetMode(m_uId, MCI_WAIT, nullptr, &dwMode), MCIERR_INVALID_DEVICE_ID);
    EXPECT_EQ(dwMode, 0u) << "0 on error";
    // The refused play already closed the device; clearing the id keeps TearDown from closing it
    // again.
    m_uId = 0;
}

TEST_F(SoundPlay, StopSendsNothingUnlessTheDevicePlays)
{
    // Five seconds leave ample time to see the device playing and stop it before the clip ends by
    // itself.
    ASSERT_EQ(FilSndOpen(kFilSndDeviceWave, SndPlayWav("long.wav", 5000).c_str(), 0, nullptr, &m_uId), 0u);
    EXPECT_EQ(FilSndStop(m_uId, MCI_NOTIFY, m_hWnd), 0u);
    EXPECT_TRUE(Notices().empty()) << "a stopped device is not sent the stop";

    MCI_PLAY_PARMS play{};
    // MCI_NOTIFY posts its answer to the window given here.
    play.dwCallback = reinterpret_cast<DWORD_PTR>(m_hWnd);
    ASSERT_EQ(FilSndPlay(m_uId, MCI_NOTIFY, &play), 0u);
    EXPECT_EQ(Mode(), MCI_MODE_PLAY);
    EXPECT_EQ(FilSndStop(m_uId, MCI_NOTIFY, m_hWnd), 0u);
    EXPECT_EQ(Mode(), MCI_MODE_STOP);
    EXPECT_EQ(Notices(), (std::vector<WPARAM>{MCI_NOTIFY_ABORTED, MCI_NOTIFY_SUCCESSFUL}))
        << "the play was cut short, the stop succeeded";
    DWORD dwPosition = 0;
    EXPECT_EQ(FilSndGetPosition(m_uId, MCI_WAIT, nullptr, &dwPosition), 0u);
    EXPECT_LT(dwPosition, 5000u);

    EXPECT_EQ(FilSndSeek(m_uId, MCI_TO, nullptr, 1000), 0u);
    EXPECT_EQ(FilSndGetPosition(m_uId, MCI_WAIT, nullptr, &dwPosition), 0u);
    EXPECT_EQ(dwPosition, 1000u);
    EXPECT_EQ(PlatMsgBoxCount(), 0u);
}

TEST_F(SoundPlay, ErrorsAreShownWithTheirText)
{
    // The MIDI row names a well-formed WAV file, so its error comes from the device kind and not
    // from the file's content.
    struct ROW {
        const char* name;
        WORD wKind;
        std::string strFile;
        DWORD dwError;
    } rows[] = {
        {"a MIDI clip has no device", 0, SndPlayWav("tune.mid", 10), MCIERR_SEQ_NOMIDIPRESENT},
        {"a missing file", kFilSndDeviceWave, TestFolder() + "/none.wav", MCIERR_FILE_NOT_FOUND},
        {"a file that is no sound", kFilSndDeviceWave, TestFolder() + "/text.wav", MCIERR_INVALID_FILE},
    };
    std::ofstream(TestFolder() + "/text.wav") << "not a sound";
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        PlatMsgBoxReset();
        // A nonzero start shows that a failed open sets the id to 0.
        UINT uId = 7;
        EXPECT_EQ(FilSndOpen(r.wKind, r.strFile.c_str(), 0, nullptr, &uId), r.dwError);
        EXPECT_EQ(uId, 0u);
        const std::vector<MSGBOXRECORD> boxes = PlatMsgBoxRecords(1);
        ASSERT_EQ(boxes.size(), 1u);
        char szText[257] = {};
        ASSERT_TRUE(mciGetErrorStringA(r.dwError, szText, sizeof szText));
        EXPECT_EQ(boxes[0].strText, szText);
        EXPECT_EQ(boxes[0].uType & MB_ICONMASK, UINT(MB_ICONINFORMATION));
    }
    // A code without text shows nothing.
    PlatMsgBoxReset();
    FilSndShowError(12345);
    EXPECT_EQ(PlatMsgBoxCount(), 0u);
    // This is also what lets TearDown close m_uId without checking whether a device is open.
    EXPECT_EQ(FilSndClose(0, 0, nullptr), 0u) << "device 0 is nothing to close";
}

}  // namespace
