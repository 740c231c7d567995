// internet.cpp: the FTP functions over libcurl (see internet.h). Handles are numbers looked up in
// one table on every call, never followed as addresses; a closed handle is refused. A
// connection's curl handle is used by one thread at a time: the root's worker for an
// asynchronous root, else the caller.
#include "platform/win/internet/internet.h"

#include "platform/win/winerror.h"

#include <curl/curl.h>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// Selects which derived type an InetObject really is. InetGet compares it before a static cast, so
// the value a constructor passes must match its struct.
enum class InetKind { Root, Connection, Find };

// Base of what a handle can name. The virtual destructor lets the handle table drop its last
// shared_ptr<InetObject> and still run the derived cleanup.
struct InetObject {
    explicit InetObject(InetKind k) : kind(k) {}
    virtual ~InetObject() = default;
    InetKind kind;
};

struct InetRoot;

// State of one FTP session. Operations hold a shared_ptr while they run, so closing the handle in
// the middle of a transfer leaves this object, and its curl handle, alive until that operation
// ends.
struct InetConnection : InetObject {
    InetConnection() : InetObject(InetKind::Connection) {}
    ~InetConnection() override
    {
        // The curl handle is made by the first InetPerform, so it is still null when the
        // connection closes before its login ran. Cleaning it up also ends the control connection
        // curl kept open.
        if (curl != nullptr)
            curl_easy_cleanup(curl);
    }
    // Weak, so that an open connection does not keep its root alive. When lock() gives null the
    // root is gone, and InetProgress then stops the transfer.
    std::weak_ptr<InetRoot> root;
    std::string host;
    INTERNET_PORT port = INTERNET_DEFAULT_FTP_PORT;
    std::string user;
    std::string password;
    std::string agent;
    DWORD_PTR context = 0;          // the context of operations that name none
    // Relative names resolve against this. It changes after a successful login or a successful
    // FtpSetCurrentDirectoryA, both times to the output of InetResolve, so it starts with '/' and
    // has no slash at its end unless it is "/".
    std::string folder = "/";       // the current remote folder, absolute
    CURL* curl = nullptr;
    // Atomic because InternetCloseHandle sets it on one thread while a transfer on another polls
    // it through InetProgress.
    std::atomic<bool> closed{false};
    std::string response;           // the response being received (lines so far)
};

// Result of one search: a snapshot of the matching entries, filled before the handle exists.
// Walking through it needs no further traffic with the server.
struct InetFind : InetObject {
    InetFind() : InetObject(InetKind::Find) {}
    std::vector<WIN32_FIND_DATAA> entries;
    size_t next = 0;                // the entry InternetFindNextFileA gives next
};

// The session that InternetOpenA gives out. An asynchronous root owns a worker thread, and
// operations travel to it as closures in jobs; a synchronous root never starts the worker, and its
// operations run on the caller's thread.
struct InetRoot : InetObject {
    InetRoot() : InetObject(InetKind::Root) {}
    ~InetRoot() override { Stop(); }
    void Start()
    {
        worker = std::thread([this] { Run(); });
    }
    // Appends at the back while Run takes from the front, so requests run in the order they were
    // made. A folder change posted before an upload is therefore in force when the upload resolves
    // its name.
    void Post(std::function<void()> fn)
    {
        std::lock_guard<std::mutex> guard(lock);
        jobs.push_back(std::move(fn));
        wake.notify_one();
    }
    // The worker's loop: it sleeps until there is a job or a stop, and runs one job at a time.
    // That is what keeps two requests from using one curl handle at once.
    void Run()
    {
        for (;;) {
            std::function<void()> fn;
            {
                std::unique_lock<std::mutex> guard(lock);
                // The condition is tested before sleeping and after each wake-up, so a job posted
                // before the worker got here is not missed and a spurious wake-up does no harm.
                wake.wait(guard, [this] { return stopping || !jobs.empty(); });
                // Tested before the queue is looked at, so a stop wins over jobs that are still
                // waiting.
                if (stopping)
                    return;
                fn = std::move(jobs.front());
                jobs.pop_front();
            }
            // Runs after the lock is released. A job can take as long as a transfer, and its
            // callback may call back into these functions, which need the same lock to post more
            // work.
            fn();
        }
    }
    // Ends the worker. Jobs still waiting are dropped without a completion callback; the one in
    // progress is cut short through aborting. A second call finds the thread no longer joinable
    // and does nothing more, which matters because both InternetCloseHandle and the destructor
    // call it.
    void Stop()
    {
        // Set before the lock is taken and the worker joined: InetProgress sees it and makes curl
        // give up, so the join need not wait for a whole transfer. InetNotify goes quiet on the
        // same flag.
        aborting = true;
        {
            std::lock_guard<std::mutex> guard(lock);
            stopping = true;
            jobs.clear();
            wake.notify_one();
        }
        // A thread cannot join itself, so when a callback on the worker closes the root, the
        // thread is detached instead. From another thread the join means that the worker makes no
        // callback after Stop returns.
        if (worker.joinable() && worker.get_id() != std::this_thread::get_id())
            worker.join();
        else if (worker.joinable())
            worker.detach();
    }
    std::string agent;
    // Set once in InternetOpenA, before the worker starts and before the handle is known to a
    // caller, so it is read without a lock.
    bool async = false;
    // Atomic because InternetSetStatusCallback may swap it while the worker is about to report.
    std::atomic<INTERNET_STATUS_CALLBACK> callback{nullptr};
    std::atomic<bool> aborting{false};
    std::thread worker;
    // Guards jobs, stopping and children. The flags aborting and callback are atomic and are read
    // without it.
    std::mutex lock;
    std::condition_variable wake;
    std::deque<std::function<void()>> jobs;
    bool stopping = false;
    // Connections opened under this root, so that closing the root closes them too. An entry stays
    // here when its connection is closed on its own.
    std::vector<HINTERNET> children;
};

