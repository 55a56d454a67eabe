// cALGORITHM: process code: the processor of the component, the DSP servers' code files, the
// native process library chosen by CPU type and its vector-library setup, and DSP code images sized,
// relocated and placed.
#include "framework/model/algorithm/cALGORITHM.h"

#include "foundation/bundles/ZUBundleUtils.h"
#include "foundation/files/paths/ZUBundlePaths.h"
#include "foundation/memory/ZCStMemObj.h"
#include "foundation/resources/manager/ZUResourceManager.h"
#include "foundation/resources/scope/ZCStRes.h"
#include "foundation/xml/parse/ZUXMLWriter.h"
#include "foundation/xml/tree/CXMLElement.h"
#include "framework/model/services/CCPUDetector.h"
#include "framework/model/services/ZCDSPCodeImage.h"
#include "framework/model/services/ZUDSP56kResConvert.h"
#include "hosting/shared/process/ZCNativeProcessFunc.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>

using namespace zxZefraV9_7;

// These names serve twice, as the base name of the library file and as the type reported for it.
// With the suffix, kAvxMacIntelString leads to the file AVXMacIntel.so, so a changed string also
// changes the file looked for.
const char* const cALGORITHM::kGenericMacIntelString = "GenericMacIntel";
const char* const cALGORITHM::kAvxMacIntelString = "AVXMacIntel";
// The resource type under which both the main and the idle DSP code images are read.
const char* const cALGORITHM::kDSPProcessString = "zs56";

namespace
{

// The native library is looked up only for the first hardware type. The second answers -5001 in
// the native queries, and any other value -5002.
constexpr uint32_t kNativeHardware = 3504;
constexpr uint32_t kOtherNativeHardware = 3500;
constexpr int kServerLinux = 2;
// These two numbers are compared both with the processor passed in by the host and with the type
// reported by CCPUDetector, so they must match both.
constexpr int kMultiCore = 10;
constexpr int kAVX = 11;

// The suffix of a native process library on this system.
const char* const kLibrarySuffix = ".so";

// One candidate library: the file's base name, the CPU type it is meant for and the text shown for
// it.
struct ProcessType
{
    const char* baseName;
    int cpuType;
    const char* description;
};

// Order matters: GetNativeProcessDetails moves down the table when a file is missing and tries the
// last entry for any CPU, so the most general build has to stay last.
const ProcessType kProcessTypes[] = {
    {cALGORITHM::kAvxMacIntelString, kAVX, "Mac Intel AVX"},
    {cALGORITHM::kGenericMacIntelString, kMultiCore, "Mac Intel Generic"},
};

// Holds a pointer, not a copy: a record set here must stay alive for as long as libraries may
// still be looked up with it. Null means that the detector examines the machine itself.
std::atomic<const ZSCPUIDRecord*> g_CPUIdentification{nullptr};

ZCFourCC Code(const char* text)
{
    return ZCFourCC::stored_from_iter(text);
}

bool IsOneOf(ZCFourCC type, std::initializer_list<const char*> codes)
{
    for (const char* code : codes)
        if (type == Code(code))
            return true;
    return false;
}

// Component types that may have a native process library; for others the library lookup is
// skipped.
bool IsNativeComponentType(ZCFourCC type)
{
    return IsOneOf(type, {"ofPI", "raPI", "nsPI", "vxNT", "vxDS", "vxTI"});
}

// The size of a regular file, or -1.
long long FileSize(const FM::ZCStPath& path)
{
    // Directories and missing files both give -1, which keeps them apart from an existing empty
    // file with size 0.
    struct stat info;
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return -1;
    return static_cast<long long>(info.st_size);
}

} // namespace

// Processor selection.

void cALGORITHM::SetCPUIdentification(const ZSCPUIDRecord* record)
{
    g_CPUIdentification.store(record);
}

