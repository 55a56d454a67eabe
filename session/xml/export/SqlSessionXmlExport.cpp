// SqlSessionXmlExport: the sections in the order the file gives them. Only the records of the current
// section (for snapshots: of one snapshot) are held at a time.
#include "session/xml/export/SqlSessionXmlExport.h"

#include "session/xml/export/Atributes.h"
#include "session/records/Daw.h"
#include "session/records/IOBox.h"
#include "session/xml/export/RackExporterPresetParser.h"
#include "session/store/SqliteTQSession.h"
#include "session/xml/export/Tag.h"
#include "session/xml/export/TqxsExportText.h"

#include <map>

namespace tq_session
{

namespace
{

// Writes a whole session from the store to a stream as one XML document. do_export loads the
// general information into m_info and then runs one method per section; each method queries its
// records, writes them and lets them go on return. Elements are Tag objects whose scope gives the
// nesting, so the place of a declaration decides what lies inside an element. Rack presets are not
// copied as text but parsed again by RackExporterPresetParser, which writes them through this same
// exporter.
const int k_snapshot_slots = 1000;

// A name that starts with a NUL character counts as no name, although the string itself is not
// empty.
bool is_named(const Device& device)
{
    return !device.m_name.empty() && device.m_name[0] != '\0';
}

} // namespace

void SqlSessionXmlExport::export_to_xml(SqliteTQSession& store, std::ostream& out)
{
    SqlSessionXmlExport exporter(store, out);
    exporter.do_export();
}

SqlSessionXmlExport::SqlSessionXmlExport(SqliteTQSession& store, std::ostream& out)
    : XmlExporter(out), m_store(store)
{
}

void SqlSessionXmlExport::do_export()
{
    // Must come first: the values written below and the buffer sizes in export_system_inventory
    // are taken from m_info.
    m_store.get_info(m_info);
    // Stays in scope to the end of the method, so the sections that follow all lie inside the root
    // element.
    Tag root(*this, "TrelliqSession");
    export_value("FileFormatVersion", "2.0");
    export_value("Application", "Trelliq Vexnet");
    export_zpapis();
    export_double("SpeedOfSound", m_info.m_speed_of_sound, 6);
    export_double("MonitorLevel", m_info.m_monitor_level, 6);
    export_value("SamplingRate", m_info.m_sampling_rate);
    export_value("BufferSize", m_info.m_buffer_size);
    export_groups();
    export_racks();
    export_snapshots();
    export_system_inventory();
    export_connections();
}

void SqlSessionXmlExport::export_zpapis()
{
    VecZPAPIInfo zpapis;
    m_store.get_zpapi_info(zpapis);
    Tag list(*this, "ZPAPIs");
    // The count goes ahead of the entries, which is why the whole list is loaded before the first
    // one is written.
    export_value("AvailableZPAPIs", static_cast<unsigned long>(zpapis.size()));
    for (const ZPAPIInfo& zpapi : zpapis)
    {
        Tag entry(*this, "ZPAPI");
        export_str("Description", zpapi.m_description);
        export_str("Version", zpapi.m_version);
        export_str("ZPAPIPath", zpapi.m_path);
        export_str("PluginsFolderPath", zpapi.m_plugins_folder_path);
        export_value("Selected", zpapi.m_selected ? 1 : 0);
    }
}

void SqlSessionXmlExport::export_groups()
{
    Tag list(*this, "Groups");
    VecGroupInfo groups;
    m_store.get_groups(groups);
    // One less than the number of entries that follow: 17 stored groups give 16. The test for an
    // empty list keeps the unsigned subtraction from wrapping round to a huge count.
    export_value("NumberofGroups", static_cast<unsigned long>(groups.empty() ? 0 : groups.size() - 1));
    // Not const because the number is changed in place, in this local list only: stored 0 is
    // written as 1, 15 as 16 and 16 as 0.
    for (GroupInfo& group : groups)
    {
        // The file counts groups from 1 and writes the 17th (stored 16) as 0.
        group.m_number = group.m_number == 16 ? 0 : group.m_number + 1;
        Tag entry(*this, "Group");
        export_value("Number", group.m_number);
        export_str("Name", group.m_name);
        export_value("LatencyType", group.m_latency_type);
        export_value("LatencyValueUnit", group.m_latency_value_unit);
        export_value("LatencyValue_x10", group.m_latency_value_x10);
    }
}

void SqlSessionXmlExport::export_racks()
{
    Tag list(*this, "Racks");
    VecZSTQChainer racks;
    // Here -1 stands where export_snapshot_racks passes the id of a snapshot.
    m_store.get_racks(racks, -1);
    export_value("NumberofRacks", static_cast<unsigned long>(racks.size()));
    for (const ZSTQChainer& rack : racks)
        export_rack(rack);
}

void SqlSessionXmlExport::export_rack(const ZSTQChainer& rack)
{
    Tag entry(*this, "Rack");
    export_value("Number", rack.m_number);
    export_str("Name", rack.m_name);
    export_value("Group", rack.m_group_number);
    export_value("Mode", rack.m_mode);
    export_value("InChannel", rack.m_in_channel);
    export_value("OutChannel", rack.m_out_channel);
    export_value("SideChainChannel", rack.m_side_chain_channel);
    export_true_false("Active", rack.m_active);
    export_true_false("Bypassed", rack.m_bypass);
    export_true_false("Muted", rack.m_mute);
    export_true_false("RecallSafe", rack.m_recall_safe);
    export_value("MonitorChannel", rack.m_monitor_channel);
    export_rack_preset(rack);
}

void SqlSessionXmlExport::export_rack_preset(const ZSTQChainer& rack)
{
    // Wraps the chunk in an element of its own, which remains, without a chunk, when the stored
    // preset has another root.
    Tag preset(*this, "Preset");
    RackExporterPresetParser::parse(*this, rack);
}

// Builds the attributes of the Snapshots element: Hot0 to Hot7 give the snapshot number held by
// each hot number, and Recalled gives the one stored under hot number -1. A number without an
// entry yields -1, and of several entries with the same number the first counts.
Atributes SqlSessionXmlExport::get_snapshots_atributes()
{
    VecHotSnapshotInfo hot;
    m_store.get_hot_snapshots_info(hot);
    auto snapshot_of = [&hot](int hot_number)
    {
        for (const HotSnapshotInfo& entry : hot)
            if (entry.m_hot_snapshot_number == hot_number)
                return entry.m_snapshot_number;
        return -1;
    };
    // Passed as text because the numeric constructor takes an unsigned long, in which the -1 of an
    // unused number would become a huge value.
    Atributes atributes("Hot0", std::to_string(snapshot_of(0)));
    for (int n = 1; n < 8; ++n)
        atributes.add_value(std::make_pair(std::string("Hot"), n), snapshot_of(n));
    atributes.add_value("Recalled", snapshot_of(-1));
    return atributes;
}

// Writes one entry for each number from 0 to 999, used or not. The entries carry no number, so a
// snapshot's number can be told only from its position; leaving out an unused one would shift all
// those after it.
void SqlSessionXmlExport::export_snapshots()
{
    Tag list(*this, "Snapshots", get_snapshots_atributes());
    VecZSTQSnapshot listed;
    m_store.get_snapshots_info(listed);
    // Keyed by number so the loop can find gaps whatever order the store lists the snapshots in.
    // If two share a number, insert keeps the first.
    std::map<int, ZSTQSnapshot> by_number;
    for (const ZSTQSnapshot& snapshot : listed)
        by_number.insert(std::make_pair(snapshot.m_index, snapshot));
    // The map has its own copies, so the list need not be held during the long loop below.
    listed.clear();

    for (int number = 0; number < k_snapshot_slots; ++number)
    {
        const auto found = by_number.find(number);
        if (found == by_number.end())
        {
            // An unused number gets an entry with nothing but the name "Empty". A real snapshot
            // may bear that name too, but its entry is written by the code below.
            Tag empty(*this, "Snapshot", Atributes("Name", std::string("Empty")), Tag::NO_Vlaue());
            continue;
        }
        Tag snapshot(*this, "Snapshot", Atributes("Name", found->second.m_name));
        export_snapshot_racks(number);
        if (!found->second.m_note.empty())
            export_str("Note", found->second.m_note);
    }
}

// The store files racks under a snapshot's id, not its number, so the number is translated first.
// When that fails the snapshot's entry stays in the file without racks.
void SqlSessionXmlExport::export_snapshot_racks(int number)
{
    int id = -9999;
    if (!m_store.get_snapshot_id_from_number(number, id))
        return;
    VecZSTQChainer racks;
    // Loaded for this snapshot only and released on return, so memory use does not grow with the
    // number of snapshots.
    m_store.get_racks(racks, id);
    for (const ZSTQChainer& rack : racks)
    {
        // Unlike export_rack, this writes only the preset chunk, directly inside RackPlugin,
        // without the rack's number, name or channels.
        Tag rack_plugin(*this, "RackPlugin");
        RackExporterPresetParser::parse(*this, rack);
    }
}

void SqlSessionXmlExport::export_system_inventory()
{
    Tag inventory(*this, "SystemInventory");
    export_value("NetworkBufferSize", m_info.m_network_buffer_size);
    // The converted size replaces the one in m_info, so get_info has to load it afresh before
    // another export, as do_export does.
    m_info.m_driver_buffer_size = ConvertDriverBufferSizeToTqxsCompatible(m_info.m_driver_buffer_size);
    export_value("DriverBufferSize", m_info.m_driver_buffer_size);
    // Filled by the next three calls and written by the fourth, so export_device_names must stay
    // last. Names appear in the order IO boxes, KPAs, DAWs.
    VecDevice named;
    export_ioboxes(named);
    export_kpas(named);
    export_daws(named);
    export_device_names(named);
}

// Sorts devices into two lists that are independent of each other: one with a name and an
// assignment goes into both, one with neither into none. Both lists are appended to, which lets
// named collect over several device kinds.
void SqlSessionXmlExport::filter_devices(const VecDevice& devices, VecDevice& named, VecDevice& assigned)
{
    for (const SharedDevice& device : devices)
    {
        if (is_named(*device))
            named.push_back(device);
        // Zero is a valid assignment; only a negative number means that the device is not
        // assigned.
        if (device->m_assign >= 0)
            assigned.push_back(device);
    }
}

void SqlSessionXmlExport::export_ioboxes(VecDevice& named)
{
    VecDevice devices, assigned;
    m_store.get_iobox_devices(devices);
    // Done before the early return below, so named boxes reach the DeviceNames section even when
    // none is assigned.
    filter_devices(devices, named, assigned);
    if (assigned.empty())
    {
        // Without assigned boxes the section is still written, as an element with an empty value.
        export_value("IOBoxes", "");
        return;
    }
    Tag list(*this, "IOBoxes");
    for (const SharedDevice& device : assigned)
    {
        // The cast is not checked at run time; it relies on get_iobox_devices filling the list
        // with IOBox records only.
        const IOBox& box = static_cast<const IOBox&>(*device);
        Tag entry(*this, "IOBox");
        export_value("Assign", box.m_assign);
        export_value("MAC", box.mac_str().c_str());
        export_str("DeviceDescription", box.m_description);
        export_str("Version", box.m_version);
        export_str("BootVersion", box.m_boot_version);
        export_value("ChannelCount", box.m_in_channel_count);
    }
}

void SqlSessionXmlExport::export_kpas(VecDevice& named)
{
    VecDevice devices, assigned;
    m_store.get_vxs_devices(devices);
    filter_devices(devices, named, assigned);
    if (assigned.empty())
    {
        export_value("KPAs", "");
        return;
    }
    Tag list(*this, "KPAs");
    // Needs no cast, as the fields written here belong to Device itself.
    for (const SharedDevice& device : assigned)
    {
        Tag entry(*this, "KPA");
        export_value("Assign", device->m_assign);
        export_value("MAC", device->mac_str().c_str());
        export_str("Version", device->m_version);
    }
}

void SqlSessionXmlExport::export_daws(VecDevice& named)
{
    VecDevice devices, assigned;
    m_store.get_daw_devices(devices);
    filter_devices(devices, named, assigned);
    if (assigned.empty())
    {
        export_value("DAWs", "");
        return;
    }
    Tag list(*this, "DAWs");
    for (const SharedDevice& device : assigned)
    {
        // As with the IO boxes, an unchecked cast that relies on get_daw_devices giving Daw
        // records only.
        const Daw& host = static_cast<const Daw&>(*device);
        Tag entry(*this, "DAW");
        export_value("Assign", host.m_assign);
        export_value("MAC", host.mac_str().c_str());
        export_str("Hostname", host.m_hostname);
        export_value("ChannelCount", host.m_in_channel_count);
    }
}

void SqlSessionXmlExport::export_device_names(const VecDevice& named)
{
    // Unlike the three device lists, this section is left out altogether when there is nothing to
    // write.
    if (named.empty())
        return;
    Tag list(*this, "DeviceNames");
    for (const SharedDevice& device : named)
    {
        // The entry repeats the MAC and gender because a named device without an assignment
        // appears in none of the lists before.
        Atributes atributes("MAC", device->mac_str());
        atributes.add_value("Gender", device->gender());
        atributes.add_str("Name", device->m_name);
        Tag entry(*this, "Device", atributes, Tag::NO_Vlaue());
    }
}

void SqlSessionXmlExport::export_connections()
{
    Tag list(*this, "Connections");
    export_value("SortingOrder", 0);
    VecConnection connections;
    m_store.get_connection(connections);
    export_value("NumberOfConnections", static_cast<unsigned long>(connections.size()));
    for (const Connection& connection : connections)
    {
        Tag entry(*this, "Connection");
        export_one_zero("OnOff", connection.m_on_off);
        // Both ends have the same four fields and share one method; only the element's name tells
        // source from destination.
        export_connection_info("SourceDevice", connection.m_src_device_gender, connection.m_src_assign_index,
                               connection.m_src_from_channel, connection.m_src_to_channel);
        export_connection_info("DestinationDevice", connection.m_dst_device_gender,
                               connection.m_dst_assign_index, connection.m_dst_from_channel,
                               connection.m_dst_to_channel);
    }
}

void SqlSessionXmlExport::export_connection_info(const std::string& name, int gender, int index,
                                                 int from_channel, int to_channel)
{
    // The element's name comes from the caller; the tag closes on return, before the other end of
    // the connection is written.
    Tag end(*this, name);
    export_value("DeviceGender", gender);
    export_value("DeviceIndex", index);
    export_value("FromChannel", from_channel);
    export_value("ToChannel", to_channel);
}

} // namespace tq_session
