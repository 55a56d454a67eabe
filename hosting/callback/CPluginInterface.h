// CPluginInterface: the plug-in object's interfaces: the loader, core, viewer, automation, preset, MIDI,
// mouse-and-key and meters parts through which the owner reaches the instance, and CListener, through
// which the instance reports to its owner (window resizing, control touches and changes, MIDI, chainer
// notifications).
#pragma once

#include "foundation/base/ZCFixedString.h"
#include "foundation/base/ZCFourCC.h"
#include "foundation/base/ZURect.h"
#include "foundation/types/ZCPoint2D.h"
#include "pluginapi/ZefraMeterInfo.h"

#include <vector>

namespace ZPAPI_1
{
// Declares the contract between a plug-in instance and its owner as abstract classes with almost
// no code of their own. Control runs down from the owner through the parts, and reports run back
// up through the CListener that the owner hands over in Load or Create. Results come back in two
// ways, as the return value or through a reference or pointer argument, so the signature has to be
// read before a result is used. Most foreign types are only forward-declared, which keeps the
// includes few but leaves it to implementers and callers to include the full definitions.
struct ZefraMidiEvent;
}
// These four appear below only behind pointers and references, one of them inside a vector
// reference, so a declaration is enough here. Code that creates or reads them needs the
// definitions.
struct ControllerAutomationInfoVer9;
struct ZSConfigData;
struct ZSPluginLoadData;
struct ZCDelayInfo;

namespace zxOGL
{
namespace Utils
{
class ZCDrawNode;
}
} // namespace zxOGL

namespace zxZefraV9_7
{

class ZCPluginInstanceProxy;
class ZCFixedStringBase;
// GetZefraComponentInfo returns this type by value. Declaring such a function with an incomplete
// type is legal, but calling or defining it needs the complete class.
class ZefraComponentInfo;
class CZefraPluginInfo;
namespace PVM
{
class ZCEventData;
}
namespace Utils
{
class ZCStMemObj;
class ZCStConstMemObj;
} // namespace Utils

// The description of a component to load (implemented by CZefraPluginInfo).
class CPluginInfoInterface
{
public:
    // The only member, so a component passed as this base tells nothing by itself: a loader has to
    // cast it to the implementing class to read the description.
    virtual ~CPluginInfoInterface() = default;
};

// How a plug-in's OpenGL objects relate to the other plug-in views: 0 shared, any other value not.
enum eOGLTextureMode : int
{
    eOGLTexturesShared = 0,
    // Because the enum is based on int it can hold other non-zero values too, so test against
    // eOGLTexturesShared and not against this one.
    eOGLTexturesNotShared = 1
};

// The parts are nested for their names only. None of them derives from CPluginInterface or from
// another part, so a pointer to one does not convert to another, and each has its own virtual
// destructor.
class CPluginInterface
{
public:
    // Left incomplete here; GetProcessObjects hands out a pointer that is opaque to code without
    // the definition.
    struct ProcessObjects;
    // Declared ahead of its definition further down because the CLoader signatures already name
    // it.
    class CListener;

    virtual ~CPluginInterface() = default;
    virtual int CreateModules() = 0;
    virtual int DeleteModules() = 0;

    // Creates and initialises the instance; every int result is a ZTErr.
    class CLoader
    {
    public:
        virtual ~CLoader() = default;
        // The two Load overloads are told apart by the number of arguments. A sample rate cannot
        // stand in for the texture mode in the shorter one, since an int does not convert to the
        // enum implicitly.
        virtual int Load(const CPluginInfoInterface& component, CListener* listener, int sampleRate,
                         eOGLTextureMode textureMode) = 0;
        virtual int Load(const CPluginInfoInterface& component, CListener* listener,
                         eOGLTextureMode textureMode) = 0;
        virtual int Create(const CPluginInfoInterface& component, CListener* listener, int sampleRate,
                           eOGLTextureMode textureMode) = 0;
        // Takes no listener, sample rate or texture mode, unlike Create; an implementation that
        // needs them here must have kept them from that call.
        virtual int Init(const CPluginInfoInterface& component, bool flag) = 0;
        virtual int UnLoad() = 0;
        virtual int MarkForDelete() = 0;
        virtual int GetUniqueID() = 0;
        virtual int GetDefaultSampleRate() = 0;
        virtual ProcessObjects* GetProcessObjects() = 0;
        virtual int RescanPlugins() = 0;
        virtual int SetSelectedZpapis(const Utils::ZCStMemObj& list, bool flag) = 0;
        // The path argument must be exactly a ZCFixedString<1023> variable; a string of another
        // size is a different type and does not bind to the reference.
        virtual int GetPluginsPathForZpapi(const Utils::ZCStMemObj& request, ZCFixedString<1023>& path) = 0;
        // Answers with a bool where its neighbours return an int, so the result must not be tested
        // like a ZTErr, where 0 means no error. The component is passed by non-const pointer, so
        // the implementation may change it.
        virtual bool CreateAGInstance(CZefraPluginInfo* component) = 0;
    };

