// The automixer bundle's entry points of the instance's life, its parameters, coefficients and
// processing, meters, setups and chunks: each forwards to the instance's algorithm.
#include "plugins/automixer/bundle/TamselAutomixerEntries.h"
#include "plugins/automixer/bundle/ZUCreateAlg.h"

#include "foundation/base/ZCFourCC.h"
#include "foundation/memory/ZCStConstMemObj.h"
#include "foundation/memory/ZCStMemObj.h"
#include "foundation/midi/ZefraMidiEvent.h"
#include "foundation/resources/manager/ZUResourceManager.h"
#include "framework/model/textures/ZCNonSharedTexturesMaster.h"
#include "pluginapi/EOSType.h"
#include "pluginapi/ProcessorType.h"
#include "pluginapi/ZPAPI_LocateInfo.h"
#include "pluginapi/ZefraMeterInfo.h"

using namespace zxZefraV9_7;
using TQTAMSEL::AlgorithmOf;
using TQTAMSEL::Guarded;
using TQTAMSEL::WithAlgorithm;

namespace
{

// Runs the instance from creation to deletion and passes the host's calls to the algorithm stored
// in it. ZP_CreateInstance attaches the resources, makes the algorithm and completes it;
// ZP_InitAlgToHardware and ZP_InitAlg then prepare it for processing. A failed creation and
// ZP_DeleteInstance share ReleaseInstance, which takes things down in reverse. The calls on an
// existing algorithm answer 0 when there is none, and Guarded turns exceptions into codes.
constexpr uint32_t kSetupA = 0x73657441; // 'setA'
constexpr uint32_t kSetupB = 0x73657442; // 'setB'

// The algorithm keeps the textures pointer as a plain long. Both 0, which ZP_CreateInstance stores
// for shared textures, and kNoTexturesMaster mean there is none to delete.
zxOGL::Draw::ZCNonSharedTexturesMaster* TexturesOf(const cALGORITHM& algorithm)
{
    const long master = algorithm.GetTexturesMaster();
    return master == 0 || master == cALGORITHM::kNoTexturesMaster
               ? nullptr
               : reinterpret_cast<zxOGL::Draw::ZCNonSharedTexturesMaster*>(master);
}

// The algorithm, its registry and the resource container of a failed or ended instance gone.
void ReleaseInstance(PluginInstance& instance)
{
    cTamselMixer_ALG* algorithm = AlgorithmOf(&instance);
    // Read before the algorithm is deleted, since the algorithm holds the only copy of this
    // pointer in the instance's reach.
    zxOGL::Draw::ZCNonSharedTexturesMaster* textures =
        algorithm != nullptr ? TexturesOf(*algorithm) : nullptr;
    if (algorithm != nullptr)
    {
        algorithm->Dispose();
        delete algorithm;
        // From here on AlgorithmOf gives null, so later calls on this instance do nothing instead
        // of reaching the deleted object.
        instance.fAlgorithm = nullptr;
    }
    // Deleted after the algorithm, which may still use the textures while it is disposed of. For
    // shared textures the pointer is null and the delete does nothing.
    delete textures;
    // The container goes last because the algorithm was created on it. The test covers an attach
    // that never succeeded.
    if (instance.fAlgorithmResContainer != nullptr)
        RM::DetachResContainer(instance.fAlgorithmResContainer);
}

} // namespace

// ---- Instance life ----

