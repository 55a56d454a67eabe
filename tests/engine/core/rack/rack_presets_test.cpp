// Chain presets rebuilt from stored rack records: the builder's table of cases on a small record,
// the slot swap, a recall's batch of loads over the loader workers, and a round trip through the
// stand-in (a chain read from one rack, parsed by the session into its record, rebuilt and set on a
// second rack gives the same chain; a partial load changes only the listed slots).
#include "TQRackFixture.h"

#include "audio/errands/ZCErrandManager.h"
#include "engine/core/rack/ZCRackPresetLoadShare.h"
#include "engine/core/rack/ZCRackPresetLoaderErrand.h"
#include "engine/core/rack/ZURackPresetChunk.h"
#include "foundation/memory/ZCStMemObj.h"
#include "foundation/xml/parse/CXMLTreeBuilder.h"
#include "foundation/xml/tree/CXMLElement.h"
#include "hosting/objects/CZefraPlugin.h"
#include "hosting/objects/CZefraPluginPreset.h"
#include "session/records/ZSTQChainer.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

using namespace tq_rack_test;
using zxZefraV9_7::XML::CXMLElement;

namespace
{

const char* const kRackChunk =
    "<PresetChunkXMLTree><Preset><PresetHeader><PluginName>Chainer</PluginName>"
    "<ActiveSetup>SETUP_A</ActiveSetup></PresetHeader>"
    "<PresetData Setup=\"SETUP_A\"><PluginSpecificXMLData><selected_slot>-1</selected_slot><Snapshot/>"
    "</PluginSpecificXMLData></PresetData>"
    "<PresetData Setup=\"SETUP_B\"><PluginSpecificXMLData/></PresetData>"
    "<PresetData Setup=\"OTHER\"/></Preset></PresetChunkXMLTree>";

tq_session::ZSPlug Plug(int slot, const char* id, tq_session::ZESetupTypes setup, const char* activeSetup)
{
    tq_session::ZSPlug plug;
    plug.m_slot = slot;
    plug.m_plugin_id = id;
    plug.m_plugin_name = std::string("Plug ") + id;
    plug.m_vendor_name = "Trelliq Test";
    plug.m_setup_type = setup;
    plug.m_recall_safe = slot == 1;
    plug.m_hot_plugin = slot == 1 ? 3 : -1;
    plug.m_preset = std::string("<PresetChunkXMLTree><Preset><PresetHeader><ActiveSetup>") + activeSetup +
                    "</ActiveSetup></PresetHeader></Preset></PresetChunkXMLTree>";
    return plug;
}

struct Built
{
    CXMLElement root;
    std::unique_ptr<zxZefraV9_7::XML::CXMLTreeBuilder> tree;
};

std::unique_ptr<Built> Parse(const zxZefraV9_7::Utils::ZCStMemObj& block)
{
    auto built = std::make_unique<Built>();
    built->tree = std::make_unique<zxZefraV9_7::XML::CXMLTreeBuilder>(built->root);
    EXPECT_EQ(built->tree->BuildFromSingleBuffer(block.GetPtr(), block.GetPtrSize()), 0);
    return built;
}

const CXMLElement* Child(const CXMLElement& e, const char* name)
{
    for (const CXMLElement* child : e.GetSubElements())
        if (child->GetName() == name)
            return child;
    return nullptr;
}

std::vector<const CXMLElement*> Children(const CXMLElement& e, const char* name)
{
    std::vector<const CXMLElement*> found;
    for (const CXMLElement* child : e.GetSubElements())
        if (child->GetName() == name)
            found.push_back(child);
    return found;
}

std::string Names(const CXMLElement& e)
{
    std::string names;
    for (const CXMLElement* child : e.GetSubElements())
        names += std::string(names.empty() ? "" : ",") + child->GetName().c_str();
    return names;
}

} // namespace

