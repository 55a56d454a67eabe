// The command list: adding, moving and detaching events, finding their holders, and the "Commands"
// element built from the list and read back into it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/xml/tree/ZUXMLSubElements.h"
#include "rceditor/model/ZCCommandManager.h"
#include "tests/rceditor/TQEditorXML.h"

using zxZefraV9_7::XML::CXMLElement;

namespace
{

// Checks the editor's command list in memory, with no window, file or engine. A command comes into
// being when a MIDI or key event is added under its name; events are then moved or detached, and
// the list is turned into an XML element and read back. Names returns the names in list order, so
// one comparison covers both content and order. Each test has its own manager, but the steps
// inside a test build on one another and cannot be reordered freely.
std::vector<std::string> Names(const ZCCommandManager& manager)
{
    std::vector<std::string> names;
    for (size_t i = 0; i < manager.GetCommandCount(); ++i)
        names.push_back(manager.GetCommand(i)->GetName().c_str());
    return names;
}

// The arguments are message type, number, param, channel and big number. The param of 64 is
// neither -1 nor -2, so the tests can tell whether a command replaced it.
const ZCMIDIEvent kCC7("Control Change", 7, 64, 0, 0);

} // namespace

TEST(CommandList, AddingEvents)
{
    ZCCommandManager manager;
    // A MIDI event needs a name of the vocabulary; a key event does not.
    EXPECT_EQ(manager.AddCommand("Store Snapshot", kCC7), nullptr);
    EXPECT_EQ(manager.AddCommand("", kCC7), nullptr);
    // The freedom of key events ends at the empty name, which is refused for them too.
    EXPECT_EQ(manager.AddCommand("", ZCKeyEvent(65)), nullptr);
    EXPECT_EQ(manager.GetCommandCount(), 0u);
    ZCCommand* store = manager.AddCommand("Store Snapshot", ZCKeyEvent(65));
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetCommandType(), eCommandKindNone);
    // A later MIDI event joins it with its param as it came.
    EXPECT_EQ(manager.AddCommand("Store Snapshot", kCC7), store);
    ASSERT_NE(store->GetMIDIEvent(), nullptr);
    // The command has no kind, so the 64 is left alone; the commands of a kind below overwrite
    // theirs.
    EXPECT_EQ(store->GetMIDIEvent()->GetParam(), 64);
    EXPECT_EQ(store->GetCommandType(), eCommandKindNone);

    // The param follows the command's kind: -1 for a trigger, -2 for a value or a toggle.
    const struct
    {
        const char* name;
        int type;
        int param;
    } kinds[] = {{"Recall Next Snapshot", 1, -1}, {"Rack On/Off", 2, -2}, {"Output Gain Rack #100", 3, -2}};
    for (const auto& k : kinds)
    {
        // All three commands get the same event and none is refused: AddCommand does not look for
        // another holder, so a caller that wants only one has to ask IsExist first. The param of
        // 30 is replaced each time.
        ZCCommand* c = manager.AddCommand(k.name, ZCMIDIEvent("Note Off", 1, 30, 2, 0));
        ASSERT_NE(c, nullptr) << k.name;
        EXPECT_EQ(c->GetCommandType(), k.type) << k.name;
        EXPECT_EQ(c->GetMIDIEvent()->GetParam(), k.param) << k.name;
    }
    // Commands stand in the order they were first added, and "Store Snapshot" appears once
    // although two events were added to it.
    EXPECT_EQ(Names(manager), (std::vector<std::string>{"Store Snapshot", "Recall Next Snapshot",
                                                        "Rack On/Off", "Output Gain Rack #100"}));
    wxString midi, key;
    EXPECT_TRUE(manager.GetEventStringForCommand("Store Snapshot", midi, key));
    // The text is channel, then number: channel 0, controller 7.
    EXPECT_EQ(midi, wxString("CC 0/7"));
    EXPECT_EQ(key, wxString("A"));
    EXPECT_TRUE(manager.GetEventStringForCommand("Rack On/Off", midi, key));
    // Note number 1 on channel 2 reads as C#-2, so number 0 is C-2.
    EXPECT_EQ(midi, wxString("Note 2/C#-2"));
    // The variable still held "A" from the call before, so this also shows that a missing event
    // clears the text.
    EXPECT_EQ(key, wxString());
    EXPECT_FALSE(manager.GetEventStringForCommand("Bypass On/Off", midi, key));
    EXPECT_EQ(manager.GetCommandByCommandName(nullptr), nullptr);
    EXPECT_EQ(manager.GetCommandByCommandName(""), nullptr);
}

