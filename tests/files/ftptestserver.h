// ftptestserver.h: an FTP server played by the test on a loopback port, in threads of the test:
// a folder tree in memory, the commands the uploads send (USER, PASS, PWD, CWD, TYPE, EPSV,
// PASV, LIST, STOR, MKD, QUIT; AUTH is refused, so the session goes on in the clear), answers a
// test scripts for a command, a delay before a command's answer, and a log of the commands. Every
// wait on a socket is bounded, so a session that goes wrong ends instead of hanging the test.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

// One thread accepts control connections and starts a further thread for each, so a test can hold
// several sessions at once. Sessions share the folders, files, scripted answers, delays and log
// under m_lock, while the current folder, the user and the data port belong to the single session.
// The object must outlive its clients' work, because its destructor waits for all its threads.
class FtpTestServer {
public:
    FtpTestServer(std::string strUser, std::string strPassword)
        : m_strUser(std::move(strUser)), m_strPassword(std::move(strPassword))
    {
        // The socket is listening before the constructor returns, so Port() is valid and a client
        // can connect at once. The thread is started in the body, when all members exist, since it
        // uses them straight away. If listening fails, m_listen is -1, the port stays 0 and the
        // accept loop ends immediately.
        m_listen = Listen(&m_nPort);
        m_accept = std::thread([this] { AcceptLoop(); });
    }
    // The order matters. The accept thread is joined first, so no session can be added afterwards,
    // then the sessions are joined, and the listening socket is closed last. A session waiting for
    // its client can hold this up until its wait of kWaitMs runs out.
    ~FtpTestServer()
    {
        m_fStop = true;
        if (m_accept.joinable())
            m_accept.join();
        std::vector<std::thread> sessions;
        {
            // The list is moved out under the lock and joined without it. Sessions take the same
            // lock to finish their command, so joining while holding it would block for ever.
            std::lock_guard<std::mutex> guard(m_lock);
            sessions.swap(m_sessions);
        }
        for (std::thread& t : sessions)
            t.join();
        if (m_listen >= 0)
            close(m_listen);
    }
    FtpTestServer(const FtpTestServer&) = delete;
    FtpTestServer& operator=(const FtpTestServer&) = delete;

    [[nodiscard]] int Port() const { return m_nPort; }

    // The next answer to a command (its verb, upper case) is this line instead of the real one.
    void Script(const std::string& strVerb, const std::string& strReply)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        // Answers queue up per verb and are used once each, first in, first out: two calls for
        // "STOR" replace the answers to the next two STOR commands. The replaced command is not
        // carried out. An empty reply is taken from the queue, but the real answer is then sent.
        m_scripted[strVerb].push_back(strReply);
    }
    // The answers to a command wait this long.
    void Delay(const std::string& strVerb, int nMs)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        // Stays in force for later commands of this verb, and a second call replaces the value.
        // Scripted answers are delayed as well.
        m_delays[strVerb] = nMs;
    }
    // The path must be absolute and without a trailing slash, as Resolve produces it, or no
    // command will match it. Parents are not added: after "/a/b" alone, CWD to "/a" still fails.
    void AddFolder(const std::string& strPath)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_folders.insert(strPath);
    }
    void AddFile(const std::string& strPath, const std::string& strBytes)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        // An existing file at this path is replaced. The folder is not checked, so a file whose
        // parent was not added is kept but cannot be reached by LIST.
        m_files[strPath] = strBytes;
    }
    // Hands out a copy made under the lock, so the test can examine it while sessions go on
    // storing files.
    [[nodiscard]] std::map<std::string, std::string> Files()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_files;
    }
    [[nodiscard]] std::set<std::string> Folders()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_folders;
    }
    // The commands received, "VERB arg", in order (the password left out).
    [[nodiscard]] std::vector<std::string> Log()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_log;
    }
    // Takes no lock itself because Log() does, and the mutex cannot be taken twice by one thread.
    // The space is part of the comparison, so "CWD" matches "CWD /a" and a bare "CWD", but not a
    // longer verb that begins the same way.
    [[nodiscard]] std::vector<std::string> LogOf(const std::string& strVerb)
    {
        std::vector<std::string> out;
        for (const std::string& s : Log())
            if (s.compare(0, strVerb.size() + 1, strVerb + " ") == 0 || s == strVerb)
                out.push_back(s);
        return out;
    }
    [[nodiscard]] int Logins() const { return m_nLogins; }
    // Counts accepted control connections, including those that never log in.
    [[nodiscard]] int Sessions() const { return m_nSessions; }

