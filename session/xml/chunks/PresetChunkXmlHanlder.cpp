// PresetChunkXmlHanlder: paths here are relative to the chunk element, as the writer tracks them.
#include "session/xml/chunks/PresetChunkXmlHanlder.h"

#include "session/xml/chunks/ValueXmlHanlder.h"
#include "session/xml/tq_xml_utils.h"

#include <boost/algorithm/string/trim.hpp>
#include <boost/lexical_cast.hpp>

#include <cstring>

namespace tq_session
{

namespace
{

char const kChunk[] = "/PresetChunkXMLTree";
char const kPreset[] = "/PresetChunkXMLTree/Preset";
char const kHeader[] = "/PresetChunkXMLTree/Preset/PresetHeader";
char const kData[] = "/PresetChunkXMLTree/Preset/PresetData";
char const kSpecific[] = "/PresetChunkXMLTree/Preset/PresetData/PluginSpecificXMLData";
char const kSlot[] = "/PresetChunkXMLTree/Preset/PresetData/PluginSpecificXMLData/slot";
char const kSlotData[] = "/PresetChunkXMLTree/Preset/PresetData/PluginSpecificXMLData/slot/slot_data";

template <class T> std::unique_ptr<IXmlHanlder> value(T& target, T const& default_value)
{
    return std::unique_ptr<IXmlHanlder>(new ValueXmlHanlder<T>(target, default_value));
}

} // namespace

PresetChunkXmlHanlder::PresetChunkXmlHanlder(ZSChainer& chainer)
    : XmlHanlderWriter(chainer.m_preset), m_chainer(chainer)
{
    const std::string data = kSlotData;
    const std::string slot = kSlot;
    m_values[std::string(kHeader) + "/PluginName"] = value(m_chainer.m_plug_name, std::string());
    m_values[data + "/plugin_name"] = value(m_slot.m_plugin_name, std::string());
    m_values[data + "/plugin_id"] = value(m_slot.m_plugin_id, std::string());
    m_values[data + "/plugin_vendor"] = value(m_slot.m_vendor_name, std::string());
    m_values[data + "/plugin_preset"] = value(m_slot.m_preset, std::string());
    m_values[data + "/plugin_bypass"] = value(m_slot.m_bypass, false);
    m_values[data + "/plugin_disabled"] = value(m_slot.m_disabled, false);
    m_values[data + "/plugin_side_chain"] = value(m_slot.m_side_chain, false);
    m_values[slot + "/slot_recall_safe"] = value(m_slot.m_recall_safe, false);
    m_values[slot + "/slot_hot_plugin"] = value(m_slot.m_hot_plugin, 0);
    m_slot.m_setup_type = eSetupType_A;
    clear_slot();
}

PresetChunkXmlHanlder::~PresetChunkXmlHanlder() = default;

void PresetChunkXmlHanlder::clear_slot()
{
    ZSPlug empty;
    empty.m_setup_type = m_slot.m_setup_type;
    m_slot = empty;
}

bool PresetChunkXmlHanlder::ignore_path()
{
    const std::string& path = own_xpath();
    const std::size_t n = sizeof kSlot - 1;
    return path.compare(0, n, kSlot) == 0 && (path.size() == n || path[n] == '/');
}

void PresetChunkXmlHanlder::update_in_container()
{
    const std::string& path = own_xpath();
    m_in_container =
        path == kChunk || path == kPreset || path == kHeader || path == kData || path == kSpecific;
}

void PresetChunkXmlHanlder::set_setup_type_from_attrib(char const** atts)
{
    m_slot.m_setup_type = eSetupType_A;
    char const* setup = get_attrib_value("Setup", atts);
    if (setup != nullptr)
        m_slot.m_setup_type = std::strcmp(setup, "SETUP_A") == 0 ? eSetupType_A : eSetupType_B;
}

void PresetChunkXmlHanlder::startElement(char const* name, char const** atts)
{
    if (depth() == 0)
    {
        // A new chunk: nothing of an earlier one may leak into this record.
        m_chainer.m_preset.clear();
        m_chainer.m_plug_name.clear();
        m_chainer.m_plugs.clear();
        m_slot.m_setup_type = eSetupType_A;
        clear_slot();
        m_open.clear();
    }
    XmlHanlderWriter::startElement(name, atts);
    update_in_container();

    const std::string& path = own_xpath();
    if (path == kData)
        set_setup_type_from_attrib(atts);
    else if (path == kSlot)
    {
        clear_slot();
        if (char const* index = get_attrib_value("index", atts))
            m_slot.m_slot = boost::lexical_cast<int>(index);
    }

    auto found = m_values.find(path);
    IXmlHanlder* handler = found != m_values.end() ? found->second.get() : nullptr;
    m_open.push_back(handler);
    if (handler != nullptr)
        handler->startElement(name, atts);
}

void PresetChunkXmlHanlder::endElement(char const* name)
{
    if (!m_open.empty())
    {
        IXmlHanlder* handler = m_open.back();
        m_open.pop_back();
        if (handler != nullptr)
            handler->endElement(name);
    }
    if (own_xpath() == kSlot)
    {
        boost::algorithm::trim(m_slot.m_preset);
        // A slot without a plug-in id is an empty slot.
        if (!m_slot.m_plugin_id.empty())
            m_chainer.m_plugs.push_back(m_slot);
    }
    XmlHanlderWriter::endElement(name);
    update_in_container();
}

void PresetChunkXmlHanlder::characterDataHandler(char const* s, int len)
{
    if (!m_open.empty() && m_open.back() != nullptr)
        m_open.back()->characterDataHandler(s, len);
    if (!in_container())
        XmlHanlderWriter::characterDataHandler(s, len);
}

void PresetChunkXmlHanlder::startCdataSectionHandler()
{
    if (!in_container())
        XmlHanlderWriter::startCdataSectionHandler();
}

void PresetChunkXmlHanlder::endCdataSectionHandler()
{
    if (!in_container())
        XmlHanlderWriter::endCdataSectionHandler();
}

} // namespace tq_session
