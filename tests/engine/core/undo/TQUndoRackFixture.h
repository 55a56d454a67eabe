// Racks made through the API on the chainer stand-in for the undo, slot-event, propagation and
// clipboard tests, with a scripted GUI that answers as the GUI does: reason 1 creates the rack the
// record describes (name and all) through the API, 22 releases the rack named, 26 and 47 answer
// from settable values, 30 marks the snapshots chosen by the test, 31 to 36 apply the rack record's
// field through the rack-handle functions.
#pragma once

#include "tests/engine/core/audio/TQRackAudioFixture.h"

#include "engine/core/clipboard/ZCClipboard.h"
#include "engine/core/undo/ZCUndoManager.h"
#include "session/records/ZSTQChainer.h"

#include <algorithm>
#include <set>

namespace tq_undo_test
{

// One value of the stand-in's dump line that starts with `line`, after `key=`.
inline std::string DumpValue(const std::string& dump, const std::string& line, const std::string& key)
{
    const size_t start = dump.find(line + " ");
    if (start == std::string::npos)
        return std::string();
    const std::string text = dump.substr(start, dump.find('\n', start) - start);
    const size_t at = text.find(" " + key + "=");
    if (at == std::string::npos)
        return std::string();
    const size_t from = at + key.size() + 2;
    return text.substr(from, text.find(' ', from) - from);
}

class UndoRackTest : public tq_rack_audio_test::ScriptedRackAudioTest
{
protected:
    bool Answer(int reason, void* data, unsigned& answer) override
    {
        switch (reason)
        {
        case 1:
        {
            const ZCTQ_RACK_INFO info = *static_cast<const ZCTQ_RACK_INFO*>(data);
            void* rack = CreateRack(info.mode > 0 ? info.mode : 2);
            answer = rack != nullptr ? unsigned(Rack(rack)->GetRackIndex()) : 0;
            if (rack != nullptr)
                TQCSetRackName(rack, info.name);
            created.push_back(rack);
            return true;
        }
        case 22:
        {
            void* rack = nullptr;
            if (TQCGetRackByIndex(m_Engine, int(reinterpret_cast<intptr_t>(data)), &rack) == 0 &&
                rack != nullptr)
                ReleaseRack(rack);
            answer = 0;
            return true;
        }
        case 26:
            answer = contentAnswer;
            return true;
        case 30:
            for (int n : selectedSnapshots)
                static_cast<unsigned char*>(data)[n] = 1;
            answer = 0;
            return true;
        case 47:
            asked47.push_back(static_cast<const int32_t*>(data)[1]); // {rack index, plug-in slot}
            answer = openWindow;
            return true;
        case 31:
        case 32:
        case 33:
        case 34:
        case 35:
        case 36:
        {
            const ZCTQ_RACK_INFO info = *static_cast<const ZCTQ_RACK_INFO*>(data);
            void* rack = nullptr;
            TQCGetRackByIndex(m_Engine, info.rackIndex, &rack);
            if (rack != nullptr)
            {
                if (reason == 32)
                    TQCSetRackName(rack, info.name);
                else if (reason == 33)
                    TQCSetRackIndex(rack, info.monitor, false); // offset 132: the destination
                else if (reason == 34)
                    TQCSetRackGroup(rack, info.group);
                else if (reason == 35)
                    TQCSetRackMode(rack, info.mode);
                else if (reason == 36)
                    TQCSetRackRecallSafe(rack, info.recallSafe);
            }
            answer = 0;
            return true;
        }
        default:
            return false;
        }
    }

    // The live plug rows of the rack: slot → plug-in code.
    std::map<int, std::string> PlugRows(int rackIndex) const
    {
        tq_session::VecZSTQChainer racks;
        m_Core->Session()->i_get_racks(racks, -1);
        std::map<int, std::string> rows;
        for (const tq_session::ZSTQChainer& rack : racks)
            if (rack.m_number == rackIndex)
                for (const tq_session::ZSPlug& plug : rack.m_plugs)
                    rows[plug.m_slot] = plug.m_plugin_id;
        return rows;
    }

    // The chainer's slots of a setup as the stand-in's dump shows them: "TGAN,TCMP,-,..." ("-" empty).
    std::string Slots(void* rack, char setup = 'A')
    {
        const std::string dump = Dump(rack);
        std::string text;
        for (int s = 0; s < 8; ++s)
        {
            const std::string key = std::string("slot ") + setup + " " + std::to_string(s) + ": ";
            const size_t at = dump.find(key);
            std::string id = "?";
            if (at != std::string::npos)
            {
                id = dump.substr(at + key.size(),
                                 dump.find_first_of(" \n", at + key.size()) - at - key.size());
                if (id == "empty")
                    id = "-";
            }
            text += (s ? "," : "") + id;
        }
        return text;
    }
    // The live plug rows as the same text.
    std::string RowsText(int rackIndex) const
    {
        const std::map<int, std::string> rows = PlugRows(rackIndex);
        std::string text;
        for (int s = 0; s < 8; ++s)
        {
            auto it = rows.find(s);
            std::string id = it == rows.end() ? "-" : it->second;
            id.erase(std::remove(id.begin(), id.end(), '\''), id.end());
            text += (s ? "," : "") + id;
        }
        return text;
    }

    TQUndo::ZCUndoManager& Manager() { return *m_Core->UndoManager(); }
    std::string NewestUndoName() { return Manager().GetUndoCommandName(0).c_str(); }

    unsigned contentAnswer = 1;
    unsigned openWindow = 0;
    std::vector<int> selectedSnapshots;
    std::vector<int> asked47;
    std::vector<void*> created;
};

} // namespace tq_undo_test