TEST(RackPresetChunk, BuilderTable)
{
    tq_session::ZSTQChainer record;
    record.m_preset = kRackChunk;
    record.m_mute = true;
    // Slots 0 and 4 in setup A, slot 1 in setup B; not in slot order.
    record.m_plugs = {Plug(4, "TDLY", tq_session::eSetupType_A, "SETUP_A"),
                      Plug(0, "TGAN", tq_session::eSetupType_A, "SETUP_B"),
                      Plug(1, "TCMP", tq_session::eSetupType_B, "none")};
    zxZefraV9_7::Utils::ZCStMemObj out;
    ASSERT_EQ(GetFullChainerPreset(record, false, out), 0);
    auto full = Parse(out);
    const CXMLElement* preset = Child(full->root, "Preset");
    ASSERT_NE(preset, nullptr);
    const auto datas = Children(*preset, "PresetData");
    ASSERT_EQ(datas.size(), 3u);
    const CXMLElement* a = Child(*datas[0], "PluginSpecificXMLData");
    const CXMLElement* b = Child(*datas[1], "PluginSpecificXMLData");
    // A stored "Snapshot" goes when built for a full load; mute and bypass and eight slots come after.
    EXPECT_EQ(Names(*a), "selected_slot,rack_mute,rack_bypass,slot,slot,slot,slot,slot,slot,slot,slot");
    EXPECT_EQ(Child(*a, "rack_mute")->GetText(), "true");
    EXPECT_EQ(Child(*a, "rack_bypass")->GetText(), "false");
    EXPECT_EQ(datas[2]->GetSubElementCount(), 0u); // without "PluginSpecificXMLData": left as it is
    const auto slotsA = Children(*a, "slot");
    const auto slotsB = Children(*b, "slot");
    ASSERT_EQ(slotsA.size(), 8u);
    ASSERT_EQ(slotsB.size(), 8u);
    for (int s = 0; s < 8; ++s)
    {
        int index = -1;
        EXPECT_TRUE(slotsA[size_t(s)]->GetAttrib("index", index));
        EXPECT_EQ(index, s);
    }
    // Each slot takes its own entry of its own setup.
    const CXMLElement* slot0 = Child(*slotsA[0], "slot_data");
    ASSERT_NE(slot0, nullptr);
    EXPECT_EQ(Names(*slot0),
              "plugin_preset,plugin_current_setup,plugin_name,plugin_vendor,plugin_id,plugin_bypass,"
              "plugin_disabled,plugin_side_chain");
    // Four-character codes are written between apostrophes, which the reader takes off again.
    EXPECT_EQ(Child(*slot0, "plugin_id")->GetText(), "TGAN");
    EXPECT_EQ(Child(*slot0, "plugin_current_setup")->GetText(), "setB");
    EXPECT_TRUE(Child(*slot0, "plugin_preset")->IsCDATA());
    EXPECT_EQ(Child(*Child(*slotsA[4], "slot_data"), "plugin_id")->GetText(), "TDLY");
    EXPECT_EQ(Child(*Child(*slotsA[4], "slot_data"), "plugin_current_setup")->GetText(), "setA");
    EXPECT_EQ(Child(*slotsA[1], "slot_data"), nullptr);
    EXPECT_EQ(Child(*slotsA[1], "slot_recall_safe")->GetText(), "false");
    EXPECT_EQ(Child(*slotsA[1], "slot_hot_plugin")->GetText(), "-1");
    const CXMLElement* slotB1 = Child(*slotsB[1], "slot_data");
    ASSERT_NE(slotB1, nullptr);
    EXPECT_EQ(Child(*slotB1, "plugin_id")->GetText(), "TCMP");
    EXPECT_EQ(Child(*slotB1, "plugin_current_setup")->GetText(), "setA"); // no readable setup: A
    EXPECT_EQ(Child(*slotsB[1], "slot_recall_safe")->GetText(), "true");
    EXPECT_EQ(Child(*slotsB[1], "slot_hot_plugin")->GetText(), "3");
    EXPECT_EQ(Child(*slotsB[0], "slot_data"), nullptr);

    // A recall of slots 5 and 2 (and 9, past every entry): those slots in list order and one "Snapshot".
    ASSERT_EQ(GetPartialChainerPreset(record, true, out, {5, 2, 9}), 0);
    auto partial = Parse(out);
    const CXMLElement* pa =
        Child(*Children(*Child(partial->root, "Preset"), "PresetData")[0], "PluginSpecificXMLData");
    EXPECT_EQ(Names(*pa), "selected_slot,Snapshot,rack_mute,rack_bypass,Snapshot,slot,slot,slot");
    const auto picked = Children(*pa, "slot");
    int index = -1;
    picked[0]->GetAttrib("index", index);
    EXPECT_EQ(index, 5);
    picked[2]->GetAttrib("index", index);
    EXPECT_EQ(index, 9);
    EXPECT_EQ(Names(*picked[2]), "slot_recall_safe,slot_hot_plugin");

    // Entries that name no slot are taken by position.
    tq_session::ZSTQChainer positional;
    positional.m_preset = kRackChunk;
    positional.m_plugs = {Plug(-1, "TGAN", tq_session::eSetupType_A, "SETUP_A")};
    ASSERT_EQ(GetPartialChainerPreset(positional, false, out, {0}), 0);
    EXPECT_NE(std::string(out.GetPtr(), out.GetPtrSize()).find("&apos;TGAN&apos;"), std::string::npos);
    // A stored chunk without "Preset" comes back as it was; one that is not XML is an error.
    positional.m_preset = "<Other><x/></Other>";
    ASSERT_EQ(GetFullChainerPreset(positional, false, out), 0);
    EXPECT_NE(std::string(out.GetPtr(), out.GetPtrSize()).find("<Other>"), std::string::npos);
    EXPECT_EQ(std::string(out.GetPtr(), out.GetPtrSize()).find("slot"), std::string::npos);
    positional.m_preset = "<Broken";
    EXPECT_NE(GetFullChainerPreset(positional, false, out), 0);
    // The element-name predicate never matches an empty name.
    CXMLElement unnamed;
    EXPECT_FALSE(FCompareByElementName("")(&unnamed));
    EXPECT_TRUE(FCompareByElementName("slot")(slotsA[0]));
}