private:
    static constexpr int kWaitMs = 10000;   // the bound of every wait on a socket

    static int Listen(int* pnPort)
    {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port, so tests running side by side do not collide.
        // The chosen number is read back with getsockname below.
        addr.sin_port = 0;
        // On failure the caller's port is left as it was and -1 is returned.
        if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(fd, 8) != 0) {
            close(fd);
            return -1;
        }
        socklen_t cb = sizeof addr;
        getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &cb);
        *pnPort = ntohs(addr.sin_port);
        return fd;
    }
    static int AcceptWithin(int fdListen, int nMs)
    {
        // poll ignores a negative descriptor, so calling this without a listening socket simply
        // waits out the time and returns -1.
        pollfd p{fdListen, POLLIN, 0};
        if (poll(&p, 1, nMs) <= 0)
            return -1;
        return accept(fdListen, nullptr, nullptr);
    }
    void AcceptLoop()
    {
        while (!m_fStop && m_listen >= 0) {
            // The short wait lets the loop look at m_fStop about every 50 ms, which keeps the
            // destructor from waiting on a client that never comes.
            const int fd = AcceptWithin(m_listen, 50);
            if (fd < 0)
                continue;
            ++m_nSessions;
            std::lock_guard<std::mutex> guard(m_lock);
            // The descriptor is captured by value and belongs to the session from here on, which
            // closes it at its end.
            m_sessions.emplace_back([this, fd] { Session(fd); });
        }
    }
    static void Send(int fd, const std::string& str)
    {
        // MSG_NOSIGNAL matters here: writing to a connection the client has closed would otherwise
        // raise SIGPIPE and end the whole test program.
        const std::string strLine = str + "\r\n";
        (void)send(fd, strLine.data(), strLine.size(), MSG_NOSIGNAL);
    }
    // One command line, or false when the client went or the wait ran out.
    bool ReadLine(int fd, std::string& strBuffer, std::string& strLine)
    {
        for (;;) {
            // Looks in the buffer before reading, because one receive can bring several commands.
            // From "PWD\r\nQUIT\r\n" this call returns "PWD" and leaves "QUIT\r\n" for the next
            // one. A line split over two receives is collected in the same buffer.
            const size_t at = strBuffer.find("\r\n");
            if (at != std::string::npos) {
                strLine = strBuffer.substr(0, at);
                strBuffer.erase(0, at + 2);
                return true;
            }
            pollfd p{fd, POLLIN, 0};
            if (m_fStop || poll(&p, 1, kWaitMs) <= 0)
                return false;
            char buf[4096];
            const ssize_t cb = recv(fd, buf, sizeof buf, 0);
            // Zero means that the client closed its side and a negative value is an error. Both
            // end the session.
            if (cb <= 0)
                return false;
            strBuffer.append(buf, static_cast<size_t>(cb));
        }
    }
    // Turns a command's argument into an absolute path without ".", ".." or doubled slashes. From
    // "/a/b", the argument "../c" gives a, b, then a, then a, c, so "/a/c". A ".." at the root has
    // no effect, and a trailing slash vanishes because empty parts are skipped.
    static std::string Resolve(const std::string& strCwd, const std::string& strArg)
    {
        std::vector<std::string> parts;
        auto split = [&parts](const std::string& s) {
            size_t i = 0;
            while (i <= s.size()) {
                const size_t j = s.find('/', i);
                const std::string part = s.substr(i, j == std::string::npos ? std::string::npos : j - i);
                if (part == "..") {
                    if (!parts.empty())
                        parts.pop_back();
                } else if (!part.empty() && part != ".") {
                    parts.push_back(part);
                }
                if (j == std::string::npos)
                    break;
                i = j + 1;
            }
        };
        // An absolute argument starts from the root, so the current folder is left out.
        if (strArg.empty() || strArg[0] != '/')
            split(strCwd);
        split(strArg);
        std::string strOut;
        for (const std::string& part : parts)
            strOut += "/" + part;
        return strOut.empty() ? "/" : strOut;
    }
    // "/a/b" gives "/a" and "/a" gives "/". The root is its own parent, which is why Listing has
    // to leave it out by name.
    static std::string Parent(const std::string& strPath)
    {
        const size_t i = strPath.rfind('/');
        return i == 0 || i == std::string::npos ? "/" : strPath.substr(0, i);
    }
    // Reads the shared folders and files, so the caller must hold m_lock. The lines follow the
    // Unix "ls -l" style and cover the direct children, folders before files.
    std::string Listing(const std::string& strFolder)
    {
        std::string strOut;
        for (const std::string& f : m_folders)
            if (f != "/" && Parent(f) == strFolder)
                strOut += "drwxr-xr-x 2 ftp ftp 4096 Jan 01 2026 " + f.substr(f.rfind('/') + 1) + "\r\n";
        for (const auto& [path, bytes] : m_files)
            if (Parent(path) == strFolder)
                strOut += "-rw-r--r-- 1 ftp ftp " + std::to_string(bytes.size()) + " Jan 01 2026 " +
                          path.substr(path.rfind('/') + 1) + "\r\n";
        return strOut;
    }
    void Session(int fd)
    {
        std::string strBuffer, strLine, strCwd = "/", strUser;
        int fdData = -1;
        Send(fd, "220 Test server ready.");
        while (ReadLine(fd, strBuffer, strLine)) {
            const size_t sp = strLine.find(' ');
            std::string strVerb = strLine.substr(0, sp);
            // Verbs are compared in upper case, so "stor" works like "STOR". The cast is needed
            // because toupper is undefined for negative char values.
            for (char& ch : strVerb)
                ch = static_cast<char>(toupper(static_cast<unsigned char>(ch)));
            const std::string strArg = sp == std::string::npos ? "" : strLine.substr(sp + 1);
            std::string strScripted;
            int nDelay = 0;
            {
                std::lock_guard<std::mutex> guard(m_lock);
                // Logged before the delay and before the answer, so a test can see a command that
                // is still waiting. Scripted commands are logged too.
                m_log.push_back(strVerb == "PASS" ? "PASS" : strArg.empty() ? strVerb : strVerb + " " + strArg);
                auto it = m_scripted.find(strVerb);
                if (it != m_scripted.end() && !it->second.empty()) {
                    strScripted = it->second.front();
                    it->second.pop_front();
                }
                if (auto d = m_delays.find(strVerb); d != m_delays.end())
                    nDelay = d->second;
            }
            // Slept without the lock, so a delay in one session does not stop the others.
            if (nDelay != 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(nDelay));
            if (!strScripted.empty()) {
                Send(fd, strScripted);
                continue;
            }
            // The lock is let go while a data connection is awaited, so that other sessions and
            // the accept loop never wait on a transfer.
            std::unique_lock<std::mutex> guard(m_lock);
            if (strVerb == "USER") {
                strUser = strArg;
                Send(fd, "331 Password required.");
            } else if (strVerb == "PASS") {
                // An unknown user is noticed only here, since USER gets the same answer for any
                // name.
                if (strUser == m_strUser && strArg == m_strPassword) {
                    ++m_nLogins;
                    Send(fd, "230 Logged in.");
                } else {
                    Send(fd, "530 Login incorrect.");
                }
            } else if (strVerb == "PWD") {
                Send(fd, "257 \"" + strCwd + "\" is the current folder.");
            } else if (strVerb == "CWD") {
                const std::string strNew = Resolve(strCwd, strArg);
                if (m_folders.count(strNew) != 0) {
                    strCwd = strNew;
                    Send(fd, "250 Folder changed.");
                } else {
                    Send(fd, "550 " + strArg + ": No such folder.");
                }
            } else if (strVerb == "MKD") {
                const std::string strNew = Resolve(strCwd, strArg);
                // Refused when the folder exists or its parent does not, so a client has to create
                // a path one level at a time: "/a" before "/a/b".
                if (m_folders.count(strNew) != 0 || m_folders.count(Parent(strNew)) == 0) {
                    Send(fd, "550 " + strArg + ": Cannot create.");
                } else {
                    m_folders.insert(strNew);
                    Send(fd, "257 \"" + strNew + "\" created.");
                }
            } else if (strVerb == "TYPE") {
                Send(fd, "200 Type set.");
            } else if (strVerb == "EPSV" || strVerb == "PASV") {
                // A new passive command replaces the previous data port. Without the close, each
                // transfer would leave a listening socket behind.
                if (fdData >= 0)
                    close(fdData);
                int nPort = 0;
                // The listening socket exists before the answer is sent, so the client can connect
                // as soon as it reads the port. The PASV form splits the number into two bytes:
                // 50000 is sent as 195,80, since 195 * 256 + 80 = 50000.
                fdData = Listen(&nPort);
                if (strVerb == "EPSV")
                    Send(fd, "229 Entering Extended Passive Mode (|||" + std::to_string(nPort) + "|)");
                else
                    Send(fd, "227 Entering Passive Mode (127,0,0,1," + std::to_string(nPort / 256) + "," +
                                 std::to_string(nPort % 256) + ")");
            } else if (strVerb == "LIST" || strVerb == "NLST") {
                // An argument that begins with "-" is taken as options, so "LIST -a" lists the
                // current folder.
                const std::string strFolder = strArg.empty() || strArg[0] == '-' ? strCwd : Resolve(strCwd, strArg);
                if (m_folders.count(strFolder) == 0) {
                    Send(fd, "550 No such folder.");
                    continue;
                }
                Send(fd, "150 Here comes the listing.");
                // Built before the lock is let go, because it walks the shared folders and files.
                const std::string strList = Listing(strFolder);
                guard.unlock();
                const int fdConn = AcceptWithin(fdData, kWaitMs);
                if (fdConn >= 0) {
                    (void)send(fdConn, strList.data(), strList.size(), MSG_NOSIGNAL);
                    // Closing the data connection is what tells the client that the listing is
                    // complete.
                    close(fdConn);
                }
                Send(fd, "226 Listing sent.");
            } else if (strVerb == "STOR") {
                const std::string strPath = Resolve(strCwd, strArg);
                // A file needs an existing parent folder and may not take the name of a folder. An
                // existing file is overwritten.
                if (m_folders.count(Parent(strPath)) == 0 || m_folders.count(strPath) != 0) {
                    Send(fd, "553 Cannot store " + strArg + ".");
                    continue;
                }
                Send(fd, "150 Ready for the data.");
                guard.unlock();
                const int fdConn = AcceptWithin(fdData, kWaitMs);
                std::string strBytes;
                if (fdConn >= 0) {
                    char buf[4096];
                    pollfd p{fdConn, POLLIN, 0};
                    // The client ends the data by closing the connection, so the loop runs until
                    // recv returns 0 or fails, or until a wait runs out. Whatever has arrived by
                    // then is stored.
                    while (poll(&p, 1, kWaitMs) > 0) {
                        const ssize_t cb = recv(fdConn, buf, sizeof buf, 0);
                        if (cb <= 0)
                            break;
                        strBytes.append(buf, static_cast<size_t>(cb));
                    }
                    close(fdConn);
                }
                // Taken again before the shared files are touched. The bytes are stored before the
                // 226 goes out, so a test whose client has seen that answer finds the file in
                // Files().
                guard.lock();
                m_files[strPath] = strBytes;
                Send(fd, "226 Transfer complete.");
            } else if (strVerb == "QUIT") {
                Send(fd, "221 Goodbye.");
                break;
            } else if (strVerb == "SYST") {
                Send(fd, "215 UNIX Type: L8");
            } else {
                // AUTH ends up here as well, and the refusal makes the client carry on without
                // encryption.
                Send(fd, "502 " + strVerb + " not implemented.");
            }
        }
        // The last data port stays open between transfers, so it is closed when the session ends.
        if (fdData >= 0)
            close(fdData);
        close(fd);
    }

    std::string m_strUser;
    std::string m_strPassword;
    int m_listen = -1;
    int m_nPort = 0;
    // Atomic because the threads read it without taking the lock.
    std::atomic<bool> m_fStop{false};
    std::atomic<int> m_nLogins{0};
    std::atomic<int> m_nSessions{0};
    std::thread m_accept;
    // Guards the session list, the scripted answers, the delays, the folders, the files and the
    // log. The port and the listening socket need no guard: they are set before the first thread
    // starts and do not change afterwards.
    std::mutex m_lock;
    // Finished sessions stay in the list until the destructor joins them.
    std::vector<std::thread> m_sessions;
    std::map<std::string, std::deque<std::string>> m_scripted;
    std::map<std::string, int> m_delays;
    // The root exists from the start. Without it, MKD and STOR directly below "/" would fail for
    // want of a parent.
    std::set<std::string> m_folders{"/"};
    std::map<std::string, std::string> m_files;
    std::vector<std::string> m_log;
};