// Guards the handle table, the next number and the last response. It is not recursive, and
// InetDebug takes it during a transfer, so nothing may hold it while calling InetPerform or
// waiting for the worker.
std::mutex g_inetLock;
std::map<uintptr_t, std::shared_ptr<InetObject>> g_inetHandles;
uintptr_t g_inetNext = 0x5000;
// One value for the whole process, not one per connection or thread: a response on one connection
// replaces that of another.
std::string g_inetLastResponse;   // the server's last complete response (under g_inetLock)

// Gives an object its handle. Numbers go up by 4 (0x5000, 0x5004, ...) and are not handed out
// again after a close, so a stale handle fails its lookup instead of reaching a newer object.
HINTERNET InetAdd(std::shared_ptr<InetObject> pObject)
{
    std::lock_guard<std::mutex> guard(g_inetLock);
    const uintptr_t id = g_inetNext;
    g_inetNext += 4;
    g_inetHandles[id] = std::move(pObject);
    return reinterpret_cast<HINTERNET>(id);
}

// Looks a handle up and checks its kind. The shared_ptr it returns keeps the object alive for the
// caller even if another thread closes the handle right afterwards. Null stands for both an
// unknown handle and one of the wrong kind; InetBadHandle tells them apart.
template <class T>
std::shared_ptr<T> InetGet(HINTERNET h, InetKind kind)
{
    std::lock_guard<std::mutex> guard(g_inetLock);
    const auto it = g_inetHandles.find(reinterpret_cast<uintptr_t>(h));
    if (it == g_inetHandles.end() || it->second->kind != kind)
        return nullptr;
    return std::static_pointer_cast<T>(it->second);
}

// Chooses the error after InetGet gave null: a number still in the table must have been of another
// kind, while one that is not there is closed or was never given out.
DWORD InetBadHandle(HINTERNET h)
{
    std::lock_guard<std::mutex> guard(g_inetLock);
    return g_inetHandles.count(reinterpret_cast<uintptr_t>(h)) != 0 ? ERROR_INTERNET_INCORRECT_HANDLE_TYPE
                                                                      : ERROR_INVALID_HANDLE;
}

// What an operation hands back to InetRun. A result of 0 means failure, with the reason in error;
// success is 1 for the BOOL functions and the handle value for those that open something.
struct InetResult {
    DWORD_PTR result = 0;
    DWORD error = 0;
};

// Reports a status on the thread that runs the operation: the worker, or the caller for a
// synchronous root. No lock of this code is held during the call, so the callback may use these
// functions itself.
void InetNotify(const std::shared_ptr<InetRoot>& pRoot, HINTERNET h, DWORD_PTR dwContext, DWORD dwStatus,
                LPVOID pInfo, DWORD cbInfo)
{
    if (pRoot == nullptr || pRoot->aborting)
        return;
    const INTERNET_STATUS_CALLBACK fn = pRoot->callback.load();
    // The pointer was loaded once into fn, so the value that was tested is the one called even if
    // the callback is replaced in between.
    if (fn != nullptr && fn != INTERNET_INVALID_STATUS_CALLBACK)
        fn(h, dwContext, dwStatus, pInfo, cbInfo);
}

// Hands the callback a private, writable copy of the text. It lives only until the callback
// returns, and the length counts the terminating zero: "abc" is reported as 4 bytes.
void InetNotifyText(const std::shared_ptr<InetRoot>& pRoot, HINTERNET h, DWORD_PTR dwContext, DWORD dwStatus,
                    const std::string& strText)
{
    std::string strCopy = strText;
    InetNotify(pRoot, h, dwContext, dwStatus, strCopy.data(), static_cast<DWORD>(strCopy.size() + 1));
}

// Runs an operation: on the root's worker for an asynchronous root (the call answers pending and
// the callback reports the end), else at once.
DWORD_PTR InetRun(const std::shared_ptr<InetRoot>& pRoot, HINTERNET h, DWORD_PTR dwContext,
                  std::function<InetResult()> fn)
{
    // The synchronous path sets the last error on the caller's own thread, to 0 after a success.
    if (!pRoot->async) {
        const InetResult r = fn();
        SetLastError(r.error);
        return r.result;
    }
    std::weak_ptr<InetRoot> weak = pRoot;
    pRoot->Post([weak, h, dwContext, fn = std::move(fn)] {
        // No last error is set on the worker, because that value belongs to a thread and the
        // caller would not see it. The outcome travels in INTERNET_ASYNC_RESULT instead, which is
        // valid only during the callback.
        const InetResult r = fn();
        if (std::shared_ptr<InetRoot> pLive = weak.lock(); pLive != nullptr) {
            INTERNET_ASYNC_RESULT result{r.result, r.error};
            InetNotify(pLive, h, dwContext, INTERNET_STATUS_REQUEST_COMPLETE, &result, sizeof result);
        }
    });
    // The caller gets 0 together with ERROR_IO_PENDING, so a BOOL function answers FALSE here
    // without having failed. The callback may even have run before this return.
    SetLastError(ERROR_IO_PENDING);
    return 0;
}

// ---- Paths ----

