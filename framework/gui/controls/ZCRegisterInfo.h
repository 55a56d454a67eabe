// ZCRegisterInfo: what travels with a control's registration on a parameter: the gestures that move
// it (a 64-bit mask of register types) and the four modifier keys they need.
#pragma once

#include "foundation/base/ZCFixedString.h"
#include "foundation/types/TBitVector.h"

// The register types: bit numbers in the mask, named like the "RegisterType" elements.
enum ERegisterType
{
    eRegNone = 0,
    eRegMouseDown = 1,
    eRegMouseUp = 2,
    eRegMouseVertical = 3,
    eRegMouseHorizontal = 4,
    eRegMouseWheelVertical = 5,
    eRegMouseWheelHorizontal = 6,
    eRegMouseDrawVertical = 7,
    eRegMouseDrawHorizontal = 8,
    eRegReset = 9,
    eRegOptionReset = 10,
    eRegFixedState = 11,
    eRegCyclic = 12,
    eRegZoomX = 13,
    eRegZoomY = 14,
    eRegScrollX = 15,
    eRegScrollY = 16,
    eRegRadioButton = 17,
    eRegOnOff = 18,
    eRegPopUp = 19,
    eRegPopUpRightButton = 20,
    eRegSnap = 21,
    eRegGraph = 22,
    eRegVertices = 23,
    eRegLoopStart = 24,
    eRegLoopEnd = 25,
    eRegDisplayOnly = 26,
    eRegUser1 = 27,
    eRegUser2 = 28,
    eRegUser3 = 29,
    eRegUser4 = 30,
    eRegUser5 = 31,
    eRegUser6 = 32,
    eNumRegisterTypes = 33
};

// The modifier keys, as indices into the four flags.
enum ZEModifier
{
    eModPrimary = 0,
    eModSecondary = 1,
    eModShift = 2,
    eModAlt = 3,
    eNumModifiers = 4
};

class ZCRegisterInfo
{
public:
    ZCRegisterInfo();
    // Exactly that type's bit, and a copy of the four flags (all clear for null).
    ZCRegisterInfo(ERegisterType type, const bool* modifiers);

    static unsigned long long Bit(ERegisterType type) { return 1ull << static_cast<int>(type); }
    bool CompareRegisterTypes(unsigned long long mask) const { return m_Types.Get() == mask; }
    bool CompareParamModifiers(const bool* modifiers) const;
    void clear();

    // The type's name ("MouseVertical" ...); null outside the table. And the type of an exact name;
    // -1 for an unknown one.
    static const char* TypeName(ERegisterType type);
    static int TypeFromName(const char* name);

    zxZefraV9_7::TBitVector<unsigned long long> m_Types;
    bool m_Modifiers[eNumModifiers];
};
