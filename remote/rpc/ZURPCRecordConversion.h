// Conversions between the RPC wire records and the engine's fixed records. Nothing is read or
// written past a fixed record, whatever the counts say: a batch fills at most as many entries as it
// has numbers, names and room; names are cut to 63 characters and a NUL.
#pragma once

#include <stddef.h>

#include <string>

#include "engineapi/TQCTypes.h"
#include "remote/rpc/ZSRPCWireRecords.h"

namespace ZURPCRecordConversion
{

// The text of a fixed field: up to its first NUL, at most width characters.
std::string FieldText(const char* field, size_t width);
// Copies at most width - 1 characters and a NUL into a field of width bytes (the rest is zeroed).
void CopyName(const std::string& text, char* field, size_t width);
// Copies at most width characters; a text that fills the field has no NUL (the command records).
void CopyText(const std::string& text, char* field, size_t width);

// A zeroed record filled from the batch; a null batch gives count 0.
void FillSnapshotsBatch(const SNAPSHOTS_BATCH_INFO* batch, ZCTQ_SNAPSHOTS_BATCH_INFO& record);
void FillRacksBatch(const RACKS_BATCH_INFO* batch, ZCTQ_RACKS_BATCH_INFO& record);

// The count clamped to 0-1000, then the first count names and numbers.
SNAPSHOTS_INFO SnapshotsInfoFrom(const ZCTQ_OCCUPIED_SNAPSHOTS& occupied);

// The inventory answer: headers, the current values of the two lists (an index outside 0-255 counts
// as none), and the first deviceCount (clamped to 0-64) devices by gender 0, 1, 3, 2.
TQ_INVENTORY_INFO InventoryFrom(const ZSVXInventoryInfo& inventory);

} // namespace ZURPCRecordConversion