TAMSEL_EXPORT int ZP_CreateInstance(PluginInstance* instance)
{
    // Creation needs somewhere to put the algorithm, so a null instance is an error here, whereas
    // ZP_DeleteInstance accepts it.
    if (instance == nullptr)
        return eMemNullPointer;
    return Guarded(
        [&]
        {
            // The steps below share err: a failed attach skips them and goes straight to the
            // release at the end.
            int err = RM::AttachResContainer(instance->fBundleRef, instance->fAlgorithmResContainer);
            if (err == eNoErr)
            {
                cTamselMixer_ALG* algorithm =
                    TQTAMSEL::CreateAlg(instance->fComponentInfo, instance->fAlgorithmResContainer);
                // Stored before the remaining steps, because ReleaseInstance finds the algorithm
                // through the instance if one of them fails.
                instance->fAlgorithm = algorithm;
                if (algorithm == nullptr)
                    err = TQTAMSEL::kCannotMake;
                else
                {
                    // With shared textures the algorithm gets a null master, which TexturesOf
                    // later reads as nothing to delete. Otherwise the new object belongs to this
                    // instance and ReleaseInstance deletes it.
                    zxOGL::Draw::ZCNonSharedTexturesMaster* textures =
                        instance->fSharedTextures ? nullptr : new zxOGL::Draw::ZCNonSharedTexturesMaster();
                    // The pointer travels as a long, so long must be as wide as a pointer. It is
                    // set before FinishCreate so that the algorithm can already use it there.
                    algorithm->SetTexturesMaster(reinterpret_cast<long>(textures));
                    err = algorithm->FinishCreate();
                }
            }
            // The one exit for error codes: whatever was made up to the failing step is released,
            // and the host still gets that step's code.
            if (err != eNoErr)
                ReleaseInstance(*instance);
            return err;
        },
        TQTAMSEL::kCannotMake);
}

TAMSEL_EXPORT int ZP_DeleteInstance(PluginInstance* instance)
{
    // Deleting nothing counts as success, like delete on a null pointer.
    if (instance == nullptr)
        return eNoErr;
    return Guarded(
        [&]
        {
            // A GUI the host left behind goes first: it still refers to the algorithm.
            TQTAMSEL::DeleteGUI(*instance);
            // Detached only after DeleteGUI, because the GUI was made on this container.
            if (instance->fGUIResContainer != nullptr)
                RM::DetachResContainer(instance->fGUIResContainer);
            // Comes last, since both the GUI and its disposal may still need the algorithm.
            ReleaseInstance(*instance);
            return int(eNoErr);
        });
}

// Prepares the algorithm for the hardware in a fixed order. The first step that answers something
// other than 0 ends the chain, and its code is returned.
TAMSEL_EXPORT int ZP_InitAlgToHardware(PluginInstance* instance, ZTExecCallBack callback, long refCon,
                                       int sampleRate)
{
    return Guarded(
        [&]
        {
            cTamselMixer_ALG* algorithm = AlgorithmOf(instance);
            if (algorithm == nullptr)
                return 0;
            // The rate and the callback are set first, so that the process code and data are
            // initialised with both in place.
            algorithm->SetSampleRate(sampleRate);
            int err = algorithm->SetExecCallBack(callback, refCon);
            if (err == 0)
                err = algorithm->InitProcessCode();
            if (err == 0)
                err = algorithm->InitData();
            return err;
        });
}

// The states initialised, then a full coefficient update.
TAMSEL_EXPORT int ZP_InitAlg(PluginInstance* instance)
{
    return Guarded(
        [&]
        {
            cTamselMixer_ALG* algorithm = AlgorithmOf(instance);
            if (algorithm == nullptr)
                return 0;
            const int err = algorithm->InitAlg(true);
            // Runs whatever InitAlg answered. The buffers returned by the update are handed
            // straight to the call that sends and frees them, so nothing is left to release here;
            // the host gets InitAlg's code.
            algorithm->SendStandByAndFree(algorithm->UpdateDSPCoefs(true), false);
            return err;
        });
}

// ---- Parameters, coefficients and processing ----

TAMSEL_EXPORT int ZP_UpdateAlg(PluginInstance* instance)
{
    return WithAlgorithm(instance,
                         [&](cTamselMixer_ALG& algorithm)
                         {
                             algorithm.UpdateDSPCoefs(true);
                             return 0;
                         });
}

// Updates one parameter and settles who owns the resulting buffers: the host if it passed a place
// for them, otherwise this function.
TAMSEL_EXPORT int ZP_UpdatePar(PluginInstance* instance, unsigned int index, int state,
                               ZPAPI_1::BUFFER_HEADER** buffers)
{
    // Cleared ahead of all checks, so the host never reads an old pointer after a missing
    // algorithm, a bad index or an exception.
    if (buffers != nullptr)
        *buffers = nullptr;
    return Guarded(
        [&]
        {
            cTamselMixer_ALG* algorithm = AlgorithmOf(instance);
            if (algorithm == nullptr)
                return 0;
            // The index is unsigned, so one comparison is enough: with 10 parameters, 9 passes and
            // 10 is refused, as is a -1 that arrives as 4294967295.
            if (index >= algorithm->GetNumParams())
                return TQTAMSEL::kIndexOutOfRange;
            ZPAPI_1::BUFFER_HEADER* chain = algorithm->UpdateParamState(index, double(state));
            // A host that takes the chain must see to its release. Without a place to hand it
            // over, it is freed at once.
            if (buffers != nullptr)
                *buffers = chain;
            else
                algorithm->FreeBuffers(chain);
            return 0;
        });
}