// Picks the processor family from the component type; a type in none of the lists keeps the
// default-constructed spec. The component's own hook runs last, with the choice already made.
SProcessorSpec cALGORITHM::GetDefaultProcessorForComponent()
{
    SProcessorSpec spec;
    const ZCFourCC type = m_ComponentInfo.m_ComponentType;
    if (type == Code("tiPI"))
        spec = SProcessorSpec(static_cast<EProcessorFamily>(4), 0);
    else if (IsOneOf(type, {"pDPI", "sigD"}))
        spec = SProcessorSpec(e56kProcessorFamily, 0);
    else if (IsOneOf(type, {"nsPI", "ofPI", "raPI", "vxDS", "vxNT", "vxTI", "sigN"}))
        spec = SProcessorSpec(ePPCProcessorFamily, 0);
    GetDefaultProcessorForComponentSelf(spec);
    return spec;
}

int cALGORITHM::SetCurrentProcessor(const SProcessorSpec& spec)
{
    // The lookup fills a copy, so an unsupported processor leaves the current requirements as they
    // were.
    SDSPReqRes filled = m_DSPReqRes;
    if (!m_ProcessCodeManager.GetDSPReqResForSpecificProcessor(spec, filled))
        return -1;
    m_DSPReqRes = filled;
    return 0;
}

int cALGORITHM::GetDSPReqRes(SDSPReqRes* out)
{
    if (out == nullptr)
        return -4003;
    // The two resource IDs are written only for struct version 3, so the caller must set
    // fStructVersion before calling.
    if (out->fStructVersion == 3)
    {
        out->fResID = m_ProcessCodeResID;
        out->fIdleCodeResID = m_DSPReqRes.fIdleCodeResID;
    }
    // The processor has to be stored first because the next line uses it as the key of its lookup.
    // Whatever processor the caller had filled in is replaced by the current one.
    out->fProcSpec = m_DSPReqRes.fProcSpec;
    m_ProcessCodeManager.GetDSPReqResForSpecificProcessor(out->fProcSpec, *out);
    return 0;
}

void cALGORITHM::AdjustProcessCodeDescriptions()
{
    if (m_ProcessCodeDescriptionsAdjusted)
        return;
    // Set before the hook runs, so a call that comes back here from inside the hook returns at
    // once instead of adjusting twice.
    m_ProcessCodeDescriptionsAdjusted = true;
    AdjustProcessCodeDescriptionsSelf();
}

// Turns a processor and system pair into a name that doubles as a file name in NSProcessPath. For
// system 2, processor 10 gives XLMC, 11 gives XLAV and any other XLGN; an unknown system gives an
// empty name.
ZCFixedString<31> cALGORITHM::ObtainProcessCodeResourceType(int processor, int os)
{
    if (os == 1 || os == 3)
        return ZCFixedString<31>(processor == kMultiCore
                                     ? "GenericMultiCoreProcessor"
                                     : (processor == kAVX ? "AVXProcessor" : "GenericWinProcess"));
    if (os == kServerLinux)
        return ZCFixedString<31>(processor == kMultiCore ? "XLMC" : (processor == kAVX ? "XLAV" : "XLGN"));
    return ZCFixedString<31>();
}

// The bundle is the resource container's path or, when that cannot be found, the component's own
// file path. A missing folder or an empty name gives an empty path, which FileSize then reports as
// not found.
FM::ZCStPath cALGORITHM::NSProcessPath(int processor, int os) const
{
    FM::ZCStPath bundle;
    if (RM::GetContainerPath(ResourceContainer(), bundle) != eNoErr)
        bundle = m_ComponentInfo.m_PluginFilePath;
    FM::ZCStPath folder;
    if (FM::GetPathToBundleLinux32Folder(bundle, folder) != eNoErr)
        return FM::ZCStPath();
    const ZCFixedString<31> name = ObtainProcessCodeResourceType(processor, os);
    return name.empty() ? FM::ZCStPath() : FM::ZCStPath(folder, name.c_str());
}

