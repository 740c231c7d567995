// backup.h: the timed backup: the backup files' names, the run over every document window that
// saves each changed document into a backup file of its own, the deletion of the backups this
// run wrote, the questions about a backup found on disk, and the three commands of the feature.
#pragma once

#include "platform/win/wintypes.h"

#include <string>

class CQMToken;

// The mangled name's parts of every backup file: prefix, base and extension, as the network
// layer joins them; the fallback name when it cannot.
inline constexpr char kFilBackupPrefix[] = "q}_";
inline constexpr char kFilBackupExtension[] = ".bk";
inline constexpr char kFilBackupBase[] = "qm{qm}";
// Backup slots are 1 to 9, the digit after the base name (the document's engine number + 1).
inline constexpr int kFilBackupSlots = 9;

// Messages of the feature.
inline constexpr int kFilMsgBackupFolderMissing = 3793;   // the backup folder does not exist
inline constexpr int kFilMsgBackupNoMemory = 3927;        // a backup save ran out of memory
inline constexpr int kFilStrBackupRunning = 4668;         // the application bar's text during a run
// The notice BackupMinutes queues for an interval of 0.
inline constexpr WORD kFilNoticeBadInterval = 21;

// The state of the timed backup for this run of the program.
struct FILBACKUPSTATE {
    BOOL fBlocked;        // the engine's backup-blocking flag: no run starts while it is set
    BOOL fPending;        // a run was deferred because the program was busy
    BOOL fRunning;        // a run is under way
    WORD wBackupBits;     // bit s: this run of the program wrote the backup of slot s + 1
    int nAskSlot;         // the slot (1 to 9) a backup question is about; 0 none
};
extern FILBACKUPSTATE g_filBackup;

// The backup folder: "Backup Folder" with its path tokens and environment references expanded
// (WfsExpandPath), or the per-user data folder when the setting is empty. No trailing separator.
[[nodiscard]] std::string FilBackupFolder();
// The base name of every backup file: the folder, a separator and the mangled name
// ("q}_qm{qm}.bk"), or "qm{qm}.bk" when the network layer cannot make it. The run, the deletion
// and the recovery at start-up all name their files through it.
[[nodiscard]] std::string FilBackupBaseName();
// The backup file of slot nSlot (1 to 9): the base name and the slot's digit; empty for another
// slot.
[[nodiscard]] std::string FilBackupFileName(int nSlot);

// The timed backup over every document window. Nothing while g_filBackup.fBlocked or a run is
// under way. While the program is busy (FilBackupEngineBusy) the run is deferred: fPending set,
// nothing written. A missing backup folder reports 3793 (class 4) and ends the run. Otherwise
// each window whose document changed since its last backup (any document when fForce), and is
// neither blank nor without a slot digit, is saved into its backup file with the internal save
// 239; a success clears the document's changed-since-backup bit, sets its backed-up bit and the
// slot's bit in wBackupBits. A failed save is reported when fReport (FilBackupErrorCode) and
// the run goes on with the next window; the notices of a backup save are never left queued.
// The window current before the run is current again afterwards.
void FilRunTimedBackup(BOOL fForce, BOOL fReport);
// The error a failed backup save reports for the save's notice code: 1 to 37 become 256 to 292
// (259, no memory, as 3927), 4096 to 20638 become code + 0x4000; 0 for any other (dropped).
[[nodiscard]] int FilBackupErrorCode(WORD wNotice);
// Whether the program is too busy for a backup: a command's selection bracket open, a
// template's user function running, the outline being rebuilt, a table cell being edited (its
// commit posts the timer again), or (fMeanwhile: the checks
// before each window's save) a graphic being edited.
[[nodiscard]] BOOL FilBackupEngineBusy(BOOL fMeanwhile);
// After a deferred run (fPending): posts WM_TIMER with the backup timer's id to the main
// window so that the run is tried again. The box image editing's end calls the first, the
// table recalculation's end the second.
void FilResumePendingBackup();
void FilPostBackupTimer();

// Asks what to do with a backup file of slot g_filBackup.nAskSlot that exists on disk:
// CBackupExistsDlg over the active window with nMode (0 during a run, 1 at start-up recovery),
// the application's mode word and the slot. Answers the dialog's answer (0 asks for a backup run
// at once).
int FilAskBackupExists(int nMode);
// Asks for a new name of the backup file pszOld: CBackupFileRenameDlg on a 1,200-byte record
// (the proposal pszNew holds at 0, the old name at 300, the answer read from 600). 1 with the
// new name in pszNew (cbNew bytes with the terminator) after OK; 0 otherwise, and with fatal
// error 3 when the record cannot be allocated.
int FilAskBackupRename(LPCSTR pszOld, LPSTR pszNew, UINT cbNew);
// Offers the backup of slot nSlot (1 to 9) found at start-up: FilAskBackupExists (1) with the
// slot held. FALSE when the answer was 0, which asks for a backup run at once.
[[nodiscard]] BOOL FilRecoverBackup(int nSlot);

// FilDeleteTimedBackup (files/closeseams.h) is defined in backup.cpp.

// Backup (0x028B): cell 129 the switch; with a parameter the switch takes its low byte and the
// timer is set to the interval (killed when off).
int Backup(CQMToken* pToken);
// BackupOriginalDoc (0x028C): the original-backup switch takes the parameter's low byte.
int BackupOriginalDoc(CQMToken* pToken);
// BackupMinutes (0x028D): 0 queues notice 21 and changes nothing; another value becomes the
// interval and, with backups on, resets the timer and runs a forced backup without reporting.
int BackupMinutes(CQMToken* pToken);

// Kills timer 1 of the main frame and, for minutes other than 0, starts it again with minutes x
// 60000 ms (capped at the timer layer's longest); a failure goes to the error report as 3792.
void VwSetBackupTimer(WORD wMinutes);