TAMSEL_EXPORT int ZP_GetParamState(PluginInstance* instance, int index, double* state)
{
    return Guarded(
        [&]
        {
            cTamselMixer_ALG* algorithm = AlgorithmOf(instance);
            // The state is written only when there is both an algorithm and somewhere to put it;
            // otherwise it is left as it was and the answer is still 0.
            if (algorithm != nullptr && state != nullptr)
                *state = algorithm->GetParamState(static_cast<unsigned long>(index));
            return 0;
        });
}

TAMSEL_EXPORT int ZP_SaveStatesToBuffer(PluginInstance* instance, char* buffer)
{
    return Guarded(
        [&]
        {
            cTamselMixer_ALG* algorithm = AlgorithmOf(instance);
            // Checked before the buffer, so an instance without an algorithm answers 0 even for a
            // null buffer.
            if (algorithm == nullptr)
                return 0;
            if (buffer == nullptr)
                return -1;
            // The algorithm answers true for success, which is turned into the host's convention
            // of 0 for success and -1 for failure.
            return algorithm->GetInitialStates(buffer) ? 0 : -1;
        });
}

TAMSEL_EXPORT int ZP_SaveCoefsToBuffer(PluginInstance* instance, char* buffer)
{
    // The buffer goes on unchecked by this function, unlike in ZP_SaveStatesToBuffer, and the
    // algorithm's own code is the answer.
    return WithAlgorithm(instance,
                         [&](cTamselMixer_ALG& algorithm) { return algorithm.GetDSPCoefs(buffer); });
}

TAMSEL_EXPORT int ZP_ResetAudioBuffers(PluginInstance* instance)
{
    return WithAlgorithm(instance,
                         [&](cTamselMixer_ALG& algorithm) { return algorithm.ResetAudioBuffers(); });
}

TAMSEL_EXPORT int ZP_ChangeSampleRate(PluginInstance* instance, int rate)
{
    // Unlike ZP_InitAlgToHardware, which only sets the rate ahead of its initialisation steps,
    // this asks the algorithm to change it and returns its code.
    return WithAlgorithm(instance,
                         [&](cTamselMixer_ALG& algorithm) { return algorithm.ChangeSampleRate(rate); });
}

TAMSEL_EXPORT int ZP_SetProcessActive(PluginInstance* instance, bool active)
{
    return WithAlgorithm(instance,
                         [&](cTamselMixer_ALG& algorithm)
                         {
                             // The call gives no code, so the host reads 0 unless an exception is
                             // thrown. Bypass and mute below work the same way.
                             algorithm.SetProcessActive(active);
                             return 0;
                         });
}

TAMSEL_EXPORT int ZP_SetBypass(PluginInstance* instance, bool bypass)
{
    return WithAlgorithm(instance,
                         [&](cTamselMixer_ALG& algorithm)
                         {
                             algorithm.SetBypass(bypass);
                             return 0;
                         });
}

TAMSEL_EXPORT int ZP_SetMute(PluginInstance* instance, bool mute)
{
    return WithAlgorithm(instance,
                         [&](cTamselMixer_ALG& algorithm)
                         {
                             algorithm.SetMute(mute);
                             return 0;
                         });
}

TAMSEL_EXPORT int ZP_LocateDSP(PluginInstance* instance, ZPAPI_1::LocateInfo* info, int* inputs, int* outputs)
{
    return Guarded(
        [&]
        {
            cTamselMixer_ALG* algorithm = AlgorithmOf(instance);
            if (algorithm == nullptr)
                return 0;
            const int err = algorithm->Locate(info, inputs, outputs);
            // Processing is switched on only after a successful locate. After a failed one the
            // active state is left as it was and the host gets the error.
            if (err == 0)
                algorithm->SetProcessActive(true);
            return err;
        });
}

