// mmsystem.cpp: the multimedia devices. A "waveaudio" device holds its WAV file's samples and an
// SDL audio device opened with the file's format; playing queues the bytes of the range asked
// for, so the position is the range's start plus what the device has taken from the queue.
#include "platform/win/mmsystem.h"

#include "platform/win/winuser.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <strings.h>
#include <sys/stat.h>
#include <thread>

namespace {

// Larger sound files are refused rather than read whole into memory.
constexpr off_t kMciMaxFileBytes = off_t(256) << 20;
// Both the watcher and an MCI_WAIT play sleep this long between looks at the queue, so a notice, a
// cancel or the end of a wait can lag by about 10 ms.
constexpr UINT kMciNotifyPollMs = 10;

// The SDL buffer, the audio device and the subsystem reference behind it are plain handles that no
// destructor releases. MciClose gives them back, and so must each failure path in MciOpen.
struct MCIWAVE {
    Uint8* pSamples = nullptr;
    Uint32 cbSamples = 0;
    SDL_AudioSpec spec{};
    SDL_AudioDeviceID dev = 0;
    // Starts at 1, and MciOpen keeps both this and cbFrame at 1 or more, because the conversions
    // divide by them.
    DWORD cbPerSecond = 1;
    DWORD cbFrame = 1;
    DWORD dwTimeFormat = MCI_FORMAT_MILLISECONDS;
    // The range being played, in bytes, and what was queued at its start.
    bool fPlaying = false;
    DWORD cbFrom = 0;
    DWORD cbTo = 0;
    DWORD cbPosition = 0;   // where a stop or seek left the device
    // A play with MCI_NOTIFY: the watcher thread posts MM_MCINOTIFY when the queue drains.
    std::thread watcher;
    // Shared with the watcher thread, which holds its own reference to the flag and so never has
    // to read this record.
    std::shared_ptr<std::atomic<bool>> pCancel;
    HWND hwndNotify = nullptr;
};

// Guards the map, the id counter and each record still in the map. It is not recursive, so code
// that holds it must not call MciOpen or MciClose.
std::mutex g_mciLock;
std::map<MCIDEVICEID, std::unique_ptr<MCIWAVE>> g_mciDevices;
MCIDEVICEID g_mciNextId = 1;

// The caller holds g_mciLock. The pointer is good only until the lock is released, since MciClose
// may then take the record away.
MCIWAVE* MciFind(MCIDEVICEID id)
{
    const auto it = g_mciDevices.find(id);
    return it != g_mciDevices.end() ? it->second.get() : nullptr;
}

// Rounds down to a whole frame, so that a play never starts in the middle of a sample. With 44100
// Hz 16-bit stereo (4-byte frames, 176400 bytes a second), 333 ms gives 58741 bytes, cut to 58740.
DWORD MciToBytes(const MCIWAVE& w, DWORD dwValue)
{
    if (w.dwTimeFormat == MCI_FORMAT_BYTES)
        return dwValue - dwValue % w.cbFrame;
    const unsigned long long cb = static_cast<unsigned long long>(dwValue) * w.cbPerSecond / 1000;
    return DWORD(cb - cb % w.cbFrame);
}

// The division rounds down, so a time may come back slightly smaller than it was given: at 176400
// bytes a second, 58740 bytes reads as 332 ms, though 333 ms led to it. The 64-bit product keeps
// the multiplication by 1000 from overflowing.
DWORD MciFromBytes(const MCIWAVE& w, DWORD cb)
{
    if (w.dwTimeFormat == MCI_FORMAT_BYTES)
        return cb;
    return DWORD(static_cast<unsigned long long>(cb) * 1000 / w.cbPerSecond);
}

// Where the device stands; a range that has drained ends the play there.
DWORD MciPosition(MCIWAVE& w)
{
    if (!w.fPlaying)
        return w.cbPosition;
    const Uint32 cbLeft = SDL_GetQueuedAudioSize(w.dev);
    // Nothing calls back when a range ends, so the end is noticed here, on the first request after
    // the queue empties. This changes fPlaying, which other methods rely on.
    if (cbLeft == 0) {
        w.fPlaying = false;
        w.cbPosition = w.cbTo;
        return w.cbPosition;
    }
    // For a range from 1000 to 5000 with 1500 bytes still queued, 4000 - 1500 = 2500 bytes are
    // taken and the position is 3500. A queue as large as the range or larger counts as nothing
    // taken.
    const DWORD cbRange = w.cbTo - w.cbFrom;
    return w.cbFrom + (cbLeft >= cbRange ? 0 : cbRange - cbLeft);
}

// Ends the watcher of a notifying play; the window is told nResult when one was waiting.
void MciEndWatch(MCIWAVE& w, WPARAM nResult, MCIDEVICEID id)
{
    // A watcher that has already returned is still joinable and gets joined here too. Without
    // that, assigning a new thread to the member or destroying the record would terminate the
    // program.
    if (!w.watcher.joinable())
        return;
    w.pCancel->store(true);
    // Callers may hold g_mciLock while they wait here, because the watcher never takes that lock.
    w.watcher.join();
    if (w.hwndNotify != nullptr && nResult != 0)
        (void)PostMessageA(w.hwndNotify, MM_MCINOTIFY, nResult, LPARAM(id));
    w.hwndNotify = nullptr;
}

void MciStopPlay(MCIWAVE& w, MCIDEVICEID id, WPARAM nResult)
{
    const bool fWasPlaying = w.fPlaying;
    // The position has to be read before the queue is cleared: an empty queue would look like a
    // finished range and give cbTo.
    const DWORD cb = MciPosition(w);
    SDL_PauseAudioDevice(w.dev, 1);
    SDL_ClearQueuedAudio(w.dev);
    w.fPlaying = false;
    w.cbPosition = cb;
    // A watcher whose play already drained has posted its own notice.
    MciEndWatch(w, fWasPlaying ? nResult : 0, id);
}

// Posts success at once, for commands that are complete when they return. A play is different: its
// notice comes from the watcher.
void MciNotify(const MCI_GENERIC_PARMS* p, DWORD_PTR fdw, MCIDEVICEID id)
{
    if ((fdw & MCI_NOTIFY) != 0 && p != nullptr && p->dwCallback != 0)
        (void)PostMessageA(reinterpret_cast<HWND>(p->dwCallback), MM_MCINOTIFY, MCI_NOTIFY_SUCCESSFUL, LPARAM(id));
}

// Checks the request, loads the whole file and opens the device before taking the lock, so a slow
// load does not hold up commands to other devices. The record enters the map only when everything
// has succeeded.
MCIERROR MciOpen(DWORD_PTR fdw, MCI_OPEN_PARMSA* p)
{
    if (p == nullptr || (fdw & MCI_OPEN_TYPE) == 0 || p->lpstrDeviceType == nullptr)
        return MCIERR_MISSING_PARAMETER;
    if (strcasecmp(p->lpstrDeviceType, "sequencer") == 0)
        return MCIERR_SEQ_NOMIDIPRESENT;
    if (strcasecmp(p->lpstrDeviceType, "waveaudio") != 0)
        return MCIERR_INVALID_DEVICE_NAME;
    if ((fdw & MCI_OPEN_ELEMENT) == 0 || p->lpstrElementName == nullptr)
        return MCIERR_MISSING_PARAMETER;
    struct stat st{};
    if (stat(p->lpstrElementName, &st) != 0 || !S_ISREG(st.st_mode))
        return MCIERR_FILE_NOT_FOUND;
    if (st.st_size > kMciMaxFileBytes)
        return MCIERR_INVALID_FILE;

    auto w = std::make_unique<MCIWAVE>();
    if (SDL_LoadWAV(p->lpstrElementName, &w->spec, &w->pSamples, &w->cbSamples) == nullptr)
        return MCIERR_INVALID_FILE;
    const DWORD cbSample = SDL_AUDIO_BITSIZE(w->spec.format) / 8;
    w->cbFrame = std::max<DWORD>(1, cbSample * w->spec.channels);
    w->cbPerSecond = std::max<DWORD>(1, w->cbFrame * DWORD(w->spec.freq));
    // Drops a partial frame at the end, so the length and the default end of a play fall on a
    // frame boundary.
    w->cbSamples -= w->cbSamples % w->cbFrame;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        SDL_FreeWAV(w->pSamples);
        return MCIERR_HARDWARE;
    }
    // With no room for an obtained format and no changes allowed, SDL converts to whatever the
    // hardware needs, so byte counts stay in the file's own format. The device opens paused.
    w->dev = SDL_OpenAudioDevice(nullptr, 0, &w->spec, nullptr, 0);
    if (w->dev == 0) {
        SDL_FreeWAV(w->pSamples);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return MCIERR_HARDWARE;
    }
    std::lock_guard lock(g_mciLock);
    const MCIDEVICEID id = g_mciNextId++;
    p->wDeviceID = id;
    g_mciDevices.emplace(id, std::move(w));
    MciNotify(reinterpret_cast<MCI_GENERIC_PARMS*>(p), fdw, id);
    return 0;
}

