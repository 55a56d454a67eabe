// ZCParamRegistrationData: one control's hold on one parameter (or on a parameter array, resolved to
// a parameter later): the gestures and modifier keys that move it, the label, units and value text
// windows shown beside the control, an optional image list showing the value, and the value
// operations that turn a gesture into a state request to the algorithm. A registration whose index
// is unbound, or not below the parameter count, does nothing: it asks nothing of the algorithm,
// answers no buffers and reads as 0.
#pragma once

#include "foundation/base/ZCFixedString.h"
#include "foundation/base/ZURect.h"
#include "framework/gui/controls/ZCRegisterInfo.h"
#include "foundation/resources/records/ZTResContainerType.h"
#include "framework/model/algorithm/cALGORITHM.h"

class ZCStaticText;
class ZCParamGraphDataInterface;

namespace zxZefraV9_7
{
class ZCParamExtension;
class CZXImageDisplayer;
namespace XML
{
class CXMLElement;
}
} // namespace zxZefraV9_7

namespace zxOGL
{
namespace Draw
{
class ZCNonSharedTexturesMaster;
}
} // namespace zxOGL

class ZCParamRegistrationData
{
public:
    typedef cALGORITHM::BUFFER_HEADER BUFFER_HEADER;
    static const unsigned long kUnbound = static_cast<unsigned long>(-1);

    ZCParamRegistrationData();
    // Bound to the parameter; the initial and requested states read from the algorithm.
    ZCParamRegistrationData(cALGORITHM* algorithm, unsigned long index, bool updateGraphics,
                            const ZCRegisterInfo& info);
    // A registration of the parameter array of that name, not bound yet.
    ZCParamRegistrationData(cALGORITHM* algorithm, const zxZefraV9_7::ZCFixedString<127>& arrayName,
                            bool updateGraphics, const ZCRegisterInfo& info);
    ZCParamRegistrationData(const ZCParamRegistrationData& other);
    ZCParamRegistrationData& operator=(const ZCParamRegistrationData& other);
    ~ZCParamRegistrationData();

    // Every field to its default, freeing nothing.
    void MemberDefaults();
    void SetRegisteredParam(unsigned long index, bool updateGraphics);
    unsigned long GetRegisteredParam() const { return m_ParamIndex; }
    // Bound to a parameter of its algorithm.
    bool IsBound() const;
    cALGORITHM* GetAlgorithm() const { return m_Algorithm; }
    void SetAlgorithm(cALGORITHM* algorithm) { m_Algorithm = algorithm; }
    bool GetUpdateGraphics() const { return m_UpdateGraphics; }
    void SetUpdateGraphics(bool on) { m_UpdateGraphics = on; }

    void RemoveParamArrayRegData();
    bool IsParamArrayRegData() const { return m_IsParamArray; }
    const zxZefraV9_7::ZCFixedString<127>& GetParamArrayName() const { return m_ParamArrayName; }

    // Register types and modifiers.
    void SetRegisterFlag(ERegisterType type, bool on);
    bool GetRegisterFlag(ERegisterType type) const;
    void SetRegisterModifier(ZEModifier modifier, bool on);
    bool GetRegisterModifier(ZEModifier modifier) const;
    bool IsRegisteredToType(ERegisterType type, const bool* modifiers) const;
    bool IsRegisteredToTypes(unsigned long long mask) const
    {
        return m_RegisterInfo.CompareRegisterTypes(mask);
    }
    const ZCRegisterInfo& GetRegisterInfo() const { return m_RegisterInfo; }
    void SetRegisterInfo(const ZCRegisterInfo& info) { m_RegisterInfo = info; }

    double GetRequestedState() const { return m_RequestedState; }
    double GetInitialState() const { return m_InitialState; }
    double GetFixedState() const { return m_FixedState; }
    void SetFixedState(double state) { m_FixedState = state; }