// Lock and unlock are two separate host calls, so the semaphore stays held after a call with true
// returns. Each such call needs a matching one with false on the same instance.
TAMSEL_EXPORT int ZP_ProcessFunctionLock(PluginInstance* instance, bool lock)
{
    return Guarded(
        [&]
        {
            if (cTamselMixer_ALG* algorithm = AlgorithmOf(instance))
            {
                if (lock)
                    algorithm->GetProcessSemaphoreIDPtr()->obtain();
                else
                    algorithm->GetProcessSemaphoreIDPtr()->release();
            }
            return 0;
        });
}

TAMSEL_EXPORT int ZP_GetNSProcessSize(PluginInstance* instance, ProcessorType processor, EOSType system,
                                      unsigned long* size)
{
    return Guarded(
        [&]
        {
            cTamselMixer_ALG* algorithm = AlgorithmOf(instance);
            if (algorithm == nullptr)
                return 0;
            const unsigned long bytes = algorithm->GetNSProcessSize(processor, system);
            // The size is written even when it is 0, so the host sees both the 0 and the -1 that
            // reports it.
            if (size != nullptr)
                *size = bytes;
            return bytes == 0 ? -1 : 0;
        });
}

TAMSEL_EXPORT int ZP_RetrieveNSProcessCode(PluginInstance* instance, ProcessorType processor, EOSType system,
                                           char* buffer)
{
    return Guarded(
        [&]
        {
            cTamselMixer_ALG* algorithm = AlgorithmOf(instance);
            // No buffer length is passed, so the buffer must have the room that
            // ZP_GetNSProcessSize reports for the same processor and system.
            return algorithm ? algorithm->RetrieveNSProcessCode(processor, system, buffer) : 0;
        });
}

TAMSEL_EXPORT int ZP_TransportChange(PluginInstance* instance, bool playing, bool recording, int first,
                                     int second)
{
    return Guarded(
        [&]
        {
            cTamselMixer_ALG* algorithm = AlgorithmOf(instance);
            // The transport state and both numbers are forwarded unchanged, and the algorithm's
            // code is the answer.
            return algorithm ? algorithm->TransportChange(playing, recording, first, second) : 0;
        });
}

TAMSEL_EXPORT int ZP_PreScan(PluginInstance* instance, ZPAPI_1::ZefraSoundBuf* inputs, int count, int samples,
                             char* coefficients, char* states, ZPAPI_1::ExternStruct* externs,
                             ZPAPI_1::sNativeShellInfo* info)
{
    return WithAlgorithm(instance,
                         [&](cTamselMixer_ALG& algorithm)
                         {
                             // The arrays stay the host's: only their pointers are forwarded. The
                             // scan gives no code, so the answer is 0.
                             algorithm.PreScanData(inputs, count, samples, coefficients, states, externs,
                                                   info);
                             return 0;
                         });
}

TAMSEL_EXPORT int ZP_ProcessMidi(PluginInstance* instance, zxMIDI::ZefraMidiEvent* event)
{
    return Guarded(
        [&]
        {
            cTamselMixer_ALG* algorithm = AlgorithmOf(instance);
            // The algorithm takes the event by reference, so a null event is answered with 0
            // before it is dereferenced.
            return algorithm != nullptr && event != nullptr ? algorithm->MidiProcessInput(*event) : 0;
        });
}

TAMSEL_EXPORT int ZP_ReceiveMessage(PluginInstance* instance, char* message, unsigned int type)
{
    return Guarded(
        [&]
        {
            cTamselMixer_ALG* algorithm = AlgorithmOf(instance);
            // The host's plain number is wrapped as a four-character code, the form the algorithm
            // expects for message types.
            return algorithm ? algorithm->ReceiveMessage(message, ZCFourCC(type)) : 0;
        });
}