// Takes the record out of the map under the lock, then tears it down without the lock. From then
// on other commands get MCIERR_INVALID_DEVICE_ID for this id.
MCIERROR MciClose(MCIDEVICEID id, DWORD_PTR fdw, MCI_GENERIC_PARMS* p)
{
    std::unique_ptr<MCIWAVE> w;
    {
        std::lock_guard lock(g_mciLock);
        const auto it = g_mciDevices.find(id);
        if (it == g_mciDevices.end())
            return MCIERR_INVALID_DEVICE_ID;
        w = std::move(it->second);
        g_mciDevices.erase(it);
    }
    // Ends the watcher before the device it polls is closed and before the record, with its thread
    // member, is destroyed.
    MciStopPlay(*w, id, MCI_NOTIFY_ABORTED);
    SDL_CloseAudioDevice(w->dev);
    SDL_FreeWAV(w->pSamples);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    MciNotify(p, fdw, id);
    return 0;
}

// Without MCI_FROM it carries on from the current position, and without MCI_TO it runs to the end
// of the samples. The caller holds g_mciLock.
MCIERROR MciPlay(MCIWAVE& w, MCIDEVICEID id, DWORD_PTR fdw, MCI_PLAY_PARMS* p)
{
    DWORD cbFrom = MciPosition(w);
    if (cbFrom >= w.cbSamples)
        cbFrom = 0;   // a play at the end starts again from the top
    DWORD cbTo = w.cbSamples;
    if ((fdw & MCI_FROM) != 0 && p != nullptr)
        cbFrom = MciToBytes(w, p->dwFrom);
    if ((fdw & MCI_TO) != 0 && p != nullptr)
        cbTo = MciToBytes(w, p->dwTo);
    // Checked before the running play is stopped, so a refused range does not interrupt it.
    if (cbFrom > w.cbSamples || cbTo > w.cbSamples || cbFrom > cbTo)
        return MCIERR_OUTOFRANGE;
    // A new play takes the place of one running.
    MciStopPlay(w, id, MCI_NOTIFY_SUPERSEDED);
    if (cbTo > cbFrom && SDL_QueueAudio(w.dev, w.pSamples + cbFrom, cbTo - cbFrom) != 0)
        return MCIERR_HARDWARE;
    w.cbFrom = cbFrom;
    w.cbTo = cbTo;
    w.cbPosition = cbFrom;
    // An empty range, such as from the end to the end, succeeds without playing. A watcher started
    // for it finds the queue empty and posts success straight away.
    w.fPlaying = cbTo > cbFrom;
    SDL_PauseAudioDevice(w.dev, 0);
    if ((fdw & MCI_NOTIFY) != 0 && p != nullptr && p->dwCallback != 0) {
        w.hwndNotify = reinterpret_cast<HWND>(p->dwCallback);
        w.pCancel = std::make_shared<std::atomic<bool>>(false);
        // The thread captures copies of all it needs and does not touch the record, which other
        // threads change under the lock.
        w.watcher = std::thread([dev = w.dev, pCancel = w.pCancel, hwnd = w.hwndNotify, id] {
            while (!pCancel->load()) {
                if (SDL_GetQueuedAudioSize(dev) == 0) {
                    (void)PostMessageA(hwnd, MM_MCINOTIFY, MCI_NOTIFY_SUCCESSFUL, LPARAM(id));
                    return;
                }
                SDL_Delay(kMciNotifyPollMs);
            }
        });
    }
    return 0;
}

