// ZCParamExtensionMeterWithClip: a meter with a clip light that latches when the value reaches the
// clip level, until ResetClip.
#pragma once

#include "framework/model/extensions/ZCParamExtensionMeter.h"

namespace zxZefraV9_7
{

class ZCParamExtensionMeterWithClip : public ZCParamExtensionMeter
{
public:
    ZCParamExtensionMeterWithClip(ZTResContainerType& container,
                                  zxOGL::Draw::ZCNonSharedTexturesMaster* master);

    ZCParamExtension* CreateCopy() const override;
    void SetValue(double value) override;

    void CheckForClipping(double value);
    bool IsValueOverClipLevel(double value) const { return value >= m_ClipLevel; }
    bool GetClip() const { return m_Clipped == 1; }
    // Clears the light and pulls the values at or above the clip level just under it.
    void ResetClip();
    double GetClipLevel() const { return m_ClipLevel; }

protected:
    const char* TypeName() const override { return "MeterWithClip"; }
    void WriteClipToXML(XML::CXMLElement* element) const override;
    void ReadClipFromXML(const XML::CXMLElement* element) override;

private:
    int32_t m_Clipped;
    double m_ClipLevel;
};

} // namespace zxZefraV9_7
