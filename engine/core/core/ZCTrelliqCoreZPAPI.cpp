// Process-API installations: the discovered list the chainer reports, the user's selection, the
// table of up to ten entries the GUI and the preferences see, and the dummy rack as messenger.
#include "engine/core/core/ZCTrelliqCore.h"

#include "engine/core/rack/ZCTrelliqRack.h"
#include "foundation/memory/ZCStMemObj.h"
#include "foundation/xml/parse/CXMLTreeBuilder.h"
#include "foundation/xml/tree/CXMLElement.h"
#include "session/records/ZPAPIInfo.h"

#include <cstring>
#include <strings.h>

using namespace zxZefraV9_7;

namespace
{

// Keeps three views of the same installations in step: the discovered list parsed from a rack's
// report, the fixed-size table m_Zpapis with its Selected marks and folders, and m_SelectedZpapis,
// the component records handed to the dummy rack as XML. A report replaces the first, a merge
// carries it into the table, and a selection is filtered, matched against the discovered list and
// stored in the third. Discovery therefore has to come before a selection, or nothing matches.
// Plug-in folders come last, because the dummy rack is asked about the records already selected.
const char* const kZpapiSource = "engine/core/core/ZCTrelliqCoreZPAPI";

// Cuts text to size - 1 characters and fills the rest with zeros, so the result is terminated: 600
// characters into a 512-byte field leave 511 and one zero. size must be at least 1, since size - 1
// would wrap at 0, and text must not be null.
void CopyBounded(char* out, size_t size, const char* text)
{
    const size_t n = strnlen(text, size - 1);
    std::memcpy(out, text, n);
    std::memset(out + n, 0, size - n);
}

// The four-part version text of an installation: its component's API version.
ZCFixedString<63> VersionText(const ZefraComponentInfo& info)
{
    return info.m_APIVersion.GetString(4);
}

// Equal texts over at most 512 characters.
bool Same(const char* a, const char* b)
{
    return std::strncmp(a, b, 512) == 0;
}

// The selected ones of the first ten entries, in order, into out (ten entries); their number.
int KeepSelected(const ZCTQ_ZPAPI_INFO* entries, int count, ZCTQ_ZPAPI_INFO* out)
{
    // Zeroed before entries is read, so out must not overlap entries. Slots past the returned
    // number stay empty: with entries 0 and 3 selected, they land in out[0] and out[1] and the
    // result is 2.
    std::memset(out, 0, sizeof(ZCTQ_ZPAPI_INFO) * ZCTrelliqCore::kMaxZpapis);
    int n = 0;
    for (int i = 0; entries != nullptr && i < count && i < ZCTrelliqCore::kMaxZpapis; ++i)
        if (entries[i].Selected)
            out[n++] = entries[i];
    return n;
}

// The list as a "ZPAPIs" element in XML text.
ZTErr ListToMemObj(const ZCZefraComponentInfoList& list, Utils::ZCStMemObj& block)
{
    XML::CXMLElement root("ZPAPIs");
    list.WriteToXML(&root);
    XML::CXMLTreeBuilder builder(root);
    return builder.WriteToZCStMemObj(block);
}

} // namespace

ZTErr ZCTrelliqCore::GetZPAPIInfos(ZCTQ_ZPAPI_INFO* entries, int* count) const
{
    if (entries == nullptr)
        return -1;
    // Copies the whole table whatever the count, so the caller needs room for kMaxZpapis entries.
    std::memcpy(entries, m_Zpapis, sizeof m_Zpapis);
    if (count != nullptr)
        *count = m_ZpapiCount;
    return eNoErr;
}

// Besides filling entries, this refreshes m_CurrentZpapiVersion. The count it reports is that of
// the discovered list, not of the entries filled: 12 discovered with a max of 10 fills 10 and
// reports 12, so callers must clamp it before indexing.
ZTErr ZCTrelliqCore::GetDiscoveredZpapis(ZCTQ_ZPAPI_INFO* entries, int max, int* count)
{
    int filled = 0;
    for (const ZefraComponentInfo& info : m_DiscoveredZpapis)
    {
        const ZCFixedString<63> version = VersionText(info);
        if (info.m_APIVersion.GetVersionAsBinaryNumber() == m_ChainerVersion)
            CopyBounded(m_CurrentZpapiVersion, sizeof m_CurrentZpapiVersion, version.c_str());
        // Goes on instead of leaving the loop, so the chainer's version is still looked for when
        // the table is full or entries is null.
        if (entries == nullptr || filled >= max)
            continue;
        ZCTQ_ZPAPI_INFO& entry = entries[filled++];
        // Selected and PluginsFolderPath stay zero here, as discovery knows neither;
        // UpdateAvailableZPAPIPrefInfo carries them over from the old table.
        std::memset(&entry, 0, sizeof entry);
        CopyBounded(entry.Vendor, sizeof entry.Vendor, info.m_VendorName.c_str());
        CopyBounded(entry.Description, sizeof entry.Description, info.m_ShortName.c_str());
        CopyBounded(entry.ZPAPIPath, sizeof entry.ZPAPIPath, info.m_PluginFilePath.c_str());
        CopyBounded(entry.Version, sizeof entry.Version, version.c_str());
    }
    if (count != nullptr)
        *count = static_cast<int>(m_DiscoveredZpapis.GetNumComponents());
    return eNoErr;
}