TEST(CommandList, FindingMovingAndDetachingEvents)
{
    ZCCommandManager manager;
    manager.AddCommand("Rack On/Off", kCC7);
    manager.AddCommand("Rack On/Off", ZCKeyEvent(114));
    manager.AddCommand("Store Snapshot", ZCKeyEvent(115));
    manager.AddCommand("Store Snapshot", ZCMIDIEvent("Control Change", 8, 3, 0, 0));

    ZTCommandName holder;
    // A command of a kind ignores the param; one of no kind compares it.
    EXPECT_TRUE(manager.IsExist(ZCMIDIEvent("Control Change", 7, 99, 0, 0), holder));
    EXPECT_STREQ(holder.c_str(), "Rack On/Off");
    // "Store Snapshot" has no kind and holds controller 8 with param 3, so param 4 is a different
    // event to it and param 3 the same.
    EXPECT_FALSE(manager.IsExist(ZCMIDIEvent("Control Change", 8, 4, 0, 0), holder));
    EXPECT_TRUE(manager.IsExist(ZCMIDIEvent("Control Change", 8, 3, 0, 0), holder));
    EXPECT_STREQ(holder.c_str(), "Store Snapshot");
    // Only the param is ignored for a command of a kind: the same controller on channel 1 instead
    // of 0 is not found.
    EXPECT_FALSE(manager.IsExist(ZCMIDIEvent("Control Change", 7, 99, 1, 0), holder));
    EXPECT_TRUE(manager.IsExist(ZCKeyEvent(114), holder));
    EXPECT_FALSE(manager.IsExist(ZCKeyEvent(116), holder));

    // Moving the key to another command; from an unknown command nothing happens.
    manager.AssignKeyEventToCommand("Bypass On/Off", "Rack Mute On/Off", ZCKeyEvent(114));
    // The key 114 does exist, but under "Rack On/Off"; a wrong source name must not create the
    // target.
    EXPECT_EQ(manager.GetCommandByCommandName("Rack Mute On/Off"), nullptr);
    // With the right source the key leaves the old command, and the target is added to the list
    // because it was not there yet.
    manager.AssignKeyEventToCommand("Rack On/Off", "Rack Mute On/Off", ZCKeyEvent(114));
    EXPECT_EQ(manager.GetCommandByCommandName("Rack On/Off")->GetKeyEvent(), nullptr);
    ASSERT_TRUE(manager.IsExist(ZCKeyEvent(114), holder));
    EXPECT_STREQ(holder.c_str(), "Rack Mute On/Off");
    manager.AssignMidiEventToCommand("Rack On/Off", "Recall Next Snapshot", kCC7);
    ASSERT_TRUE(manager.IsExist(kCC7, holder));
    EXPECT_STREQ(holder.c_str(), "Recall Next Snapshot");
    // The moved event takes on the kind of its new command: the param of 64 becomes -1 for a
    // trigger.
    EXPECT_EQ(manager.GetCommandByCommandName("Recall Next Snapshot")->GetMIDIEvent()->GetParam(), -1);
    // Both its key and its MIDI event have been moved away by now, and a command without events
    // may be deleted.
    EXPECT_TRUE(manager.GetCommandByCommandName("Rack On/Off")->canDelete());

    manager.DetachMidiEventFromCommand("Store Snapshot");
    manager.DetachKeyEventFromCommand("Store Snapshot");
    manager.DetachKeyEventFromCommand("Rack Mute On/Off");
    manager.DetachAllEventFromCommand("Recall Next Snapshot");
    manager.DetachAllEventFromCommand("No Such Command");
    // The four are "Rack On/Off", "Store Snapshot" and the two targets created by the moves.
    // Detaching alone never shortens the list; building the element does.
    EXPECT_EQ(manager.GetCommandCount(), 4u); // the commands stay, without events
    for (size_t i = 0; i < manager.GetCommandCount(); ++i)
        EXPECT_TRUE(manager.GetCommand(i)->canDelete()) << i;
}