// Each build reads the rack chunk it is given: a text built again gives the same chain, whatever was
// built in between, and a changed text its own (its marks and its declaration).
TEST(RackPresetChunk, EachBuildTakesTheRackChunkItIsGiven)
{
    std::string selected = kRackChunk;
    selected.replace(selected.find("-1</selected_slot>"), 2, "3");
    const std::string declared = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + std::string(kRackChunk);
    const std::vector<std::string> texts = {kRackChunk, selected, declared};
    tq_session::ZSTQChainer record;
    record.m_plugs = {Plug(0, "TGAN", tq_session::eSetupType_A, "SETUP_A")};
    const auto build = [&](const std::string& text)
    {
        record.m_preset = text;
        zxZefraV9_7::Utils::ZCStMemObj out;
        EXPECT_EQ(GetFullChainerPreset(record, false, out), 0);
        return std::string(out.GetPtr(), out.GetPtrSize());
    };
    std::vector<std::string> first;
    for (const std::string& text : texts)
        first.push_back(build(text));
    EXPECT_NE(first[0].find("<selected_slot>-1</selected_slot>"), std::string::npos) << first[0];
    EXPECT_NE(first[1].find("<selected_slot>3</selected_slot>"), std::string::npos) << first[1];
    EXPECT_EQ(first[0].find("<?xml"), std::string::npos) << first[0];
    EXPECT_EQ(first[2].find("<?xml"), 0u) << first[2];
    EXPECT_EQ("\n" + first[0], first[2].substr(first[2].find("?>") + 2));
    for (size_t k : {2u, 0u, 1u, 0u})
        EXPECT_EQ(build(texts[k]), first[k]) << texts[k];
}

