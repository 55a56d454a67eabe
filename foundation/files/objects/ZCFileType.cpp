// ZCFileType: a file type description.
#include "foundation/files/objects/ZCFileType.h"

namespace zxZefraV9_7
{

ZCFileType::ZCFileType(const char* description, const char* extension, ZCFourCC type, ZCFourCC creator)
    : m_Description(description), m_Extension(extension), m_Type(type), m_Creator(creator)
{
}

} // namespace zxZefraV9_7