unsigned long cALGORITHM::GetNSProcessSize(int processor, int os)
{
    // A file that does not exist gives an answer of 0, unless the AVX fallback finds one.
    const long long size = FileSize(NSProcessPath(processor, os));
    // An AVX build falls back to the generic multi-core one.
    const unsigned long answer = size >= 0 ? static_cast<unsigned long>(size)
                                           : (processor == kAVX ? GetNSProcessSize(kMultiCore, os) : 0);
    // The host sizes its buffer with this answer: retrieval reads no more.
    m_NSReportedSizes[std::make_pair(processor, os)] = answer;
    // With no AVX file and a generic one of 40000 bytes, the inner call records 40000 for
    // processor 10 and this call records it for 11 too. Retrieval for 11 then falls back to the
    // same file and finds the size it expects.
    return answer;
}

int cALGORITHM::RetrieveNSProcessCode(int processor, int os, char* destination)
{
    if (os != kServerLinux)
        return -1;
    // GetNSProcessSize must have been called for this same pair. Without a recorded size the limit
    // is -1 and the copy is refused.
    const auto reported = m_NSReportedSizes.find(std::make_pair(processor, os));
    return RetrieveNSProcessCodeWithin(
        processor, os, destination, reported != m_NSReportedSizes.end() ? (long long)reported->second : -1);
}

// The limit stays the one recorded for the processor first asked for, even when the AVX request
// goes on to the generic file.
int cALGORITHM::RetrieveNSProcessCodeWithin(int processor, int os, char* destination, long long limit)
{
    // Recorded before anything can fail. On a fallback the inner call overwrites the processor
    // with kMultiCore, so GetNetShellProcessorName names the build really tried last.
    m_CurrentProcessorType = processor;
    m_CurrentOSType = os;
    m_CurrentProcessorChosen = true;
    const FM::ZCStPath path = NSProcessPath(processor, os);
    const long long size = FileSize(path);
    if (size < 0)
        return processor == kAVX ? RetrieveNSProcessCodeWithin(kMultiCore, os, destination, limit)
                                 : eFMFileNotFound;
    // A destination the host did not size for this file, or a file that changed size since: refused.
    if (destination == nullptr || limit < 0 || size != limit)
        return -1;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return -1;
    // The read is skipped for an empty file; zero bytes read then matches the size and counts as
    // success.
    const size_t read = size > 0 ? std::fread(destination, 1, static_cast<size_t>(size), file) : 0;
    // A file that grows while it is read has more to give: refused as well.
    const bool more = std::fgetc(file) != EOF;
    // Closed before the result is judged, so each way out after a successful open releases the
    // file.
    const int closed = std::fclose(file);
    if (read != static_cast<size_t>(size) || more)
        return -1;
    return closed == 0 ? 0 : -1;
}

// Answers from the processor and system noted by the last retrieval, not from the machine it runs
// on.
ZCFixedString<63> cALGORITHM::GetNetShellProcessorName() const
{
    if (m_CurrentOSType != kServerLinux)
        return ZCFixedString<63>("Error");
    if (m_CurrentProcessorType == kMultiCore)
        return ZCFixedString<63>("GenericMultiCore");
    if (m_CurrentProcessorType == kAVX)
        return ZCFixedString<63>("AVX");
    return ZCFixedString<63>("Generic");
}

ZCFixedString<63> cALGORITHM::GetProcessorTypeString()
{
    const ZCFourCC type = m_ComponentInfo.m_ComponentType;
    if (IsOneOf(type, {"nsPI", "vxDS", "vxNT", "vxTI"}))
        return ZCFixedString<63>("Vexnet");
    if (IsOneOf(type, {"ofPI", "raPI"}))
    {
        ZCFixedString<31> name;
        GetNativeProcessResourceType(name);
        return ZCFixedString<63>(name);
    }
    if (IsOneOf(type, {"pDPI", "sigD"}))
        return ZCFixedString<63>("56k-DSP");
    if (type == Code("tiPI"))
        return ZCFixedString<63>("TI-DSP");
    return ZCFixedString<63>();
}