TEST(CommandList, BuildingTheCommandsElementPrunesCommandsWithoutEvents)
{
    ZCCommandManager manager;
    manager.AddCommand("Rack On/Off", ZCKeyEvent(114));
    manager.AddCommand("Bypass On/Off", ZCKeyEvent(98));
    manager.AddCommand("Input Gain", ZCMIDIEvent("Control Change", 7, 0, 3, 0));
    // The emptied command stands between two that keep their events, so the pruning has to take it
    // out of the middle and keep the order.
    manager.DetachKeyEventFromCommand("Bypass On/Off");
    // The caller owns the element that is returned.
    std::unique_ptr<CXMLElement> list(manager.GetCommandsInXMLElement());
    // Building the element changes the manager itself, not just the output.
    EXPECT_EQ(Names(manager), (std::vector<std::string>{"Rack On/Off", "Input Gain"}));
    EXPECT_EQ(zxZefraV9_7::XML::SubElementValue(list.get(), "NumberOfCommands"), "2");
    // Channel, number and big number are written in hexadecimal, key code and param in decimal.
    // The param was given as 0 and comes out as -2, since "Input Gain" is a value.
    EXPECT_EQ(
        tq_test::OneLine(*list),
        "<Commands><NumberOfCommands>2</NumberOfCommands>"
        "<Command><Name>Rack On/Off</Name><KEYBOARD><KeyCode>114</KeyCode></KEYBOARD></Command>"
        "<Command><Name>Input Gain</Name><MIDI><MessageType>Control "
        "Change</MessageType><Channel>0x03</Channel>"
        "<Number>0x07</Number><Param>-2</Param><BigNumber>0x00</BigNumber></MIDI></Command></Commands>");

    // Read back into another list: the same commands and events.
    ZCCommandManager other;
    ZCTQ_RC_FAILED_PARAMS midi = {}, keys = {};
    EXPECT_TRUE(other.SetCommandsFromXMLElement(list.get(), &midi, &keys));
    EXPECT_EQ(midi.count + keys.count, 0);
    EXPECT_EQ(Names(other), Names(manager));
    // The events are compared by content, as each manager has its own; index 1 is "Input Gain" in
    // both lists.
    EXPECT_EQ(*other.GetCommand(1)->GetMIDIEvent(), *manager.GetCommand(1)->GetMIDIEvent());

    // A list in which no command has an event writes none.
    manager.DetachAllEventFromCommand("Rack On/Off");
    manager.DetachAllEventFromCommand("Input Gain");
    EXPECT_EQ(tq_test::OneLine(manager.GetCommandsInXMLElement()),
              "<Commands><NumberOfCommands>0</NumberOfCommands></Commands>");
    // The last two commands were pruned by the call above.
    EXPECT_EQ(manager.GetCommandCount(), 0u);
}

TEST(CommandList, ReadingIntoTheList)
{
    ZCCommandManager manager;
    manager.AddCommand("Rack On/Off", ZCKeyEvent(114));
    ZCTQ_RC_FAILED_PARAMS midi = {}, keys = {};
    // No element: the list stays. An element without children empties it.
    EXPECT_TRUE(manager.SetCommandsFromXMLElement(nullptr, &midi, &keys));
    EXPECT_EQ(manager.GetCommandCount(), 1u);
    EXPECT_TRUE(manager.SetCommandsFromXMLElement(tq_test::Parse("<Commands/>").get(), &midi, &keys));
    EXPECT_EQ(manager.GetCommandCount(), 0u);

    // Problems go to null records without harm; other children are passed by; an empty name or
    // none at all leaves the command out.
    const std::string text =
        "<Commands><NumberOfCommands>9</NumberOfCommands><Other/>"
        "<Command><Name>Bogus</Name><KEYBOARD><KeyCode>66</KeyCode></KEYBOARD></Command>"
        "<Command><Name></Name><KEYBOARD><KeyCode>67</KeyCode></KEYBOARD></Command>"
        "<Command><KEYBOARD><KeyCode>68</KeyCode></KEYBOARD></Command>"
        "<Command><Name>Rack On/Off</Name><KEYBOARD><KeyCode>66</KeyCode></KEYBOARD></Command>"
        "</Commands>";
    // The stated number of 9 is not relied on. "Bogus" is kept with key 66 despite its unknown
    // name, the commands with keys 67 and 68 have no usable name, and "Rack On/Off" is dropped
    // because key 66 is already taken.
    EXPECT_FALSE(manager.SetCommandsFromXMLElement(tq_test::Parse(text).get(), nullptr, nullptr));
    EXPECT_EQ(Names(manager), (std::vector<std::string>{"Bogus"}));
    // Reading replaces the list, so the "Bogus" left from the first pass does not clash with the
    // one read now.
    EXPECT_FALSE(manager.SetCommandsFromXMLElement(tq_test::Parse(text).get(), &midi, &keys));
    ASSERT_EQ(midi.count, 1);
    // An unknown name is recorded with the MIDI problems even though this command has only a key.
    EXPECT_EQ(midi.entries[0].code, 23);
    EXPECT_STREQ(midi.entries[0].name, "Bogus");
    ASSERT_EQ(keys.count, 1);
    // For a key used twice the entry names the later command, which was left out, and then the one
    // that holds the key.
    EXPECT_EQ(keys.entries[0].code, 28);
    EXPECT_STREQ(keys.entries[0].name, "Rack On/Off");
    EXPECT_STREQ(keys.entries[0].secondName, "Bogus");
}
