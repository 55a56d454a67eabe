// zxUndo::Command: one undo step: a snapshot of the plug-in's settings that Execute restores, with its
// name, the creator's type and the names of the events that led to it.
#pragma once

#include "foundation/base/ZCFixedString.h"

#include <cstdint>
#include <set>

namespace zxUndo
{

typedef std::set<zxZefraV9_7::ZCFixedString<63>> ZTEventSet;

class Command
{
public:
    Command(const char* name, uint32_t type);
    virtual ~Command();
    Command(const Command&) = delete;
    Command& operator=(const Command&) = delete;

    // Whether a run of such commands makes one step (the other may be null).
    virtual bool IsSameType(const Command* other) const = 0;
    // Whether the other holds the same state.
    virtual bool operator==(const Command& other) const = 0;
    // Restores the captured state; 0 or the first failure.
    virtual int Execute() = 0;
    // Stores the events (a command may also rename itself from them).
    virtual void SetEvents(const ZTEventSet& events);

    const zxZefraV9_7::ZCFixedString<255>& GetName() const { return m_Name; }
    void SetName(const char* name) { m_Name = name; }
    uint32_t GetType() const { return m_Type; }
    const ZTEventSet& GetEvents() const { return m_Events; }

protected:
    zxZefraV9_7::ZCFixedString<255> m_Name;
    uint32_t m_Type;
    ZTEventSet m_Events;
};

} // namespace zxUndo
