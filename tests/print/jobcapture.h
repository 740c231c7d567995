// jobcapture.h: a print job open on a client of its own that the printing code reaches as the
// program's client (g_pAppPrintClient), for tests of code that writes job records; the records are
// read back when the test asks for them.
#pragma once

// The client's header first: the reader names the summary's size, which the packets define.
#include "print/jobclient.h"
#include "print/jobreader.h"
#include "support/testhome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

class PRNJOBCAPTURE {
public:
    PRNJOBCAPTURE()
    {
        m_strFolder = TestHome() + "/capture";
        std::filesystem::create_directories(m_strFolder);
        EXPECT_EQ(m_client.Initialize('Q' | ('M' << 8) | ('9' << 16), "Quillmark", FALSE), 1);
        m_pSavedClient = g_pAppPrintClient;
        g_pAppPrintClient = &m_client;
        Open();
    }
    ~PRNJOBCAPTURE()
    {
        if (m_client.IsJobOpen())
            (void)m_client.CloseJobFile(TRUE, nullptr, nullptr, nullptr);
        g_pAppPrintClient = m_pSavedClient;
    }
    PRNJOBCAPTURE(const PRNJOBCAPTURE&) = delete;
    PRNJOBCAPTURE& operator=(const PRNJOBCAPTURE&) = delete;

    // Opens a new job when the last one was read back.
    void Open()
    {
        if (m_client.IsJobOpen())
            return;
        EXPECT_EQ(m_client.OpenJobFile("Laser 5", "laserdrv", "LPT1:", "Laser device", nullptr, 0, m_strFolder.c_str()),
                  1);
    }
    // Closes the job and answers the records written after the job's names (record 135); the
    // next Open starts another job.
    std::vector<PRNREADRECORD> Records()
    {
        const std::string strPath = m_client.JobFilePath();
        EXPECT_EQ(m_client.CloseJobFile(FALSE, nullptr, nullptr, nullptr), 1);
        PRNJOBREAD job = PrnReadJob(strPath);
        std::filesystem::remove(strPath);
        EXPECT_TRUE(job.ok) << job.error;
        if (job.records.empty())
            return {};
        return std::vector<PRNREADRECORD>(job.records.begin() + 1, job.records.end());
    }
    static std::vector<WORD> Types(const std::vector<PRNREADRECORD>& v)
    {
        std::vector<WORD> t;
        for (const PRNREADRECORD& r : v)
            t.push_back(r.wType);
        return t;
    }
    // Lets the printing code find no client (bOn false) or this one again.
    static void Connect(bool bOn, PRNJOBCAPTURE* pCapture) { g_pAppPrintClient = bOn ? &pCapture->m_client : nullptr; }
    CPrintJobClient& Client() { return m_client; }

private:
    CPrintJobClient m_client;
    std::string m_strFolder;
    CPrintJobClient* m_pSavedClient = nullptr;
};