TEST(RackPresetChunk, SwapSlotsExchangesTheContentsOfTwoSlotElements)
{
    tq_session::ZSTQChainer record;
    record.m_preset = kRackChunk;
    record.m_plugs = {Plug(0, "TGAN", tq_session::eSetupType_A, "SETUP_A")};
    zxZefraV9_7::Utils::ZCStMemObj out;
    ASSERT_EQ(GetPartialChainerPreset(record, false, out, {0, 1}), 0);
    auto built = Parse(out);
    CXMLElement* specific = const_cast<CXMLElement*>(
        Child(*Children(*Child(built->root, "Preset"), "PresetData")[0], "PluginSpecificXMLData"));
    const size_t first = specific->GetSubElementCount() - 2;
    CXMLElement* occupied = specific->GetSubElement(first);
    CXMLElement* empty = specific->GetSubElement(first + 1);
    EXPECT_EQ(ZCTrelliqCore::SwapSlots(specific, first, first + 1), 0);
    // The elements stay in place (with their index); their contents changed places.
    EXPECT_EQ(specific->GetSubElement(first), occupied);
    EXPECT_EQ(Names(*occupied), "slot_recall_safe,slot_hot_plugin");
    EXPECT_EQ(Names(*empty), "slot_data,slot_recall_safe,slot_hot_plugin");
    EXPECT_EQ(Child(*empty, "slot_data")->GetParent(), empty);
    EXPECT_EQ(ZCTrelliqCore::SwapSlots(specific, 0, 99), -1);
    CXMLElement* x = occupied;
    CXMLElement* y = empty;
    EXPECT_EQ(ZCTrelliqCore::SwapElements(x, y), 0);
    EXPECT_EQ(x, empty);
    EXPECT_EQ(y, occupied);
}

TEST_F(RackTest, AChainRoundTripsThroughItsSessionRecord)
{
    ZCTrelliqRack* source = MakeRack(2);
    ASSERT_NE(source, nullptr);
    const int from = LastInstance();
    // Three plug-ins in setup A (one recall safe, one a hot plug-in), one in setup B.
    Run(from, "insert 0 TGAN");
    Run(from, "insert 1 TDLY");
    Run(from, "insert 2 TCMP");
    Run(from, "param 0 0 250");
    Run(from, "recallsafe 1");
    Run(from, "hot 2 2");
    const unsigned setA = ZPAPI_1::MakeFourCC('s', 'e', 't', 'A');
    const unsigned setB = ZPAPI_1::MakeFourCC('s', 'e', 't', 'B');
    ASSERT_EQ(source->Chainer()->Preset()->SetActiveSetupType(setB), 0);
    Run(from, "insert 0 TGAN");
    ASSERT_EQ(source->Chainer()->Preset()->SetActiveSetupType(setA), 0);
    zxZefraV9_7::Utils::ZCStMemObj chain;
    ASSERT_EQ(source->GetPreset(chain), 0);
    tq_session::ZSTQChainer record;
    ASSERT_EQ(ChainerRecordFromPreset(*m_Core->Session(), chain, record), 0);
    ASSERT_EQ(record.m_plugs.size(), 4u);

    ZCTrelliqRack* target = MakeRack(2);
    ASSERT_NE(target, nullptr);
    const int to = LastInstance();
    zxZefraV9_7::Utils::ZCStMemObj rebuilt;
    ASSERT_EQ(GetFullChainerPreset(record, false, rebuilt), 0);
    ASSERT_EQ(target->SetPreset(rebuilt), 0);
    auto chainOf = [this](int instance) { return ChainOf(instance); };
    const std::string expected = chainOf(from);
    EXPECT_EQ(chainOf(to), expected);
    EXPECT_NE(expected.find("slot B 0: TGAN"), std::string::npos) << expected;

    // A recall errand for slot 1 only: slot 1 takes the record's plug-in, the rest stays.
    Run(to, "replace 0 TDLY");
    Run(from, "replace 1 TGAN");
    ASSERT_EQ(source->GetPreset(chain), 0);
    tq_session::ZSTQChainer changed;
    ASSERT_EQ(ChainerRecordFromPreset(*m_Core->Session(), chain, changed), 0);
    ZCRackPresetLoaderErrand errand(target, changed, true, {1});
    errand.Run();
    EXPECT_EQ(errand.Result(), 0);
    const std::string after = chainOf(to);
    EXPECT_EQ(Line(after, "slot A 0:").find("slot A 0: TDLY"), 0u) << after;
    EXPECT_EQ(Line(after, "slot A 1:").find("slot A 1: TGAN"), 0u) << after;
    EXPECT_EQ(Line(after, "slot A 2:"), Line(expected, "slot A 2:"));
    // A full errand sets the whole chain again.
    ZCRackPresetLoaderErrand full(target, changed, false, {});
    full.Run();
    EXPECT_EQ(full.Result(), 0);
    EXPECT_EQ(chainOf(to), chainOf(from));
}