// The port tables are indexed by the host's numbers: one outside them answers -1 and changes nothing.
namespace
{
// Only the lowest bit of kind chooses the table: 1 and 3 mean inputs, 0 and 2 outputs. With two
// ports in the table, 0 and 1 pass and 2 is refused.
bool IsPort(const cALGORITHM& algorithm, int kind, unsigned port)
{
    const size_t size =
        (kind & 1) != 0 ? algorithm.GetInputPorts().size() : algorithm.GetOutputPorts().size();
    return port < size;
}
} // namespace

TAMSEL_EXPORT int ZP_GetIOPortStatus(PluginInstance* instance, int kind, unsigned int port, int* status)
{
    return Guarded(
        [&]
        {
            cTamselMixer_ALG* algorithm = AlgorithmOf(instance);
            if (algorithm == nullptr)
                return 0;
            // Checked before the algorithm is called, so status is not written for a port outside
            // the table.
            if (!IsPort(*algorithm, kind, port))
                return TQTAMSEL::kIndexOutOfRange;
            return algorithm->GetIOPortStatus(kind, port, status);
        });
}

TAMSEL_EXPORT int ZP_SetIOPortStatus(PluginInstance* instance, int kind, unsigned int port, int status)
{
    return Guarded(
        [&]
        {
            cTamselMixer_ALG* algorithm = AlgorithmOf(instance);
            if (algorithm == nullptr)
                return 0;
            // The same check as in ZP_GetIOPortStatus; it comes before the change, so a refused
            // port alters nothing.
            if (!IsPort(*algorithm, kind, port))
                return TQTAMSEL::kIndexOutOfRange;
            return algorithm->SetIOPortStatus(kind, port, status);
        });
}

// ---- Meters ----

TAMSEL_EXPORT int ZP_MetersReadFromDSP(PluginInstance* instance)
{
    // The meter calls go to the meter manager inside the algorithm, and its code is the answer.
    return WithAlgorithm(instance, [&](cTamselMixer_ALG& algorithm)
                         { return algorithm.GetMeterManager().ReadFromDSP(); });
}

TAMSEL_EXPORT int ZP_MetersResetClip(PluginInstance* instance, unsigned int meter)
{
    return Guarded(
        [&]
        { return AlgorithmOf(instance) ? AlgorithmOf(instance)->GetMeterManager().ResetClip(meter) : 0; });
}

TAMSEL_EXPORT int ZP_MetersGetInfo(PluginInstance* instance, unsigned int meter, ZefraMeterInfo* info)
{
    return Guarded(
        [&]
        {
            cTamselMixer_ALG* algorithm = AlgorithmOf(instance);
            // The manager fills the caller's structure through a reference. When info is null it
            // is not asked, and the answer is 0.
            return algorithm != nullptr && info != nullptr
                       ? algorithm->GetMeterManager().GetMeterInfo(meter, *info)
                       : 0;
        });
}

TAMSEL_EXPORT int ZP_MetersGetValue(PluginInstance* instance, unsigned int meter, double* value, int* clip)
{
    return Guarded(
        [&]
        {
            cTamselMixer_ALG* algorithm = AlgorithmOf(instance);
            // Both output pointers are passed on as they are, so whether either may be null is up
            // to the meter manager.
            return algorithm ? algorithm->GetMeterManager().GetMeterValue(meter, value, clip) : 0;
        });
}

// ---- Setups, setup buffers and chunks ----

TAMSEL_EXPORT int ZP_LoadFromBuffer(PluginInstance* instance, char* buffer, unsigned int type, int count)
{
    return Guarded(
        [&]
        {
            cTamselMixer_ALG* algorithm = AlgorithmOf(instance);
            // The host's bytes are handed over as an array of ints, so the buffer has to be
            // aligned for int. The count goes on unchanged.
            return algorithm
                       ? algorithm->LoadSetupFromBuffer(reinterpret_cast<int*>(buffer), ZCFourCC(type), count)
                       : 0;
        });
}

TAMSEL_EXPORT int ZP_SaveToBuffer(PluginInstance* instance, char* buffer, unsigned int type)
{
    return Guarded(
        [&]
        {
            cTamselMixer_ALG* algorithm = AlgorithmOf(instance);
            // No buffer length is passed here, so the host must provide enough room for the setup
            // type it asks for.
            return algorithm ? algorithm->SaveSetupToBuffer(buffer, ZCFourCC(type)) : 0;
        });
}

