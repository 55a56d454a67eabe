// ZCCallBackCommon: the sending defaults and the message decoder.
#include "hosting/callback/ZCCallBackCommon.h"

namespace zxZefraV9_7
{

// Turns typed calls into numbered messages and numbered messages back into typed calls. A method
// here packs its arguments into up to three untyped slots, a, b and c, and Send passes them with
// the message number and the stored refCon to the target function. CommonCallBack does the
// reverse: it takes the refCon as a ZCCallBackCommon, unpacks the slots and calls the method of
// that number. With CommonCallBack as the target, one object therefore forwards to the next. The
// number, the slots and the types must agree on both sides, so a change to a method here needs the
// same change in the switch.
ZCCallBackCommon::ZCCallBackCommon(ZTCommonCallBack target, long targetRefCon)
    : m_Target(target), m_TargetRefCon(targetRefCon)
{
}

// The two values belong together, since the refCon means something only to its own target. A null
// target turns later sends into calls that do nothing.
void ZCCallBackCommon::SetTargetCallback(ZTCommonCallBack target, long refCon)
{
    m_Target = target;
    m_TargetRefCon = refCon;
}

int ZCCallBackCommon::Send(int message, const void* a, const void* b, const void* c) const
{
    // Without a target the result is 0, the same as for a handled message, and output arguments
    // stay as they were. Callers of the Get methods should therefore preset their variables.
    if (!m_Target)
        return 0;
    // The slots are const in this signature so that methods can pass constant input, but the
    // target takes plain void*. The casts only bridge that; which slots may be written through is
    // settled by the message number.
    return m_Target(message, m_TargetRefCon, const_cast<void*>(a), const_cast<void*>(b),
                    const_cast<void*>(c));
}

void ZCCallBackCommon::Execute_RealTime(BUFFER_HEADER* chain)
{
    Send(0, chain);
}
void ZCCallBackCommon::Execute_StandBy(BUFFER_HEADER* chain)
{
    Send(1, chain);
}
void ZCCallBackCommon::SwitchBuffers()
{
    Send(2);
}

ZCCallBackCommon::BUFFER_HEADER* ZCCallBackCommon::ChainBuffers(BUFFER_HEADER* first, BUFFER_HEADER* second)
{
    // Starts as null so that a missing target, or one that does not write the slot, gives a null
    // chain and not an undefined pointer.
    BUFFER_HEADER* joined = nullptr;
    Send(3, first, second, &joined);
    return joined;
}

void ZCCallBackCommon::DisposeBuffer(BUFFER_HEADER* chain)
{
    Send(4, chain);
}
void ZCCallBackCommon::CreateNewBuffer(BUFFER_HEADER* pattern, BUFFER_HEADER** header)
{
    // The pattern is input in a and the new header comes back through c; b is left empty because c
    // is the usual slot for output.
    Send(5, pattern, nullptr, header);
}
void ZCCallBackCommon::SetProcessDelay()
{
    Send(6);
}
void ZCCallBackCommon::GetConvertFrac(ZTConvert* out)
{
    Send(7, nullptr, nullptr, out);
}
void ZCCallBackCommon::GetConvertInt(ZTConvertInt* out)
{
    Send(8, nullptr, nullptr, out);
}
void ZCCallBackCommon::GetUnConvertFrac(ZTUnConvert* out)
{
    Send(9, nullptr, nullptr, out);
}
void ZCCallBackCommon::GetUnConvertInt(ZTUnConvertInt* out)
{
    Send(10, nullptr, nullptr, out);
}
void ZCCallBackCommon::GetHardwareType(unsigned int* type)
{
    Send(11, nullptr, nullptr, type);
}
void ZCCallBackCommon::GetWordSize(int* size)
{
    Send(12, nullptr, nullptr, size);
}
void ZCCallBackCommon::GetConvertFix(ZTConvert* out)
{
    Send(13, nullptr, nullptr, out);
}
void ZCCallBackCommon::GetUnConvertFix(ZTUnConvert* out)
{
    Send(14, nullptr, nullptr, out);
}
void ZCCallBackCommon::ShellIdle()
{
    Send(15);
}
void ZCCallBackCommon::OptimalViewSizeChanged(ZURect<short>* rect)
{
    // Numbers do not follow the order of the methods: 52 stands here between 15 and 16. Only the
    // match with the case label counts, so moving a method is harmless and renumbering one is not.
    Send(52, rect);
}
void ZCCallBackCommon::ControlValueWasChanged(int control, double value)
{
    // A double travels by address. ControlValueWasChanged(5, 0.25) puts 5 itself in a and the
    // address of 0.25 in b, and the decoder gets them back with Int(a) and Real(b). The address is
    // that of the parameter, so a target must read it before it returns and not keep it.
    Send(16, Word(control), &value);
}
void ZCCallBackCommon::TouchControl(int control)
{
    Send(17, Word(control));
}
void ZCCallBackCommon::ReleaseControl(int control)
{
    Send(18, Word(control));
}
void ZCCallBackCommon::NotifyParamChange()
{
    Send(19);
}
void ZCCallBackCommon::GetConvertDFrac(ZTConvertD* out)
{
    Send(20, nullptr, nullptr, out);
}
void ZCCallBackCommon::GetUnConvertDFrac(ZTUnConvertD* out)
{
    Send(21, nullptr, nullptr, out);
}
void ZCCallBackCommon::CopyStatesSaved()
{
    Send(35);
}
void ZCCallBackCommon::NotifyPresetMessage(int first, int second)
{
    Send(36, Word(first), Word(second));
}
void ZCCallBackCommon::ChangePlaybackPosition(double ms)
{
    Send(22, &ms);
}
void ZCCallBackCommon::ChangeLoopPosition(double startMs, double endMs)
{
    // Both addresses point at this method's parameters and are valid only until Send returns.
    Send(23, &startMs, &endMs);
}
void ZCCallBackCommon::ChangeLoopCycleActive(bool active)
{
    // The flag travels as 1 or 0 in the pointer itself; the decoder tests the slot for null, so 0
    // arrives as false.
    Send(24, Word(active ? 1 : 0));
}
void ZCCallBackCommon::RewireActive(int* active)
{
    Send(25, nullptr, nullptr, active);
}
void ZCCallBackCommon::GetShellInfoStruct(ZPAPI_1::sNativeShellInfo* info)
{
    Send(26, nullptr, nullptr, info);
}
void ZCCallBackCommon::SendMIDIEvent(ZPAPI_1::ZefraMidiEvent* event)
{
    Send(27, event);
}
void ZCCallBackCommon::ResizeWindow(ZURect<short>* rect)
{
    Send(28, rect);
}
void ZCCallBackCommon::LoadProcessFunction(Utils::ZCStConstMemObj* code, const char* name,
                                           unsigned int* result)
{
    // Uses all three slots: the code in a, its name in b and the result through c.
    Send(29, code, name, result);
}
void ZCCallBackCommon::LoadProcessFunctionThroughProxy(ZCPluginInstanceProxy* proxy, unsigned int* result)
{
    Send(57, proxy, nullptr, result);
}
void ZCCallBackCommon::ClipChange(int* clip, unsigned int* result)
{
    Send(30, clip, nullptr, result);
}
void ZCCallBackCommon::SetSkinEvent(ZURect<short>* rect)
{
    Send(31, rect);
}
void ZCCallBackCommon::SetRefreshEvent()
{
    Send(32);
}
void ZCCallBackCommon::ForceDoIdleEvent()
{
    Send(34);
}
void ZCCallBackCommon::NotifyAutomationInfoChange(bool changed)
{
    Send(37, Word(changed ? 1 : 0));
}
void ZCCallBackCommon::AllocateProcessMemoryForChild(ZSProcessMemoryRequest* request,
                                                     ZSProcessMemoryAllocationResult* result)
{
    Send(38, request, nullptr, result);
}
void ZCCallBackCommon::DisposeProcessMemoryForChild(long id)
{
    // The id travels as a number in the pointer and is read back with Long, which keeps the whole
    // long where Int would cut it to 32 bits.
    Send(39, Word(id));
}
void ZCCallBackCommon::CreateNewBufferForChild(long id, BUFFER_HEADER* pattern, BUFFER_HEADER** header)
{
    // The child's id takes slot a, so the pattern moves to b; in message 5 the pattern is in a.
    Send(40, Word(id), pattern, header);
}
void ZCCallBackCommon::DisposeBufferForChild(long id, BUFFER_HEADER* chain)
{
    Send(41, Word(id), chain);
}
void ZCCallBackCommon::Execute_StandByForChild(long id, BUFFER_HEADER* chain)
{
    // Numbered 70, far from its real-time counterpart 42, though both use the same slots.
    Send(70, Word(id), chain);
}
void ZCCallBackCommon::Execute_RealTimeForChild(long id, BUFFER_HEADER* chain)
{
    Send(42, Word(id), chain);
}
void ZCCallBackCommon::NotifyLatencyChange(int latency)
{
    Send(43, Word(latency));
}

int ZCCallBackCommon::UnknownMessage(int message, long refCon, void* a, void* b, void* c)
{
    return m_Target ? m_Target(message, refCon, a, b, c) : 0;
}

void ZCCallBackCommon::GetChainerAudioAssignmentsNum(char* text, unsigned long* count)
{
    Send(62, text, nullptr, count);
}
void ZCCallBackCommon::GetChainerAudioAssignments(char* text, char* data)
{
    Send(55, text, nullptr, data);
}
void ZCCallBackCommon::SetMixerStructToMixer(char* text, bool* result)
{
    // The result goes through b and not through c as in most messages with an output; case 71
    // reads it from there.
    Send(71, text, result);
}
void ZCCallBackCommon::SetCInfoToMixer(char* text, char* data)
{
    // Here data is in b, while GetChainerAudioAssignments sends its data in c. The two look alike
    // but their slots are not interchangeable.
    Send(63, text, data);
}
void ZCCallBackCommon::IsLegalAssignment(char* text, bool* legal)
{
    Send(59, text, nullptr, legal);
}
void ZCCallBackCommon::DoInGraphicContext(long (*function)(long), long argument)
{
    // The function pointer is carried as an object pointer, which the language leaves to the
    // platform and POSIX systems support; case 53 casts it back to the same function type before
    // use.
    Send(53, reinterpret_cast<const void*>(function), Word(argument));
}
void ZCCallBackCommon::IsNative(bool* native)
{
    Send(44, nullptr, nullptr, native);
}
void ZCCallBackCommon::IsNetShell(bool* netShell)
{
    Send(45, nullptr, nullptr, netShell);
}
void ZCCallBackCommon::GetSubType(ZCFourCC* type)
{
    Send(46, nullptr, nullptr, type);
}
void ZCCallBackCommon::GetAlgType(ZCFourCC* type)
{
    Send(47, nullptr, nullptr, type);
}
void ZCCallBackCommon::GetAlgName(ZCFixedString<63>* name)
{
    Send(48, nullptr, nullptr, name);
}
void ZCCallBackCommon::GetAFunc(const char* name, void* function)
{
    // The third slot has no type here, so the caller and the object that answers must agree on
    // what it points to.
    Send(49, name, nullptr, function);
}
void ZCCallBackCommon::GetVXProcessCode(Utils::ZCStMemObj* code)
{
    Send(61, nullptr, nullptr, code);
}
void ZCCallBackCommon::GetSampleRate(int* rate)
{
    Send(50, nullptr, nullptr, rate);
}
void ZCCallBackCommon::SetForWhom(const ZCFixedStringBase& name)
{
    // Only stores the name in this object; no message goes out, so the target does not learn of
    // it.
    m_ForWhom = name;
}
void ZCCallBackCommon::NotifyChainerInfoChanged(unsigned int selector, void* data)
{
    // The data pointer is passed on unread; what it points to depends on the selector.
    Send(51, Word(selector), data);
}
void ZCCallBackCommon::ProvideShellInfo(unsigned int selector, void* data)
{
    Send(56, Word(selector), data);
}
void ZCCallBackCommon::GetVexnetProcessorType(unsigned int* a, unsigned int* b)
{
    // Both pointers go in a and b and c stays empty, so a target that writes its answers to c
    // would miss them.
    Send(64, a, b);
}
void ZCCallBackCommon::GetVexnetOSType(unsigned int* a, unsigned int* b)
{
    Send(65, a, b);
}
void ZCCallBackCommon::VXSetIOChannel(unsigned int a, unsigned int b)
{
    Send(66, Word(a), Word(b));
}
void ZCCallBackCommon::VXSetOffLoad(unsigned int value)
{
    Send(67, Word(value));
}
void ZCCallBackCommon::GetChannelsAllocation(ZSOffloadChannelAllocation* allocation)
{
    Send(68, nullptr, nullptr, allocation);
}

int ZCCallBackCommon::VXSendOffloadPipeMessage(unsigned int, unsigned int second, const unsigned char* data)
{
    // The first argument is not sent, and CommonCallBack supplies ~0u in its place. The target's
    // result is returned to the caller, where most methods here discard it.
    return Send(69, Word(second), data, nullptr);
}

namespace
{
// Reads the slot as a number without following it, for values that were sent in the pointer
// itself.
long Long(void* p)
{
    return reinterpret_cast<long>(p);
}
int Int(void* p)
{
    // Goes through long because a pointer cannot be cast straight to a narrower int. The low 32
    // bits are kept, so a slot with all bits set comes back as -1.
    return static_cast<int>(reinterpret_cast<long>(p));
}
unsigned int UInt(void* p)
{
    return static_cast<unsigned int>(reinterpret_cast<unsigned long>(p));
}
double Real(void* p)
{
    // Follows the address to a double, unlike Int and Long, which read the slot itself. A null
    // slot gives 0.0.
    return p ? *static_cast<double*>(p) : 0.0;
}
template <typename T> T* As(void* p)
{
    // Nothing checks the type: the cast is right only if the sender put a pointer to the same type
    // in that slot.
    return static_cast<T*>(p);
}
typedef ZPAPI_1::BUFFER_HEADER H;
} // namespace

// The refCon must be the address of the ZCCallBackCommon part of an object. The cast adjusts
// nothing, so an object of a derived class has to be converted to ZCCallBackCommon* before its
// address is stored as a long.
int CommonCallBack(int message, long refCon, void* a, void* b, void* c)
{
    ZCCallBackCommon* target = reinterpret_cast<ZCCallBackCommon*>(refCon);
    // A null refCon gives -1, which sets it apart from the 0 of a handled message.
    if (!target)
        return -1;
    ZCCallBackCommon& t = *target;
    switch (message)
    {
    case 0:
        t.Execute_RealTime(As<H>(a));
        break;
    case 1:
        t.Execute_StandBy(As<H>(a));
        break;
    case 2:
        t.SwitchBuffers();
        break;
    case 3:
    {
        H* joined = t.ChainBuffers(As<H>(a), As<H>(b));
        // The joined chain is returned through c and is lost to the sender if c is null;
        // ChainBuffers passes the address of its local here.
        if (c)
            *As<H*>(c) = joined;
        break;
    }
    case 4:
        t.DisposeBuffer(As<H>(a));
        break;
    case 5:
        t.CreateNewBuffer(As<H>(a), As<H*>(c));
        break;
    case 6:
        t.SetProcessDelay();
        break;
    case 7:
        t.GetConvertFrac(As<ZCCallBackCommon::ZTConvert>(c));
        break;
    case 8:
        t.GetConvertInt(As<ZCCallBackCommon::ZTConvertInt>(c));
        break;
    case 9:
        t.GetUnConvertFrac(As<ZCCallBackCommon::ZTUnConvert>(c));
        break;
    case 10:
        t.GetUnConvertInt(As<ZCCallBackCommon::ZTUnConvertInt>(c));
        break;
    case 11:
        t.GetHardwareType(As<unsigned int>(c));
        break;
    case 12:
        t.GetWordSize(As<int>(c));
        break;
    case 13:
        t.GetConvertFix(As<ZCCallBackCommon::ZTConvert>(c));
        break;
    case 14:
        t.GetUnConvertFix(As<ZCCallBackCommon::ZTUnConvert>(c));
        break;
    case 15:
        t.ShellIdle();
        break;
    case 16:
        t.ControlValueWasChanged(Int(a), Real(b));
        break;
    case 17:
        t.TouchControl(Int(a));
        break;
    case 18:
        t.ReleaseControl(Int(a));
        break;
    case 19:
        t.NotifyParamChange();
        break;
    case 20:
        t.GetConvertDFrac(As<ZCCallBackCommon::ZTConvertD>(c));
        break;
    case 21:
        t.GetUnConvertDFrac(As<ZCCallBackCommon::ZTUnConvertD>(c));
        break;
    case 22:
        t.ChangePlaybackPosition(Real(a));
        break;
    case 23:
        t.ChangeLoopPosition(Real(a), Real(b));
        break;
    case 24:
        // The sender packed 1 or 0, so any non-null slot means true.
        t.ChangeLoopCycleActive(a != nullptr);
        break;
    case 25:
        t.RewireActive(As<int>(c));
        break;
    case 26:
        t.GetShellInfoStruct(As<ZPAPI_1::sNativeShellInfo>(c));
        break;
    case 27:
        t.SendMIDIEvent(As<ZPAPI_1::ZefraMidiEvent>(a));
        break;
    case 28:
        t.ResizeWindow(As<ZURect<short>>(a));
        break;
    case 29:
        t.LoadProcessFunction(As<Utils::ZCStConstMemObj>(a), As<const char>(b), As<unsigned int>(c));
        break;
    case 30:
        t.ClipChange(As<int>(a), As<unsigned int>(c));
        break;
    case 31:
        t.SetSkinEvent(As<ZURect<short>>(a));
        break;
    case 32:
        t.SetRefreshEvent();
        break;
    case 34:
        t.ForceDoIdleEvent();
        break;
    case 35:
        t.CopyStatesSaved();
        break;
    case 36:
        t.NotifyPresetMessage(Int(a), Int(b));
        break;
    case 37:
        t.NotifyAutomationInfoChange(a != nullptr);
        break;
    case 38:
        t.AllocateProcessMemoryForChild(As<ZSProcessMemoryRequest>(a),
                                        As<ZSProcessMemoryAllocationResult>(c));
        break;
    case 39:
        t.DisposeProcessMemoryForChild(Long(a));
        break;
    case 40:
        t.CreateNewBufferForChild(Long(a), As<H>(b), As<H*>(c));
        break;
    case 41:
        t.DisposeBufferForChild(Long(a), As<H>(b));
        break;
    case 42:
        t.Execute_RealTimeForChild(Long(a), As<H>(b));
        break;
    case 43:
        t.NotifyLatencyChange(Int(a));
        break;
    case 44:
        t.IsNative(As<bool>(c));
        break;
    case 45:
        t.IsNetShell(As<bool>(c));
        break;
    case 46:
        t.GetSubType(As<ZCFourCC>(c));
        break;
    case 47:
        t.GetAlgType(As<ZCFourCC>(c));
        break;
    case 48:
        t.GetAlgName(As<ZCFixedString<63>>(c));
        break;
    case 49:
        t.GetAFunc(As<const char>(a), c);
        break;
    case 50:
        t.GetSampleRate(As<int>(c));
        break;
    case 51:
        t.NotifyChainerInfoChanged(UInt(a), b);
        break;
    case 52:
        t.OptimalViewSizeChanged(As<ZURect<short>>(a));
        break;
    case 53:
        t.DoInGraphicContext(reinterpret_cast<long (*)(long)>(a), Long(b));
        break;
    case 55:
        t.GetChainerAudioAssignments(As<char>(a), As<char>(c));
        break;
    case 56:
        t.ProvideShellInfo(UInt(a), b);
        break;
    case 57:
        t.LoadProcessFunctionThroughProxy(As<ZCPluginInstanceProxy>(a), As<unsigned int>(c));
        break;
    case 59:
        t.IsLegalAssignment(As<char>(a), As<bool>(c));
        break;
    case 61:
        t.GetVXProcessCode(As<Utils::ZCStMemObj>(c));
        break;
    case 62:
        t.GetChainerAudioAssignmentsNum(As<char>(a), As<unsigned long>(c));
        break;
    case 63:
        t.SetCInfoToMixer(As<char>(a), As<char>(b));
        break;
    case 64:
        t.GetVexnetProcessorType(As<unsigned int>(a), As<unsigned int>(b));
        break;
    case 65:
        t.GetVexnetOSType(As<unsigned int>(a), As<unsigned int>(b));
        break;
    case 66:
        t.VXSetIOChannel(UInt(a), UInt(b));
        break;
    case 67:
        t.VXSetOffLoad(UInt(a));
        break;
    case 68:
        t.GetChannelsAllocation(As<ZSOffloadChannelAllocation>(c));
        break;
    case 69:
        // Returns the method's own result and not the common 0, since that result is the answer to
        // this message. The ~0u fills the argument that is not transmitted.
        return t.VXSendOffloadPipeMessage(~0u, UInt(a), As<const unsigned char>(b));
    case 70:
        t.Execute_StandByForChild(Long(a), As<H>(b));
        break;
    case 71:
        // Reads the result pointer from b, matching the sender; c is not used.
        t.SetMixerStructToMixer(As<char>(a), As<bool>(b));
        break;
    default:
        // Reached by 33, 54, 58 and 60, which have no case, and by numbers outside 0 to 71. The
        // slots go on undecoded, and the result is passed back.
        return t.UnknownMessage(message, refCon, a, b, c);
    }
    // Says only that the number was known. What the method found out travels through the output
    // slots, so 0 does not prove that they were written.
    return 0;
}

} // namespace zxZefraV9_7