// A recall's loads go to whichever thread is free, the calling one among them: each runs exactly
// once, however many workers take from the batch, and with no worker all run on the calling thread.
TEST(RackPresetLoadShare, EveryLoadOfABatchRunsOnceOnWhicheverThreadTakesIt)
{
    for (const int workers : {0, 1, 3, 8})
    {
        ZCRackPresetLoadShare::Batch batch;
        // Without a rack a load fails at once: its result shows that it ran.
        for (int k = 0; k < 50; ++k)
            batch.loads.emplace_back(
                new ZCRackPresetLoaderErrand(nullptr, tq_session::ZSTQChainer(), true, {}));
        ZCErrandManager pool(workers, false);
        const size_t mine = batch.Run(&pool);
        if (workers == 0)
        {
            EXPECT_EQ(mine, 50u);
        }
        for (const auto& load : batch.loads)
            ASSERT_EQ(load->Result(), -1) << workers << " workers";
        EXPECT_GE(batch.next.load(), batch.loads.size());
        EXPECT_EQ(batch.RunLoads(), 0u) << "nothing is left once Run returns";
    }
    ZCRackPresetLoadShare::Batch none;
    EXPECT_EQ(none.Run(nullptr), 0u);
}

// An errand that holds its worker until it is let go (or, should the code under test wait for it,
// until a long fallback lets it go, so that the test fails instead of hanging).
class HoldingErrand : public ZCErrand
{
public:
    HoldingErrand() : ZCErrand(true, true) {}
    ~HoldingErrand() override { LeaveQueue(); }
    void Release()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Released = true;
        m_Changed.notify_all();
    }
    std::atomic<bool> finished{false};

protected:
    void TheRealWorker() override
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        m_Changed.wait_for(lock, std::chrono::seconds(30), [this] { return m_Released; });
        finished = true;
    }

private:
    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    bool m_Released = false;
};

// A worker that has not begun its share when the calling thread has taken the last load does not
// hold the batch: Run returns once the loads under way are done, and the share that runs later,
// after the batch has gone, takes nothing.
TEST(RackPresetLoadShare, AWorkerThatHasNotBegunItsShareHoldsNoBatch)
{
    ZCErrandManager pool(2, false);
    // Worker 1 runs this errand first in its next pass: its share of the batch waits behind it.
    HoldingErrand* holder = new HoldingErrand;
    ASSERT_EQ(pool.AddErrand(holder, 1), 0);
    bool heldWhenRunReturned = false;
    {
        ZCRackPresetLoadShare::Batch batch;
        for (int k = 0; k < 50; ++k)
            batch.loads.emplace_back(
                new ZCRackPresetLoaderErrand(nullptr, tq_session::ZSTQChainer(), true, {}));
        batch.Run(&pool);
        heldWhenRunReturned = !holder->finished.load();
        for (const auto& load : batch.loads)
            EXPECT_EQ(load->Result(), -1) << "every load ran before Run returned";
    }
    holder->Release(); // the held worker now reaches its share, whose batch is gone
    while (!pool.AreAllErrandsDone())
        std::this_thread::yield();
    EXPECT_TRUE(heldWhenRunReturned) << "Run waited for the held worker's pass";
}