// Rebuilds the table from the discovered list while keeping what the old table knew. An old entry
// with no discovered counterpart drops out; a newly discovered one comes in unselected and without
// a folder.
void ZCTrelliqCore::UpdateAvailableZPAPIPrefInfo()
{
    ZCTQ_ZPAPI_INFO fresh[kMaxZpapis];
    std::memset(fresh, 0, sizeof fresh);
    int count = 0;
    GetDiscoveredZpapis(fresh, kMaxZpapis, &count);
    if (count > kMaxZpapis)
        count = kMaxZpapis;
    for (int i = 0; i < count; ++i)
    {
        const ZCVersion version(fresh[i].Version);
        // Two installations of one version and vendor (the shell's own stock set beside another) are
        // told apart by their path: the old entry of the same path holds, else the first match.
        int match = -1;
        for (int j = 0; j < m_ZpapiCount; ++j)
            if (ZCVersion(m_Zpapis[j].Version) == version &&
                strncasecmp(m_Zpapis[j].Vendor, fresh[i].Vendor, 512) == 0)
            {
                // With old entries 0 and 2 sharing version and vendor, entry 0 is taken first and
                // entry 2 replaces it only if its path is the fresh one's.
                const bool samePath = Same(m_Zpapis[j].ZPAPIPath, fresh[i].ZPAPIPath);
                if (match < 0 || samePath)
                    match = j;
                if (samePath)
                    break;
            }
        if (match >= 0)
        {
            fresh[i].Selected = m_Zpapis[match].Selected;
            std::memcpy(fresh[i].PluginsFolderPath, m_Zpapis[match].PluginsFolderPath,
                        sizeof fresh[i].PluginsFolderPath);
            // The old folder text may stem from a caller's table given to SetZPAPIInfos, so its
            // terminator is not taken for granted.
            fresh[i].PluginsFolderPath[511] = 0;
        }
    }
    // Written only after the loop, which still reads the old entries to find matches.
    std::memcpy(m_Zpapis, fresh, sizeof fresh);
    m_ZpapiCount = count;
}

// Takes the caller's table, reconciles it with the discovered list, applies the selection and
// stores it only when applying it succeeded.
ZTErr ZCTrelliqCore::SetZPAPIInfos(const ZCTQ_ZPAPI_INFO* entries, int count, bool storeInDatabase)
{
    if (entries == nullptr)
        return -1;
    // Reads a full table from entries whatever count says, so the caller must supply kMaxZpapis
    // entries.
    std::memcpy(m_Zpapis, entries, sizeof m_Zpapis);
    // Brings count into 0 to kMaxZpapis: -1 becomes 0 and 12 becomes 10.
    m_ZpapiCount = count < 0 ? 0 : (count > kMaxZpapis ? kMaxZpapis : count);
    UpdateAvailableZPAPIPrefInfo();
    ZCTQ_ZPAPI_INFO table[kMaxZpapis];
    std::memcpy(table, m_Zpapis, sizeof table);
    const ZTErr err = SetSelectedZPAPIInfos(table, m_ZpapiCount);
    if (err == eNoErr && storeInDatabase)
        return AddZPAPIToDB();
    return err;
}

ZTErr ZCTrelliqCore::SetSelectedZPAPIInfos(const ZCTQ_ZPAPI_INFO* entries, int count)
{
    ZCTQ_ZPAPI_INFO selected[kMaxZpapis];
    const int n = KeepSelected(entries, count, selected);
    return RescanPluginsForSelectedZpapis(selected, n);
}