// A remote name with a control character could smuggle a second command into the session.
bool InetNameIsSafe(const std::string& str)
{
    // The unsigned type matters: with a signed char, bytes from 0x80 up would be negative and fail
    // the test against 0x20, and names in UTF-8 would be refused.
    for (const unsigned char ch : str)
        if (ch < 0x20 || ch == 0x7F)
            return false;
    return true;
}

// The absolute folder that pszPath names from strBase; '\\' counts as '/'; "." and ".." are
// resolved (never above the root).
std::string InetResolve(const std::string& strBase, const char* pszPath)
{
    std::string strPath = pszPath != nullptr ? pszPath : "";
    for (char& ch : strPath)
        if (ch == '\\')
            ch = '/';
    // Acts as a stack of folder names: a name is pushed and ".." pops one. With base "/pub/a", the
    // path "..\b" gives pub, a, then pub, then pub, b, so the answer is "/pub/b".
    std::vector<std::string> parts;
    auto split = [&parts](const std::string& s) {
        size_t i = 0;
        while (i <= s.size()) {
            const size_t j = s.find('/', i);
            const std::string part = s.substr(i, j == std::string::npos ? std::string::npos : j - i);
            // At the root there is nothing to pop and ".." is ignored, so "/../x" gives "/x".
            // Empty parts from doubled or trailing slashes are dropped below.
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
    // A path that starts with a slash replaces the base. An empty or null path adds nothing, so
    // the answer is then the base folder itself.
    if (strPath.empty() || strPath[0] != '/')
        split(strBase);
    split(strPath);
    std::string strOut;
    for (const std::string& part : parts)
        strOut += "/" + part;
    return strOut.empty() ? "/" : strOut;
}

// Folder part of a path from InetResolve: "/pub/a.txt" gives "/pub", while "/a.txt", whose only
// slash is at 0, gives "/" rather than an empty string.
std::string InetParent(const std::string& strAbs)
{
    const size_t i = strAbs.rfind('/');
    return i == 0 || i == std::string::npos ? "/" : strAbs.substr(0, i);
}

// Last name of a path, "a.txt" for "/pub/a.txt". For "/" it is empty.
std::string InetLeaf(const std::string& strAbs)
{
    const size_t i = strAbs.rfind('/');
    return i == std::string::npos ? strAbs : strAbs.substr(i + 1);
}

// Percent-escapes one name, slashes included, which is why InetUrl passes it the parts one by one.
// The buffer belongs to curl and must go back through curl_free, which accepts null.
std::string InetEscape(CURL* curl, const std::string& str)
{
    char* psz = curl_easy_escape(curl, str.c_str(), static_cast<int>(str.size()));
    std::string strOut = psz != nullptr ? psz : "";
    curl_free(psz);
    return strOut;
}

// The URL of an absolute folder ("/" at its end) or of a file in it.
std::string InetUrl(InetConnection& c, const std::string& strFolder, const std::string& strFile = "")
{
    std::string strUrl = "ftp://" + c.host + ":" + std::to_string(c.port) + "/%2F";
    size_t i = 1;
    while (i < strFolder.size()) {
        const size_t j = strFolder.find('/', i);
        strUrl += InetEscape(c.curl, strFolder.substr(i, j == std::string::npos ? std::string::npos : j - i)) + "/";
        if (j == std::string::npos)
            break;
        i = j + 1;
    }
    // Needed for the folder "/": the loop adds nothing, the URL still ends in "%2F", and without
    // this slash the file name would run straight into it.
    if (strUrl.back() != '/')
        strUrl += '/';
    return strUrl + InetEscape(c.curl, strFile);
}

// ---- A curl request on a connection ----

int InetDebug(CURL* /*curl*/, curl_infotype type, char* pData, size_t cb, void* pv)
{
    // Curl also passes its own remarks, sent commands and file data through here. Only the lines
    // received from the server are kept.
    if (type != CURLINFO_HEADER_IN)
        return 0;
    auto* c = static_cast<InetConnection*>(pv);
    // A response longer than the kept text is cut; its last line still ends it.
    if (c->response.size() < 4096)
        c->response.append(pData, std::min(cb, 4096 - c->response.size()));
    // A line "NNN text" (a space after the code) ends the response.
    if (cb >= 4 && pData[0] >= '0' && pData[0] <= '9' && pData[3] == ' ') {
        // In a response of several lines, "230-Hello" has a dash after the code and only adds to
        // the text; "230 Done" has the space and publishes it all. Text is gathered on the
        // connection until then, so readers see complete responses.
        std::lock_guard<std::mutex> guard(g_inetLock);
        g_inetLastResponse = c->response;
        c->response.clear();
    }
    return 0;
}

// Curl calls this regularly while it works. A 1 makes it stop with CURLE_ABORTED_BY_CALLBACK,
// which InetErrorOf turns into ERROR_INTERNET_OPERATION_CANCELLED; that is how closing a handle
// interrupts a running transfer.
int InetProgress(void* pv, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    auto* c = static_cast<InetConnection*>(pv);
    const std::shared_ptr<InetRoot> pRoot = c->root.lock();
    return c->closed || pRoot == nullptr || pRoot->aborting ? 1 : 0;
}

DWORD InetErrorOf(CURLcode code)
{
    switch (code) {
    case CURLE_OK: return 0;
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL: return ERROR_INTERNET_INVALID_URL;
    case CURLE_COULDNT_RESOLVE_HOST: return ERROR_INTERNET_NAME_NOT_RESOLVED;
    case CURLE_COULDNT_CONNECT: return ERROR_INTERNET_CANNOT_CONNECT;
    case CURLE_LOGIN_DENIED: return ERROR_INTERNET_LOGIN_FAILURE;
    case CURLE_OPERATION_TIMEDOUT: return ERROR_INTERNET_TIMEOUT;
    case CURLE_ABORTED_BY_CALLBACK: return ERROR_INTERNET_OPERATION_CANCELLED;
    case CURLE_OUT_OF_MEMORY: return ERROR_NOT_ENOUGH_MEMORY;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_USE_SSL_FAILED: return ERROR_INTERNET_SECURITY_CHANNEL_ERROR;
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE: return ERROR_INTERNET_CONNECTION_ABORTED;
    // Arises when InetCollect refuses data because the listing has grown past its limit.
    case CURLE_WRITE_ERROR: return ERROR_INSUFFICIENT_BUFFER;
    case CURLE_READ_ERROR: return ERROR_READ_FAULT;
    default: return ERROR_INTERNET_EXTENDED_ERROR;   // the server refused: its response tells
    }
}

// What InetPerform should do besides reaching the URL's folder. With upload set it sends that
// file; otherwise, with listing set, it collects the folder's listing; with neither it transfers
// nothing. The pointers are borrowed and must stay valid until InetPerform returns.
struct InetRequest {
    bool nobody = true;
    FILE* upload = nullptr;
    curl_off_t uploadSize = 0;
    std::string* listing = nullptr;
    const char* quote = nullptr;
};

// Adds a block of the listing to the string. Returning fewer bytes than were offered tells curl to
// stop with CURLE_WRITE_ERROR, so a server that never stops sending cannot fill the memory.
size_t InetCollect(char* pData, size_t cbItem, size_t cItems, void* pv)
{
    auto* pOut = static_cast<std::string*>(pv);
    const size_t cb = cbItem * cItems;
    if (pOut->size() + cb > kInternetListingMax)
        return 0;
    pOut->append(pData, cb);
    return cb;
}

// Runs one request to its end on the calling thread and answers a Win32 error, 0 for success. The
// handle is kept in the connection, so later requests can reuse the session that the login opened.
DWORD InetPerform(InetConnection& c, const std::string& strUrl, const InetRequest& req)
{
    if (c.curl == nullptr)
        c.curl = curl_easy_init();
    if (c.curl == nullptr)
        return ERROR_NOT_ENOUGH_MEMORY;
    CURL* curl = c.curl;
    // A reset keeps the live connection: the login and the session go on.
    curl_easy_reset(curl);
    // The reset put the options back to their defaults, so they have to be set again for this
    // request; nothing carries over from an earlier upload or listing.
    curl_easy_setopt(curl, CURLOPT_URL, strUrl.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(curl, CURLOPT_USERNAME, c.user.empty() ? "anonymous" : c.user.c_str());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, c.password.c_str());
    curl_easy_setopt(curl, CURLOPT_USERAGENT, c.agent.c_str());
    // TLS first; the clear only for a server that does not offer it.
    curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_TRY));
    curl_easy_setopt(curl, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_SINGLECWD));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 30L);
    curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, 60L);
    // With the next option: a transfer slower than 1 byte a second for 60 seconds ends as a
    // timeout.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, 60L);
    // Keeps curl from using signals for its timeouts, which would not work reliably with requests
    // on several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // Curl calls the debug function only in verbose mode, so without this no server response would
    // be recorded.
    curl_easy_setopt(curl, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(curl, CURLOPT_DEBUGFUNCTION, InetDebug);
    curl_easy_setopt(curl, CURLOPT_DEBUGDATA, &c);
    // The progress function is off by default; unless this is 0, InetProgress is not called and a
    // close could not interrupt a transfer.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, InetProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &c);
    curl_slist* pQuote = nullptr;
    // Quoted commands go to the server after the login and before the transfer. Curl keeps only
    // the list's address, so the list is freed after the request and the option cleared first.
    if (req.quote != nullptr) {
        pQuote = curl_slist_append(nullptr, req.quote);
        curl_easy_setopt(curl, CURLOPT_QUOTE, pQuote);
    }
    if (req.upload != nullptr) {
        curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(curl, CURLOPT_READDATA, req.upload);
        curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, req.uploadSize);
    } else if (req.listing != nullptr) {
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, InetCollect);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, req.listing);
    } else {
        curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    }
    // Drops the start of a response that an interrupted request may have left, so that it does not
    // run into the next one.
    c.response.clear();
    const CURLcode code = curl_easy_perform(curl);
    curl_easy_setopt(curl, CURLOPT_QUOTE, nullptr);
    curl_slist_free_all(pQuote);
    return InetErrorOf(code);
}