// Waits (outside the lock) until the device's queue has drained.
void MciWaitDrained(SDL_AudioDeviceID dev)
{
    // A stop or seek from another thread clears the queue, which ends this wait as well.
    while (SDL_GetQueuedAudioSize(dev) != 0)
        SDL_Delay(kMciNotifyPollMs);
}

MCIERROR MciStatus(MCIWAVE& w, DWORD_PTR fdw, MCI_STATUS_PARMS* p)
{
    if (p == nullptr || (fdw & MCI_STATUS_ITEM) == 0)
        return MCIERR_MISSING_PARAMETER;
    switch (p->dwItem) {
    case MCI_STATUS_LENGTH:
        p->dwReturn = MciFromBytes(w, w.cbSamples);
        return 0;
    case MCI_STATUS_POSITION:
        p->dwReturn = MciFromBytes(w, MciPosition(w));
        return 0;
    // MciPosition is called for its side effect: it clears fPlaying once the queue has drained.
    // Otherwise a finished sound would still report MCI_MODE_PLAY.
    case MCI_STATUS_MODE:
        (void)MciPosition(w);
        p->dwReturn = w.fPlaying ? MCI_MODE_PLAY : MCI_MODE_STOP;
        return 0;
    default:
        return MCIERR_UNRECOGNIZED_COMMAND;
    }
}