// A slot's current setup is its own preset text's, build after build, however often the same texts
// come back and in whatever order (as a show recalls its snapshots again and again).
TEST(RackPresetChunk, EachBuildTakesTheCurrentSetupOfTheTextItIsGiven)
{
    const struct
    {
        const char* active;
        const char* expected;
    } steps[] = {{"SETUP_B", "setB"}, {"SETUP_A", "setA"}, {"SETUP_B", "setB"}, {"none", "setA"},
                 {"SETUP_B", "setB"}, {"SETUP_B", "setB"}, {"SETUP_A", "setA"}};
    for (int round = 0; round < 2; ++round)
        for (const auto& step : steps)
        {
            tq_session::ZSTQChainer record;
            record.m_preset = kRackChunk;
            record.m_plugs = {Plug(3, "TGAN", tq_session::eSetupType_A, step.active)};
            if (round == 1) // the same setups in texts that are not XML after the header: setup A
                record.m_plugs[0].m_preset += "<unclosed";
            zxZefraV9_7::Utils::ZCStMemObj out;
            ASSERT_EQ(GetPartialChainerPreset(record, true, out, {3}), 0);
            auto built = Parse(out);
            const CXMLElement* specific =
                Child(*Children(*Child(built->root, "Preset"), "PresetData")[0], "PluginSpecificXMLData");
            const CXMLElement* data = Child(*Children(*specific, "slot")[0], "slot_data");
            ASSERT_NE(data, nullptr);
            EXPECT_EQ(Child(*data, "plugin_current_setup")->GetText(), round == 0 ? step.expected : "setA")
                << step.active << " round " << round;
        }
}