std::shared_ptr<InetRoot> InetRootOf(const InetConnection& c)
{
    return c.root.lock();
}

// Sets curl up once per process, however many roots are opened and from whichever threads.
// InternetOpenA calls it first because the other functions need a root.
void InetCurlInit()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

HINTERNET InternetOpenA(LPCSTR lpszAgent, DWORD /*dwAccessType*/, LPCSTR /*lpszProxy*/, LPCSTR /*lpszProxyBypass*/,
                        DWORD dwFlags)
{
    InetCurlInit();
    auto pRoot = std::make_shared<InetRoot>();
    pRoot->agent = lpszAgent != nullptr ? lpszAgent : "";
    pRoot->async = (dwFlags & INTERNET_FLAG_ASYNC) != 0;
    if (pRoot->async)
        pRoot->Start();
    SetLastError(0);
    return InetAdd(pRoot);
}

// Installs a callback, or removes it with null, and answers the previous one. A bad handle answers
// INTERNET_INVALID_STATUS_CALLBACK, since null is a valid previous value.
INTERNET_STATUS_CALLBACK InternetSetStatusCallback(HINTERNET hInternet, INTERNET_STATUS_CALLBACK lpfn)
{
    const std::shared_ptr<InetRoot> pRoot = InetGet<InetRoot>(hInternet, InetKind::Root);
    if (pRoot == nullptr) {
        SetLastError(InetBadHandle(hInternet));
        return INTERNET_INVALID_STATUS_CALLBACK;
    }
    return pRoot->callback.exchange(lpfn);
}