    // Value operations; each answers the plug-in's buffers, which the caller sends and frees.
    BUFFER_HEADER* UpdateParamValue();
    BUFFER_HEADER* SetParamValue(double state, ERegisterType type, const bool* modifiers);
    BUFFER_HEADER* OffsetParamValue(double delta, ERegisterType type, const bool* modifiers);
    BUFFER_HEADER* OffsetParamValueToNextDifferentValue(double delta, ERegisterType type,
                                                        const bool* modifiers);
    double OffsetToNextDifferentState(double delta) const;
    BUFFER_HEADER* FinishDragParam();
    BUFFER_HEADER* Reset();
    void Touch() const;
    void Release() const;
    double GetValue() const;
    int32_t GetNumStates() const;
    void TranslateValue(double state, zxZefraV9_7::ZCFixedStringBase& text) const;
    double StateToRealWorld(double state) const;
    double RealWorldToState(double value) const;
    bool IsParamSavable() const;
    bool IsActiveControllerParameterDiscrete() const;
    double GetActiveControllerParameterStateStep() const;
    double UpdateMouseDeltaStep(double step) const;
    void SetRefresh() const;
    void GetRegisteredParamName(zxZefraV9_7::ZCFixedStringBase& name) const;

    // Text windows (owned; the old one is deleted). The fixed state stays with a units window.
    void SetLabelWin(ZCStaticText* window);
    void SetUnitsWin(ZCStaticText* window);
    void SetValueWin(ZCStaticText* window);
    ZCStaticText* GetLabelWin() const { return m_LabelWin; }
    ZCStaticText* GetUnitsWin() const { return m_UnitsWin; }
    ZCStaticText* GetValueWin() const { return m_ValueWin; }
    void UpdateLabel();
    void UpdateUnits();
    void UpdateValue();

    // The image list and graph.
    void SetSpecificData(zxZefraV9_7::ZCParamExtension* data);
    zxZefraV9_7::ZCParamExtension* GetSpecificData() const { return m_SpecificData; }
    void SetBitmapWin(const zxZefraV9_7::ZURect<short>& rect) { m_BitmapWin = rect; }
    const zxZefraV9_7::ZURect<short>& GetBitmapWin() const { return m_BitmapWin; }
    zxZefraV9_7::CZXImageDisplayer* GetParamCurrentImage() const;
    bool HasGraphWin() const { return m_HasGraphWin; }
    ZCParamGraphDataInterface* GetGraphDataFromParam() const;
    // After a skin change: the other's bitmap window, copies of its text windows and image list.
    void UpdateDataForSkinChange(const ZCParamRegistrationData& other);
    void printRegistrationData() const {}

    // The children of a "Param" element ("Name" and "UpdateGraphics" are the control's to read).
    void ReadFromXML(const zxZefraV9_7::XML::CXMLElement* element, zxZefraV9_7::ZTResContainerType& container,
                     const zxZefraV9_7::ZURect<short>& controlRect,
                     zxOGL::Draw::ZCNonSharedTexturesMaster* master);
    void WriteToXML(zxZefraV9_7::XML::CXMLElement* element,
                    const zxZefraV9_7::ZURect<short>& controlRect) const;
    void ReadFromXML_BitmapWin(const zxZefraV9_7::XML::CXMLElement* element,
                               const zxZefraV9_7::ZURect<short>& controlRect,
                               zxZefraV9_7::ZTResContainerType& container,
                               zxOGL::Draw::ZCNonSharedTexturesMaster* master);
    void WriteToXML_BitmapWin(zxZefraV9_7::XML::CXMLElement* element) const;

private:
    void CopyFrom(const ZCParamRegistrationData& other);
    void DeleteOwned();
    static double Clamp(double state);
    // The window's text from the algorithm's text of the parameter.
    void UpdateText(ZCStaticText* window,
                    void (cALGORITHM::*text)(unsigned long, zxZefraV9_7::ZCFixedStringBase&) const) const;

    cALGORITHM* m_Algorithm;
    double m_RequestedState;
    double m_InitialState;
    unsigned long m_ParamIndex;
    bool m_UpdateGraphics;
    double m_FixedState;
    zxZefraV9_7::ZURect<short> m_BitmapWin;
    ZCRegisterInfo m_RegisterInfo;
    zxZefraV9_7::ZCFixedString<127> m_ParamArrayName;
    bool m_IsParamArray;
    ZCStaticText* m_LabelWin;
    ZCStaticText* m_UnitsWin;
    ZCStaticText* m_ValueWin;
    zxZefraV9_7::ZCParamExtension* m_SpecificData;
    bool m_HasGraphWin;
};
