// Preset files from elsewhere: the file listed for a plug-in (headers only, and with data), each
// listed preset read and written again as preset text, and the preset file handler reading the
// file and writing it back. Side files and caches the presets name stay in the scratch folder.
#include "framework/model/presets/CPresetAPI.h"
#include "tests/framework/model/presets/TQPresetFacts.h"
#include "framework/model/presets/ZCPresetFileHandler.h"
#include "framework/model/presets/ZUPresetXML.h"

#include "foundation/xml/tree/CXMLElement.h"

#include "TQFuzzScratch.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

using namespace zxZefraV9_7;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string folder = TQFuzzScratch::Get().path();
    static const bool once = []
    {
        // Cache files go to the cache folder: keep it in the scratch folder too.
        for (const char* name :
             {"HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_DESKTOP_DIR"})
            ::setenv(name, folder.c_str(), 1);
        return true;
    }();
    (void)once;
    static const ZSPresetAlgorithmFacts facts = tq_presets::TestFacts("Fuzz");
    const std::string path = folder + "/Fuzz.xps";
    TQFuzzScratch::Write(path, data, size);

    CPresetsFileInfo file(FM::ZCStPath(path.c_str()));
    file.m_Section = ePresetSectionUser;
    file.m_Format = ePresetsFormatXML;
    for (bool readData : {false, true})
    {
        CPresetInfoPtrVec list;
        if (readData)
            CPresetAPI::ReadAllPresetsInfo(facts, file, list, facts.m_Type, true);
        else
            CPresetAPI::GetPresetList(facts, file, list, facts.m_Type);
        for (CPresetInfo* preset : list)
        {
            preset->SetAllLoadFlags(true);
            CPresetAPI::ReadPresetInfo(facts, *preset, CPresetInfo::kNoGenericType);
            std::string text;
            CPresetAPI::WritePresetInfo_XML(*preset, text);
            for (unsigned long i = 0; i < preset->GetNumPluginSpecificData(eSetupA); ++i)
            {
                unsigned char buffer[256];
                preset->GetPluginSpecificData_Index(static_cast<long>(i), buffer, sizeof(buffer),
                                                    eSwap32BitWords, eSetupA);
                ZCFixedString<255> value;
                preset->GetPluginSpecificData_Index(static_cast<long>(i), value, eSetupA);
            }
        }
        ClearPresetInfoPtrVec(list);
    }

    ZCPresetFileHandler handler;
    if (handler.ReadFromDisk(facts, FM::ZCStPath(path.c_str()), CPresetInfo::kNoGenericType,
                             ZCPresetFileHandler::eParseHeaders) == eNoErr)
        handler.WriteToDisk(facts);
    return 0;
}
