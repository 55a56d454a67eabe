// PresetChunkXmlHanlder: takes a rack preset chunk ("PresetChunkXMLTree") apart into a rack record:
// the chunk without its slots becomes the rack's preset text, the header's plug-in name the
// chainer's name, and every slot that holds a plug-in one plug record.
#pragma once

#include "session/xml/handlers/XmlHanlderWriter.h"
#include "session/records/ZSChainer.h"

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
    void clear_slot();
    // Text directly inside the chunk's container elements is only the layout between elements.
    bool in_container() const { return m_in_container; }
    // Asked once per start and end tag instead of once per piece of text, which comes far oftener.
    void update_in_container();

    ZSChainer& m_chainer;
    ZSPlug m_slot; // the slot being read; its setup type is the chunk's
    std::map<std::string, std::unique_ptr<IXmlHanlder>> m_values;
    std::vector<IXmlHanlder*> m_open; // the value handler of each open element, or null
    bool m_in_container = false;
};

} // namespace tq_session
