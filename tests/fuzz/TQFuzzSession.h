// A fresh session database for every input of a session harness: made once from the create script,
// kept as bytes, and copied back over the working file before the store opens it again.
#pragma once

#include "session/schema/SessionSchemas.h"
#include "session/store/SqliteTQSession.h"

#include "TQFuzzScratch.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace tq_fuzz
{

class FreshSession
{
public:
    explicit FreshSession(const std::string& name) : m_Path(TQFuzzScratch::Get() / name)
    {
        tq_session::SqliteTQSession maker;
        if (maker
                .i_create_new_db_using_schema_cmd(m_Path.c_str(), tq_session::SessionSchemas::create_script())
                .code != tq_session::eDB_Success)
            std::abort();
        maker.i_close();
        std::ifstream in(m_Path, std::ios::binary);
        m_Template.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (m_Template.empty())
            std::abort();
    }

    // The store open on a database just as the create script left it.
    tq_session::SqliteTQSession& Reset()
    {
        m_Store.i_close();
        std::remove((m_Path + "-journal").c_str());
        TQFuzzScratch::Write(m_Path, reinterpret_cast<const uint8_t*>(m_Template.data()), m_Template.size());
        if (m_Store.i_open(m_Path.c_str(), tq_session::MapTQDBUpdateSchemas()).code !=
            tq_session::eDB_Success)
            std::abort();
        return m_Store;
    }

private:
    std::string m_Path;
    std::string m_Template;
    tq_session::SqliteTQSession m_Store;
};

} // namespace tq_fuzz
