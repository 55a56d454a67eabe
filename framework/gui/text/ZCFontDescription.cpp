// The font description's XML form.
#include "framework/gui/text/ZCFontDescription.h"

#include "foundation/xml/serial/ZCXMLSerializer.h"

namespace zxOGL
{
namespace Draw
{

void ZCFontDescription::SerializeXML(zxZefraV9_7::XML::ZCXMLSerializer& s)
{
    s.element_name("Name", 0);
    s.element_content(m_Name);
    s.element_end();
    s.element_name("Size", 0);
    s.element_content(m_Size);
    s.element_end();
    static const struct
    {
        const char* name;
        unsigned bit;
    } kFlags[] = {{"Bold", kBold}, {"Italic", kItalic}, {"Underline", kUnderline}, {"Antialias", kAntialias}};
    // The loop works for reading and writing alike: each flag starts from its bit in m_Type, goes
    // through the serializer and is set again if on. No bit is cleared here, so a style already
    // set in m_Type stays set.
    for (const auto& flag : kFlags)
    {
        bool on = m_Type.IsSet(flag.bit);
        s.element_name_and_bool_if_exist(flag.name, on, true);
        if (on)
            m_Type.SetBits(flag.bit);
    }
}

} // namespace Draw
} // namespace zxOGL