// Decides between a plain hand-over and a rack rebuild. Going from versions A to A and B only
// adds, so the racks stay. Going from A and B to B is caught by the count, and from A and B to B
// and C by the search, which finds A missing. Only versions are compared.
ZTErr ZCTrelliqCore::RescanPluginsForSelectedZpapis(const ZCTQ_ZPAPI_INFO* entries, int count)
{
    bool rebuild = count < static_cast<int>(m_SelectedZpapis.GetNumComponents());
    if (!rebuild)
        for (const ZefraComponentInfo& info : m_SelectedZpapis)
        {
            const ZCFixedString<63> version = VersionText(info);
            bool found = false;
            for (int i = 0; i < count && !found; ++i)
                found = Same(version.c_str(), entries[i].Version);
            if (!found)
            {
                rebuild = true;
                break;
            }
        }
    // Must follow the comparison above, which needs the previous selection that this call
    // replaces.
    AddtoSelectedZPAPI(entries, count);
    if (!rebuild)
    {
        SetSelectedZpapisToDummyRack(false);
        return UpdateSelectedZPAPIPluginsPath();
    }
    // A selection that takes installations away: the racks are released, the chainer rescans its
    // plug-ins and the racks are built again from the working file.
    const ZTErr rebuilt = RebuildRacksForSelection();
    const ZTErr paths = UpdateSelectedZPAPIPluginsPath();
    // The folders are asked for even after a failed rebuild, and the rebuild's error takes
    // precedence over theirs.
    return rebuilt != eNoErr ? rebuilt : paths;
}

void ZCTrelliqCore::AddtoSelectedZPAPI(const ZCTQ_ZPAPI_INFO* entries, int count)
{
    // The selection is replaced, not extended. An entry that matches no discovered record in
    // vendor, name, path and version is silently left out, so the result can be shorter than
    // count.
    m_SelectedZpapis.Clear();
    for (int i = 0; entries != nullptr && i < count; ++i)
    {
        const ZCTQ_ZPAPI_INFO& entry = entries[i];
        for (const ZefraComponentInfo& info : m_DiscoveredZpapis)
            if (Same(info.m_VendorName.c_str(), entry.Vendor) &&
                Same(info.m_ShortName.c_str(), entry.Description) &&
                Same(info.m_PluginFilePath.c_str(), entry.ZPAPIPath) &&
                Same(VersionText(info).c_str(), entry.Version))
            {
                m_SelectedZpapis.Add(info);
                break;
            }
    }
}

ZTErr ZCTrelliqCore::SetSelectedZpapisToDummyRack(bool rescan)
{
    Utils::ZCStMemObj block;
    const ZTErr err = ListToMemObj(m_SelectedZpapis, block);
    if (err != eNoErr)
        return err;
    // Counted and noted before the rack is checked, so a hand-over without a dummy rack is
    // recorded too; one whose XML could not be written is not.
    ++m_SelectionHandOvers;
    m_LastHandOverRescan = rescan;
    if (m_DummyRack == nullptr)
        return -1;
    return m_DummyRack->SetSelectedZpapis(block, rescan);
}

ZTErr ZCTrelliqCore::UpdateSelectedZPAPIPluginsPath()
{
    ZTErr result = eNoErr;
    for (const ZefraComponentInfo& info : m_SelectedZpapis)
    {
        // The question takes a component list in XML, so each installation travels in a list of
        // its own.
        ZCZefraComponentInfoList one;
        one.Add(info);
        Utils::ZCStMemObj block;
        result = ListToMemObj(one, block);
        if (result != eNoErr)
            continue;
        ZCFixedString<1023> folder;
        result = m_DummyRack != nullptr ? m_DummyRack->GetPluginsPathForZpapi(block, folder) : -1;
        if (result != eNoErr)
            continue; // a failed question keeps the folder the table had
        // The entry of that version, the one of the installation's own path when two share it.
        const ZCFixedString<63> version = VersionText(info);
        int match = -1;
        for (int i = 0; i < m_ZpapiCount; ++i)
            if (Same(m_Zpapis[i].Version, version.c_str()))
            {
                const bool samePath = Same(m_Zpapis[i].ZPAPIPath, info.m_PluginFilePath.c_str());
                if (match < 0 || samePath)
                    match = i;
                if (samePath)
                    break;
            }
        if (match >= 0)
        {
            CopyBounded(m_Zpapis[match].PluginsFolderPath, sizeof m_Zpapis[match].PluginsFolderPath,
                        folder.c_str());
            // Marks the table entry as well, so the table agrees with the selection the folder was
            // found for.
            m_Zpapis[match].Selected = true;
        }
    }
    return result;
}

ZTErr ZCTrelliqCore::OnRackCmdNewZPAPIList(ZCTrelliqRack*, const Utils::ZCStMemObj& list)
{
    // Every chainer reports the list as it starts: the same text again is the list already read.
    const std::string text = list.GetPtr() != nullptr ? std::string(list.GetPtr(), list.GetPtrSize()) : "";
    if (m_DiscoveredZpapisRead && text == m_DiscoveredZpapisText)
        return eNoErr;
    // Lowered until the new text is parsed: after a failure the same text is parsed again instead
    // of being taken as already read.
    m_DiscoveredZpapisRead = false;
    XML::CXMLElement root;
    XML::CXMLTreeBuilder builder(root);
    const ZTErr err = builder.BuildFromZCStMemObj(list);
    if (err != eNoErr)
        return err;
    // Cleared only once parsing has succeeded, so a malformed report leaves the previous list in
    // use. The table is not touched here; it follows at the next UpdateAvailableZPAPIPrefInfo.
    m_DiscoveredZpapis.Clear();
    m_DiscoveredZpapis.ReadFromXML(&root);
    m_DiscoveredZpapisText = text;
    m_DiscoveredZpapisRead = true;
    return eNoErr;
}