namespace
{

// The chunk as a tree of the stored chunk with every mark and slot appended as elements, written by
// the tree writer: the layout the streamed chunk must give byte for byte.
std::string TreeChain(const tq_session::ZSTQChainer& rack, bool snapshot, const std::vector<int>& slots)
{
    CXMLElement root;
    zxZefraV9_7::XML::CXMLTreeBuilder tree(root);
    if (tree.BuildFromSingleBuffer(rack.m_preset.data(), rack.m_preset.size()) != 0)
        return "not XML";
    auto add = [](CXMLElement& parent, const char* name, const std::string& text)
    {
        CXMLElement* e = new CXMLElement(name, text);
        parent.push_back(e);
        return e;
    };
    auto flag = [](bool value) { return std::string(value ? "true" : "false"); };
    const bool named = std::any_of(rack.m_plugs.begin(), rack.m_plugs.end(),
                                   [](const tq_session::ZSPlug& p) { return p.m_slot >= 0; });
    CXMLElement* preset = const_cast<CXMLElement*>(Child(root, "Preset"));
    for (CXMLElement* data : preset ? preset->GetSubElements() : zxZefraV9_7::XML::ElementVec())
    {
        CXMLElement* specific = data->GetName() == "PresetData"
                                    ? const_cast<CXMLElement*>(Child(*data, "PluginSpecificXMLData"))
                                    : nullptr;
        if (!specific)
            continue;
        std::string setupName;
        data->GetAttrib("Setup", setupName);
        const auto setup = setupName == "SETUP_B" ? tq_session::eSetupType_B : tq_session::eSetupType_A;
        add(*specific, "rack_mute", flag(rack.m_mute));
        add(*specific, "rack_bypass", flag(rack.m_bypass));
        auto& children = specific->GetSubElements();
        const auto stored = std::find_if(children.begin(), children.end(),
                                         [](const CXMLElement* e) { return e->GetName() == "Snapshot"; });
        if (snapshot)
            add(*specific, "Snapshot", "");
        else if (stored != children.end())
        {
            delete *stored;
            children.erase(stored);
        }
        for (int s : slots)
        {
            CXMLElement* slot = add(*specific, "slot", "");
            slot->AddAttrib("index", s);
            const tq_session::ZSPlug* plug = nullptr;
            for (size_t k = 0; k < rack.m_plugs.size(); ++k)
                if (named ? rack.m_plugs[k].m_slot == s && rack.m_plugs[k].m_setup_type == setup
                          : int(k) == s)
                    plug = &rack.m_plugs[k];
            if (plug)
            {
                CXMLElement* slotData = add(*slot, "slot_data", "");
                add(*slotData, "plugin_preset", plug->m_preset)->SetCDATA(true);
                CXMLElement own;
                zxZefraV9_7::XML::CXMLTreeBuilder ownTree(own);
                std::string active;
                if (ownTree.BuildFromSingleBuffer(plug->m_preset.data(), plug->m_preset.size()) == 0)
                    GetActiveSetupFromPresetChunk(own, active);
                add(*slotData, "plugin_current_setup", active == "SETUP_B" ? "'setB'" : "'setA'");
                add(*slotData, "plugin_name", plug->m_plugin_name);
                add(*slotData, "plugin_vendor", plug->m_vendor_name);
                std::string id = plug->m_plugin_id.substr(0, 4);
                id.resize(4, ' ');
                add(*slotData, "plugin_id", "'" + id + "'");
                add(*slotData, "plugin_bypass", flag(plug->m_bypass));
                add(*slotData, "plugin_disabled", flag(plug->m_disabled));
                add(*slotData, "plugin_side_chain", flag(plug->m_side_chain));
            }
            add(*slot, "slot_recall_safe", flag(plug && plug->m_recall_safe));
            add(*slot, "slot_hot_plugin", std::to_string(plug ? plug->m_hot_plugin : -1));
        }
    }
    std::string text;
    tree.WriteToString(text);
    return text;
}

// Every build of a record, full and partial, for a load and for a recall, against the tree's bytes.
void ExpectTheTreesBytes(const tq_session::ZSTQChainer& record, const std::string& what)
{
    const std::vector<std::vector<int>> lists = {{0, 1, 2, 3, 4, 5, 6, 7}, {6, 1, 9}, {}};
    for (const std::vector<int>& slots : lists)
        for (const bool snapshot : {false, true})
        {
            zxZefraV9_7::Utils::ZCStMemObj out;
            ASSERT_EQ(GetPartialChainerPreset(record, snapshot, out, slots), 0) << what;
            EXPECT_EQ(std::string(out.GetPtr(), out.GetPtrSize()), TreeChain(record, snapshot, slots))
                << what << ", " << slots.size() << " slots, snapshot " << snapshot;
        }
}

} // namespace