// If several targets are given, the start wins over the end, and the end over MCI_TO. A target out
// of range is refused before the play is stopped.
MCIERROR MciSeek(MCIWAVE& w, MCIDEVICEID id, DWORD_PTR fdw, MCI_SEEK_PARMS* p)
{
    DWORD cb = 0;
    if ((fdw & MCI_SEEK_TO_START) != 0)
        cb = 0;
    else if ((fdw & MCI_SEEK_TO_END) != 0)
        cb = w.cbSamples;
    else if ((fdw & MCI_TO) != 0 && p != nullptr)
        cb = MciToBytes(w, p->dwTo);
    else
        return MCIERR_MISSING_PARAMETER;
    if (cb > w.cbSamples)
        return MCIERR_OUTOFRANGE;
    MciStopPlay(w, id, MCI_NOTIFY_ABORTED);
    // Must follow MciStopPlay, which stores the place where the play was interrupted.
    w.cbPosition = cb;
    return 0;
}

MCIERROR MciSet(MCIWAVE& w, DWORD_PTR fdw, MCI_SET_PARMS* p)
{
    // Only the time format can be set; a request without that flag succeeds and changes nothing.
    if ((fdw & MCI_SET_TIME_FORMAT) == 0)
        return 0;
    if (p == nullptr)
        return MCIERR_MISSING_PARAMETER;
    if (p->dwTimeFormat != MCI_FORMAT_MILLISECONDS && p->dwTimeFormat != MCI_FORMAT_BYTES)
        return MCIERR_BAD_TIME_FORMAT;
    w.dwTimeFormat = p->dwTimeFormat;
    return 0;
}

