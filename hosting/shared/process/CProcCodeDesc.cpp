// CProcCodeDesc: descriptions come from plug-in resources, so every number is checked as it is read
// and nothing read from outside sizes an allocation beyond the processor tables.
#include "hosting/shared/process/CProcCodeDesc.h"

#include "foundation/text/ZUNumberText.h"
#include "foundation/xml/tree/CXMLElement.h"
#include "foundation/xml/tree/ZUXMLSubElements.h"
#include "foundation/xml/values/ZUXMLValues.h"
#include "pluginapi/ZPAPI_CProcCodeDesc.h"

#include <algorithm>
#include <cstring>

namespace zxZefraV9_7
{

namespace
{

// Keeps one description of process code and carries it between XML trees, a flat plug-in record
// and the requirements for one processor. ReadFromXML changes just the fields a tree names, so
// several trees can be read over one another, and a number that does not parse leaves the earlier
// value. The cycle table, indexed by model, is filled by ReadFromXML and InitFromZPAPI_1 and
// consulted by the processor queries and both writers. Its slot 0 is the fallback for models
// without an entry of their own. The family must be known before the models, because model names
// are looked up within it.
template <typename T> bool ReadNumber(const XML::CXMLElement* element, T& value)
{
    T parsed = 0;
    if (ZUAtoi(element->GetText().c_str(), parsed) != eNoErr)
        return false;
    value = parsed;
    return true;
}

// Parses into a local first, so a text that fails leaves value as the caller had it.
bool ReadUnsigned(const XML::CXMLElement* element, unsigned& value)
{
    unsigned parsed = 0;
    if (ZUAtou(element->GetText().c_str(), parsed) != eNoErr)
        return false;
    value = parsed;
    return true;
}

// The new child is handed to the parent's list and is not deleted here.
void AppendFourCC(XML::CXMLElement* element, const char* name, const ZCFourCC& code)
{
    XML::CXMLElement* child = new XML::CXMLElement(name);
    XML::WriteToXML_ZCFourCC(code, child);
    element->push_back(child);
}

} // namespace

// The flags have to start at 0, because ReadFromXML only sets bits and does not clear them.
CProcCodeDesc::SExternBuffDesc::SExternBuffDesc()
    : memSpace(ZPAPI_1::UNDEFINED_SPACE_4CC), theSize(0), accessCount(0), flags(0), memAlign(0)
{
}

CProcCodeDesc::SExternBuffDesc::~SExternBuffDesc() = default;

// Fields without a child keep their values. The results of the number reads are not passed on, so
// one unreadable number leaves its field alone and the next children are still read.
void CProcCodeDesc::SExternBuffDesc::ReadFromXML(const XML::CXMLElement* element)
{
    if (element == nullptr)
        return;
    if (const XML::CXMLElement* space = XML::SubElement(element, "memSpace"))
        XML::ReadFromXML_ZCFourCC(space, memSpace);
    if (const XML::CXMLElement* size = XML::SubElement(element, "theSize"))
        ReadUnsigned(size, theSize);
    if (const XML::CXMLElement* accesses = XML::SubElement(element, "accessCount"))
        ReadUnsigned(accesses, accessCount);
    if (const XML::CXMLElement* align = XML::SubElement(element, "memAlign"))
        ReadUnsigned(align, memAlign);
    // The presence of the child is the whole signal; its text is not looked at.
    if (XML::SubElement(element, "cyclic") != nullptr)
        flags |= kCyclic;
    if (XML::SubElement(element, "DRAM") != nullptr)
        flags |= kDRAM;
}

// Mirrors ReadFromXML: a flag that is off is written as no child at all, so a fresh buffer read
// from this output has the same flags.
void CProcCodeDesc::SExternBuffDesc::WriteToXML(XML::CXMLElement* element) const
{
    if (element == nullptr)
        return;
    AppendFourCC(element, "memSpace", memSpace);
    element->push_back(new XML::CXMLElement("theSize", theSize));
    element->push_back(new XML::CXMLElement("accessCount", accessCount));
    if (flags & kCyclic)
        element->push_back(new XML::CXMLElement("cyclic"));
    if (flags & kDRAM)
        element->push_back(new XML::CXMLElement("DRAM"));
    element->push_back(new XML::CXMLElement("memAlign", memAlign));
}

bool CProcCodeDesc::SExternBuffDesc::operator==(const SExternBuffDesc& other) const
{
    return memSpace == other.memSpace && theSize == other.theSize && accessCount == other.accessCount &&
           flags == other.flags && memAlign == other.memAlign;
}

// A new description has an empty cycle table, so it can run on no processor until entries are read
// or appended.
CProcCodeDesc::CProcCodeDesc()
    : fResType(ZPAPI_1::UNDEFINED_SPACE_4CC), fResID(0), fProcessorFamily(eUnknownProcessorFamily),
      fStates(0), fCoefs(0), fInternalP(0), fMaxSampleRate(0), fNumInputs(0), fNumSideChainInputs(0),
      fNumOutputs(0), fIdleCodeResID(0), fIdleInternalP(0), fMIDIInput(false)
{
}

CProcCodeDesc::~CProcCodeDesc() = default;

void CProcCodeDesc::ReadFromXML(const XML::CXMLElement* element)
{
    if (element == nullptr)
        return;
    // Pairs an element name with the int member it fills. The short ids are handled in the
    // branches below, since a pointer to an int member cannot refer to them.
    struct IntKey
    {
        const char* name;
        int CProcCodeDesc::*field;
    };
    static const IntKey kIntKeys[] = {
        {"States", &CProcCodeDesc::fStates},
        {"Coefs", &CProcCodeDesc::fCoefs},
        {"InternalP", &CProcCodeDesc::fInternalP},
        {"NumInputs", &CProcCodeDesc::fNumInputs},
        {"NumSideChainInputs", &CProcCodeDesc::fNumSideChainInputs},
        {"NumOutputs", &CProcCodeDesc::fNumOutputs},
        {"MaxSampleRate", &CProcCodeDesc::fMaxSampleRate},
        {"IdleInternalP", &CProcCodeDesc::fIdleInternalP},
    };
    // Local to one call: each reading replaces the inherited buffers at its first ExternalReq, and
    // the later ones of the same reading are added. With two buffers inherited and three requests
    // read, three remain.
    bool externalsReplaced = false;
    for (const XML::CXMLElement* child : element->GetSubElements())
    {
        if (child == nullptr)
            continue;
        const ZCFixedString<31>& name = child->GetName();
        const IntKey* intKey = nullptr;
        for (const IntKey& key : kIntKeys)
            if (name == key.name)
                intKey = &key;
        // Stays true for unknown names, so they are passed over without ending the loop.
        bool ok = true;
        if (intKey != nullptr)
            ok = ReadNumber(child, this->*(intKey->field));
        else if (name == "resType")
            XML::ReadFromXML_ZCFourCC(child, fResType);
        else if (name == "ProcessFunctionName")
            fProcessFunctionName = child->GetText();
        else if (name == "resID")
            ok = ReadNumber(child, fResID);
        else if (name == "IdleCodeResID")
            ok = ReadNumber(child, fIdleCodeResID);
        else if (name == "ProcessorFamily")
            fProcessorFamily = NameToProcessorFamily(child->GetText().c_str());
        else if (name == "MIDIInput")
            XML::ReadFromXML_Bool(child, fMIDIInput);
        else if (name == "CanRunOn")
        {
            // A missing CycleCount means 0 cycles, which still counts as able to run; only
            // kCannotRun excludes a model.
            int cycles = 0;
            if (const XML::CXMLElement* count = XML::SubElement(child, "CycleCount"))
                ok = ReadNumber(count, cycles);
            // One CanRunOn may list several models, and all of them get the same count, wherever
            // CycleCount stands among the children.
            for (const XML::CXMLElement* model : child->GetSubElements())
            {
                // An unreadable count leaves ok false, so no model of this element is entered
                // before the reading ends below.
                if (!ok || model == nullptr || model->GetName() != "ProcessorSpecific")
                    continue;
                // The lookup uses the family as read so far, so ProcessorFamily must come before
                // CanRunOn unless an earlier reading already set it.
                const EProcessorSpecific index =
                    NameToProcessorSpecific(fProcessorFamily, model->GetText().c_str());
                // A negative index must not reach the cast below, where it would turn into a huge
                // size.
                if (index < 0)
                    continue;
                // Grows the table only as far as the index needs and marks the gap as not
                // runnable. With an empty table and index 2, the size becomes 3, slots 0 and 1
                // hold -1, and slot 2 takes the cycles.
                if (fCycleCounts.size() <= static_cast<size_t>(index))
                    fCycleCounts.resize(static_cast<size_t>(index) + 1, kCannotRun);
                // A later entry for the same model overwrites the earlier one, which lets a
                // description read over a template change its count.
                fCycleCounts[static_cast<size_t>(index)] = cycles;
            }
        }
        else if (name == "ExternalReq")
        {
            // Clearing waits for the first request, so a tree without any ExternalReq keeps the
            // buffers read before.
            if (!externalsReplaced)
                fExternalBuffers.clear();
            externalsReplaced = true;
            SExternBuffDesc buffer;
            buffer.ReadFromXML(child);
            fExternalBuffers.push_back(buffer);
        }
        else if (name == "DSPCode" || name == "IdleDSPCode")
        {
            // Both set the main resource id; no writer produces either element.
            if (child->AttribExists("resID"))
                ok = child->GetAttrib("resID", fResID);
        }
        // Fields set by earlier children stay set, while the children after the bad one are not
        // looked at.
        if (!ok)
            return;
    }
}

// The family is written ahead of the CanRunOn children because ReadFromXML needs it to look up the
// model names.
void CProcCodeDesc::WriteToXML(XML::CXMLElement* element) const
{
    if (element == nullptr)
        return;
    AppendFourCC(element, "resType", fResType);
    element->push_back(new XML::CXMLElement("ProcessFunctionName", fProcessFunctionName.c_str()));
    element->push_back(new XML::CXMLElement("resID", fResID));
    element->push_back(new XML::CXMLElement("IdleCodeResID", fIdleCodeResID));
    element->push_back(new XML::CXMLElement("ProcessorFamily", ProcessorFamilyName(fProcessorFamily)));
    element->push_back(new XML::CXMLElement("States", fStates));
    element->push_back(new XML::CXMLElement("Coefs", fCoefs));
    element->push_back(new XML::CXMLElement("InternalP", fInternalP));
    element->push_back(new XML::CXMLElement("IdleInternalP", fIdleInternalP));
    element->push_back(new XML::CXMLElement("NumInputs", fNumInputs));
    element->push_back(new XML::CXMLElement("NumSideChainInputs", fNumSideChainInputs));
    element->push_back(new XML::CXMLElement("NumOutputs", fNumOutputs));
    element->push_back(new XML::CXMLElement("MaxSampleRate", fMaxSampleRate));
    element->push_back(new XML::CXMLElement("MIDIInput", fMIDIInput));
    for (size_t i = 0; i < fCycleCounts.size(); ++i)
    {
        const SProcessorSpec spec(fProcessorFamily, static_cast<int>(i));
        // Slots that cannot run are left out, and reading restores them as gaps when a higher
        // model is entered. Slots with no valid model have no name to write.
        if (fCycleCounts[i] == kCannotRun || !spec.IsValidSpec())
            continue;
        XML::CXMLElement* canRunOn = new XML::CXMLElement("CanRunOn");
        canRunOn->push_back(new XML::CXMLElement("ProcessorSpecific", ProcessorSpecificName(spec)));
        // A count of 0 is left out because the reader takes a missing CycleCount as 0.
        if (fCycleCounts[i] != 0)
            canRunOn->push_back(new XML::CXMLElement("CycleCount", fCycleCounts[i]));
        element->push_back(canRunOn);
    }
    for (const SExternBuffDesc& buffer : fExternalBuffers)
    {
        XML::CXMLElement* request = new XML::CXMLElement("ExternalReq");
        buffer.WriteToXML(request);
        element->push_back(request);
    }
}

// A count of 0 is a success. With counts {500, -1, 300}, model 2 gives 300, while model 1 and
// model 5 both fall back to slot 0 and give 500.
bool CProcCodeDesc::CyclesForSpecificProcessor(const SProcessorSpec& spec, SProcessorSpec& matched,
                                               int& cycles) const
{
    // Set before any return, so the caller gets a defined count even when the families differ.
    cycles = kCannotRun;
    // On this path matched is not touched.
    if (fProcessorFamily != spec.fFamily)
        return false;
    matched.fFamily = fProcessorFamily;
    // The sign is tested before the cast, so a negative model goes to the fallback instead of
    // indexing the table.
    if (spec.fSpecific >= 0 && static_cast<size_t>(spec.fSpecific) < fCycleCounts.size() &&
        fCycleCounts[static_cast<size_t>(spec.fSpecific)] != kCannotRun)
    {
        matched.fSpecific = spec.fSpecific;
        cycles = fCycleCounts[static_cast<size_t>(spec.fSpecific)];
    }
    else if (!fCycleCounts.empty() && fCycleCounts[0] != kCannotRun)
    {
        matched.fSpecific = 0;
        cycles = fCycleCounts[0];
    }
    return cycles != kCannotRun;
}

// Takes the lowest runnable index, so the table order is the order of strength. Counts {-1, -1,
// 300} give model 2, and a runnable slot 0 wins over the rest.
bool CProcCodeDesc::FindWeakestProcessor(SProcessorSpec& spec) const
{
    for (size_t i = 0; i < fCycleCounts.size(); ++i)
    {
        if (fCycleCounts[i] != kCannotRun)
        {
            spec = SProcessorSpec(fProcessorFamily, static_cast<int>(i));
            return true;
        }
    }
    return false;
}

bool CProcCodeDesc::DSPReqResForSpecificProcessor(const SProcessorSpec& spec, SDSPReqRes& record) const
{
    SProcessorSpec matched;
    int cycles = kCannotRun;
    const bool canRun = CyclesForSpecificProcessor(spec, matched, cycles);
    // The count and flags are stored before the test, so they change even when the result is
    // false; the other fields do not.
    record.fCycleCount = cycles;
    record.fFlags = 0;
    if (!canRun)
        return false;
    // Stores the processor that was asked for, not the one in matched, even when the cycles came
    // from slot 0.
    record.fProcSpec = spec;
    record.fInternalX = fStates;
    record.fInternalY = fCoefs;
    record.fInternalP = fInternalP;
    record.fIdleInternalP = fIdleInternalP;
    record.fMaxSampleRate = fMaxSampleRate;
    record.fNumInputs = fNumInputs;
    record.fNumSideChainInputs = fNumSideChainInputs;
    record.fNumOutputs = fNumOutputs;
    // The side chains are the last of the inputs, and fNumInputs includes them. With 6 inputs of
    // which 2 are side chains, the first side-chain channel is 4; without side chains it is 0.
    record.fFirstSideChainChannel = fNumSideChainInputs != 0 ? fNumInputs - fNumSideChainInputs : 0;
    record.fResID = fResID;
    record.fIdleCodeResID = fIdleCodeResID;
    if (!fExternalBuffers.empty())
    {
        record.fExternalBuffers.clear();
        for (const SExternBuffDesc& buffer : fExternalBuffers)
        {
            // The empty braces zero the whole struct, so any member not assigned below is 0.
            ZPAPI_1::sEXT_BUFF flat = {};
            flat.MemSpace = buffer.memSpace;
            flat.Count = static_cast<int32_t>(buffer.theSize);
            flat.Flags = static_cast<int32_t>(buffer.flags);
            flat.lNumAccessesPerSample = static_cast<int32_t>(buffer.accessCount);
            flat.memAlign = static_cast<int32_t>(buffer.memAlign);
            record.fExternalBuffers.push_back(flat);
        }
    }
    return true;
}

// Adds the per-sample accesses of all buffers; without buffers it is 0. The sum is unsigned and
// wraps on overflow.
unsigned CProcCodeDesc::ExtAccessCount() const
{
    unsigned sum = 0;
    for (const SExternBuffDesc& buffer : fExternalBuffers)
        sum += buffer.accessCount;
    return sum;
}

// The two array pointers are overwritten without being freed, so a record that is used again must
// have its old arrays released first.
void CProcCodeDesc::CopyToZPAPI_1(ZPAPI_1::CProcCodeDesc& record) const
{
    record.fResType = fResType;
    record.fResID = fResID;
    // Zeroing the whole array and copying at most its size less one keeps a terminating zero, and
    // a longer name is cut.
    std::memset(record.fProcessFunctionName, 0, sizeof(record.fProcessFunctionName));
    std::memcpy(record.fProcessFunctionName, fProcessFunctionName.c_str(),
                std::min<size_t>(fProcessFunctionName.length(), sizeof(record.fProcessFunctionName) - 1));
    record.fProcessorFamily = fProcessorFamily;
    record.fStates = fStates;
    record.fCoefs = fCoefs;
    record.fInternalP = fInternalP;
    record.fMaxSampleRate = fMaxSampleRate;
    record.fNumInputs = fNumInputs;
    record.fNumSideChainInputs = fNumSideChainInputs;
    record.fNumOutputs = fNumOutputs;
    record.fNumExternalRows = static_cast<int32_t>(fExternalBuffers.size());
    // Stays null when there are no buffers, which InitFromZPAPI_1 tests before it reads rows.
    record.fExternalRows = nullptr;
    if (!fExternalBuffers.empty())
    {
        // All rows share one block, so the receiver has a single array to free.
        record.fExternalRows = new int32_t[fExternalBuffers.size() * ZPAPI_1::kProcCodeDescExternalRowWords];
        int32_t* row = record.fExternalRows;
        for (const SExternBuffDesc& buffer : fExternalBuffers)
        {
            // The word order must match the one InitFromZPAPI_1 reads: space, size, accesses,
            // flags, alignment.
            row[0] = static_cast<int32_t>(buffer.memSpace.GetValue());
            row[1] = static_cast<int32_t>(buffer.theSize);
            row[2] = static_cast<int32_t>(buffer.accessCount);
            row[3] = static_cast<int32_t>(buffer.flags);
            row[4] = static_cast<int32_t>(buffer.memAlign);
            // Both directions step by the shared constant, so row n starts at n times that many
            // words.
            row += ZPAPI_1::kProcCodeDescExternalRowWords;
        }
    }
    record.fNumCycleCounts = static_cast<int32_t>(fCycleCounts.size());
    record.fCycleCounts = nullptr;
    if (!fCycleCounts.empty())
    {
        record.fCycleCounts = new int32_t[fCycleCounts.size()];
        std::copy(fCycleCounts.begin(), fCycleCounts.end(), record.fCycleCounts);
    }
    record.fIdleCodeResID = fIdleCodeResID;
    record.fIdleInternalP = fIdleInternalP;
    record.fMIDIInput = fMIDIInput;
}

// Scalars are replaced but the two lists grow, so start from a new description when an exact copy
// of the record is wanted. The record's arrays are only read and stay with their owner.
void CProcCodeDesc::InitFromZPAPI_1(const ZPAPI_1::CProcCodeDesc& record)
{
    fResType = record.fResType;
    fResID = static_cast<short>(record.fResID);
    // The length is bounded by the array, so a name that fills it without a terminating zero is
    // not read past its end.
    fProcessFunctionName =
        std::string(record.fProcessFunctionName,
                    strnlen(record.fProcessFunctionName, sizeof(record.fProcessFunctionName)));
    fProcessorFamily = record.fProcessorFamily;
    fStates = record.fStates;
    fCoefs = record.fCoefs;
    fInternalP = record.fInternalP;
    fMaxSampleRate = record.fMaxSampleRate;
    fNumInputs = record.fNumInputs;
    fNumSideChainInputs = record.fNumSideChainInputs;
    fNumOutputs = record.fNumOutputs;
    // The pointer decides: with a null array the row count is ignored, and a count of 0 or less
    // adds nothing.
    if (record.fExternalRows != nullptr)
    {
        const int32_t* row = record.fExternalRows;
        for (int32_t i = 0; i < record.fNumExternalRows; ++i, row += ZPAPI_1::kProcCodeDescExternalRowWords)
        {
            SExternBuffDesc buffer;
            buffer.memSpace = static_cast<uint32_t>(row[0]);
            buffer.theSize = static_cast<unsigned>(row[1]);
            buffer.accessCount = static_cast<unsigned>(row[2]);
            buffer.flags = static_cast<unsigned>(row[3]);
            buffer.memAlign = static_cast<unsigned>(row[4]);
            fExternalBuffers.push_back(buffer);
        }
    }
    // Entries are appended in index order, so into an empty table each lands at its own model
    // index, with -1 entries carried along.
    if (record.fCycleCounts != nullptr)
        for (int32_t i = 0; i < record.fNumCycleCounts; ++i)
            fCycleCounts.push_back(record.fCycleCounts[i]);
    fIdleCodeResID = static_cast<short>(record.fIdleCodeResID);
    fIdleInternalP = record.fIdleInternalP;
    fMIDIInput = record.fMIDIInput;
}

// The cycle tables are compared by length too, so {5} and {5, -1} differ.
bool CProcCodeDesc::operator==(const CProcCodeDesc& other) const
{
    return fResType == other.fResType && fResID == other.fResID &&
           fProcessFunctionName == other.fProcessFunctionName && fProcessorFamily == other.fProcessorFamily &&
           fStates == other.fStates && fCoefs == other.fCoefs && fInternalP == other.fInternalP &&
           fMaxSampleRate == other.fMaxSampleRate && fNumInputs == other.fNumInputs &&
           fNumSideChainInputs == other.fNumSideChainInputs && fNumOutputs == other.fNumOutputs &&
           fExternalBuffers == other.fExternalBuffers && fCycleCounts == other.fCycleCounts &&
           fIdleCodeResID == other.fIdleCodeResID && fIdleInternalP == other.fIdleInternalP &&
           fMIDIInput == other.fMIDIInput;
}

} // namespace zxZefraV9_7