// The chunk of each rack of a working session (its rows as the store keeps them), and of stored
// chunks with what a tree writer treats apart (entities in names and attributes, a section end in a
// preset text, a declaration whose encoding the text outgrows, a stored "Snapshot", texts on the
// elements the slots go into), reads byte for byte as the tree of the same elements written whole.
TEST_F(RackTest, AStreamedChainIsTheTreeWritersTextByteForByte)
{
    // Two racks of the session, their chains edited through the stand-in and stored in their rows.
    void* handles[2] = {nullptr, nullptr};
    ZCTQ_RECT rect = {0, 0, 640, 96};
    for (void*& handle : handles)
        ASSERT_EQ(TQCCreateRack(m_Engine, &handle, &m_FakeView, rect, 2, &RackGUI::Notify, &m_RackGUI), 0);
    auto* first = static_cast<ZCTrelliqRack*>(handles[0]);
    const int a = LastInstance() - 1;
    Run(a, "insert 0 TGAN");
    Run(a, "insert 1 TDLY");
    Run(a, "insert 2 TCMP");
    Run(a, "param 1 0 125");
    Run(a, "recallsafe 2");
    Run(a, "hot 0 1");
    ASSERT_EQ(first->Chainer()->Preset()->SetActiveSetupType(ZPAPI_1::MakeFourCC('s', 'e', 't', 'B')), 0);
    Run(a, "insert 3 TGAN");
    Run(LastInstance(), "insert 0 TCMP");
    Run(LastInstance(), "bypass 0");
    for (int pass = 0; pass < 12; ++pass) // the deferred writes of the chain edits
        ASSERT_EQ(TQCDoIdle(m_Engine, nullptr, false), 0);
    tq_session::VecZSTQChainer stored;
    ASSERT_TRUE(m_Core->Session()->i_get_racks(stored, -1).ok());
    ASSERT_EQ(stored.size(), 2u);
    for (const tq_session::ZSTQChainer& record : stored)
        ExpectTheTreesBytes(record, "stored rack " + std::to_string(record.m_number));
    // The whole chain as the stand-in gives it, read into a record by the session's chunk parser.
    zxZefraV9_7::Utils::ZCStMemObj chain;
    ASSERT_EQ(first->GetPreset(chain), 0);
    tq_session::ZSTQChainer whole;
    ASSERT_EQ(ChainerRecordFromPreset(*m_Core->Session(), chain, whole), 0);
    ASSERT_EQ(whole.m_plugs.size(), 4u);
    ExpectTheTreesBytes(whole, "the chain of the first rack");

    const std::string header = "<Preset><PresetHeader><ActiveSetup>SETUP_A</ActiveSetup></PresetHeader>";
    const struct
    {
        const char* what;
        std::string chunk;
        std::string name;
        std::string preset;
    } cases[] = {
        {"the table's chunk", kRackChunk, "Gain & <Co> \"x\" 'y'",
         Plug(0, "TGAN", tq_session::eSetupType_A, "SETUP_B").m_preset},
        {"a section end in a preset", kRackChunk, "Gain",
         "<PresetChunkXMLTree><x>]]></x></PresetChunkXMLTree>"},
        {"a declaration the text outgrows",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><PresetChunkXMLTree>" + header +
             "<PresetData "
             "Setup=\"SETUP_A\"><PluginSpecificXMLData/></PresetData></Preset></PresetChunkXMLTree>",
         "Verst\xc3\xa4rker", "<PresetChunkXMLTree/>"},
        {"a declaration kept",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><PresetChunkXMLTree>" + header +
             "<PresetData "
             "Setup=\"SETUP_B\"><PluginSpecificXMLData/></PresetData></Preset></PresetChunkXMLTree>",
         "Gain", "not XML at all"},
        {"texts and attributes on the way down",
         "<PresetChunkXMLTree a=\"1&#9;2\">root text" + header +
             "<PresetData Setup=\"SETUP_A\" note=\"&lt;&amp;\">data<PluginSpecificXMLData k=\"v\">specific"
             "<![CDATA[kept]]><Snapshot/><x><y>deep</y></x></PluginSpecificXMLData><after/></PresetData>"
             "<Other>o</Other></Preset><Tail/></PresetChunkXMLTree>",
         "", ""},
        {"no preset", "<PresetChunkXMLTree><Other/></PresetChunkXMLTree>", "Gain", "<p/>"},
    };
    for (const auto& c : cases)
    {
        tq_session::ZSTQChainer record;
        record.m_preset = c.chunk;
        record.m_bypass = true;
        record.m_plugs = {Plug(1, "TGAN", tq_session::eSetupType_A, "SETUP_A"),
                          Plug(6, "TD", tq_session::eSetupType_B, "SETUP_B")};
        record.m_plugs[0].m_plugin_name = c.name;
        record.m_plugs[0].m_vendor_name = c.name;
        record.m_plugs[1].m_preset = c.preset;
        ExpectTheTreesBytes(record, c.what);
    }
}
