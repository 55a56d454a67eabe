// The text-to-number parsers on arbitrary text: the locale-free parsers of every width and the
// numbers of XML element texts (single values and lists). A narrower parse must agree with the
// 64-bit one: the same verdict while the value fits, out of range when it does not.
#include "foundation/text/ZUNumberText.h"
#include "foundation/xml/tree/CXMLElement.h"
#include "foundation/xml/values/ZUXMLValues.h"
#include "foundation/xml/values/ZUXMLVectors.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

using namespace zxZefraV9_7;

namespace
{

// The narrow parse is made here, so its value is read only after the parse has stored it.
template <typename Narrow, typename Wide>
void CheckNarrow(ZTErr wideErr, Wide wide, ZTErr (*parse)(const char*, Narrow&), const char* text)
{
    Narrow value = 0;
    const ZTErr err = parse(text, value);
    // The low bits are stored in every case.
    if (value != static_cast<Narrow>(wide))
        std::abort();
    if (wideErr == kNumberOutOfRange)
    {
        if (err != kNumberOutOfRange)
            std::abort();
        return;
    }
    const bool fits = wide >= static_cast<Wide>(std::numeric_limits<Narrow>::min()) &&
                      wide <= static_cast<Wide>(std::numeric_limits<Narrow>::max());
    if (wideErr == eNoErr && err != (fits ? eNoErr : kNumberOutOfRange))
        std::abort();
}

template <typename T> void ReadXML(const XML::CXMLElement& element)
{
    T value = 0;
    XML::ReadFromXML_Int(&element, value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The parsers read NUL-terminated text; the input's own NULs end it early, as they would.
    const std::string text(reinterpret_cast<const char*>(data), size);
    const char* c = text.c_str();

    (void)ZUAtol(c);
    (void)ZUAtof(c);

    long long wide = 0;
    const ZTErr wideErr = ZUAtoi(c, wide);
    CheckNarrow<int>(wideErr, wide, ZUAtoi, c);
    CheckNarrow<short>(wideErr, wide, ZUAtoi, c);
    CheckNarrow<signed char>(wideErr, wide, ZUAtoi, c);

    unsigned long long uwide = 0;
    const ZTErr uwideErr = ZUAtou(c, uwide);
    if (uwideErr != eNegativeNumber)
    {
        CheckNarrow<unsigned int>(uwideErr, uwide, ZUAtou, c);
        CheckNarrow<unsigned short>(uwideErr, uwide, ZUAtou, c);
        CheckNarrow<unsigned char>(uwideErr, uwide, ZUAtou, c);
    }

    XML::CXMLElement element("n", text);
    ReadXML<short>(element);
    ReadXML<unsigned short>(element);
    ReadXML<int>(element);
    ReadXML<unsigned int>(element);
    ReadXML<long>(element);
    float f = 0;
    double d = 0;
    XML::ReadFromXML_Float(&element, f);
    XML::ReadFromXML_Float(&element, d);

    std::vector<int> ints;
    std::vector<unsigned int> uints;
    std::vector<short> shorts;
    std::vector<float> floats;
    std::vector<double> doubles;
    XML::ReadFromXML_Int_Vector(&element, ints);
    XML::ReadFromXML_Int_Vector(&element, uints);
    XML::ReadFromXML_Int_Vector(&element, shorts);
    XML::ReadFromXML_Float_Vector(&element, floats);
    XML::ReadFromXML_Float_Vector(&element, doubles);
    // A list written out reads back as the same numbers.
    XML::CXMLElement written("n");
    XML::WriteToXML_Int_Vector(ints, &written);
    std::vector<int> back;
    XML::ReadFromXML_Int_Vector(&written, back);
    if (back != ints)
        std::abort();
    return 0;
}