struct MCIERRTEXT {
    MCIERROR err;
    const char* psz;
};
constexpr MCIERRTEXT kMciErrorTexts[] = {
    {MCIERR_INVALID_DEVICE_ID, "The device identifier is not that of an open device."},
    {MCIERR_UNRECOGNIZED_COMMAND, "The device does not know this command."},
    {MCIERR_HARDWARE, "No sound output device is available on this computer."},
    {MCIERR_INVALID_DEVICE_NAME, "The device type is not known."},
    {MCIERR_OUT_OF_MEMORY, "There is not enough memory for this sound."},
    {MCIERR_MISSING_PARAMETER, "The command lacks a parameter it needs."},
    {MCIERR_FILE_NOT_FOUND, "The sound file cannot be found."},
    {MCIERR_OUTOFRANGE, "The position is outside the sound."},
    {MCIERR_BAD_TIME_FORMAT, "The time format is not supported by this device."},
    {MCIERR_INVALID_FILE, "The file cannot be played: it is not a sound this device can read."},
    {MCIERR_SEQ_NOMIDIPRESENT, "No MIDI device is present on this computer."},
};

}  // namespace

MCIERROR WINAPI mciSendCommandA(MCIDEVICEID wDeviceID, UINT uMsg, DWORD_PTR fdwCommand, DWORD_PTR dwParam)
{
    // Open and close are sent on before the lock is taken, because they lock it themselves.
    if (uMsg == MCI_OPEN)
        return MciOpen(fdwCommand, reinterpret_cast<MCI_OPEN_PARMSA*>(dwParam));
    if (uMsg == MCI_CLOSE)
        return MciClose(wDeviceID, fdwCommand, reinterpret_cast<MCI_GENERIC_PARMS*>(dwParam));

    std::unique_lock lock(g_mciLock);
    MCIWAVE* w = MciFind(wDeviceID);
    if (w == nullptr)
        return MCIERR_INVALID_DEVICE_ID;
    MCIERROR err = 0;
    switch (uMsg) {
    case MCI_PLAY: {
        err = MciPlay(*w, wDeviceID, fdwCommand, reinterpret_cast<MCI_PLAY_PARMS*>(dwParam));
        if (err == 0 && (fdwCommand & MCI_WAIT) != 0 && (fdwCommand & MCI_NOTIFY) == 0) {
            // Copied while the lock is held, since another thread may close the device and free
            // the record during the wait.
            const SDL_AudioDeviceID dev = w->dev;
            lock.unlock();
            MciWaitDrained(dev);
            return 0;
        }
        // Leaves without the shared notice below, which would announce success while the sound is
        // still playing.
        return err;
    }
    case MCI_STOP:
        MciStopPlay(*w, wDeviceID, MCI_NOTIFY_ABORTED);
        break;
    case MCI_SEEK:
        err = MciSeek(*w, wDeviceID, fdwCommand, reinterpret_cast<MCI_SEEK_PARMS*>(dwParam));
        break;
    case MCI_STATUS:
        return MciStatus(*w, fdwCommand, reinterpret_cast<MCI_STATUS_PARMS*>(dwParam));
    case MCI_SET:
        err = MciSet(*w, fdwCommand, reinterpret_cast<MCI_SET_PARMS*>(dwParam));
        break;
    default:
        return MCIERR_UNRECOGNIZED_COMMAND;
    }
    if (err == 0)
        MciNotify(reinterpret_cast<MCI_GENERIC_PARMS*>(dwParam), fdwCommand, wDeviceID);
    return err;
}

BOOL WINAPI mciGetErrorStringA(MCIERROR mcierr, LPSTR pszText, UINT cchText)
{
    // Emptied before the search, so an unknown code leaves an empty text.
    if (pszText != nullptr && cchText > 0)
        pszText[0] = 0;
    for (const MCIERRTEXT& t : kMciErrorTexts) {
        if (t.err != mcierr)
            continue;
        if (pszText != nullptr && cchText > 0) {
            // Keeps one byte for the terminator: a buffer of 10 receives "The posit" from "The
            // position is outside the sound." A known code returns TRUE even when the text is cut
            // or there is no buffer.
            const size_t cch = std::min<size_t>(std::strlen(t.psz), cchText - 1);
            std::memcpy(pszText, t.psz, cch);
            pszText[cch] = 0;
        }
        return TRUE;
    }
    return FALSE;
}
