// The exported snapshot and latency-alignment functions: handle and argument checks, then one engine
// operation each, its result through the one table.
#include "engineapi/TQCApi.h"

#include "engine/core/api/ZUApiHandles.h"
#include "engine/core/api/ZUResultTable.h"

namespace
{
// The mapped result of one engine call, or 3 for a bad handle.
template <typename F> int Call(void* handle, F&& operation)
{
    // Exposes snapshot storage, recall, editing and hot slots, along with group latency alignment,
    // to C callers. Most functions wrap one engine method in a lambda and pass it to Call, which
    // resolves the handle, runs the lambda at once and maps its result. As the lambda has finished
    // when Call returns, capturing parameters by reference is sound. Functions whose engine method
    // returns nothing to map, or whose result is treated differently, resolve the handle
    // themselves. Snapshot numbers and group indexes are passed on as given, so their ranges are
    // for the engine to enforce.
    ZCTrelliqCore* engine = EngineFromHandle(handle);
    return engine != nullptr ? MapEngineResult(operation(*engine)) : TQ_ERR_BAD_PARAM;
}
} // namespace

extern "C"
{

    int TQCStoreSnapshot(void* handle, int number)
    {
        return Call(handle, [&](ZCTrelliqCore& e) { return e.StoreSnapshot(number); });
    }

    int TQCRecallSnapshot(void* handle, int number)
    {
        return Call(handle, [&](ZCTrelliqCore& e) { return e.RecallSnapshot(number); });
    }

    int TQCRestoreSnapshot(void* handle, int number, void* snapshotData, bool rename)
    {
        return Call(handle,
                    [&](ZCTrelliqCore& e) {
                        // The cast from void pointer is unchecked, so snapshotData has to be null
                        // or really point to a SnapShotData; a pointer to some other type would be
                        // read as one.
                        return e.RestoreSnapshot(number, static_cast<tq_session::SnapShotData*>(snapshotData),
                                                 rename);
                    });
    }

    int TQCClearSnapshot(void* handle, int number)
    {
        return Call(handle, [&](ZCTrelliqCore& e) { return e.ClearSnapshot(number); });
    }

    int TQCClearMultipleSnapshots(void* handle, const int* numbers, int count)
    {
        // The array length is known only from count, so the caller must make sure numbers holds at
        // least that many entries.
        return Call(handle, [&](ZCTrelliqCore& e) { return e.ClearMultipleSnapshots(numbers, count); });
    }

    int TQCCopySnapshot(void* handle, const int* numbers, int count, int target)
    {
        return Call(handle, [&](ZCTrelliqCore& e) { return e.CopySnapshot(numbers, count, target); });
    }

    int TQCMoveSnapshots(void* handle, int* numbers, int target, int count, bool insert)
    {
        // The target stands before count here, while TQCCopySnapshot has count before target. Both
        // are int, so mixing up the two orders compiles. The array is also not const, unlike the
        // one for copying, so callers should not pass one that must stay unchanged.
        return Call(handle,
                    [&](ZCTrelliqCore& e) { return e.MoveSnapshots(numbers, target, count, insert); });
    }

    int TQCShiftDownSnapshots(void* handle, int from, int count)
    {
        return Call(handle, [&](ZCTrelliqCore& e) { return e.ShiftDownSnapshots(from, count); });
    }

    int TQCAddNewSnapshot(void* handle, int number, const char* name, const char* note, bool flag)
    {
        return Call(handle, [&](ZCTrelliqCore& e) { return e.AddNewSnapshot(number, name, note, flag); });
    }

    int TQCSetSnapshotName(void* handle, int number, const char* name, bool flag)
    {
        // Name is not tested for null here, in contrast to TQCSetGroupName; the engine receives it
        // as it is.
        return Call(handle, [&](ZCTrelliqCore& e) { return e.SetSnapshotName(number, name, flag); });
    }

    int TQCSetSnapshotNote(void* handle, int number, const char* note)
    {
        return Call(handle, [&](ZCTrelliqCore& e) { return e.SetSnapshotNote(number, note); });
    }

    // The out pointers of the queries are the engine's to check (its -1 gives 1); 3 is the handle's.
    int TQCGetSnapshotInfo(void* handle, int number, ZCTQ_SNAPSHOT_INFO* out)
    {
        return Call(handle, [&](ZCTrelliqCore& e) { return e.GetSnapshotInfo(number, out); });
    }

    int TQCIsSnapshotInUse(void* handle, int number, bool* out)
    {
        return Call(handle, [&](ZCTrelliqCore& e) { return e.IsSnapshotInUse(number, out); });
    }

    int TQCGetNumOfOccupiedSnapshots(void* handle, int* count)
    {
        return Call(handle, [&](ZCTrelliqCore& e) { return e.GetNumOfOccupiedSnapshots(count); });
    }

    int TQCGetLastSnapshotIndex(void* handle, int* number)
    {
        ZCTrelliqCore* engine = EngineFromHandle(handle);
        if (engine == nullptr)
            return TQ_ERR_BAD_PARAM;
        // Skips the result table: 0 stays 0 and every other engine result becomes 1, so a result
        // of -1 and one of 5 are both reported as 1.
        return engine->GetLastSnapshot(number) == 0 ? 0 : 1;
    }

    int TQCGetCurrentSnapshot(void* handle, int* number, bool* dirty)
    {
        // Number and dirty flag are fetched in one call, so a caller does not have to match up the
        // answers of two.
        return Call(handle, [&](ZCTrelliqCore& e) { return e.GetCurrentSnapshot(number, dirty); });
    }

    int TQCClearCurrentSnapshot(void* handle)
    {
        ZCTrelliqCore* engine = EngineFromHandle(handle);
        if (engine == nullptr)
            return TQ_ERR_BAD_PARAM;
        // Gives nothing back to map, so the only failure a caller can see is the bad handle above.
        engine->ClearCurrentSnapshot();
        return TQ_ERR_NONE;
    }

    int TQCSetHotSnapshot(void* handle, int hotIndex, int number)
    {
        // The arguments change places: the exported function takes the hot index first, the engine
        // method the snapshot number. A call with hotIndex 2 and number 7 becomes
        // SetHotSnapshot(7, 2). Both are int, so passing them straight through would compile and
        // assign the wrong pair.
        return Call(handle, [&](ZCTrelliqCore& e) { return e.SetHotSnapshot(number, hotIndex); });
    }

    int TQCGetSnapshotNumberForHotSnapshot(void* handle, int hotIndex, int* number)
    {
        // No swap here, unlike in TQCSetHotSnapshot: the hot index comes first on both sides.
        return Call(handle,
                    [&](ZCTrelliqCore& e) { return e.GetSnapshotNumberForHotSnapshot(hotIndex, number); });
    }

    int TQCSetGroupName(void* handle, int group, const char* name)
    {
        if (name == nullptr)
            return TQ_ERR_BAD_PARAM;
        return Call(handle, [&](ZCTrelliqCore& e) { return e.SetGroupName(group, name); });
    }

    int TQCSetGroupLatencyAlignment(void* handle, int group, int alignType, int unit, int value)
    {
        // value is meaningful only together with unit, and alignType says how the group is
        // aligned; all are forwarded in the same order as four plain ints.
        return Call(handle, [&](ZCTrelliqCore& e)
                    { return e.SetGroupLatencyAlignment(group, alignType, unit, value); });
    }

    int TQCGetGroupMaxPluginLatency(void* handle, int group, int* latency)
    {
        if (latency == nullptr)
            return TQ_ERR_BAD_PARAM;
        // The engine method has a third, pointer parameter that this interface does not offer, so
        // null is passed for it; latency is the one output a client gets.
        return Call(handle,
                    [&](ZCTrelliqCore& e) { return e.GetGroupMaxPluginLatency(group, latency, nullptr); });
    }

    int TQCIsRackLatencyExceedsGroupLatency(void* handle, int rackIndex, int group, bool* out)
    {
        if (out == nullptr)
            return TQ_ERR_BAD_PARAM;
        // The yes or no goes to out, and the return value tells only whether the check could be
        // made.
        return Call(handle, [&](ZCTrelliqCore& e)
                    { return e.IsRackLatencyExceedsGroupLatency(rackIndex, group, out); });
    }

    int TQCSetSpeedOfSound(void* handle, float metresPerSecond)
    {
        return Call(handle, [&](ZCTrelliqCore& e) { return e.SetSpeedOfSound(metresPerSecond); });
    }

    int TQCGetSpeedOfSound(void* handle, float* out)
    {
        ZCTrelliqCore* engine = EngineFromHandle(handle);
        // The engine method returns the speed directly rather than through a pointer, so the write
        // to out happens here and null has to be refused first.
        if (engine == nullptr || out == nullptr)
            return TQ_ERR_BAD_PARAM;
        *out = engine->GetSpeedOfSound();
        return TQ_ERR_NONE;
    }

    int TQCConvertLatencyToRequestedUnit(void* handle, int fromUnit, float value, int toUnit,
                                         unsigned samplingRate, float speedOfSound, float* out)
    {
        if (out == nullptr)
            return TQ_ERR_BAD_PARAM;
        // The conversion is a static function and uses nothing of the engine, hence the unnamed
        // parameter. Going through Call still requires a good handle and maps the result like the
        // rest, so the function cannot be used before an engine exists. Sampling rate and speed of
        // sound come from the caller, not from the engine's settings.
        return Call(handle,
                    [&](ZCTrelliqCore&)
                    {
                        return ZCTrelliqCore::ConvertLatencyToRequestedUnit(fromUnit, value, toUnit,
                                                                            samplingRate, speedOfSound, out);
                    });
    }

} // extern "C"
