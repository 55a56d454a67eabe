// The session tests' fixture: the engine with racks of the chainer stand-in on a stepped virtual
// device, and a scripted GUI that answers as the GUI does while sessions are loaded, cleared and
// rebuilt: reason 1 creates the rack the record describes through TQCCreateRack and applies its name,
// group, channels and states through the rack-handle functions; 22 releases the rack named (unless
// told to keep it) and moves the racks below it up one; 81, 84 and 85 are recorded. Every answer records the
// operation mode seen. A test's own `extra` answer comes first (the automixer tests answer 91 there).
#pragma once

#include "tests/engine/core/audio/TQRackAudioFixture.h"

#include "session/records/ZSTQChainer.h"

#include <sqlite3.h>

#include <fstream>
#include <iterator>

namespace tq_session_test
{

class SessionTest : public tq_rack_audio_test::ScriptedRackAudioTest
{
protected:
    int Mode()
    {
        int mode = -1;
        TQCGetOperationMode(m_Engine, &mode);
        return mode;
    }

    // Reason 1 as the GUI answers it: the rack made through the API, then set as the record says.
    void* CreateFromRecord(const ZCTQ_RACK_INFO& info)
    {
        void* rack = CreateRack(info.mode >= 1 && info.mode <= 3 ? info.mode : 2);
        if (rack == nullptr)
            return nullptr;
        TQCSetRackName(rack, info.name);
        TQCSetRackGroup(rack, info.group);
        TQCSetRackAudioDeviceChannels(rack, 0, info.inputChannel, 0, info.outputChannel);
        TQCSetRackSideChainChannels(rack, info.sideChainChannel, info.sideChainMono);
        TQCSetRackActive(rack, info.active, false, false);
        TQCSetRackBypass(rack, info.bypass, false);
        TQCSetRackMute(rack, info.mute, false);
        TQCSetRackMonitor(rack, info.monitor);
        TQCSetRackRecallSafe(rack, info.recallSafe);
        return rack;
    }

    bool Answer(int reason, void* data, unsigned& answer) override
    {
        if (extra && extra(reason, data, answer))
            return true;
        switch (reason)
        {
        case 1:
        {
            const ZCTQ_RACK_INFO info = *static_cast<const ZCTQ_RACK_INFO*>(data);
            loaded.push_back(info);
            modesOn1.push_back(Mode());
            void* rack = createOnLoad ? CreateFromRecord(info) : nullptr;
            answer = rack != nullptr ? unsigned(Rack(rack)->GetRackIndex()) : 9999u;
            return true;
        }
        case 22:
        {
            const int index = int(reinterpret_cast<intptr_t>(data));
            released.push_back(index);
            modesOn22.push_back(Mode());
            void* rack = nullptr;
            if (!keepRacksOn22 && TQCGetRackByIndex(m_Engine, index, &rack) == 0 && rack != nullptr)
            {
                ReleaseRack(rack);
                // The GUI closes the gap: the racks below move up one.
                for (const auto& entry : m_ApiRacks)
                    if (Rack(entry.first)->GetRackIndex() > index)
                        TQCSetRackIndex(entry.first, Rack(entry.first)->GetRackIndex() - 1, false);
            }
            answer = 0;
            return true;
        }
        case 81:
            paths81.push_back(data != nullptr ? static_cast<const char*>(data) : "");
            answer = 0;
            return true;
        case 84:
            ++count84;
            answer = 0;
            return true;
        case 85:
            values85.push_back(int(reinterpret_cast<intptr_t>(data)));
            answer = 0;
            return true;
        case 42:
            progress.push_back(int(reinterpret_cast<intptr_t>(data)));
            answer = 0;
            return true;
        default:
            return false;
        }
    }

    // What the GUI was told, forgotten.
    void ForgetCalls()
    {
        m_GUI.calls.clear();
        loaded.clear();
        modesOn1.clear();
        modesOn22.clear();
        released.clear();
        paths81.clear();
        count84 = 0;
        values85.clear();
        progress.clear();
    }

    // The session API calls in their usual forms.
    int Save(const std::string& path, ZCTQ_SESSION_FILE_FORMAT format = ZCTQ_SESSION_FILE_FORMAT_DATABASE)
    {
        return TQCSaveSession(m_Engine, path.c_str(), true, format, false, false);
    }
    int Clear() { return TQCClearSession(m_Engine, false); }
    int Load(const std::string& path, bool recovery = false, bool skipSnapshotState = false)
    {
        return TQCLoadSession(m_Engine, path.c_str(), recovery, skipSnapshotState, false, false, false,
                              false);
    }

    // The racks in index order (the API's handles).
    std::vector<void*> Racks()
    {
        std::vector<void*> racks;
        int count = 0;
        TQCGetRackCount(m_Engine, &count);
        for (int i = 0; i < count; ++i)
        {
            void* rack = nullptr;
            TQCGetRackByIndex(m_Engine, i, &rack);
            racks.push_back(rack);
        }
        return racks;
    }

    // One stereo rack with a gain in slot 0, named, written to the working file.
    void* OneRack(const char* name = "Solo")
    {
        void* rack = CreateRack(2);
        EXPECT_NE(rack, nullptr);
        if (rack == nullptr)
            return nullptr;
        TQCSetRackName(rack, name);
        Run(rack, "insert 0 TGAN");
        Settle();
        return rack;
    }

    // Enough idle passes for the racks' deferred chain and slot preset writes.
    void Settle(int passes = 10)
    {
        for (int i = 0; i < passes; ++i)
            EXPECT_EQ(TQCDoIdle(m_Engine, nullptr, false), 0);
    }

    std::string RecoveryText()
    {
        char text[1100] = {0};
        TQCGetRecoveryFile(m_Engine, text, 1024);
        return text;
    }

    static std::string Bytes(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // SQL on a database file through its own connection; false with the message on failure.
    static bool Sql(const std::string& path, const std::string& sql, std::string* message = nullptr)
    {
        sqlite3* db = nullptr;
        if (sqlite3_open(path.c_str(), &db) != SQLITE_OK)
        {
            sqlite3_close(db);
            return false;
        }
        char* error = nullptr;
        const bool ok = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) == SQLITE_OK;
        if (message != nullptr)
            *message = error != nullptr ? error : "";
        sqlite3_free(error);
        sqlite3_close(db);
        return ok;
    }

    // A test's answers, asked before the fixture's.
    std::function<bool(int reason, void* data, unsigned& answer)> extra;
    bool createOnLoad = true;   // reason 1 creates the rack
    bool keepRacksOn22 = false; // a GUI that does not release the rack
    std::vector<ZCTQ_RACK_INFO> loaded;
    std::vector<int> modesOn1, modesOn22;
    std::vector<int> released;
    std::vector<std::string> paths81;
    int count84 = 0;
    std::vector<int> values85;
    std::vector<int> progress;
};

} // namespace tq_session_test