// Registers a connection and logs in. A synchronous root gets the handle once the login succeeded;
// an asynchronous one gets null with ERROR_IO_PENDING, and the handle arrives through the
// callback.
HINTERNET InternetConnectA(HINTERNET hInternet, LPCSTR lpszServerName, INTERNET_PORT nServerPort,
                           LPCSTR lpszUserName, LPCSTR lpszPassword, DWORD dwService, DWORD /*dwFlags*/,
                           DWORD_PTR dwContext)
{
    const std::shared_ptr<InetRoot> pRoot = InetGet<InetRoot>(hInternet, InetKind::Root);
    if (pRoot == nullptr) {
        SetLastError(InetBadHandle(hInternet));
        return nullptr;
    }
    // The host goes into the URL unescaped, so characters that would end it or turn part of it
    // into a user name, path, query or fragment are refused here.
    if (dwService != INTERNET_SERVICE_FTP || lpszServerName == nullptr || lpszServerName[0] == '\0' ||
        !InetNameIsSafe(lpszServerName) || std::strpbrk(lpszServerName, "/@?#") != nullptr) {
        SetLastError(ERROR_INTERNET_INVALID_URL);
        return nullptr;
    }
    auto pConn = std::make_shared<InetConnection>();
    pConn->root = pRoot;
    pConn->host = lpszServerName;
    pConn->port = nServerPort != 0 ? nServerPort : INTERNET_DEFAULT_FTP_PORT;
    pConn->user = lpszUserName != nullptr ? lpszUserName : "";
    pConn->password = lpszPassword != nullptr ? lpszPassword : "";
    pConn->agent = pRoot->agent;
    pConn->context = dwContext;
    // The handle is made before the login runs because the status callbacks during the login
    // already carry it.
    HINTERNET hConnect = InetAdd(pConn);
    {
        std::lock_guard<std::mutex> guard(pRoot->lock);
        pRoot->children.push_back(hConnect);
    }
    // Weak, so that a login still waiting in the queue does not keep a closed connection alive;
    // the job then ends as cancelled.
    std::weak_ptr<InetConnection> weak = pConn;
    auto login = [weak, pRoot, hConnect, dwContext]() -> InetResult {
        const std::shared_ptr<InetConnection> c = weak.lock();
        if (c == nullptr || c->closed)
            return {0, ERROR_INTERNET_OPERATION_CANCELLED};
        // Tells an asynchronous caller the handle before the slow part starts, so it can close it
        // to cancel the login.
        if (pRoot->async) {
            HINTERNET hCopy = hConnect;
            InetNotify(pRoot, hConnect, dwContext, INTERNET_STATUS_HANDLE_CREATED, &hCopy, sizeof hCopy);
        }
        InetNotifyText(pRoot, hConnect, dwContext, INTERNET_STATUS_RESOLVING_NAME, c->host);
        InetNotifyText(pRoot, hConnect, dwContext, INTERNET_STATUS_NAME_RESOLVED, c->host);
        const DWORD dwError = InetPerform(*c, InetUrl(*c, "/"), {});
        if (dwError != 0)
            return {0, dwError};
        // The folder the server put the user in after the login. The string belongs to the curl
        // handle and is copied through InetResolve; without one the folder stays "/".
        char* pszEntry = nullptr;
        if (curl_easy_getinfo(c->curl, CURLINFO_FTP_ENTRY_PATH, &pszEntry) == CURLE_OK && pszEntry != nullptr)
            c->folder = InetResolve("/", pszEntry);
        char* pszIp = nullptr;
        std::string strAddress(2, '\0');   // the address text follows two bytes, as in a socket address
        if (curl_easy_getinfo(c->curl, CURLINFO_PRIMARY_IP, &pszIp) == CURLE_OK && pszIp != nullptr)
            strAddress += pszIp;
        // Resolving, connecting and logging in happen inside the one InetPerform call, so the
        // address is first known here. For an address of 9 characters the length is 2 + 9 + 1 =
        // 12.
        InetNotify(pRoot, hConnect, dwContext, INTERNET_STATUS_CONNECTING_TO_SERVER, strAddress.data(),
                   static_cast<DWORD>(strAddress.size() + 1));
        InetNotify(pRoot, hConnect, dwContext, INTERNET_STATUS_CONNECTED_TO_SERVER, nullptr, 0);
        return {reinterpret_cast<DWORD_PTR>(hConnect), 0};
    };
    const DWORD_PTR result = InetRun(pRoot, hConnect, dwContext, login);
    // A synchronous caller gets null and would have no handle to close, so the connection is
    // closed here. The error is saved first because InternetCloseHandle sets it to 0.
    if (!pRoot->async && result == 0) {
        const DWORD dwError = GetLastError();
        (void)InternetCloseHandle(hConnect);
        SetLastError(dwError);
    }
    return reinterpret_cast<HINTERNET>(result);
}

