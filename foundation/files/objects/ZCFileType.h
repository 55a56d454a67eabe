// ZCFileType: a file type as the file dialogs and the file-type setter take it: a description, an
// extension, and the type and creator codes of the desktop's file-type service.
#pragma once

#include "foundation/base/ZCFixedString.h"
#include "foundation/base/ZCFourCC.h"

namespace zxZefraV9_7
{

class ZCFileType
{
public:
    ZCFileType(const char* description, const char* extension, ZCFourCC type = 0, ZCFourCC creator = 0);

    const ZCFixedString<63>& GetDescription() const { return m_Description; }
    const ZCFixedString<31>& GetExtension() const { return m_Extension; }
    ZCFourCC GetType() const { return m_Type; }
    ZCFourCC GetCreator() const { return m_Creator; }

private:
    ZCFixedString<63> m_Description;
    ZCFixedString<31> m_Extension;
    ZCFourCC m_Type;
    ZCFourCC m_Creator;
};

} // namespace zxZefraV9_7