// Hands the selection over without comparing it to the old one, rebuilding racks or asking for
// folders; the caller asks for the folders afterwards.
ZTErr ZCTrelliqCore::SetSelectedZPAPIsWhileSessionLoading(const ZCTQ_ZPAPI_INFO* entries, int count,
                                                          bool rescan)
{
    ZCTQ_ZPAPI_INFO selected[kMaxZpapis];
    const int n = KeepSelected(entries, count, selected);
    AddtoSelectedZPAPI(selected, n);
    return SetSelectedZpapisToDummyRack(rescan);
}

// Changes only the Selected marks in the table, matching by version alone. The flags are raised
// but never lowered, so the caller sets them to false first. Both can end up true: deselecting one
// version while selecting another sets each. Table entries whose version is not named keep their
// mark.
ZTErr ZCTrelliqCore::UpdateZPAPISelection(const ZCTQ_ZPAPI_INFO* entries, int count, bool& added,
                                          bool& removed)
{
    for (int i = 0; i < m_ZpapiCount; ++i)
        for (int j = 0; entries != nullptr && j < count; ++j)
        {
            if (!Same(m_Zpapis[i].Version, entries[j].Version))
                continue;
            if (entries[j].Selected && !m_Zpapis[i].Selected)
            {
                m_Zpapis[i].Selected = true;
                added = true;
            }
            else if (!entries[j].Selected && m_Zpapis[i].Selected)
            {
                m_Zpapis[i].Selected = false;
                removed = true;
            }
        }
    return eNoErr;
}

// Unselected entries may be missing from the table without harm, and an empty or null list counts
// as available.
bool ZCTrelliqCore::AreSelectedZPAPIsAvailable(const ZCTQ_ZPAPI_INFO* entries, int count) const
{
    for (int j = 0; entries != nullptr && j < count; ++j)
    {
        if (!entries[j].Selected)
            continue;
        bool found = false;
        for (int i = 0; i < m_ZpapiCount && !found; ++i)
            found = Same(m_Zpapis[i].Version, entries[j].Version);
        if (!found)
            return false;
    }
    return true;
}

void ZCTrelliqCore::TakeSessionZPAPISelection()
{
    tq_session::VecZPAPIInfo rows;
    if (!m_Session->i_get_zpapi_info(rows).ok() || rows.empty())
        return;
    ZCTQ_ZPAPI_INFO stored[kMaxZpapis];
    std::memset(stored, 0, sizeof stored);
    int count = 0;
    for (const tq_session::ZPAPIInfo& row : rows)
    {
        // Rows beyond kMaxZpapis are ignored.
        if (count == kMaxZpapis)
            break;
        ZCTQ_ZPAPI_INFO& entry = stored[count++];
        CopyBounded(entry.ZPAPIPath, sizeof entry.ZPAPIPath, row.m_path.c_str());
        CopyBounded(entry.Description, sizeof entry.Description, row.m_description.c_str());
        CopyBounded(entry.Version, sizeof entry.Version, row.m_version.c_str());
        CopyBounded(entry.PluginsFolderPath, sizeof entry.PluginsFolderPath,
                    row.m_plugins_folder_path.c_str());
        entry.Selected = row.m_selected;
        CopyBounded(entry.Vendor, sizeof entry.Vendor, row.m_vendor_name.c_str());
    }
    // A session made with installations this machine lacks keeps the running selection: its racks
    // load with the plug-ins that are here.
    if (!AreSelectedZPAPIsAvailable(stored, count))
    {
        LogString(1,
                  "The session's plug-in installations are not all available; the current selection is kept.",
                  kZpapiSource, __LINE__);
        // Leaves before the table is changed, so a partly available selection is never applied in
        // part.
        return;
    }
    bool added = false;
    bool removed = false;
    UpdateZPAPISelection(stored, count, added, removed);
    // An unchanged selection stops here, which spares the rescan requested below.
    if (!added && !removed)
        return;
    // Passes the table, not the stored rows: the session decides only the Selected marks, while
    // paths and names are this machine's. It has to precede the folder update, which walks the
    // m_SelectedZpapis filled here.
    SetSelectedZPAPIsWhileSessionLoading(m_Zpapis, m_ZpapiCount, true);
    UpdateSelectedZPAPIPluginsPath();
}
