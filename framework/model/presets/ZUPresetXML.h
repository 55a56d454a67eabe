// The "Preset" element of preset files and preset chunks: its readers and writers. The writer's
// output depends only on the preset: element order, number format and separators are fixed.
#pragma once

#include "framework/model/types/EPluginSetup.h"

namespace zxZefraV9_7
{
namespace XML
{
class CXMLElement;
} // namespace XML

} // namespace zxZefraV9_7

class CPresetInfo;
struct sPresetData;

// "*" and "R" in a real-world list: a parameter the preset does not set, and one it resets.
extern const char* const PRESET_PARAM_UNUSE_SYMBOL;
extern const char* const PRESET_PARAM_RESET_SYMBOL;

// Fills a "Preset" element from the preset, numbers under the "C" locale of the calling thread only.
zxZefraV9_7::XML::CXMLElement* WriteToXML_CPresetInfo(const CPresetInfo& preset,
                                                      zxZefraV9_7::XML::CXMLElement* element);
// Name, type, header, message and one setup block per "PresetData" (with its plug-in-specific blocks'
// metadata): enough to build menus.
void ReadHeadersFromXML_CPresetInfo(const zxZefraV9_7::XML::CXMLElement* element, CPresetInfo& preset);
// The data of the setup blocks the header read made (parameter lists only into blocks marked for
// loading).
void ReadDataFromXML_CPresetInfo(const zxZefraV9_7::XML::CXMLElement* element, CPresetInfo& preset);

// One "Parameters" list into the block (states, values and usage emptied first).
void ReadFromXML_sPresetData(const zxZefraV9_7::XML::CXMLElement* parameters, sPresetData& block);
// The block's lists as "Parameters" texts, and its "Control" elements.
void WriteToXML_sPresetData_States(const sPresetData& block, zxZefraV9_7::XML::CXMLElement* element);
void WriteToXML_sPresetData_RealWorld(const sPresetData& block, zxZefraV9_7::XML::CXMLElement* element);
void WriteToXML_Controls(const sPresetData& block, zxZefraV9_7::XML::CXMLElement* element);

// The "Setup" attribute: "SETUP_A", "SETUP_B", "CURRENT"; nothing written for another value. The
// getter answers false (setup -1) without the attribute; an unknown text reads as -1.
void SetSetupAttrib(zxZefraV9_7::XML::CXMLElement* element, const char* name, EPluginSetup setup);
bool GetSetupAttrib(const zxZefraV9_7::XML::CXMLElement* element, const char* name, EPluginSetup& setup);
// The same texts as element text; an empty or unknown text reads as setup A.
void WriteToXML_EPluginSetup(EPluginSetup setup, zxZefraV9_7::XML::CXMLElement* element);
void ReadFromXML_EPluginSetup(const zxZefraV9_7::XML::CXMLElement* element, EPluginSetup& setup);