// Joins version, algorithm name and type with bars, so a change in any of the three gives a
// different key. A version text of 1.2, the name Gain and the type 0x41424344 would give
// 1.2|Gain|ABCD.
ZCFixedString<255> cALGORITHM::GetProcessCodeBinaryKey() const
{
    ZCFixedString<255> version;
    Utils::GetVersionString(m_ComponentInfo.m_PluginFilePath, version, true);
    ZCFixedString<255> key(version);
    key += "|";
    key += m_AlgName.c_str();
    key += "|";
    const uint32_t type = m_AlgType;
    // The highest byte comes first, so the text reads the same whatever the machine's byte order.
    const char chars[5] = {char(type >> 24), char(type >> 16), char(type >> 8), char(type), 0};
    key += chars;
    return key;
}

int cALGORITHM::GetProcessCodeManagerXML(XML::CXMLElement& element) const
{
    m_ProcessCodeManager.WriteToXML(&element);
    return 0;
}

int cALGORITHM::GetProcessCodeManagerMemObj(Utils::ZCStMemObj& out) const
{
    XML::CXMLElement root("ProcessCodeManager");
    m_ProcessCodeManager.WriteToXML(&root);
    std::string text;
    XML::AppendXMLToString(text, root, false, false, 0);
    // The length leaves out a terminating zero, so a reader has to go by the object's size.
    return out.Assign(text.data(), static_cast<unsigned long>(text.size()));
}

int cALGORITHM::GetPluginResource(const ZCFixedString<31>& type, short id, Utils::ZCStMemObj& out)
{
    RM::ZCStRes resource(ResourceContainer(), type, id);
    // An invalid resource without an error of its own is reported as not found, so failure never
    // comes back as 0.
    if (!resource.IsValid())
        return resource.GetLastErr() != eNoErr ? resource.GetLastErr() : eRMResNotFound;
    return resource.CopyResourceToZCStMemObj(out);
}

int cALGORITHM::GetZefraLibHandle(ZTNativeDLLRefType*& out)
{
    // One handle shared by all instances. The caller gets a pointer to this static variable and
    // must not free it. The library is found through the address of this very function, which lies
    // inside it.
    static ZTNativeDLLRefType handle = nullptr;
    const ZTErr err = Utils::GetNativeDLLRefOfFunction(
        reinterpret_cast<const void*>(&cALGORITHM::GetZefraLibHandle), handle);
    out = &handle;
    return err;
}

// The native process library.

int cALGORITHM::GetNativeProcessDetails(ZCFixedString<31>& type, ZCFixedStringBase& path,
                                        ZCFixedStringBase& description)
{
    // Read once, so the null test and the use see the same record even if another thread replaces
    // it meanwhile.
    const ZSCPUIDRecord* injected = g_CPUIdentification.load();
    const CCPUDetector detector = injected != nullptr ? CCPUDetector(*injected) : CCPUDetector();
    FM::ZCStPath folder;
    const ZTErr status = FM::GetPathToBundleDLLFolder(m_ComponentInfo.m_PluginFilePath, folder);
    // On other hardware this can return without an error and with nothing filled in, so a caller
    // must test the path as well as the status.
    if (m_HardwareType != kNativeHardware || status != eNoErr)
        return status;
    bool previousMissing = false;
    const size_t count = sizeof(kProcessTypes) / sizeof(kProcessTypes[0]);
    for (size_t i = 0; i < count; ++i)
    {
        const ProcessType& entry = kProcessTypes[i];
        // An entry is tried when its CPU type matches, when an earlier candidate's file was
        // missing, or when it is the last one. On an AVX machine without AVXMacIntel.so the first
        // pass sets previousMissing and the second tries GenericMacIntel.so; a CPU of type 10
        // skips straight to the second.
        if (!previousMissing && entry.cpuType != detector.GetCPUType() && i + 1 != count)
            continue;
        std::string file = entry.baseName;
        file += kLibrarySuffix;
        const FM::ZCStPath candidate(folder, file.c_str());
        if (FileSize(candidate) < 0)
        {
            previousMissing = true;
            continue;
        }
        // The outputs are written only once a file is known to exist.
        type = entry.baseName;
        description = entry.description;
        path = candidate.c_str();
        return status;
    }
    // Reached when no candidate file exists. The status still reports success, so the untouched
    // path is the only sign of it.
    return status;
}

