// SProcessorSpec: a processor family (56k, PPC, x86) and a model within it, with the names that
// process-code descriptions use for them.
#pragma once

#include "foundation/base/ZCFixedStringBase.h"

namespace zxZefraV9_7
{
namespace XML
{
class CXMLElement;
}

enum EProcessorFamily
{
    eUnknownProcessorFamily = 0,
    e56kProcessorFamily = 1,
    ePPCProcessorFamily = 2,
    ex86ProcessorFamily = 3
};

// A model's index in its family's row of names; -1 is none.
typedef int EProcessorSpecific;
const EProcessorSpecific eNoProcessorSpecific = -1;

struct SProcessorSpec
{
    SProcessorSpec(int family = eUnknownProcessorFamily, EProcessorSpecific specific = eNoProcessorSpecific)
        : fFamily(family), fSpecific(specific)
    {
    }

    // Families 1 to 3.
    bool IsValidFamily() const;
    // A known family and a model index inside its row (so -1 is not valid).
    bool IsValidSpecific() const;
    bool IsValidSpec() const { return IsValidSpecific(); }
    bool operator==(const SProcessorSpec& other) const
    {
        return fFamily == other.fFamily && fSpecific == other.fSpecific;
    }
    bool operator!=(const SProcessorSpec& other) const { return !(*this == other); }

    int fFamily;
    EProcessorSpecific fSpecific;
};

// "56k", "PPC", "x86", or "Unknown Processor family".
const char* ProcessorFamilyName(int family);
const char* ProcessorFamilyName(const SProcessorSpec& spec);
// The model's name; "Unknown" outside a known family's row, "Unknown Processor family" for an
// unknown family.
const char* ProcessorSpecificName(const SProcessorSpec& spec);
// The family name, and for a valid spec "/" and the model name ("x86/Pentium"); returns out's text.
const char* ProcessorName(const SProcessorSpec& spec, ZCFixedStringBase& out);
// 1 to 3 for the family names, else 0 (the name is cut to 63 characters first).
int NameToProcessorFamily(const char* name);
// The model index of the name in the family's row; "Generic" and the family's "Any" name give 0; an
// unknown name or family gives -1.
EProcessorSpecific NameToProcessorSpecific(int family, const char* name);
// For one family: out takes the one with the lower model index (b on a tie) and the answer is true;
// otherwise false and out stays.
bool WeakerProcessor(const SProcessorSpec& a, const SProcessorSpec& b, SProcessorSpec& out);
// The number of models in the family's row; 0 for an unknown family.
int NumProcessorSpecifics(int family);

// Children "family" and "specific" (decimal), read by name; what is absent stays.
void ReadFromXML_SProcessorSpec(const XML::CXMLElement* element, SProcessorSpec& spec);
void WriteToXML_SProcessorSpec(const SProcessorSpec& spec, XML::CXMLElement* element);

} // namespace zxZefraV9_7
