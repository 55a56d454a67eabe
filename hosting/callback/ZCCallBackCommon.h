// ZCCallBackCommon: the operations a plug-in reaches through the host callback, one per message.
// By default each re-sends its message to a target callback (none is set for hosted instances).
#pragma once

#include "foundation/base/ZCFixedString.h"
#include "foundation/base/ZCFourCC.h"
#include "foundation/base/ZURect.h"
#include "hosting/callback/ZCBuffResearch.h"
#include "pluginapi/ZSOffloadChannelAllocation.h"
#include "pluginapi/ZSProcessMemoryAllocationResult.h"
#include "pluginapi/ZSProcessMemoryRequest.h"
#include "process/api/ZPProcessAPI.h"

namespace ZPAPI_1
{
// Turns the plug-in's single C-style callback into virtual calls: CommonCallBack takes a message
// number, treats refCon as the callback object and calls the operation belonging to that number,
// and subclasses override the operations they can answer themselves. What they leave alone falls
// to the base version, which goes through Send and so reaches m_Target if one is set. Decoded
// messages return 0 apart from message 69, so answers travel back through pointer arguments. The
// message number and the order of its arguments must therefore agree between the decoder, the base
// version and the target.
struct ZefraMidiEvent;
}

namespace zxZefraV9_7
{
namespace Utils
{
// Forward declarations are enough here because the operations take these types by pointer only;
// code that looks inside them needs the full headers.
class ZCStConstMemObj;
class ZCStMemObj;
} // namespace Utils
class ZCPluginInstanceProxy;

// The form of the host callback and of a target callback.
typedef int (*ZTCommonCallBack)(int message, long refCon, void* a, void* b, void* c);

// Serves both as a working callback and as a base class. An operation that a subclass does not
// override keeps its forwarding behaviour, so forgetting an override gives no compile error: the
// message simply goes to the target, or nowhere if there is none.
class ZCCallBackCommon
{
public:
    // Lets subclasses write BUFFER_HEADER unqualified inside their class. A return type ahead of
    // an out-of-class definition still needs the class name in front.
    typedef ZPAPI_1::BUFFER_HEADER BUFFER_HEADER;
    // The converter types put the source first and the destination last, so the reverse converters
    // below have their arguments the other way round: value then memory here, memory then value
    // there.
    typedef unsigned int (*ZTConvert)(double, void*);
    typedef unsigned int (*ZTConvertInt)(int, void*);
    typedef unsigned int (*ZTUnConvert)(void*, double*);
    typedef unsigned int (*ZTUnConvertInt)(void*, int*);
    // Works on two byte pointers where ZTConvert has one untyped pointer, so the two kinds cannot
    // be exchanged, and each needs its own message to be fetched.
    typedef unsigned int (*ZTConvertD)(double, char*, char*);
    typedef unsigned int (*ZTUnConvertD)(char*, char*, double*);

    // Leaves m_Target null, so forwarded messages have no receiver until SetTargetCallback is
    // called.
    ZCCallBackCommon() = default;
    ZCCallBackCommon(ZTCommonCallBack target, long targetRefCon);
    // Virtual because subclasses may be deleted through a pointer to this base.
    virtual ~ZCCallBackCommon() = default;