int cALGORITHM::GetNativeProcessResourceType(ZCFixedString<31>& type, char* description)
{
    // The type and text start as placeholders, which remain when the component has no native
    // library or none is found.
    type = "????";
    ZCFixedString<127> text("x86 (Generic)");
    int result = 0;
    if (m_HardwareType == kNativeHardware)
    {
        if (IsNativeComponentType(m_ComponentInfo.m_ComponentType))
        {
            ZCFixedString<127> scratch;
            result = GetNativeProcessDetails(type, scratch, text);
        }
    }
    else
        result = m_HardwareType == kOtherNativeHardware ? -5001 : -5002;
    // The text is copied on errors too. The caller's buffer must have room for 128 bytes, the
    // longest text plus its terminating zero; null is accepted when no description is wanted.
    if (description != nullptr)
        std::memcpy(description, text.c_str(), text.length() + 1);
    return result;
}

int cALGORITHM::GetNativeProcessDLLPath(ZCFixedStringBase& path, ZCFixedStringBase& description)
{
    if (m_HardwareType != kNativeHardware)
    {
        description = "????";
        path = "x64 (Generic)";
        return m_HardwareType == kOtherNativeHardware ? -5001 : -5002;
    }
    if (!IsNativeComponentType(m_ComponentInfo.m_ComponentType))
    {
        description = "????";
        path = "x64 (Generic)";
        return 0;
    }
    // Only a library file that exists is reported: a preset text would be loaded as a name searched
    // on the library path.
    ZCFixedString<31> type;
    // Results go into locals first, so path and description keep the caller's contents when the
    // lookup fails.
    ZCFixedString<1023> found;
    ZCFixedString<63> text;
    const int status = GetNativeProcessDetails(type, found, text);
    if (status != eNoErr)
        return status;
    // GetNativeProcessDetails can succeed without finding a file; this turns that case into an
    // error.
    if (found.empty())
        return eFMFileNotFound;
    path = found;
    description = text;
    return 0;
}

int cALGORITHM::GetPathToNativeProcessDLL(FM::ZCStPath& out)
{
    // Placeholders go in first because a failed lookup leaves both strings alone. The output path
    // is assigned even then, so the status has to be checked before it is used.
    ZCFixedString<1023> path("x64 (Generic)");
    ZCFixedString<63> description("????");
    const int status = GetNativeProcessDLLPath(path, description);
    out = FM::ZCStPath(path.c_str());
    return status;
}

// Fetches the resource with the algorithm's code ID; this method itself does nothing to the bytes.
// A code of 0 takes the type from the running CPU, any other code is used as the type.
int cALGORITHM::ReadAndDecryptNativeCode(Utils::ZCStMemObj& out, ZCFourCC code)
{
    ZCFixedString<31> type;
    if (code == 0)
    {
        const int err = GetNativeProcessResourceType(type);
        if (err != 0)
            return err;
    }
    else
    {
        const uint32_t value = code;
        // The code is spelled out from its highest byte: 0x584C4D43 becomes XLMC.
        const char chars[5] = {char(value >> 24), char(value >> 16), char(value >> 8), char(value), 0};
        type = chars;
    }
    return GetPluginResource(type, GetCodeResID(), out);
}

// DSP code images.

