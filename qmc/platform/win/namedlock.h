// namedlock.h: the lock file that carries a named mutex across the processes of one user.
// The file lives in the runtime folder; byte 0 is locked by the owning process and byte 1 is
// share-locked by every process that has the mutex open. Locks belong to the open file, so
// the kernel drops them when a process dies. While owned, the file holds the owner's process
// id; a taker that finds an id there knows the last owner died (or its thread ended) without
// releasing.
#pragma once

#include <memory>
#include <string>

struct NAMEDLOCK {
    ~NAMEDLOCK();
    NAMEDLOCK(const NAMEDLOCK&) = delete;
    NAMEDLOCK& operator=(const NAMEDLOCK&) = delete;

    // Opens (creating when missing) the lock file for a mutex name and marks this process as
    // one that has it open. Null, with the last error set, when the file cannot be opened.
    // *pbOthers tells whether another live process already had the name open.
    static std::unique_ptr<NAMEDLOCK> Open(const std::string& strName, bool* pbOthers);
    // Takes the owner lock without blocking; false when another process owns it. On success
    // *pbAbandoned tells whether the last owner left without releasing.
    bool TryTake(bool* pbAbandoned);
    // Writes this process's id as the owner's mark.
    void MarkOwner();
    // Lets go of the owner lock, clearing the owner's mark unless the owner is being abandoned.
    void Give(bool bClearMark);
    // The file's path, for tests and messages.
    const std::string& Path() const { return m_strPath; }

private:
    NAMEDLOCK(int fd, std::string strPath) : m_fd(fd), m_strPath(std::move(strPath)) {}
    int m_fd;
    std::string m_strPath;
};

// The lock file's path for a mutex name: the name with every character outside [A-Za-z0-9_.-]
// written as %XX (so "Global\\x" and other names stay one file name), cut with a hash when long.
std::string NamedLockPath(const std::string& strName);
