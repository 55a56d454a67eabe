// Building an algorithm's parameter table from the root of its parameter description: one record
// per "Parameter" element (or per member of a parameter array), with inheritance from a parent.
#pragma once

#include "foundation/base/ZCFixedString.h"
#include "framework/model/params/ZSParamArrayInfo.h"
#include "framework/model/params/ZUParamNameTables.h"
#include "framework/model/params/sCONTROL_PARAM.h"

#include <map>
#include <vector>

namespace zxZefraV9_7
{
namespace XML
{
class CXMLElement;
}

typedef std::map<ZCFixedString<127>, ZSParamArrayInfo> ZTParamArrayMap;

// Members beyond this count of one array are not made: a damaged description cannot make the
// build allocate without bound.
const int32_t kMaxParamArraySize = 16384;

// Appends the described parameters to the table and their arrays to the map; 0 when the table then
// holds exactly the parameters described, else -1 (records that were there before the read).
int ReadParametersXML(const XML::CXMLElement& root, const ZSParamNameTables& tables,
                      ZTResContainerType& container, zxOGL::Draw::ZCNonSharedTexturesMaster* master,
                      std::vector<sCONTROL_PARAM>& parameters, ZTParamArrayMap& arrays);

} // namespace zxZefraV9_7