    // Processing, channels, latency and the chainer's control.
    class CCore
    {
    public:
        virtual ~CCore() = default;
        virtual int GetSideChainChannels() = 0;
        virtual int GetInputChannels() = 0;
        virtual int GetOutputChannels() = 0;
        virtual int GetMaxNumOfChannels() = 0;
        // The count arrives in out and the return value is separate from it, whereas
        // GetInputChannels and its neighbours return the number itself.
        virtual int GetChainerNumOutputs(unsigned long& out) = 0;
        // The name is a non-const reference, so a string literal cannot be passed directly and the
        // implementation may alter the caller's string.
        virtual unsigned long GetParamIDFromName(ZCFixedString<127>& name) = 0;
        virtual int GetControlIndexByName(const char* name) = 0;
        virtual int GetLatency() = 0;
        virtual bool GetIsMIDIListener() = 0;
        virtual bool GetIsMidiRealtime() = 0;
        virtual bool GetIsMIDIBroadcaster() = 0;
        virtual bool IsChainerProcessingAudio() = 0;
        virtual double GetMaxSampleRate() = 0;
        virtual double GetSampleRate() = 0;
        virtual bool GetIsBypass() = 0;
        virtual int GetDelayInfo(ZCDelayInfo& info) = 0;
        // Returns a reference, so an implementation must hand out a string that outlives the call,
        // such as a member, and not a local one.
        virtual const ZCFixedStringBase& GetShortName() = 0;
        virtual ZCFourCC GetChainerType() = 0;
        // No length goes with the buffer, so the caller must provide as much room as the
        // implementation writes. The same holds for the other calls in this class with a bare
        // char* out.
        virtual int GetChainerOutputsOffsets(char* out) = 0;
        virtual int GetControlInfoByControlID(const char* id, char* out) = 0;
        virtual int GetChainerMixMatrixOffset(int& out) = 0;
        virtual int GetMixerParamListFromChainer(char* out) = 0;
        virtual int GetPluginCategories(Utils::ZCStMemObj& out) = 0;
        virtual int GetPluginsForCategory(unsigned int category, const Utils::ZCStMemObj& zpapis,
                                          Utils::ZCStMemObj& out) = 0;
        virtual int IsSlotPopulated(unsigned int slot, bool& out) = 0;
        virtual int RegisterForPluginsMeters(bool on) = 0;
        virtual int SetBypass(bool on) = 0;
        virtual int SetSampleRate(double rate) = 0;
        virtual int SetDelay(int delay) = 0;
        virtual int SetMute(bool on) = 0;
        virtual int SetOutputMute(bool on) = 0;
        virtual int SetProcessActive(bool on) = 0;
        virtual int SetChainerOutputsOffset(int a, int b) = 0;
        virtual int SetChainerInputsOffset(int a, int b) = 0;
        virtual int SetChainerSideChainOffset(int a, int b) = 0;
        virtual int SetChainerNumOfSideChains(int count) = 0;
        virtual int SetChainerInternalChannelsOffset(int offset) = 0;
        virtual int SetChainerConfigData(ZSConfigData& data) = 0;
        virtual int SetAssignmentSources(const char* sources) = 0;
        virtual int RemoveAssignmentSources(const char* sources) = 0;
        virtual int SetAssignmentDestination(const char* destination) = 0;
        virtual int RemoveAssignmentDestination(const char* destination) = 0;
        virtual int LoadPluginToChainerSlot(const ZSPluginLoadData* data) = 0;
        virtual int RemovePluginFromChainerSlot(unsigned int slot) = 0;
        virtual int UpdateDisplayOfNonChainerParams() = 0;
        // The selector decides what info points to. The compiler cannot check this, so both sides
        // must agree on the type for each selector.
        virtual int SetChainerInfo(unsigned int selector, void* info) = 0;
        virtual int GetChainerInfo(unsigned int selector, void* info) = 0;
        virtual int ForceDoIdle() = 0;
        // The type of value picks the overload. A non-const pointer or nullptr comes here, but a
        // const pointer, even a string literal, does not convert to void* and lands in the bool
        // overload. An unsigned or long value fits int and bool equally well and needs a cast.
        virtual int SetPluginInfo(unsigned int pointerSelector, void* value, long extra) = 0;
        virtual int SetPluginInfo(unsigned int intSelector, int value, long extra) = 0;
        virtual int SetPluginInfo(unsigned int boolSelector, bool value, long extra) = 0;
        virtual int GetChildBypass(unsigned int slot, bool& out) = 0;
        virtual int SetChildBypass(unsigned int slot, bool on) = 0;
        virtual ZefraComponentInfo GetZefraComponentInfo() = 0;
        // The slot is signed here but unsigned in IsSlotPopulated and in the child bypass calls. A
        // negative slot passed on to those turns into a huge number: -1 becomes 4294967295.
        virtual int GetChildInfo(int slot, void* info, short selector) = 0;
        virtual int SetChildHotPlugin(int slot, int number) = 0;
        virtual int RemoveChildHotPlugin(int slot) = 0;
        virtual int SetChildRecallSafe(int slot, bool on) = 0;
        virtual int EnableChildSideChain(int slot, bool on) = 0;
        virtual int ProcessMixerControl(void* control) = 0;
    };

