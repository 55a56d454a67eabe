// CProcessCodeManager: a component's process-code descriptions, read from its bundle's "ProcessXML"
// resources 1000 and 1001, and the choice of the code that runs on a given processor.
#pragma once

#include "engineshared/utils/CXMLable.h"
#include "foundation/base/ZTErr.h"
#include "foundation/resources/records/ZTResContainerType.h"
#include "hosting/shared/process/CProcCodeDesc.h"

#include <vector>

namespace zxZefraV9_7
{

class ZefraComponentInfo;

// The resource type and ids of a bundle's process-code descriptions.
extern const char* const kProcessXMLResType; // "ProcessXML"
const short kProcessXMLTemplatesResID = 1000;
const short kProcessXMLFinalResID = 1001;

class CProcessCodeManager : public CXMLable
{
public:
    CProcessCodeManager();
    CProcessCodeManager(const CProcessCodeManager& other) = default;
    CProcessCodeManager& operator=(const CProcessCodeManager& other) = default;
    ~CProcessCodeManager() override;

    // Appends the descriptions that the two resources give the component (its subtype matched with
    // '?' as a wildcard on either side, its type exactly): each final description read over the
    // templates its sub-component names. A resource that does not load is returned, the list left.
    ZTErr ReadProcCodeDescForComponent(const ZefraComponentInfo& info, RM::ZTResContainerType container);

    // The first description that can run on the processor fills the record; false when none can.
    bool GetDSPReqResForSpecificProcessor(const SProcessorSpec& spec, SDSPReqRes& record) const;
    // True at once for an exact match of family and model, else when any matched generically
    // (matched then holds the last such match).
    bool CanRunOnSpecificProcessor(const SProcessorSpec& spec, SProcessorSpec& matched) const;
    // The weakest processor of a family all the descriptions agree on.
    bool FindWeakestProcessor(SProcessorSpec& spec) const;
    void FixCodeNum(short resID, int internalP);
    void FixIdleCodeNum(short idleCodeResID, int idleInternalP);

    // Children "resBase" and "ProcessCodeDescription" (appended); others are skipped.
    void ReadFromXML(const XML::CXMLElement* element) override;
    void WriteToXML(XML::CXMLElement* element) const override;

    bool operator==(const CProcessCodeManager& other) const;
    bool operator!=(const CProcessCodeManager& other) const { return !(*this == other); }

    std::vector<CProcCodeDesc> fDescriptions;
    short fResBase;

private:
    void BuildFromTrees(const ZefraComponentInfo& info, XML::CXMLElement& tree1000,
                        XML::CXMLElement& tree1001);
};

} // namespace zxZefraV9_7