int cALGORITHM::ReadDSPImage(const ZCFixedString<31>& type, short id, ZCDSPCodeImage& image)
{
    // Unlike GetPluginResource, this opens the resource with conversion functions for DSP data, so
    // image.Read gets the converted form.
    RM::ZCStRes resource(ResourceContainer(), type, id, &DSP56kAsLittleResConvertFuncs);
    if (!resource.IsValid())
        return resource.GetLastErr() != eNoErr ? resource.GetLastErr() : eRMResNotFound;
    Utils::ZCStMemObj bytes;
    const ZTErr err = resource.CopyResourceToZCStMemObj(bytes);
    if (err != eNoErr)
        return err;
    return image.Read(bytes.GetPtr(), bytes.GetPtrSize());
}

int cALGORITHM::ExtractCodeNumFromDSP(const ZCFixedString<31>& type, short id, int& out)
{
    ZCDSPCodeImage image;
    const int err = ReadDSPImage(type, id, image);
    if (err != 0)
        return err;
    // Set only after a successful read; on an error the caller's value stays.
    out = image.GetCodeLength();
    return 0;
}

// Replaces the declared code lengths with those of the real images, in both the process code
// manager and the current requirements, so the two stay in step. Native algorithms have no DSP
// image and return at once.
int cALGORITHM::FixCodeSizes()
{
    if (m_IsNative)
        return 0;
    const ZCFixedString<31> type(kDSPProcessString);
    int length = 0;
    int err = ExtractCodeNumFromDSP(type, m_ProcessCodeResID, length);
    if (err != 0)
        return err;
    m_ProcessCodeManager.FixCodeNum(m_ProcessCodeResID, length);
    m_DSPReqRes.fInternalP = length;
    const short idle = static_cast<short>(m_DSPReqRes.fIdleCodeResID);
    // The idle image is optional: when it is absent the declared idle length stays. If it exists
    // but cannot be read, the error is returned with the main length already corrected.
    if (RM::DoesResourceExist(ResourceContainer(), type, idle))
    {
        int idleLength = 0;
        err = ExtractCodeNumFromDSP(type, idle, idleLength);
        if (err != 0)
            return err;
        m_ProcessCodeManager.FixIdleCodeNum(idle, idleLength);
        m_DSPReqRes.fIdleInternalP = idleLength;
    }
    return 0;
}

// Stores where the host has placed code, states and coefficients, then patches the main and the
// optional idle image for that place and sends them. ReallocateDSPIOs later depends on the
// m_CodeOfs kept here.
int cALGORITHM::Locate(ZPAPI_1::LocateInfo* info, int* inputs, int* outputs)
{
    if (info == nullptr)
        return -4003;
    m_HardwareType = static_cast<uint32_t>(info->fHardwareType);
    m_CodeOfs = info->fCodeOffset;
    m_StatesOfs = info->fStatesOffset;
    m_CoefsOfs = info->fCoefsOffset;
    m_IdleCodeOfs = info->fIdleCodeOffset;
    // The ports must be refreshed before any relocation, because RelocateDSPCode takes the
    // addresses from the port tables. It ignores the two pointers passed to it.
    sIO_PORT* in = RefreshInputPORTInfo(inputs);
    sIO_PORT* out = RefreshOutputPORTInfo(outputs);
    const ZCFixedString<31> type(kDSPProcessString);
    int err = RelocateDSPCode(in, out, type, m_ProcessCodeResID, m_CodeOfs);
    if (err != 0)
        return err;
    const short idle = static_cast<short>(m_DSPReqRes.fIdleCodeResID);
    if (RM::DoesResourceExist(ResourceContainer(), type, idle))
        err = RelocateDSPCode(in, out, type, idle, m_IdleCodeOfs);
    return err;
}

