// SDSPReqRes: the flat record's external array belongs to whoever made it, so it is read and written
// in place and never resized here.
#include "hosting/shared/process/SDSPReqRes.h"

#include "foundation/xml/tree/CXMLElement.h"
#include "foundation/xml/values/ZUXMLValues.h"
#include "hosting/shared/process/ZUExternBuff.h"
#include "pluginapi/ZPAPI_SDSPReqRes.h"

#include <algorithm>
#include <cstring>

namespace zxZefraV9_7
{

namespace
{

// Room reserved for an announced buffer count: the count comes from outside, the list grows as the
// buffers are read.
const size_t kMaxReserve = 256;

// Pairs an XML element name with the int32_t member it stands for, by pointer to member, so that
// ReadNamed and WriteNamed work from the same rows and a name cannot differ between reading and
// writing. Members of another type, fExternalBuffers and fProcSpec, do not fit and are handled by
// hand in the XML functions.
struct NamedField
{
    const char* name;
    int32_t SDSPReqRes::*field;
};

// The split into three tables fixes the written order: these rows, then the external buffers,
// kMiddleFields, procSpec and kTrailingFields. Reading does not depend on that order. Changing a
// name makes XML written under the former name lose that field on reading, since an unknown child
// is skipped without an error.
const NamedField kLeadingFields[] = {
    {"DSPReqResStructVersion", &SDSPReqRes::fStructVersion},
    {"DSPReqResFlags", &SDSPReqRes::fFlags},
    {"internalX", &SDSPReqRes::fInternalX},
    {"internalY", &SDSPReqRes::fInternalY},
    {"internalP", &SDSPReqRes::fInternalP},
    {"MaxSampleRate", &SDSPReqRes::fMaxSampleRate},
    {"NumInputs", &SDSPReqRes::fNumInputs},
    {"NumSideChainInputs", &SDSPReqRes::fNumSideChainInputs},
    {"NumOutputs", &SDSPReqRes::fNumOutputs},
    {"FirstSideChainChannel", &SDSPReqRes::fFirstSideChainChannel},
};
const NamedField kMiddleFields[] = {
    {"cycleCount", &SDSPReqRes::fCycleCount},
    {"resID", &SDSPReqRes::fResID},
};
const NamedField kTrailingFields[] = {
    {"idleCodeResID", &SDSPReqRes::fIdleCodeResID},
    {"idleInternalP", &SDSPReqRes::fIdleInternalP},
};

// N is deduced from the table, so a new row needs no count to be changed. The result says that the
// name was recognised, not that its text held a usable number; the caller uses it to stop looking
// at this child.
template <size_t N>
bool ReadNamed(const NamedField (&fields)[N], const XML::CXMLElement* child, SDSPReqRes& record)
{
    for (const NamedField& field : fields)
    {
        if (child->GetName() == field.name)
        {
            XML::ReadFromXML_Int(child, record.*(field.field));
            return true;
        }
    }
    return false;
}

template <size_t N>
void WriteNamed(const NamedField (&fields)[N], const SDSPReqRes& record, XML::CXMLElement* element)
{
    for (const NamedField& field : fields)
        element->push_back(new XML::CXMLElement(field.name, record.*(field.field)));
}

// Compares four of the nine fields. Two buffers that differ only in Offset, refCon, localOfs,
// lNumWaitStates or memAlign match here, while the operator== of ZPAPI_1, which
// SDSPReqRes::operator== relies on, tells them apart.
bool SameBuffer(const ZPAPI_1::sEXT_BUFF& a, const ZPAPI_1::sEXT_BUFF& b)
{
    return a.MemSpace == b.MemSpace && a.Count == b.Count && a.Flags == b.Flags &&
           a.lNumAccessesPerSample == b.lNumAccessesPerSample;
}

} // namespace

SDSPReqRes::SDSPReqRes()
{
    ResetAllMembers();
}

// The other constructors delegate down to the default one because the integer members have no
// initialisers of their own; the reset has to run before single fields are set on top of it.
SDSPReqRes::SDSPReqRes(const SProcessorSpec& spec) : SDSPReqRes()
{
    fProcSpec = spec;
}

SDSPReqRes::SDSPReqRes(int32_t internalP, int32_t cycleCount, const SProcessorSpec& spec) : SDSPReqRes(spec)
{
    fInternalP = internalP;
    fCycleCount = cycleCount;
}

void SDSPReqRes::ResetAllMembers()
{
    // The version goes to the current kStructVersion, not to 0, which also keeps a fresh record
    // out of the version 1 exception in CompareDSPReqRes.
    fStructVersion = kStructVersion;
    fFlags = fInternalX = fInternalY = fInternalP = fMaxSampleRate = 0;
    fNumInputs = fNumSideChainInputs = fNumOutputs = fFirstSideChainChannel = 0;
    fExternalBuffers.clear();
    fCycleCount = fResID = 0;
    fProcSpec = SProcessorSpec();
    fIdleCodeResID = fIdleInternalP = 0;
}

// fStructVersion is not handed over; the receiver's record gets the other fields only.
void SDSPReqRes::CopyToZPAPI_1(ZPAPI_1::SDSPReqRes& record) const
{
    record.fFlags = fFlags;
    record.fInternalX = fInternalX;
    record.fInternalY = fInternalY;
    record.fInternalP = fInternalP;
    record.fMaxSampleRate = fMaxSampleRate;
    record.fNumInputs = fNumInputs;
    record.fNumSideChainInputs = fNumSideChainInputs;
    record.fNumOutputs = fNumOutputs;
    record.fFirstSideChainChannel = fFirstSideChainChannel;
    const int32_t count = static_cast<int32_t>(fExternalBuffers.size());
    // record.fNumExternalBuffers is still the receiver's own announcement here, so this test must
    // come before the assignment below. With 3 buffers held and 2 announced, nothing is copied and
    // the count becomes 3. The receiver must then bring an array of 3 before calling again,
    // because the count now matches and the copy will run.
    if (record.fExternalBuffers != nullptr && count != 0 && record.fNumExternalBuffers == count)
        std::copy(fExternalBuffers.begin(), fExternalBuffers.end(), record.fExternalBuffers);
    record.fNumExternalBuffers = count;
    record.fCycleCount = fCycleCount;
    record.fResID = fResID;
    record.fProcessorFamily = fProcSpec.fFamily;
    record.fProcessorSpecific = fProcSpec.fSpecific;
    record.fIdleCodeResID = fIdleCodeResID;
    record.fIdleInternalP = fIdleInternalP;
}

// fStructVersion keeps its value, as the flat record's version is not looked at.
void SDSPReqRes::InitFromZPAPI_1(const ZPAPI_1::SDSPReqRes& record)
{
    fFlags = record.fFlags;
    fInternalX = record.fInternalX;
    fInternalY = record.fInternalY;
    fInternalP = record.fInternalP;
    fMaxSampleRate = record.fMaxSampleRate;
    fNumInputs = record.fNumInputs;
    fNumSideChainInputs = record.fNumSideChainInputs;
    fNumOutputs = record.fNumOutputs;
    fFirstSideChainChannel = record.fFirstSideChainChannel;
    // A null array leaves the present list alone, even if the record announces a count. An array
    // with a count of 0 empties the list.
    if (record.fExternalBuffers != nullptr)
    {
        // A negative count would put the end of the range before its start. With -1 the count
        // becomes 0 and the list ends up empty.
        const int32_t count = std::max<int32_t>(record.fNumExternalBuffers, 0);
        fExternalBuffers.assign(record.fExternalBuffers, record.fExternalBuffers + count);
    }
    fCycleCount = record.fCycleCount;
    fResID = record.fResID;
    fProcSpec = SProcessorSpec(record.fProcessorFamily, record.fProcessorSpecific);
    fIdleCodeResID = record.fIdleCodeResID;
    fIdleInternalP = record.fIdleInternalP;
}

// The vectors are compared in order and element by element with the operator== of ZPAPI_1, so the
// same buffers in another sequence make two records unequal.
bool SDSPReqRes::operator==(const SDSPReqRes& other) const
{
    return fStructVersion == other.fStructVersion && fFlags == other.fFlags &&
           fInternalX == other.fInternalX && fInternalY == other.fInternalY &&
           fInternalP == other.fInternalP && fMaxSampleRate == other.fMaxSampleRate &&
           fNumInputs == other.fNumInputs && fNumSideChainInputs == other.fNumSideChainInputs &&
           fNumOutputs == other.fNumOutputs && fFirstSideChainChannel == other.fFirstSideChainChannel &&
           fExternalBuffers == other.fExternalBuffers && fCycleCount == other.fCycleCount &&
           fResID == other.fResID && fProcSpec == other.fProcSpec && fIdleCodeResID == other.fIdleCodeResID &&
           fIdleInternalP == other.fIdleInternalP;
}

// With relaxed and compareExternals the answer depends on which record is lhs, so the arguments
// cannot be swapped freely. fFlags, fIdleCodeResID and fIdleInternalP play no part in any mode;
// operator== is the test that includes them.
bool CompareDSPReqRes(const SDSPReqRes& lhs, const SDSPReqRes& rhs, bool compareExternals, bool relaxed,
                      bool compareProcessor)
{
    // One record of version 1 is not enough to skip this: versions 1 and 3 still have their
    // processors compared.
    if (compareProcessor && !(lhs.fStructVersion == 1 && rhs.fStructVersion == 1) &&
        lhs.fProcSpec != rhs.fProcSpec)
        return false;
    if (lhs.fInternalX != rhs.fInternalX || lhs.fInternalY != rhs.fInternalY ||
        lhs.fNumInputs != rhs.fNumInputs || lhs.fNumSideChainInputs != rhs.fNumSideChainInputs ||
        lhs.fNumOutputs != rhs.fNumOutputs || lhs.fFirstSideChainChannel != rhs.fFirstSideChainChannel ||
        lhs.fMaxSampleRate != rhs.fMaxSampleRate || lhs.fResID != rhs.fResID)
        return false;
    if (!relaxed && (lhs.fInternalP != rhs.fInternalP || lhs.fCycleCount != rhs.fCycleCount))
        return false;
    if (!compareExternals)
        return true;
    // In the relaxed case rhs may hold more buffers. With 2 in lhs and 3 in rhs the first two
    // pairs decide and the third is ignored; with 3 in lhs and 2 in rhs the next test answers
    // false.
    if (!relaxed && lhs.fExternalBuffers.size() != rhs.fExternalBuffers.size())
        return false;
    // Nothing is read past rhs: a buffer it lacks is a difference.
    if (rhs.fExternalBuffers.size() < lhs.fExternalBuffers.size())
        return false;
    for (size_t i = 0; i < lhs.fExternalBuffers.size(); ++i)
        if (!SameBuffer(lhs.fExternalBuffers[i], rhs.fExternalBuffers[i]))
            return false;
    return true;
}

void ReadFromXML_SDSPReqRes(const XML::CXMLElement* element, SDSPReqRes& record)
{
    if (element == nullptr)
        return;
    // Buffers are appended in document order and the list is not cleared first, so a caller who
    // wants just this element's buffers passes a fresh or reset record.
    for (const XML::CXMLElement* child : element->GetSubElements())
    {
        if (child == nullptr)
            continue;
        if (ReadNamed(kLeadingFields, child, record) || ReadNamed(kMiddleFields, child, record) ||
            ReadNamed(kTrailingFields, child, record))
            continue;
        if (child->GetName() == "externalBuffersNum")
        {
            // The announced number only sizes the reservation; the sEXT_BUFF children decide how
            // many entries there are. An announced 1000 reserves 256, and a zero or negative
            // number reserves nothing.
            int count = 0;
            XML::ReadFromXML_Int(child, count);
            if (count > 0)
                record.fExternalBuffers.reserve(std::min(static_cast<size_t>(count), kMaxReserve));
        }
        else if (child->GetName() == "sEXT_BUFF")
        {
            // Starting from the empty description gives a defined value to each field whose child
            // is absent.
            ZPAPI_1::sEXT_BUFF buffer = EmptyExternBuff();
            ReadFromXML_sEXT_BUFF(child, buffer);
            record.fExternalBuffers.push_back(buffer);
        }
        else if (child->GetName() == "procSpec")
            ReadFromXML_SProcessorSpec(child, record.fProcSpec);
    }
}

void WriteToXML_SDSPReqRes(const SDSPReqRes& record, XML::CXMLElement* element)
{
    if (element == nullptr)
        return;
    WriteNamed(kLeadingFields, record, element);
    // Written ahead of the buffers so that a reader going through the children in order can
    // reserve room before the first one arrives. The buffers follow as direct children of the
    // element, without a list element around them.
    element->push_back(
        new XML::CXMLElement("externalBuffersNum", static_cast<int>(record.fExternalBuffers.size())));
    for (const ZPAPI_1::sEXT_BUFF& buffer : record.fExternalBuffers)
    {
        XML::CXMLElement* child = new XML::CXMLElement("sEXT_BUFF");
        WriteToXML_sEXT_BUFF(buffer, child);
        element->push_back(child);
    }
    WriteNamed(kMiddleFields, record, element);
    XML::CXMLElement* spec = new XML::CXMLElement("procSpec");
    WriteToXML_SProcessorSpec(record.fProcSpec, spec);
    element->push_back(spec);
    WriteNamed(kTrailingFields, record, element);
}

} // namespace zxZefraV9_7
