// PresetChunkXmlHanlder: each element's place in the chunk is told once, at its start tag.
#include "session/xml/chunks/PresetChunkXmlHanlder.h"

#include "session/xml/chunks/ValueXmlHanlder.h"
#include "session/xml/tq_xml_utils.h"

#include <boost/algorithm/string/trim.hpp>
#include <boost/lexical_cast.hpp>

#include <cstring>
#include <utility>

namespace tq_session
{

namespace
{

template <class T> std::unique_ptr<IXmlHanlder> value(T& target, T const& default_value)
{
    return std::unique_ptr<IXmlHanlder>(new ValueXmlHanlder<T>(target, default_value));
}

// Trims white space off both ends. A text that begins and ends with a visible ASCII character, as a
// preset does, is left as it is without asking the locale about each end.
void trim_preset(std::string& text)
{
    auto visible = [](char c) { return c > ' ' && c < 0x7f; };
    if (!text.empty() && visible(text.front()) && visible(text.back()))
        return;
    boost::algorithm::trim(text);
}

} // namespace

PresetChunkXmlHanlder::PresetChunkXmlHanlder(ZSChainer& chainer)
    : XmlHanlderWriter(chainer.m_preset), m_chainer(chainer)
{
    // Keyed by the element's name below its parent: the header, a slot or a slot's data.
    m_header_values["PluginName"] = value(m_chainer.m_plug_name, std::string());
    m_slot_data_values["plugin_name"] = value(m_slot.m_plugin_name, std::string());
    m_slot_data_values["plugin_id"] = value(m_slot.m_plugin_id, std::string());
    m_slot_data_values["plugin_vendor"] = value(m_slot.m_vendor_name, std::string());
    m_slot_data_values["plugin_preset"] = value(m_slot.m_preset, std::string());
    m_slot_data_values["plugin_bypass"] = value(m_slot.m_bypass, false);
    m_slot_data_values["plugin_disabled"] = value(m_slot.m_disabled, false);
    m_slot_data_values["plugin_side_chain"] = value(m_slot.m_side_chain, false);
    m_slot_values["slot_recall_safe"] = value(m_slot.m_recall_safe, false);
    m_slot_values["slot_hot_plugin"] = value(m_slot.m_hot_plugin, 0);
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

PresetChunkXmlHanlder::Place PresetChunkXmlHanlder::place_of(Place parent, int depth, char const* name)
{
    // The same answers as comparing the element's path with the layout's paths: its path is its
    // parent's and its name.
    switch (parent)
    {
    case ePlace_Other:
        return depth == 0 && std::strcmp(name, "PresetChunkXMLTree") == 0 ? ePlace_Chunk : ePlace_Other;
    case ePlace_Chunk:
        return std::strcmp(name, "Preset") == 0 ? ePlace_Preset : ePlace_Other;
    case ePlace_Preset:
        if (std::strcmp(name, "PresetHeader") == 0)
            return ePlace_Header;
        return std::strcmp(name, "PresetData") == 0 ? ePlace_Data : ePlace_Other;
    case ePlace_Data:
        return std::strcmp(name, "PluginSpecificXMLData") == 0 ? ePlace_Specific : ePlace_Other;
    case ePlace_Specific:
        return std::strcmp(name, "slot") == 0 ? ePlace_Slot : ePlace_Other;
    case ePlace_Slot:
        return std::strcmp(name, "slot_data") == 0 ? ePlace_SlotData : ePlace_InSlot;
    case ePlace_SlotData:
    case ePlace_InSlot:
        return ePlace_InSlot;
    case ePlace_Header:
        break;
    }
    return ePlace_Other;
}

bool PresetChunkXmlHanlder::ignore_path()
{
    // Asked by the writer at each start and end tag, while the element is the innermost open one.
    if (m_open.empty())
        return false;
    const Place place = m_open.back().place;
    return place == ePlace_Slot || place == ePlace_SlotData || place == ePlace_InSlot;
}

bool PresetChunkXmlHanlder::in_container() const
{
    if (m_open.empty())
        return false;
    const Place place = m_open.back().place;
    return place == ePlace_Chunk || place == ePlace_Preset || place == ePlace_Header ||
           place == ePlace_Data || place == ePlace_Specific;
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
    const Place parent = m_open.empty() ? ePlace_Other : m_open.back().place;
    const Place place = place_of(parent, depth(), name);
    m_open.push_back(OpenElement{place, nullptr});
    XmlHanlderWriter::startElement(name, atts);

    if (place == ePlace_Data)
        set_setup_type_from_attrib(atts);
    else if (place == ePlace_Slot)
    {
        clear_slot();
        if (char const* index = get_attrib_value("index", atts))
            m_slot.m_slot = boost::lexical_cast<int>(index);
    }

    // Values are read only from the children of the header, of a slot and of its data.
    Values const* values = parent == ePlace_Header     ? &m_header_values
                           : parent == ePlace_Slot     ? &m_slot_values
                           : parent == ePlace_SlotData ? &m_slot_data_values
                                                       : nullptr;
    if (values != nullptr)
    {
        auto found = values->find(name);
        if (found != values->end())
        {
            m_open.back().value = found->second.get();
            found->second->startElement(name, atts);
        }
    }
}

void PresetChunkXmlHanlder::endElement(char const* name)
{
    if (m_open.empty())
    {
        XmlHanlderWriter::endElement(name);
        return;
    }
    const OpenElement element = m_open.back();
    if (element.value != nullptr)
        element.value->endElement(name);
    if (element.place == ePlace_Slot)
    {
        trim_preset(m_slot.m_preset);
        // A slot without a plug-in id is an empty slot.
        if (!m_slot.m_plugin_id.empty())
        {
            // Moved, not copied: the next slot starts from an empty record in any case.
            m_chainer.m_plugs.push_back(std::move(m_slot));
            clear_slot();
        }
    }
    XmlHanlderWriter::endElement(name);
    m_open.pop_back();
}

void PresetChunkXmlHanlder::characterDataHandler(char const* s, int len)
{
    if (!m_open.empty() && m_open.back().value != nullptr)
        m_open.back().value->characterDataHandler(s, len);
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