namespace {

// An operation of a connection: fn runs with the connection (on the worker when asynchronous).
BOOL InetConnectionOp(HINTERNET hConnect, DWORD_PTR dwContext,
                      std::function<InetResult(InetConnection&, const std::shared_ptr<InetRoot>&, DWORD_PTR)> fn)
{
    const std::shared_ptr<InetConnection> pConn = InetGet<InetConnection>(hConnect, InetKind::Connection);
    const std::shared_ptr<InetRoot> pRoot = pConn != nullptr ? InetRootOf(*pConn) : nullptr;
    if (pRoot == nullptr) {
        SetLastError(InetBadHandle(hConnect));
        return FALSE;
    }
    // Worked out now, on the caller's thread, so that the progress reports and the completion of
    // one operation carry the same context.
    const DWORD_PTR ctx = dwContext != 0 ? dwContext : pConn->context;
    std::weak_ptr<InetConnection> weak = pConn;
    return InetRun(pRoot, hConnect, ctx, [weak, pRoot, ctx, fn = std::move(fn)]() -> InetResult {
               const std::shared_ptr<InetConnection> c = weak.lock();
               // The handle may have been closed while the job waited in the queue, so this is
               // checked when the job starts, not only when it is posted.
               if (c == nullptr || c->closed)
                   return {0, ERROR_INTERNET_OPERATION_CANCELLED};
               return fn(*c, pRoot, ctx);
           }) != 0
               ? TRUE
               : FALSE;
}

} // namespace

BOOL FtpPutFileA(HINTERNET hConnect, LPCSTR lpszLocalFile, LPCSTR lpszNewRemoteFile, DWORD /*dwFlags*/,
                 DWORD_PTR dwContext)
{
    // Copied because an asynchronous upload runs after this call has returned, when the caller's
    // buffers may be gone. The other operations copy their names for the same reason.
    const std::string strLocal = lpszLocalFile != nullptr ? lpszLocalFile : "";
    const std::string strRemote = lpszNewRemoteFile != nullptr ? lpszNewRemoteFile : "";
    return InetConnectionOp(hConnect, dwContext, [=](InetConnection& c, const std::shared_ptr<InetRoot>& pRoot, DWORD_PTR ctx) -> InetResult {
        if (strRemote.empty() || !InetNameIsSafe(strRemote))
            return {0, ERROR_INVALID_NAME};
        FILE* pFile = std::fopen(strLocal.c_str(), "rb");
        if (pFile == nullptr)
            return {0, ERROR_FILE_NOT_FOUND};
        // Finds the size by going to the end, then goes back so that curl reads the file from its
        // first byte.
        std::fseek(pFile, 0, SEEK_END);
        const long cb = std::ftell(pFile);
        std::fseek(pFile, 0, SEEK_SET);
        // Resolved when the job runs, so folder changes queued earlier count. In folder "/pub",
        // "in\a.txt" becomes "/pub/in/a.txt": InetParent gives the folder to enter and InetLeaf
        // the name to store.
        const std::string strPath = InetResolve(c.folder, strRemote.c_str());
        InetRequest req;
        req.nobody = false;
        req.upload = pFile;
        req.uploadSize = cb < 0 ? 0 : cb;
        InetNotify(pRoot, hConnect, ctx, INTERNET_STATUS_SENDING_REQUEST, nullptr, 0);
        const DWORD dwError = InetPerform(c, InetUrl(c, InetParent(strPath), InetLeaf(strPath)), req);
        std::fclose(pFile);
        InetNotify(pRoot, hConnect, ctx, INTERNET_STATUS_REQUEST_SENT, nullptr, 0);
        return {dwError == 0 ? 1u : 0u, dwError};
    });
}

// Tests the new folder by making a request there without a transfer, and keeps it only when the
// server accepted it. After a failure, relative names still resolve against the old folder.
BOOL FtpSetCurrentDirectoryA(HINTERNET hConnect, LPCSTR lpszDirectory)
{
    const std::string strFolder = lpszDirectory != nullptr ? lpszDirectory : "";
    return InetConnectionOp(hConnect, 0, [=](InetConnection& c, const std::shared_ptr<InetRoot>&, DWORD_PTR) -> InetResult {
        if (!InetNameIsSafe(strFolder))
            return {0, ERROR_INVALID_NAME};
        const std::string strNew = InetResolve(c.folder, strFolder.c_str());
        const DWORD dwError = InetPerform(c, InetUrl(c, strNew), {});
        if (dwError == 0)
            c.folder = strNew;
        return {dwError == 0 ? 1u : 0u, dwError};
    });
}