    // The number at the end of a declaration is the message it answers. The numbers do not follow
    // the order of declaration (52 stands between 15 and 16), so look a message up by its number
    // and not by its position.
    virtual void Execute_RealTime(BUFFER_HEADER* chain);                              // 0
    virtual void Execute_StandBy(BUFFER_HEADER* chain);                               // 1
    virtual void SwitchBuffers();                                                     // 2
    virtual BUFFER_HEADER* ChainBuffers(BUFFER_HEADER* first, BUFFER_HEADER* second); // 3
    virtual void DisposeBuffer(BUFFER_HEADER* chain);                                 // 4
    // The new buffer comes back through header, since the callback's own result is 0 for this
    // message. The pattern is an input that describes what to create.
    virtual void CreateNewBuffer(BUFFER_HEADER* pattern, BUFFER_HEADER** header);     // 5
    virtual void SetProcessDelay();                                                   // 6
    // Hands out the address of a converter and converts nothing itself. The plug-in can then call
    // the function directly, without a callback message for each value.
    virtual void GetConvertFrac(ZTConvert* out);                                      // 7
    virtual void GetConvertInt(ZTConvertInt* out);                                    // 8
    virtual void GetUnConvertFrac(ZTUnConvert* out);                                  // 9
    virtual void GetUnConvertInt(ZTUnConvertInt* out);                                // 10
    virtual void GetHardwareType(unsigned int* type);                                 // 11
    virtual void GetWordSize(int* size);                                              // 12
    virtual void GetConvertFix(ZTConvert* out);                                       // 13
    virtual void GetUnConvertFix(ZTUnConvert* out);                                   // 14
    virtual void ShellIdle();                                                         // 15
    virtual void OptimalViewSizeChanged(ZURect<short>* rect);                         // 52
    virtual void ControlValueWasChanged(int control, double value);                   // 16
    virtual void TouchControl(int control);                                           // 17
    virtual void ReleaseControl(int control);                                         // 18
    virtual void NotifyParamChange();                                                 // 19
    virtual void GetConvertDFrac(ZTConvertD* out);                                    // 20
    virtual void GetUnConvertDFrac(ZTUnConvertD* out);                                // 21
    virtual void CopyStatesSaved();                                                   // 35
    virtual void NotifyPresetMessage(int first, int second);                          // 36
    // Positions arrive in milliseconds. An override that serves a receiver counting in samples has
    // to convert them with the current sample rate, as ZCCallBackNativeProxy does.
    virtual void ChangePlaybackPosition(double milliseconds);                         // 22
    virtual void ChangeLoopPosition(double startMs, double endMs);                    // 23
    virtual void ChangeLoopCycleActive(bool active);                                  // 24
    virtual void RewireActive(int* active);                                           // 25
    virtual void GetShellInfoStruct(ZPAPI_1::sNativeShellInfo* info);                 // 26
    virtual void SendMIDIEvent(ZPAPI_1::ZefraMidiEvent* event);                       // 27
    virtual void ResizeWindow(ZURect<short>* rect);                                   // 28
    virtual void LoadProcessFunction(Utils::ZCStConstMemObj* code, const char* name,
                                     unsigned int* result);                                           // 29
    virtual void LoadProcessFunctionThroughProxy(ZCPluginInstanceProxy* proxy, unsigned int* result); // 57
    virtual void ClipChange(int* clip, unsigned int* result);                                         // 30
    virtual void SetSkinEvent(ZURect<short>* rect);                                                   // 31
    virtual void SetRefreshEvent();                                                                   // 32
    virtual void ForceDoIdleEvent();                                                                  // 34
    virtual void NotifyAutomationInfoChange(bool changed);                                            // 37
    // Starts the group of operations for child allocations. The later ones name their allocation
    // by allocationID, so they make sense only between this call and DisposeProcessMemoryForChild
    // for the same allocation.
    virtual void AllocateProcessMemoryForChild(ZSProcessMemoryRequest* request,
                                               ZSProcessMemoryAllocationResult* result); // 38
    virtual void DisposeProcessMemoryForChild(long allocationID);                        // 39
    virtual void CreateNewBufferForChild(long allocationID, BUFFER_HEADER* pattern,
                                         BUFFER_HEADER** header);                    // 40
    virtual void DisposeBufferForChild(long allocationID, BUFFER_HEADER* chain);     // 41
    // Has the same arguments as Execute_RealTimeForChild but its own number, 70, far from 42.
    // Mixing up the two compiles without complaint and runs the wrong kind of processing.
    virtual void Execute_StandByForChild(long allocationID, BUFFER_HEADER* chain);   // 70
    virtual void Execute_RealTimeForChild(long allocationID, BUFFER_HEADER* chain);  // 42
    virtual void NotifyLatencyChange(int latency);                                   // 43
    // Receives the undecoded message with its number, refCon and three arguments untouched, so
    // that a target which does know it can still be given the whole call. Its result becomes the
    // callback's result.
    virtual int UnknownMessage(int message, long refCon, void* a, void* b, void* c); // others
    virtual void GetChainerAudioAssignmentsNum(char* text, unsigned long* count);    // 62
    virtual void GetChainerAudioAssignments(char* text, char* data);                 // 55
    virtual void SetMixerStructToMixer(char* text, bool* result);                    // 71
    virtual void SetCInfoToMixer(char* text, char* data);                            // 63
    virtual void IsLegalAssignment(char* text, bool* legal);                         // 59
    // The function's long result has no way back to the plug-in, because this operation returns
    // nothing. Whatever the function produces has to be reached through argument.
    virtual void DoInGraphicContext(long (*function)(long), long argument);          // 53
    virtual void IsNative(bool* native);                                             // 44
    virtual void IsNetShell(bool* netShell);                                         // 45
    virtual void GetSubType(ZCFourCC* type);                                         // 46
    virtual void GetAlgType(ZCFourCC* type);                                         // 47
    virtual void GetAlgName(ZCFixedString<63>* name);                                // 48
    virtual void GetAFunc(const char* name, void* function);                         // 49
    virtual void GetVXProcessCode(Utils::ZCStMemObj* code);                          // 61
    virtual void GetSampleRate(int* rate);                                           // 50
    // Carries no message number, unlike its neighbours, so it is not one of the decoded plug-in
    // messages.
    virtual void SetForWhom(const ZCFixedStringBase& name);
    virtual void NotifyChainerInfoChanged(unsigned int selector, void* data);   // 51
    virtual void ProvideShellInfo(unsigned int selector, void* data);           // 56
    virtual void GetVexnetProcessorType(unsigned int* a, unsigned int* b);      // 64
    virtual void GetVexnetOSType(unsigned int* a, unsigned int* b);             // 65
    virtual void VXSetIOChannel(unsigned int a, unsigned int b);                // 66
    virtual void VXSetOffLoad(unsigned int value);                              // 67
    virtual void GetChannelsAllocation(ZSOffloadChannelAllocation* allocation); // 68
    // Gives its result directly and not through an out pointer, which is why CommonCallBack must
    // pass the result on for this message where others give 0.
    virtual int VXSendOffloadPipeMessage(unsigned int first, unsigned int second,
                                         const unsigned char* data); // 69

