// SProcessorSpec: the processor names are the texts "ProcessXML" resources use.
#include "hosting/shared/process/SProcessorSpec.h"

#include "foundation/base/ZCFixedString.h"
#include "foundation/xml/tree/CXMLElement.h"
#include "foundation/xml/tree/ZUXMLSubElements.h"
#include "foundation/xml/values/ZUXMLValues.h"

#include <cstring>

namespace zxZefraV9_7
{

namespace
{

// Translates processor numbers to names and back through one constant table of families, each with
// its row of model names. Family turns a family number into its table row, or null for an unknown
// number, and the validity and naming functions depend on that null to choose their fallback. The
// XML functions store the two numbers, not the names, so positions in the tables are part of the
// stored format.
const char* const kUnknownFamily = "Unknown Processor family";

// models is a bare pointer without a length, so numModels has to equal the number of entries in
// the row; it is the bound for each index into it.
struct FamilyNames
{
    const char* name;
    const char* anyName;
    const char* const* models;
    int numModels;
};

// A name's position in its row is the fSpecific value. WeakerProcessor also ranks models by it, so
// inserting or reordering names changes both stored values and that ranking.
const char* const k56kModels[] = {"Generic", "56000", "56300"};
const char* const kPPCModels[] = {"Generic", "601", "603", "603e", "604", "604e", "750"};
const char* const kx86Models[] = {"Generic", "386", "486", "Pentium", "PentiumPro"};

// Row order follows EProcessorFamily, less one. A further family also needs the limit of 3 raised
// in Family and in the loop of NameToProcessorFamily.
const FamilyNames kFamilies[] = {
    {"56k", "Any56k", k56kModels, 3},
    {"PPC", "AnyPPC", kPPCModels, 7},
    {"x86", "Anyx86", kx86Models, 5},
};

const FamilyNames* Family(int family)
{
    // Family 2 gives kFamilies[1], the PPC row; 0 and 4 give null.
    return family >= 1 && family <= 3 ? &kFamilies[family - 1] : nullptr;
}

} // namespace

bool SProcessorSpec::IsValidFamily() const
{
    return Family(fFamily) != nullptr;
}

bool SProcessorSpec::IsValidSpecific() const
{
    const FamilyNames* family = Family(fFamily);
    // The cast lets one comparison reject both ends: -1 becomes the largest unsigned value and
    // fails like an index past the row.
    return family != nullptr && static_cast<unsigned>(fSpecific) < static_cast<unsigned>(family->numModels);
}

int NumProcessorSpecifics(int family)
{
    const FamilyNames* names = Family(family);
    return names != nullptr ? names->numModels : 0;
}

const char* ProcessorFamilyName(int family)
{
    const FamilyNames* names = Family(family);
    return names != nullptr ? names->name : kUnknownFamily;
}

const char* ProcessorFamilyName(const SProcessorSpec& spec)
{
    return ProcessorFamilyName(spec.fFamily);
}

const char* ProcessorSpecificName(const SProcessorSpec& spec)
{
    const FamilyNames* family = Family(spec.fFamily);
    if (family == nullptr)
        return kUnknownFamily;
    return spec.IsValidSpecific() ? family->models[spec.fSpecific] : "Unknown";
}

const char* ProcessorName(const SProcessorSpec& spec, ZCFixedStringBase& out)
{
    // Replaces whatever out held. Family 3 with model 3 gives "x86/Pentium", and family 3 with
    // model -1 gives just "x86".
    out = ProcessorFamilyName(spec);
    if (spec.IsValidSpec())
        out << "/" << ProcessorSpecificName(spec);
    return out.c_str();
}

int NameToProcessorFamily(const char* name)
{
    if (name == nullptr)
        return eUnknownProcessorFamily;
    const ZCFixedString<63> text(name);
    for (int family = 1; family <= 3; ++family)
        if (text == kFamilies[family - 1].name)
            return family;
    return eUnknownProcessorFamily;
}

EProcessorSpecific NameToProcessorSpecific(int family, const char* name)
{
    const FamilyNames* names = Family(family);
    if (names == nullptr || name == nullptr)
        return eNoProcessorSpecific;
    // The "Any" name shares index 0 with "Generic", so translating it back yields "Generic".
    if (std::strcmp(name, names->anyName) == 0)
        return 0;
    for (int i = 0; i < names->numModels; ++i)
        if (std::strcmp(name, names->models[i]) == 0)
            return i;
    return eNoProcessorSpecific;
}

bool WeakerProcessor(const SProcessorSpec& a, const SProcessorSpec& b, SProcessorSpec& out)
{
    if (a.fFamily != b.fFamily)
        return false;
    // The index alone decides: PPC models 2 and 6 give 2, the 603. A spec with -1 counts as lower
    // than one with a real model and is the one returned.
    out = a.fSpecific < b.fSpecific ? a : b;
    return true;
}

void ReadFromXML_SProcessorSpec(const XML::CXMLElement* element, SProcessorSpec& spec)
{
    // Neither number is checked against the tables here; IsValidSpec tells whether the pair names
    // a model.
    if (XML::CXMLElement* family = XML::SubElement(element, "family"))
        XML::ReadFromXML_Int(family, spec.fFamily);
    if (XML::CXMLElement* specific = XML::SubElement(element, "specific"))
        XML::ReadFromXML_Int(specific, spec.fSpecific);
}

void WriteToXML_SProcessorSpec(const SProcessorSpec& spec, XML::CXMLElement* element)
{
    if (element == nullptr)
        return;
    element->push_back(new XML::CXMLElement("family", spec.fFamily));
    element->push_back(new XML::CXMLElement("specific", spec.fSpecific));
}

} // namespace zxZefraV9_7
