// PresetChunkXmlHanlder: takes a rack preset chunk ("PresetChunkXMLTree") apart into a rack record:
// the chunk without its slots becomes the rack's preset text, the header's plug-in name the
// chainer's name, and every slot that holds a plug-in one plug record.
#pragma once

#include "session/xml/handlers/XmlHanlderWriter.h"
#include "session/records/ZSChainer.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tq_session
{

class PresetChunkXmlHanlder : public XmlHanlderWriter
{
public:
    // Register it with the sub-tree flag on the path of the chunk element. The record's preset text
    // and plug-in name are emptied now; its plug list is replaced when a chunk starts.
    explicit PresetChunkXmlHanlder(ZSChainer& chainer);
    ~PresetChunkXmlHanlder() override;

    void startElement(char const* name, char const** atts) override;
    void endElement(char const* name) override;
    void characterDataHandler(char const* s, int len) override;
    void startCdataSectionHandler() override;
    void endCdataSectionHandler() override;

    // True for every slot element of the plug-in-specific data and everything below it.
    bool ignore_path() override;

    // From the PresetData element's attributes: setup B when "Setup" is present and not "SETUP_A".
    void set_setup_type_from_attrib(char const** atts);

private:
    // Where an open element stands in the chunk's layout; told from its parent's place and its own
    // name once at its start tag, so that no event compares whole paths.
    enum Place
    {
        ePlace_Other,
        ePlace_Chunk,
        ePlace_Preset,
        ePlace_Header,
        ePlace_Data,
        ePlace_Specific,
        ePlace_Slot,
        ePlace_SlotData,
        ePlace_InSlot // anything else below a slot
    };
    struct OpenElement
    {
        Place place;
        IXmlHanlder* value; // the value handler of the element, or null
    };

    void clear_slot();
    static Place place_of(Place parent, int depth, char const* name);
    // Text directly inside the chunk's container elements is only the layout between elements.
    bool in_container() const;

    ZSChainer& m_chainer;
    ZSPlug m_slot; // the slot being read; its setup type is the chunk's
    using Values = std::map<std::string, std::unique_ptr<IXmlHanlder>, std::less<>>;
    Values m_header_values;
    Values m_slot_values;
    Values m_slot_data_values;
    std::vector<OpenElement> m_open;
};

} // namespace tq_session