// Answers at once from the stored folder, also on an asynchronous root, without asking the server.
BOOL FtpGetCurrentDirectoryA(HINTERNET hConnect, LPSTR lpszCurrentDirectory, LPDWORD lpdwCurrentDirectory)
{
    const std::shared_ptr<InetConnection> pConn = InetGet<InetConnection>(hConnect, InetKind::Connection);
    if (pConn == nullptr) {
        SetLastError(InetBadHandle(hConnect));
        return FALSE;
    }
    if (lpszCurrentDirectory == nullptr || lpdwCurrentDirectory == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // The folder changes only on the worker, between the caller's requests.
    const std::string strFolder = pConn->folder;
    // The length counts the terminating zero when the buffer is too small, but not on success.
    // "/pub" needs 5: a buffer of 4 fails and reports 5, while one of 5 succeeds and reports 4.
    if (strFolder.size() + 1 > *lpdwCurrentDirectory) {
        *lpdwCurrentDirectory = static_cast<DWORD>(strFolder.size() + 1);
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    std::memcpy(lpszCurrentDirectory, strFolder.c_str(), strFolder.size() + 1);
    *lpdwCurrentDirectory = static_cast<DWORD>(strFolder.size());
    SetLastError(0);
    return TRUE;
}

BOOL FtpCreateDirectoryA(HINTERNET hConnect, LPCSTR lpszDirectory)
{
    const std::string strFolder = lpszDirectory != nullptr ? lpszDirectory : "";
    return InetConnectionOp(hConnect, 0, [=](InetConnection& c, const std::shared_ptr<InetRoot>&, DWORD_PTR) -> InetResult {
        if (strFolder.empty() || !InetNameIsSafe(strFolder))
            return {0, ERROR_INVALID_NAME};
        // The command goes out as raw text, without URL escaping. A line break in the name would
        // end it early, hence the check for control characters above. The path is absolute, so it
        // does not depend on the server's current folder.
        const std::string strCommand = "MKD " + InetResolve(c.folder, strFolder.c_str());
        InetRequest req;
        req.quote = strCommand.c_str();
        const DWORD dwError = InetPerform(c, InetUrl(c, c.folder), req);
        return {dwError == 0 ? 1u : 0u, dwError};
    });
}

// Fetches a whole listing, keeps the entries that match and answers a handle to them. On an
// asynchronous root the worker fills lpFindFileData, so that buffer must stay valid until the
// completion callback.
HINTERNET FtpFindFirstFileA(HINTERNET hConnect, LPCSTR lpszSearchFile, LPWIN32_FIND_DATAA lpFindFileData,
                            DWORD /*dwFlags*/, DWORD_PTR dwContext)
{
    const std::shared_ptr<InetConnection> pConn = InetGet<InetConnection>(hConnect, InetKind::Connection);
    const std::shared_ptr<InetRoot> pRootNow = pConn != nullptr ? InetRootOf(*pConn) : nullptr;
    if (pRootNow == nullptr) {
        SetLastError(InetBadHandle(hConnect));
        return nullptr;
    }
    const std::string strPattern = lpszSearchFile != nullptr && lpszSearchFile[0] != '\0' ? lpszSearchFile : "*";
    std::weak_ptr<InetConnection> weak = pConn;
    const DWORD_PTR ctx = dwContext != 0 ? dwContext : pConn->context;
    const DWORD_PTR result = InetRun(pRootNow, hConnect, ctx, [=]() -> InetResult {
        const std::shared_ptr<InetConnection> c = weak.lock();
        if (c == nullptr || c->closed)
            return {0, ERROR_INTERNET_OPERATION_CANCELLED};
        if (!InetNameIsSafe(strPattern))
            return {0, ERROR_INVALID_NAME};
        const std::string strPath = InetResolve(c->folder, strPattern.c_str());
        std::string strListing;
        InetRequest req;
        req.nobody = false;
        req.listing = &strListing;
        InetNotify(pRootNow, hConnect, ctx, INTERNET_STATUS_RECEIVING_RESPONSE, nullptr, 0);
        const DWORD dwError = InetPerform(*c, InetUrl(*c, InetParent(strPath)), req);
        InetNotify(pRootNow, hConnect, ctx, INTERNET_STATUS_RESPONSE_RECEIVED, nullptr, 0);
        if (dwError != 0)
            return {0, dwError};
        auto pFind = std::make_shared<InetFind>();
        const std::string strLeaf = InetLeaf(strPath);
        size_t i = 0;
        while (i < strListing.size()) {
            // A last line without a line feed ends at the end of the text; i then moves past the
            // end and the loop stops.
            size_t j = strListing.find('\n', i);
            if (j == std::string::npos)
                j = strListing.size();
            WIN32_FIND_DATAA data{};
            if (InternetParseListLine(strListing.data() + i, j - i, &data) && FileNameMatches(strLeaf, data.cFileName))
                pFind->entries.push_back(data);
            i = j + 1;
        }
        // No match is a failure and makes no handle, so a find handle has at least one entry.
        if (pFind->entries.empty())
            return {0, ERROR_NO_MORE_FILES};
        if (lpFindFileData != nullptr) {
            *lpFindFileData = pFind->entries.front();
            // The first entry has been delivered, so InternetFindNextFileA starts with the second.
            // When no buffer was given, next stays 0 and the first entry comes from there.
            pFind->next = 1;
        }
        HINTERNET hFind = InetAdd(pFind);
        if (pRootNow->async) {
            HINTERNET hCopy = hFind;
            InetNotify(pRootNow, hFind, ctx, INTERNET_STATUS_HANDLE_CREATED, &hCopy, sizeof hCopy);
        }
        return {reinterpret_cast<DWORD_PTR>(hFind), 0};
    });
    return reinterpret_cast<HINTERNET>(result);
}

// Steps through the stored entries on the calling thread. A null buffer skips an entry, and at the
// end each further call fails with ERROR_NO_MORE_FILES.
BOOL InternetFindNextFileA(HINTERNET hFind, LPVOID lpvFindData)
{
    const std::shared_ptr<InetFind> pFind = InetGet<InetFind>(hFind, InetKind::Find);
    if (pFind == nullptr) {
        SetLastError(InetBadHandle(hFind));
        return FALSE;
    }
    if (pFind->next >= pFind->entries.size()) {
        SetLastError(ERROR_NO_MORE_FILES);
        return FALSE;
    }
    if (lpvFindData != nullptr)
        *static_cast<WIN32_FIND_DATAA*>(lpvFindData) = pFind->entries[pFind->next];
    ++pFind->next;
    SetLastError(0);
    return TRUE;
}

BOOL InternetGetLastResponseInfoA(LPDWORD lpdwError, LPSTR lpszBuffer, LPDWORD lpdwBufferLength)
{
    if (lpdwBufferLength == nullptr)
        return FALSE;
    std::string strResponse;
    {
        // Copied out under the lock because a transfer on another thread may replace the text at
        // this moment.
        std::lock_guard<std::mutex> guard(g_inetLock);
        strResponse = g_inetLastResponse;
    }
    // The response starts with its three-digit code, so "550 No such file" gives 550. With no
    // response yet the answer is 0.
    if (lpdwError != nullptr)
        *lpdwError = strResponse.size() >= 3 ? static_cast<DWORD>(std::atoi(strResponse.substr(0, 3).c_str())) : 0;
    if (lpszBuffer == nullptr || *lpdwBufferLength == 0) {
        *lpdwBufferLength = static_cast<DWORD>(strResponse.size() + 1);
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    // Leaves room for the zero. A text of 30 characters in a buffer of 10 is cut to 9, and the
    // length is reported as 9 with TRUE.
    const size_t cb = std::min<size_t>(strResponse.size(), *lpdwBufferLength - 1);
    std::memcpy(lpszBuffer, strResponse.data(), cb);
    lpszBuffer[cb] = '\0';
    *lpdwBufferLength = static_cast<DWORD>(cb);
    return TRUE;
}

// Takes the handle out of the table first, so new calls are refused, then stops what is running.
// The object itself goes when the last operation holding it ends.
BOOL InternetCloseHandle(HINTERNET hInternet)
{
    // Declared outside the locked block so that the object outlives it. Stopping a root waits for
    // its worker, which may need g_inetLock in InetDebug; doing that under the lock would
    // deadlock.
    std::shared_ptr<InetObject> pObject;
    {
        std::lock_guard<std::mutex> guard(g_inetLock);
        const auto it = g_inetHandles.find(reinterpret_cast<uintptr_t>(hInternet));
        if (it == g_inetHandles.end()) {
            SetLastError(ERROR_INVALID_HANDLE);
            return FALSE;
        }
        pObject = it->second;
        g_inetHandles.erase(it);
    }
    if (pObject->kind == InetKind::Connection)
        static_cast<InetConnection*>(pObject.get())->closed = true;
    if (pObject->kind == InetKind::Root) {
        auto* pRoot = static_cast<InetRoot*>(pObject.get());
        pRoot->Stop();
        std::vector<HINTERNET> children;
        {
            std::lock_guard<std::mutex> guard(pRoot->lock);
            // Swapped out under the root's lock and closed without it, so no lock is held across
            // the nested calls.
            children.swap(pRoot->children);
        }
        // A child that the caller closed earlier just fails its lookup here. The error this leaves
        // is wiped by the SetLastError(0) below.
        for (HINTERNET h : children)
            (void)InternetCloseHandle(h);
    }
    SetLastError(0);
    return TRUE;
}

// Reads one line of a folder listing, in Unix or DOS style. It answers false, leaving *pData as it
// was, for lines of neither form, such as the "total 12" that heads many Unix listings.
bool InternetParseListLine(const char* pszLine, size_t cch, WIN32_FIND_DATAA* pData)
{
    std::string strLine(pszLine, cch);
    while (!strLine.empty() && (strLine.back() == '\r' || strLine.back() == '\n'))
        strLine.pop_back();
    if (strLine.empty())
        return false;
    std::vector<std::pair<size_t, size_t>> fields;   // start and end of each blank-separated field
    size_t i = 0;
    // Stops after nine fields because the ninth is where a Unix name starts. Names are later taken
    // from the start of their field to the end of the line, so "my file.txt" keeps its blank.
    while (i < strLine.size() && fields.size() < 9) {
        while (i < strLine.size() && strLine[i] == ' ')
            ++i;
        if (i >= strLine.size())
            break;
        const size_t j = strLine.find(' ', i);
        fields.emplace_back(i, j == std::string::npos ? strLine.size() : j);
        i = j == std::string::npos ? strLine.size() : j;
    }
    std::string strName;
    DWORD dwAttributes = FILE_ATTRIBUTE_NORMAL;
    const char chFirst = strLine[0];
    if (std::strchr("-dlbcps", chFirst) != nullptr && fields.size() == 9) {
        // Unix: mode, links, owner, group, size, month, day, time or year, name (to the end).
        strName = strLine.substr(fields[8].first);
        // A link is listed as "name -> target"; only the name is kept, so "cur -> v2" gives "cur".
        // It is reported as a normal file, whatever it points to.
        if (chFirst == 'l') {
            const size_t iArrow = strName.find(" -> ");
            if (iArrow != std::string::npos)
                strName.resize(iArrow);
        }
        if (chFirst == 'd')
            dwAttributes = FILE_ATTRIBUTE_DIRECTORY;
    } else if (chFirst >= '0' && chFirst <= '9' && fields.size() >= 4) {
        // DOS: date, time, "<DIR>" or size, name (to the end).
        strName = strLine.substr(fields[3].first);
        if (strLine.compare(fields[2].first, fields[2].second - fields[2].first, "<DIR>") == 0)
            dwAttributes = FILE_ATTRIBUTE_DIRECTORY;
    } else {
        return false;
    }
    // The array must also hold the terminating zero, so a name as long as the array is refused.
    // Cutting it instead would name a different file.
    if (strName.empty() || strName.size() >= sizeof pData->cFileName)
        return false;
    *pData = WIN32_FIND_DATAA{};
    // Only the attributes and the name are filled in; size and times stay zero, even though the
    // listing shows them.
    pData->dwFileAttributes = dwAttributes;
    std::memcpy(pData->cFileName, strName.c_str(), strName.size() + 1);
    return true;
}