    // The plug-in's GUI view.
    class CViewer
    {
    public:
        virtual ~CViewer() = default;
        virtual int Init(void* unused) = 0;
        virtual int InitGUI() = 0;
        virtual int Show(void* parentView, ZCPoint2D<short> position) = 0;
        virtual int Hide() = 0;
        virtual int MoveView(ZCPoint2D<short> origin) = 0;
        // Sizes are 16 bits wide, so a larger int wraps on the way in: a width of 65636 arrives as
        // 100.
        virtual int ResizeView(unsigned short width, unsigned short height, bool offsetProjection) = 0;
        virtual int ScrollView(ZCPoint2D<short> offset) = 0;
        virtual int Dispose() = 0;
        virtual int GetViewRect(ZURect<short>& rect) = 0;
        virtual int ResizeToOptimalSize() = 0;
        // Takes a plain function pointer, so a lambda that captures variables does not fit; any
        // state has to travel in the long argument.
        virtual int DoInGraphicContext(long (*function)(long), long argument) = 0;
        virtual int SetRefresh() = 0;
        virtual int Draw() = 0;
        // Apart from the destructor, the only operation of this class without a result, so a rate
        // that is refused cannot be reported here.
        virtual void SetNumUpdatesPerSecond(int rate) = 0;
    };

    // Controls for automation and remote control.
    class CAutomation
    {
    public:
        virtual ~CAutomation() = default;
        virtual int SetAutomationRefCons(int control, long first, long second) = 0;
        virtual int SetControlHighlightInfo(int control, bool highlighted, bool second) = 0;
        virtual int SetControllerValue(int control, double value) = 0;
        virtual int TranslateController(int control, double value, char* out, int length) = 0;
        // The length comes before the output and the output is a char**, the other way round from
        // TranslateController, which takes a char* followed by its length.
        virtual int GetControlNameOfLength(int control, int length, char** out) = 0;
        virtual int GetAutomatableControlsList(std::vector<ControllerAutomationInfoVer9>& list) = 0;
        virtual int GetControlAutomationInfo(int control, ControllerAutomationInfoVer9* info) = 0;
        virtual int GetNumberOfRegisteredParams(unsigned int which, unsigned int& out) = 0;
        virtual int SetSelectedControl(unsigned int control) = 0;
        virtual int SelectChildControl(unsigned int slot, unsigned int control) = 0;
        // Gives a signed number while SetSelectedControl takes an unsigned one, so a negative
        // result must not be passed back unchecked.
        virtual int GetSelectedControl(int& out) = 0;
        virtual int GetNumOfSelectedControls(unsigned int& out) = 0;
        virtual int GetGraphDrawInstructions(unsigned long graph, zxOGL::Utils::ZCDrawNode& node) = 0;
        // CCore declares the same signature. In a class that derives from both parts, one override
        // serves both.
        virtual int ProcessMixerControl(void* control) = 0;
    };

