// jobtest.h: what the job file's tests share: a fixture with a client and a folder of its own
// for job files, and a guard that makes the file system refuse bytes past a size, so that a
// write fails for real.
#pragma once

#include "jobreader.h"
#include "prntest.h"

#include "support/testhome.h"

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <string>

// Builds the bytes a payload should hold, little-endian, in the order of the calls.
struct PRNBYTES {
    std::vector<BYTE> v;
    PRNBYTES& u8(BYTE b)
    {
        v.push_back(b);
        return *this;
    }
    PRNBYTES& u16(WORD w) { return u8(BYTE(w)).u8(BYTE(w >> 8)); }
    PRNBYTES& u32(DWORD dw) { return u16(WORD(dw)).u16(WORD(dw >> 16)); }
    PRNBYTES& f32(float f)
    {
        DWORD dw;
        std::memcpy(&dw, &f, sizeof dw);
        return u32(dw);
    }
    PRNBYTES& text8(const std::string& str)   // the bytes and a zero
    {
        v.insert(v.end(), str.begin(), str.end());
        return u8(0);
    }
    PRNBYTES& text16(const std::u16string& str)   // without terminator
    {
        for (char16_t ch : str)
            u16(WORD(ch));
        return *this;
    }
    PRNBYTES& bytes(const std::vector<BYTE>& b)
    {
        v.insert(v.end(), b.begin(), b.end());
        return *this;
    }
    PRNBYTES& zeros(size_t cb)
    {
        v.insert(v.end(), cb, 0);
        return *this;
    }
    operator std::vector<BYTE>() const { return v; }
};

// While it lives, no file of this process may grow past cbLimit bytes: a write beyond it
// fails (EFBIG) instead of raising SIGXFSZ.
class PRNFILELIMIT {
public:
    explicit PRNFILELIMIT(rlim_t cbLimit)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit r = m_old;
        r.rlim_cur = cbLimit;
        setrlimit(RLIMIT_FSIZE, &r);
    }
    ~PRNFILELIMIT()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    PRNFILELIMIT(const PRNFILELIMIT&) = delete;
    PRNFILELIMIT& operator=(const PRNFILELIMIT&) = delete;

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

// A client named as the program names itself, and an empty folder for its job files.
struct PrnJobTest : PrnTest {
    void SetUp() override
    {
        PrnTest::SetUp();
        m_strFolder = TestHome() + "/jobs-" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(m_strFolder);
        std::filesystem::create_directories(m_strFolder);
        ASSERT_EQ(m_client.Initialize(kTestClient, "Quillmark", FALSE), 1);
    }
    // Opens a job in the test's folder with fixed names.
    void OpenJob()
    {
        ASSERT_EQ(m_client.OpenJobFile("Laser 5", "laserdrv", "LPT1:", "Laser device", nullptr, 0, m_strFolder.c_str()),
                  1);
    }
    // Closes the job and reads it back.
    PRNJOBREAD CloseAndRead()
    {
        const std::string strPath = m_client.JobFilePath();
        EXPECT_EQ(m_client.CloseJobFile(FALSE, nullptr, nullptr, nullptr), 1);
        PRNJOBREAD job = PrnReadJob(strPath);
        EXPECT_TRUE(job.ok) << job.error;
        return job;
    }
    // The records after record 135, the first one every job has.
    static std::vector<PRNREADRECORD> AfterNames(const PRNJOBREAD& job)
    {
        if (job.records.empty())
            return {};
        return std::vector<PRNREADRECORD>(job.records.begin() + 1, job.records.end());
    }
    size_t FilesInFolder() const
    {
        size_t n = 0;
        for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(m_strFolder))
            ++n;
        return n;
    }
    CPrintJobClient m_client;
    std::string m_strFolder;
};
