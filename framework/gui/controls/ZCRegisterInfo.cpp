// ZCRegisterInfo: register types and modifier keys of a registration.
#include "framework/gui/controls/ZCRegisterInfo.h"

#include <cstring>

namespace
{

// Records which gestures and modifier keys a registration answers to, and translates gesture types
// to and from their text names. The constructors fill the bit mask and the four flags, which the
// compare methods then test for exact equality. TypeName and TypeFromName share this table, where
// a string's position is its ERegisterType value, so a new type needs its string at the index of
// its enumerator. With a string left out, the last element would be null, which strcmp in
// TypeFromName must not be given.
const char* const kTypeNames[eNumRegisterTypes] = {"None",
                                                   "MouseDown",
                                                   "MouseUp",
                                                   "MouseVertical",
                                                   "MouseHorizontal",
                                                   "MouseWheelVertical",
                                                   "MouseWheelHorizontal",
                                                   "MouseDrawVertical",
                                                   "MouseDrawHorizontal",
                                                   "Reset",
                                                   "OptionReset",
                                                   "FixedState",
                                                   "Cyclic",
                                                   "ZoomX",
                                                   "ZoomY",
                                                   "ScrollX",
                                                   "ScrollY",
                                                   "RadioButton",
                                                   "OnOff",
                                                   "PopUp",
                                                   "PopUpRightButton",
                                                   "Snap",
                                                   "Graph",
                                                   "Vertices",
                                                   "LoopStart",
                                                   "LoopEnd",
                                                   "DisplayOnly",
                                                   "User1",
                                                   "User2",
                                                   "User3",
                                                   "User4",
                                                   "User5",
                                                   "User6"};

} // namespace

ZCRegisterInfo::ZCRegisterInfo() : m_Types(0), m_Modifiers{false, false, false, false} {}

ZCRegisterInfo::ZCRegisterInfo(ERegisterType type, const bool* modifiers) : ZCRegisterInfo()
{
    // The range check keeps the shift in Bit valid: type 32 sets bit 32, while 33 or a negative
    // value leaves the mask at 0. eRegNone passes too and sets bit 0, so its mask is 1 and differs
    // from that of a default-constructed object.
    if (type >= 0 && type < eNumRegisterTypes)
        m_Types.Set(Bit(type));
    if (modifiers)
        for (int i = 0; i < eNumModifiers; ++i)
            m_Modifiers[i] = modifiers[i];
}

// An extra key fails just as a missing one does: with only eModShift registered, {false, false,
// true, false} matches and {true, false, true, false} does not. The pointer is read unchecked, so
// it must address four flags.
bool ZCRegisterInfo::CompareParamModifiers(const bool* modifiers) const
{
    for (int i = 0; i < eNumModifiers; ++i)
        if (modifiers[i] != m_Modifiers[i])
            return false;
    return true;
}

void ZCRegisterInfo::clear()
{
    m_Types.Clear();
    for (bool& modifier : m_Modifiers)
        modifier = false;
}

const char* ZCRegisterInfo::TypeName(ERegisterType type)
{
    return type >= 0 && type < eNumRegisterTypes ? kTypeNames[type] : nullptr;
}

int ZCRegisterInfo::TypeFromName(const char* name)
{
    if (!name)
        return -1;
    for (int i = 0; i < eNumRegisterTypes; ++i)
        if (std::strcmp(kTypeNames[i], name) == 0)
            return i;
    // Failure is -1 because 0 is a valid result, the index of "None"; callers must test the sign,
    // not for zero.
    return -1;
}
