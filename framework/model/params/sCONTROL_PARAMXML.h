// sCONTROL_PARAMXML: the description of one parameter between its "Parameter" element and its
// record. It reads elements on top of what it holds (a parent first, then the element), writes the
// result into a new record, and can take a record apart and write it back as XML.
#pragma once

#include "foundation/base/ZCFixedString.h"
#include "foundation/resources/scope/ZCResContainerUser.h"
#include "foundation/types/TBitVector.h"
#include "engineshared/utils/CXMLable.h"
#include "framework/model/params/ZUParamNameTables.h"
#include "framework/model/textures/ZCNonSharedTexturesClientOwner.h"

#include <cstdint>
#include <vector>

namespace zxZefraV9_7
{

struct sCONTROL_PARAM;

class sCONTROL_PARAMXML : public CXMLable,
                          public RM::ZCResContainerUser,
                          public zxOGL::Draw::ZCNonSharedTexturesClientOwner
{
public:
    // Display strings beyond this index are dropped: a damaged description cannot make the reader
    // allocate without bound.
    static const int32_t kMaxDisplayStrings = 65536;

    sCONTROL_PARAMXML(ZTResContainerType& container, zxOGL::Draw::ZCNonSharedTexturesMaster* master,
                      const ZSParamNameTables& tables);
    sCONTROL_PARAMXML(const sCONTROL_PARAMXML&) = delete;
    sCONTROL_PARAMXML& operator=(const sCONTROL_PARAMXML&) = delete;
    ~sCONTROL_PARAMXML() override;

    // Every field but the tables to its default; the draw and extension objects are deleted.
    void MembersDefaults();
    // One "Parameter" element, on top of what the description holds.
    void ReadFromXML(const XML::CXMLElement* element) override;
    // The description into a new record (scale, defaults, flags, texts, display function, display
    // strings, extension and graph data).
    void WriteDataToMembers(sCONTROL_PARAM& record);
    // A record taken apart (its initial value as "RealWorld").
    void ReadDataFromMembers(const sCONTROL_PARAM& record);
    // NumberOfStates, OmitFromMap, DisplayStrings and LinkGroups are not written.
    void WriteToXML(XML::CXMLElement* element) const override;
    // Makes the two lists of a "toggleMap" the same length and applies OmitFromMap.
    void handleToggleMapWriteToParam();

    ZSParamNameTables m_Tables;

    ZCFixedString<127> m_Name;
    ZCFixedString<127> m_ScaleType;
    ZCFixedString<127> m_MouseDeltaFunction;
    ZCFixedString<127> m_DisplayFunction;
    ZCFixedString<127> m_Label;
    ZCFixedString<127> m_Units;
    int32_t m_NumberOfStates;
    double m_Minimum;
    double m_Maximum;
    double m_Var;
    double m_Resolution;
    double m_ResetValue;
    double m_InitialValue;
    TBitVector<unsigned int> m_Flags;
    ZCFixedString<127> m_ResetValueType;
    ZCFixedString<127> m_InitialValueType;
    ZCParamGraphDataInterface* m_DrawObject;
    ZCParamExtension* m_ExtensionObject;
    std::vector<double> m_RealWorld;
    std::vector<double> m_State;
    std::vector<int32_t> m_OmitFromMap;
    std::vector<ZCFixedString<127>> m_DisplayStrings;
    std::vector<int32_t> m_LinkGroups;

private:
    void ReadScale(const XML::CXMLElement* scale);
    void ReadScaleType(const XML::CXMLElement* scaleType);
    void ReadFlags(const XML::CXMLElement* flags);
    void ReadDisplayStrings(const XML::CXMLElement* strings);
    void ReadExtensionClass(const XML::CXMLElement* element);
    void ReadDrawClass(const XML::CXMLElement* element);
};

} // namespace zxZefraV9_7