    // The target and its refCon are set together, because a refCon is meaningful only to the
    // callback it was made for.
    void SetTargetCallback(ZTCommonCallBack target, long refCon);
    // Header reports are not kept: any mode leaves the object as it is.
    void SetBufferReportMode(ZCBuffResearch::EReportMode) {}
    // Returns a reference to the member, valid only as long as this object lives; copy the text to
    // keep it longer.
    const ZCFixedString<63>& GetForWhom() const { return m_ForWhom; }

protected:
    // The message to the target, when there is one; its result.
    int Send(int message, const void* a = nullptr, const void* b = nullptr, const void* c = nullptr) const;
    // Packs an integer into a pointer-sized argument so that Send can carry numbers as well as
    // addresses. The result must never be dereferenced; the receiver casts it back to long.
    static const void* Word(long value) { return reinterpret_cast<const void*>(value); }

private:
    // Null means that there is no target to forward to.
    ZTCommonCallBack m_Target = nullptr;
    long m_TargetRefCon = 0;
    ZCFixedString<63> m_ForWhom;
};

// Decodes a plug-in's message into one operation of the callback object at refCon. 0 for every
// decoded message; message 69 and undecoded ones give the operation's result.
int CommonCallBack(int message, long refCon, void* a, void* b, void* c);

} // namespace zxZefraV9_7