TAMSEL_EXPORT int ZP_GetNumChunks(PluginInstance* instance, int* count)
{
    return Guarded(
        [&]
        {
            cTamselMixer_ALG* algorithm = AlgorithmOf(instance);
            // The count is narrowed to the int the host reads. With a null pointer or no algorithm
            // nothing is written and the answer is 0.
            if (algorithm != nullptr && count != nullptr)
                *count = int(algorithm->GetNumChunks());
            return 0;
        });
}

TAMSEL_EXPORT int ZP_GetChunkSize(PluginInstance* instance, unsigned long* size, bool withPluginData,
                                  unsigned int type)
{
    return Guarded(
        [&]
        {
            cTamselMixer_ALG* algorithm = AlgorithmOf(instance);
            if (algorithm == nullptr || size == nullptr)
                return 0;
            *size = 0;
            // The size was set to 0 just before, so the host does not read an old value if the
            // algorithm writes none or throws.
            return algorithm->GetChunkSize(type, withPluginData, *size);
        });
}

TAMSEL_EXPORT int ZP_GetChunk(PluginInstance* instance, unsigned int type, Utils::ZCStMemObj* chunk,
                              bool withPluginData)
{
    return Guarded(
        [&]
        {
            cTamselMixer_ALG* algorithm = AlgorithmOf(instance);
            // The algorithm writes into the host's memory object through a reference, so a null
            // one ends here with 0 and no chunk is made.
            return algorithm != nullptr && chunk != nullptr
                       ? algorithm->GetChunk(type, *chunk, withPluginData)
                       : 0;
        });
}

TAMSEL_EXPORT int ZP_SetChunk(PluginInstance* instance, unsigned int type,
                              const Utils::ZCStConstMemObj* chunk)
{
    return Guarded(
        [&]
        {
            cTamselMixer_ALG* algorithm = AlgorithmOf(instance);
            // The chunk is taken as const, so loading does not alter the host's data. A null chunk
            // answers 0 and loads nothing.
            return algorithm != nullptr && chunk != nullptr ? algorithm->SetChunk(type, *chunk) : 0;
        });
}

TAMSEL_EXPORT int ZP_CopySetup(PluginInstance* instance)
{
    return WithAlgorithm(instance,
                         [&](cTamselMixer_ALG& algorithm)
                         {
                             // Which setup is copied to which is decided inside the algorithm; the
                             // host gets 0 unless an exception is thrown.
                             algorithm.CopySetup();
                             return 0;
                         });
}

TAMSEL_EXPORT int ZP_GetActiveSetupType(PluginInstance* instance, unsigned int* type)
{
    return Guarded(
        [&]
        {
            cTamselMixer_ALG* algorithm = AlgorithmOf(instance);
            if (algorithm == nullptr)
                return 0;
            const int setup = algorithm->GetActiveSetup();
            // Only the two concrete setups have a host code. Any other value answers -1 and leaves
            // type unwritten.
            if (setup != eSetupA && setup != eSetupB)
                return -1;
            // Translates the framework's setup number into the host's four characters;
            // ZP_SetActiveSetupType does the reverse.
            if (type != nullptr)
                *type = setup == eSetupA ? kSetupA : kSetupB;
            return 0;
        });
}

TAMSEL_EXPORT int ZP_SetActiveSetupType(PluginInstance* instance, unsigned int type)
{
    return Guarded(
        [&]
        {
            cTamselMixer_ALG* algorithm = AlgorithmOf(instance);
            if (algorithm == nullptr)
                return 0;
            // A type that is neither 'setA' nor 'setB' is not refused but becomes eActiveSetup,
            // and the algorithm decides what that changes.
            const EPluginSetup setup = type == kSetupA ? eSetupA : type == kSetupB ? eSetupB : eActiveSetup;
            // The GUI is told only when the algorithm reports true. By then the switch is done, so
            // eActiveSetup in the notice refers to the newly chosen setup. The host gets 0 in
            // either case.
            if (algorithm->ChangeActiveSetup(setup))
                if (CStandardGUI_X* gui = TQTAMSEL::GUIOf(instance))
                    gui->PresetModified(eActiveSetup);
            return 0;
        });
}
