// Container names used in the signatures of the session interface.
#pragma once

#include "session/records/Connection.h"
#include "session/records/Device.h"
#include "session/records/GroupInfo.h"
#include "session/records/HotSnapshotInfo.h"
#include "session/records/ZPAPIInfo.h"
#include "session/records/ZSTQChainer.h"
#include "session/records/ZSTQChainerAssignments.h"
#include "session/records/ZSTQSnapshot.h"
#include "session/records/tq_db_version.h"

#include <map>
#include <string>
#include <vector>

namespace tq_session
{

// Target version -> SQL text of the script that upgrades a database to it.
typedef std::map<tq_db_version, std::string> MapTQDBUpdateSchemas;
// Rack number -> the plug slots a recall changed.
typedef std::map<int, std::vector<int>> MapRecalledSnapshotRacksPlugins;
// Current snapshot number -> new snapshot number.
typedef std::map<int, int> MapSourceDestSnapshots;
// New snapshot number -> the snapshot to copy there.
typedef std::map<int, ZSTQSnapshot> MapZSTQSnapshot;

typedef std::vector<ZSTQSnapshot> VecZSTQSnapshot;
typedef std::vector<HotSnapshotInfo> VecHotSnapshotInfo;
typedef std::vector<ZSTQChainer> VecZSTQChainer;
typedef std::vector<ZPAPIInfo> VecZPAPIInfo;
typedef std::vector<GroupInfo> VecGroupInfo;
typedef std::vector<Connection> VecConnection;
typedef std::vector<ZSTQChainerAssignments> TQChainerAssignmentsVec;

} // namespace tq_session