    // State chunks.
    class CPreset
    {
    public:
        virtual ~CPreset() = default;
        // Takes a ZCStConstMemObj, whereas GetPreset fills a ZCStMemObj, so saving and restoring a
        // state depends on a conversion between the two. The child calls use ZCStMemObj in both
        // directions.
        virtual int SetPreset(const Utils::ZCStConstMemObj& preset) = 0;
        virtual int GetPreset(Utils::ZCStMemObj& preset) = 0;
        virtual int GetChildPreset(Utils::ZCStMemObj& preset, unsigned int slot) = 0;
        virtual int SetChildPreset(const Utils::ZCStMemObj& preset, unsigned int slot) = 0;
        virtual int SetActiveSetupType(unsigned int setup) = 0;
        virtual int GetActiveSetupType(unsigned int& setup) = 0;
    };

    class CMidi
    {
    public:
        virtual ~CMidi() = default;
        // The event is a non-const reference, so an implementation may change it in place and the
        // caller must not count on finding it as it was.
        virtual int ProcessMidi(ZPAPI_1::ZefraMidiEvent& event) = 0;
        virtual int ReceiveMessage(char* message, unsigned int size) = 0;
        // Carries no tempo value; an implementation has to obtain the tempo from elsewhere.
        virtual int SetTempo() = 0;
    };

    // These calls give two separate answers, the int result and handled. Set handled before the
    // call, because the signature does not promise that it is written.
    class CMouseAndKeyController
    {
    public:
        virtual ~CMouseAndKeyController() = default;
        virtual int MouseMove(PVM::ZCEventData& event, bool& handled) = 0;
        virtual int MouseDown(PVM::ZCEventData& event, bool& handled) = 0;
        virtual int MouseUp(PVM::ZCEventData& event, bool& handled) = 0;
        virtual int MouseWheel(PVM::ZCEventData& event, bool& handled) = 0;
        virtual int KeyDown(PVM::ZCEventData& event, bool& handled) = 0;
        virtual int KeyUp(PVM::ZCEventData& event, bool& handled) = 0;
    };

    // Implemented by the owner of a plug-in object (the rack, the automixer host); every operation
    // does nothing unless overridden.
    class CListener
    {
    public:
        virtual ~CListener() = default;
        // The empty defaults in this class leave output arguments untouched. An instance must give
        // them a value first: a count preset to 0 still reads 0 when the owner does not override
        // this.
        virtual void GetChainerAudioAssignmentsNum(char*, unsigned long*) {}
        virtual void GetChainerAudioAssignments(char*, char*) {}
        virtual void SetMixerStructToMixer(char*, bool*) {}
        virtual void SetCInfoToMixer(char*, char*) {}
        virtual void IsLegalAssignment(char*, bool*) {}
        virtual void ChangeSkinRequest() {}
        virtual void ResizeWindowRequest(const ZURect<short>&) {}
        // The default does not run the function, so work passed this way is dropped unless the
        // owner overrides it.
        virtual void DoInGraphicContext(long (*)(long), long) {}
        virtual void FinishCreateRequest(ZCPluginInstanceProxy*) {}
        virtual void MIDIEvent(ZPAPI_1::ZefraMidiEvent*) {}
        virtual void RewireActive(int*) {}
        virtual void ChangeLoopCycleActive(bool) {}
        virtual void TouchControl(int) {}
        virtual void ControlValueWasChanged(int, double) {}
        virtual void ReleaseControl(int) {}
        virtual void NotifyParamChange() {}
        virtual void NotifyPresetMessage(unsigned int, int) {}
        virtual void NotifyChainerInfoChanged(unsigned int, void*) {}
        virtual void ProvideShellInfo(unsigned int, void*) {}
        virtual void ChangeLoopPosition(double, double) {}
        virtual void ChangePlaybackPosition(double) {}
    };

    // The meters of a hosted instance; every result is a ZTErr.
    class CMeters
    {
    public:
        virtual ~CMeters() = default;
        virtual int MetersGetInfo(int meter, ZefraMeterInfo& info) = 0;
        virtual int MetersGetValue(int meter, double* value, int* clip) = 0;
        virtual int MetersResetClip(int meter) = 0;
        virtual int MetersReadFromDSP() = 0;
        // The count is unsigned while the other calls take the meter as int, so a loop over the
        // meters mixes signed and unsigned values.
        virtual int MetersGetNumber(unsigned int& count) = 0;
    };
};

} // namespace zxZefraV9_7
