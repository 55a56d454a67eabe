// The preference records in the flat configuration file "Trelliq.preferences": every key, its
// reading rules and the order in which it is written, and the process-API element "ZPAPIs".
#pragma once

#include "engineapi/TQCTypes.h"
#include "foundation/base/ZTErr.h"

#include <string>

namespace zxZefraV9_7
{
namespace XML
{
class CXMLElement;
}
} // namespace zxZefraV9_7

class ZCXMLConfigFile;

// The process-API table's size.
constexpr int kPreferenceZpapis = 10;

// The decimal value of a text (leading blanks and a sign allowed, what follows the digits ignored,
// 0 without digits), clamped to the int range.
int PreferenceInt(const std::string& text);
// The key's text, empty when the key is absent.
std::string PreferenceText(const ZCXMLConfigFile& file, const char* key);

// Reads every key into the records by its rule (absent keys keep their value, read as empty text or
// take -1, as each key says); port counts are taken as 0 to 16, texts are cut to their fields.
// zpapis holds kPreferenceZpapis entries.
void ReadPreferenceRecords(const ZCXMLConfigFile& file, ZCTQ_APPLICATION_PREFERENCES& prefs,
                           ZCTQ_AUDIO_PARAMS& audio, ZCTQ_ZPAPI_INFO* zpapis, int& zpapiCount);
// Sets every key in the file's order; LastOperationMode is the given mode.
void WritePreferenceRecords(ZCXMLConfigFile& file, const ZCTQ_APPLICATION_PREFERENCES& prefs,
                            const ZCTQ_AUDIO_PARAMS& audio, int operationMode);

// The root's "ZPAPIs" element into at most kPreferenceZpapis entries; nothing changes without one.
// The count never names more entries than were read. -1 for null arguments.
zxZefraV9_7::ZTErr ReadZPAPIElement(const zxZefraV9_7::XML::CXMLElement* root, ZCTQ_ZPAPI_INFO* entries,
                                    int* count);
// A new "ZPAPIs" element for the entries (owned by the caller).
zxZefraV9_7::ZTErr WriteZPAPIElement(zxZefraV9_7::XML::CXMLElement** out, const ZCTQ_ZPAPI_INFO* entries,
                                     int count);