// Patches a copy of the image in three steps, output ports, input ports and own addresses, and
// sends it as one write. A bad port number returns before anything has been sent.
int cALGORITHM::RelocateDSPCode(sIO_PORT*, sIO_PORT*, const ZCFixedString<31>& type, short id, int codeOffset)
{
    ZCDSPCodeImage image;
    int err = ReadDSPImage(type, id, image);
    if (err != 0)
        return err;
    std::vector<int32_t> code = image.GetCode();
    // Port numbers must name ports of the tables: a damaged image writes nothing.
    for (int32_t position : image.GetOutputPortPositions())
    {
        // The word in the image holds a port number, not an address: if it holds 1, it is replaced
        // by the address of m_OutputPorts[1].
        const int32_t port = code[size_t(position)];
        if (port < 0 || size_t(port) >= m_OutputPorts.size())
            return ZCDSPCodeImage::kDamagedImage;
        code[size_t(position)] = m_OutputPorts[size_t(port)].fAddress;
    }
    for (int32_t position : image.GetInputPortPositions())
    {
        const int32_t port = code[size_t(position)];
        if (port < 0 || size_t(port) >= m_InputPorts.size())
            return ZCDSPCodeImage::kDamagedImage;
        code[size_t(position)] = m_InputPorts[size_t(port)].fAddress;
    }
    // These words hold addresses counted from the start of the image. With an offset of 1024, a
    // word of 32 becomes 1056.
    for (int32_t position : image.GetRelocationPositions())
        code[size_t(position)] += codeOffset;
    if (code.empty())
        return 0;
    BUFFER_HEADER* buffer = NewBuffer(2, m_MemOpWrite, 0, codeOffset, image.GetCodeLength(), 0);
    if (buffer == nullptr)
        return 0;
    if (buffer->data != nullptr)
        std::memcpy(buffer->data, code.data(), code.size() * sizeof(int32_t));
    // The buffer is given up with this call and must not be touched afterwards.
    SendAndFreeBuffers(buffer, 1, true);
    return 0;
}

// Rewrites just the port addresses in main code that is already placed, without sending the whole
// image again. Locate has to have run before, since the target addresses build on m_CodeOfs.
int cALGORITHM::ReallocateDSPIOs()
{
    ZCDSPCodeImage image;
    const ZCFixedString<31> type(kDSPProcessString);
    const int err = ReadDSPImage(type, m_ProcessCodeResID, image);
    if (err != 0)
        return err;
    const std::vector<int32_t>& code = image.GetCode();
    // All port numbers are checked before the first buffer is made, so a damaged image returns
    // with nothing half built to free and nothing sent.
    for (int32_t position : image.GetOutputPortPositions())
        if (code[size_t(position)] < 0 || size_t(code[size_t(position)]) >= m_OutputPorts.size())
            return ZCDSPCodeImage::kDamagedImage;
    for (int32_t position : image.GetInputPortPositions())
        if (code[size_t(position)] < 0 || size_t(code[size_t(position)]) >= m_InputPorts.size())
            return ZCDSPCodeImage::kDamagedImage;
    BUFFER_HEADER* chain = nullptr;
    for (int list = 0; list < 2; ++list)
    {
        const std::vector<int32_t>& positions =
            list == 0 ? image.GetOutputPortPositions() : image.GetInputPortPositions();
        const std::vector<sIO_PORT>& ports = list == 0 ? m_OutputPorts : m_InputPorts;
        for (int32_t position : positions)
        {
            // Each port reference becomes a write of one word. Position 12 in code placed at 1024
            // goes to address 1036.
            BUFFER_HEADER* word = NewBuffer(2, m_MemOpWrite, 0, position + m_CodeOfs, 1, 0);
            if (word == nullptr)
                continue;
            // The port number is read from the unpatched image, so the table gives the current
            // address however often the ports have moved.
            if (word->data != nullptr)
                m_Converters.fIntToDSP(ports[size_t(code[size_t(position)])].fAddress, word->data);
            chain = chain == nullptr ? word : ChainBufs(chain, word);
        }
    }
    // The single-word writes of both port lists go out together as one chain, which is given up
    // here.
    SendAndFreeBuffers(chain, 1, true);
    return 0;
}
