// SqlSessionXmlExport: writes the open session database as an XML session file (tqxs) in one pass,
// reading it through the store's queries and writing straight into the stream.
#pragma once

#include "session/records/Device.h"
#include "session/records/InfoData.h"
#include "session/api/TQSessionTypes.h"
#include "session/xml/export/XmlExporter.h"

#include <ostream>
#include <string>

namespace tq_session
{

class SqliteTQSession;
class Atributes;

class SqlSessionXmlExport : public XmlExporter
{
public:
    // Throws whatever a store query or the re-reading of a stored rack preset throws; the elements
    // opened so far are closed in the stream.
    static void export_to_xml(SqliteTQSession& store, std::ostream& out);

    SqlSessionXmlExport(SqliteTQSession& store, std::ostream& out);

    void do_export() override;

private:
    void export_zpapis();
    void export_groups();
    void export_racks();
    void export_rack(const ZSTQChainer& rack);
    void export_rack_preset(const ZSTQChainer& rack);
    void export_snapshots();
    Atributes get_snapshots_atributes();
    void export_snapshot_racks(int number);
    void export_system_inventory();
    // Appends the named devices to named and the assigned ones to assigned.
    void filter_devices(const VecDevice& devices, VecDevice& named, VecDevice& assigned);
    void export_ioboxes(VecDevice& named);
    void export_kpas(VecDevice& named);
    void export_daws(VecDevice& named);
    void export_device_names(const VecDevice& named);
    void export_connections();
    void export_connection_info(const std::string& name, int gender, int index, int from_channel,
                                int to_channel);

    SqliteTQSession& m_store;
    InfoData m_info;
};

} // namespace tq_session
