// XML element tree: construction and copying, attributes and their stored text, tree operations,
// the name index, sub-element lookups and the element filters.
#include "foundation/xml/tree/CMapNames.h"
#include "foundation/xml/tree/CXMLElement.h"
#include "foundation/xml/filter/FMatchElementAttribNameAndBlockValueOrNone.h"
#include "foundation/xml/filter/FMatchElementAttribNameAndValueOrNone.h"
#include "foundation/xml/filter/FMatchElementName.h"
#include "foundation/xml/filter/ZUXMLFilters.h"
#include "foundation/xml/tree/ZUXMLSubElements.h"

#include <gtest/gtest.h>

#include <iomanip>
#include <string>
#include <vector>

using namespace zxZefraV9_7;
using namespace zxZefraV9_7::XML;

namespace
{

// Names of the direct sub-elements, joined by blanks.
std::string SubNames(const CXMLElement& e)
{
    // A null slot shows as "(null)", so a copy that kept such a slot would not give the same text
    // as one that skipped it.
    std::string names;
    for (const CXMLElement* sub : e.GetSubElements())
        names += (names.empty() ? "" : " ") + std::string(sub ? sub->GetName().c_str() : "(null)");
    return names;
}

// The element is allocated here and belongs to the parent it is pushed into.
CXMLElement* Leaf(const char* name, const char* text = "")
{
    return new CXMLElement(name, text);
}

} // namespace

TEST(XMLElementConstruction, TextsOfTheConstructors)
{
    // A length byte comes first: 3 takes "abc", and the 'z' behind it must not be read.
    const unsigned char pascal[] = {3, 'a', 'b', 'c', 'z'};
    // The zero byte in the middle shows that the constructor with a length keeps three bytes and
    // does not stop at the zero.
    const char bytes[] = {'x', '\0', 'y'};
    struct Case
    {
        CXMLElement element;
        std::string text;
    };
    std::vector<Case> cases;
    cases.push_back({CXMLElement("e", "text"), "text"});
    cases.push_back({CXMLElement("e", pascal), "abc"});
    cases.push_back({CXMLElement("e", bytes, 3ul), std::string(bytes, 3)});
    cases.push_back({CXMLElement("e", true), "true"});
    cases.push_back({CXMLElement("e", false), "false"});
    // A plain double is written with six significant digits; `std::fixed` gives six decimals, and
    // `std::hex` writes 255 as "ff" without a prefix.
    cases.push_back({CXMLElement("e", 1.0 / 3.0), "0.333333"});
    cases.push_back({CXMLElement("e", 2.5, std::fixed), "2.500000"});
    cases.push_back({CXMLElement("e", 255, std::hex), "ff"});
    cases.push_back({CXMLElement("e", -7), "-7"});
    // The integer types have their own cases, with values at or beyond the limits of a narrower or
    // signed type, so a wrong overload would change the text.
    cases.push_back({CXMLElement("e", static_cast<unsigned short>(65535)), "65535"});
    cases.push_back({CXMLElement("e", static_cast<short>(-32768)), "-32768"});
    cases.push_back({CXMLElement("e", 4000000000u), "4000000000"});
    cases.push_back({CXMLElement("e", -5000000000l), "-5000000000"});
    cases.push_back({CXMLElement("e", std::string("12").size()), "2"});
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.element.GetText(), c.text);
        EXPECT_EQ(c.element.GetLastErr(), eNoErr);
    }
}

TEST(XMLElementConstruction, NamesAreCutAt31AndDefaultIsUninitialised)
{
    CXMLElement longName("abcdefghijklmnopqrstuvwxyz0123456789");
    // The 26 letters and five digits make up the 31 characters that are kept.
    EXPECT_STREQ(longName.GetName().c_str(), "abcdefghijklmnopqrstuvwxyz01234");
    // A null name is accepted and gives an empty one.
    CXMLElement nullName(nullptr, "t");
    EXPECT_TRUE(nullName.GetName().empty());

    CXMLElement empty;
    // Only the default constructor leaves this state; the constructors that take a name and a
    // content give `eNoErr` above.
    EXPECT_EQ(empty.GetLastErr(), eXMLElementUninitalized);
    EXPECT_TRUE(empty.GetName().empty());
    EXPECT_TRUE(empty.GetText().empty());
}

TEST(XMLElementCopy, DeepCopyIsValidAndAssignmentKeepsState)
{
    CXMLElement root("root", "t");
    root.AddAttrib("a", "1");
    root.SetCDATA(true);
    CXMLElement* child = Leaf("child", "c");
    child->push_back(Leaf("grand", "g"));
    root.push_back(child);
    // The state is set last, to show below that the copy constructor does not carry it over while
    // assignment does.
    root.SetLastErr(eXMLElementIncomplete);

    CXMLElement copy(root);
    EXPECT_EQ(copy.GetLastErr(), eNoErr);
    EXPECT_EQ(copy.GetText(), "t");
    EXPECT_TRUE(copy.IsCDATA());
    EXPECT_EQ(copy.GetAttribText(), root.GetAttribText());
    ASSERT_EQ(copy.GetSubElementCount(), 1u);
    // A different address means that the sub-element was copied and is not shared between the two
    // trees, which would otherwise both delete it.
    EXPECT_NE(copy.GetSubElement(0), child);
    ASSERT_EQ(copy.GetSubElement(0)->GetSubElementCount(), 1u);
    EXPECT_EQ(copy.GetSubElement(0)->GetSubElement(0)->GetText(), "g");

    CXMLElement uninitialised;
    CXMLElement fromDefault(uninitialised);
    // Copying even an uninitialised element gives a valid one, with an empty name.
    EXPECT_EQ(fromDefault.GetLastErr(), eNoErr);

    CXMLElement assigned("x", "y");
    assigned.push_back(Leaf("old"));
    // Assignment takes over everything from the source: the old sub-element goes, the name becomes
    // empty and the state becomes uninitialised.
    assigned = uninitialised;
    EXPECT_EQ(assigned.GetLastErr(), eXMLElementUninitalized);
    EXPECT_EQ(assigned.GetSubElementCount(), 0u);
    EXPECT_TRUE(assigned.GetName().empty());

    assigned = root;
    EXPECT_EQ(assigned.GetLastErr(), eXMLElementIncomplete);
    EXPECT_EQ(SubNames(assigned), "child");

    // Assigning an element from its own sub-element must not read freed memory.
    CXMLElement outer("outer");
    CXMLElement* inner = Leaf("inner", "i");
    inner->push_back(Leaf("deep"));
    outer.push_back(inner);
    // The source belongs to the tree that is being replaced, so its content has to be secured
    // before the old sub-elements are deleted. `inner` must not be used after this line.
    outer = *inner;
    EXPECT_STREQ(outer.GetName().c_str(), "inner");
    EXPECT_EQ(SubNames(outer), "deep");

    assigned = assigned; // nothing happens
    EXPECT_EQ(SubNames(assigned), "child");
}

TEST(XMLElementTree, ClearPromoteAndNullSlots)
{
    CXMLElement e("e", "text");
    e.AddAttrib("a", "1");
    e.push_back(Leaf("s"));
    e.SetLastErr(eXMLElementIncomplete);
    e.Clear();
    EXPECT_TRUE(e.GetName().empty());
    EXPECT_TRUE(e.GetText().empty());
    EXPECT_TRUE(e.GetAttribText().empty());
    EXPECT_EQ(e.GetSubElementCount(), 0u);
    // `Clear` empties the name, text, attributes and sub-elements but leaves the error state
    // alone.
    EXPECT_EQ(e.GetLastErr(), eXMLElementIncomplete);

    CXMLElement p("p");
    CXMLElement* a = Leaf("a");
    a->push_back(Leaf("a1"));
    a->push_back(Leaf("a2"));
    CXMLElement* b = Leaf("b");
    b->push_back(Leaf("b1"));
    p.push_back(a);
    p.push_back(Leaf("leaf"));
    p.push_back(b);
    // The sub-elements give way to their own sub-elements, in order. "leaf" has none, so it
    // disappears without a replacement.
    p.PromoteSubElements();
    EXPECT_EQ(SubNames(p), "a1 a2 b1");
    p.PromoteSubElements(); // sub-elements without sub-elements: none left
    EXPECT_EQ(p.GetSubElementCount(), 0u);
    p.PromoteSubElements();
    EXPECT_EQ(p.GetSubElementCount(), 0u);

    // A caller may take a child out by nulling its slot; copying and deleting skip the slot.
    CXMLElement holder("h");
    CXMLElement* taken = Leaf("taken");
    holder.push_back(taken);
    holder.push_back(Leaf("kept"));
    // From here the caller owns the element, which is why the test deletes it itself at the end.
    holder.GetSubElements()[0] = nullptr;
    CXMLElement copy(holder);
    EXPECT_EQ(SubNames(copy), "kept");
    delete taken;
}

TEST(XMLAttributes, AddSetGetAndTheirTexts)
{
    CXMLElement e("e");
    e.AddAttrib("n", "first");
    // `AddAttrib` appends without looking for the name, so duplicates can exist; a lookup finds
    // the first.
    e.AddAttrib("n", "second");
    e.AddAttrib("count", 42);
    std::string value;
    EXPECT_TRUE(e.GetAttrib("n", value));
    EXPECT_EQ(value, "first");
    // Replaces the first attribute of that name in its place and leaves the second as it is. A
    // name that is absent, as "new" below, is appended.
    e.SetAttrib("n", "changed");
    // Attributes are stored as one text: name="value", closed by a carriage return.
    EXPECT_EQ(e.GetAttribText(), "n=\"changed\"\rn=\"second\"\rcount=\"42\"\r");
    e.SetAttrib("new", -3);
    EXPECT_EQ(e.GetAttribText(), "n=\"changed\"\rn=\"second\"\rcount=\"42\"\rnew=\"-3\"\r");
    EXPECT_TRUE(e.AttribExists("count"));
    // The whole name has to match; a shorter or longer one does not.
    EXPECT_FALSE(e.AttribExists("coun"));
    EXPECT_FALSE(e.AttribExists("counts"));

    size_t begin = 0, end = 0;
    // The positions are offsets into the attribute text, from the first character of the value up
    // to its closing quote, which is not included.
    ASSERT_TRUE(e.FindAttribValuePosition("count", begin, end));
    EXPECT_EQ(e.GetAttribText().substr(begin, end - begin), "42");

    // Filled beforehand to show that a failed text lookup empties the result and does not leave
    // the old value there.
    value = "stale";
    EXPECT_FALSE(e.GetAttrib("absent", value));
    EXPECT_TRUE(value.empty());

    ZCFixedString<15> shortText("stale");
    EXPECT_FALSE(e.GetAttrib("absent", shortText));
    EXPECT_TRUE(shortText.empty());
    e.AddAttrib("long", "abcdefghijklmnopqrst");
    // Twenty characters are cut to the field's 15, and the lookup still counts as a success.
    EXPECT_TRUE(e.GetAttrib("long", shortText));
    EXPECT_STREQ(shortText.c_str(), "abcdefghijklmno");
}

TEST(XMLAttributes, NumbersFromAttributes)
{
    CXMLElement e("e");
    e.AddAttrib("plain", "123");
    e.AddAttrib("blanks", "  -45");
    e.AddAttrib("letters", "12ab");
    e.AddAttrib("huge", "99999");
    e.AddAttrib("ID", "7");
    struct Case
    {
        const char* name;
        bool found;
        int value;
    };
    // Leading blanks are allowed and trailing letters are not. Unlike the text forms, a failed
    // number lookup leaves the value as it was, here -1.
    const Case cases[] = {{"plain", true, 123},  {"blanks", true, -45}, {"letters", false, -1},
                          {"absent", false, -1}, {"huge", true, 99999}, {"ID", true, 7}};
    for (const Case& c : cases)
    {
        int value = -1;
        EXPECT_EQ(e.GetAttrib(c.name, value), c.found) << c.name;
        EXPECT_EQ(value, c.value) << c.name;
    }
    short s = -1;
    // The range is checked against the type asked for: 99999 reads as an int, but a short ends at
    // 32767.
    EXPECT_FALSE(e.GetAttrib("huge", s)); // does not fit a short
    EXPECT_EQ(s, -1);
    int id = 0;
    EXPECT_TRUE(e.GetID(id));
    EXPECT_EQ(id, 7);
    ZCFixedString<15> idText;
    EXPECT_TRUE(e.GetID(idText));
    EXPECT_STREQ(idText.c_str(), "7");
    EXPECT_STREQ(IDStr.c_str(), "ID");
}

TEST(XMLAttributes, ValueHoldingTheSeparatorCannotForgeAnAttribute)
{
    // A value holding a double quote and a carriage return used to end its attribute early, and
    // what followed became an attribute of its own.
    const std::string forged = "x\"\rAdmin=\"yes";
    CXMLElement e("e");
    e.AddAttrib("user", forged);
    // Stands behind the doubtful value, so a wrong end of "user" would also make this one
    // unreadable.
    e.AddAttrib("tail", "\r");
    EXPECT_FALSE(e.AttribExists("Admin"));
    std::string value;
    ASSERT_TRUE(e.GetAttrib("user", value));
    EXPECT_EQ(value, forged);
    ASSERT_TRUE(e.GetAttrib("tail", value));
    EXPECT_EQ(value, "\r");

    // The new value is shorter than the old one, so "tail" moves within the stored text and has to
    // be found at its new place.
    e.SetAttrib("user", "\"\r\r\"");
    ASSERT_TRUE(e.GetAttrib("user", value));
    EXPECT_EQ(value, "\"\r\r\"");
    ASSERT_TRUE(e.GetAttrib("tail", value));
    EXPECT_EQ(value, "\r");

    // Empty values and values that look like the end of an attribute, like the start of one, or
    // like both.
    const char* values[] = {
        "", "plain", "\"", "\r", "\"\r", "\r\r", "a\"\rb=\"c", "ends with quote\"", "=\"", "\"\r\"\r\"\r"};
    AttribVec pairs;
    // The names are the same throughout, so a value that was split or merged shows in the count or
    // in the order.
    for (const char* v : values)
        pairs.emplace_back("name", v);
    std::string text;
    CXMLElement::AttribVecToString(pairs, text);
    AttribVec back;
    EXPECT_EQ(CXMLElement::StringToAttribVec(text, back), eNoErr);
    ASSERT_EQ(back.size(), pairs.size());
    for (size_t i = 0; i < pairs.size(); ++i)
    {
        EXPECT_STREQ(back[i].m_name.c_str(), "name");
        EXPECT_STREQ(back[i].m_value.c_str(), values[i]) << i;
    }
    AttribStdStringVec whole;
    EXPECT_EQ(CXMLElement::StringToAttribStdStringVec(text, whole), eNoErr);
    ASSERT_EQ(whole.size(), pairs.size());
    // Index 6 is the value that imitates a second attribute b; it has to come back in one piece.
    EXPECT_EQ(whole[6].second, "a\"\rb=\"c");
}

TEST(XMLAttributes, SplittingAttributeTexts)
{
    AttribVec pairs;
    std::string longValue(300, 'v');
    std::string text =
        "abcdefghijklmnopqrstuvwxyz0123456789=\"" + longValue + "\"\rb=\"2\"\rc=\"unterminated";
    // The last value has no closing quote, which makes the call fail, but the two complete pairs
    // before it are kept.
    EXPECT_EQ(CXMLElement::StringToAttribVec(text, pairs), eXMLAttribMissing);
    ASSERT_EQ(pairs.size(), 2u);
    // `AttribVec` limits names to 31 characters and values to 255; the form with std::string below
    // returns the 300-character value whole.
    EXPECT_EQ(pairs[0].m_name.length(), 31u);
    EXPECT_EQ(pairs[0].m_value.length(), 255u);
    EXPECT_STREQ(pairs[1].m_value.c_str(), "2");

    AttribStdStringVec whole;
    EXPECT_EQ(CXMLElement::StringToAttribStdStringVec(text, whole), eXMLAttribMissing);
    ASSERT_EQ(whole.size(), 2u);
    EXPECT_EQ(whole[0].second, longValue);

    // Lookups in a damaged attribute text stop without reading past it.
    CXMLElement e("e");
    // Writes the stored text directly, past the functions that would build it properly. "b" is not
    // found because its value is not closed.
    e.GetAttribTextRef() = "a=\"1\"\rb=\"open";
    EXPECT_TRUE(e.AttribExists("a"));
    EXPECT_FALSE(e.AttribExists("b"));
    EXPECT_FALSE(e.AttribExists("c"));
}

TEST(XMLNameIndex, DepthsCountsAndOrder)
{
    // Two elements named "a" lie directly below the root and a third below "b", so different
    // depths give different counts.
    CXMLElement root("root");
    CXMLElement* a1 = Leaf("a", "first");
    CXMLElement* b = Leaf("b");
    CXMLElement* a2 = Leaf("a", "second");
    CXMLElement* deep = Leaf("a", "deep");
    b->push_back(deep);
    root.push_back(a1);
    root.push_back(b);
    root.push_back(a2);

    // Depth 0 indexes nothing, and depth 1 takes the direct sub-elements. The root itself is not
    // in the index, which the lookup of "root" below shows.
    CMapNames none(&root, 0);
    EXPECT_EQ(none.GetRoot(), &root);
    EXPECT_EQ(none.Count("a"), 0u);

    CMapNames direct(&root, 1);
    EXPECT_EQ(direct.Count("a"), 2u);
    EXPECT_EQ(direct.FindElement("a"), a1);
    EXPECT_EQ(direct.FindNthElement("a", 1), a2);
    EXPECT_EQ(direct.FindNthElement("a", 2), nullptr);
    EXPECT_EQ(direct.FindElement("root"), nullptr);

    // A depth beyond the tree's own is fine; this call also goes through a const root.
    CMapNames all(static_cast<const CXMLElement*>(&root), 5);
    EXPECT_EQ(all.Count("a"), 3u);
    ElementVec found;
    EXPECT_EQ(all.FindElements("a", found), 3u);
    ASSERT_EQ(found.size(), 3u);
    // The nearer elements come first: `a2` stands before `deep`, although in document order
    // `deep`, inside "b", would precede it.
    EXPECT_EQ(found[0], a1);
    EXPECT_EQ(found[1], a2);
    EXPECT_EQ(found[2], deep);
    std::vector<ZCFixedString<31>> names;
    all.GetNameList(names);
    // The list has an entry for each element and not for each name, sorted by name: "a" three
    // times, then "b".
    ASSERT_EQ(names.size(), 4u);
    EXPECT_STREQ(names[0].c_str(), "a");
    EXPECT_STREQ(names[2].c_str(), "a");
    EXPECT_STREQ(names[3].c_str(), "b");

    std::string text = "unchanged";
    EXPECT_EQ(all.GetElementText("missing", text), eXMLElementMissing);
    // A missing name is told by the returned error, and the caller's text is not touched.
    EXPECT_EQ(text, "unchanged");
    EXPECT_EQ(all.GetElementText("a", text), eNoErr);
    EXPECT_EQ(text, "first");
}

TEST(XMLSubElements, FirstChildByName)
{
    CXMLElement root("root");
    root.push_back(Leaf("Name", "one"));
    root.push_back(Leaf("Name", "two"));
    root.push_back(Leaf("Other", "x"));
    // Of two elements with the same name the first is returned. The comparison minds upper and
    // lower case, and a null parent gives null.
    EXPECT_EQ(SubElement(&root, "Name"), root.GetSubElement(0));
    EXPECT_EQ(SubElement(&root, "name"), nullptr);
    EXPECT_EQ(SubElement(nullptr, "Name"), nullptr);
    EXPECT_EQ(SubElementValue(&root, "Name"), "one");
    // The value form gives an empty text for a missing element, the same as for one that is there
    // without text.
    EXPECT_EQ(SubElementValue(&root, "Missing"), "");
}

TEST(XMLFilters, MovingByName)
{
    CXMLElement from("from");
    for (const char* n : {"x", "keep1", "x", "keep2", "x"})
        from.push_back(Leaf(n, n));
    // Marks the middle "x", so the check below can tell that the moved elements kept their order.
    from.GetSubElement(2)->SetText("second x");
    CXMLElement to("to");
    to.push_back(Leaf("already"));
    // Matching elements move from the first tree to the end of the second, and the number moved is
    // returned. The elements that stay close up in their old order.
    EXPECT_EQ(FilterSubElements(from, to, FMatchElementName("x")), 3u);
    EXPECT_EQ(SubNames(from), "keep1 keep2");
    EXPECT_EQ(SubNames(to), "already x x x");
    EXPECT_EQ(to.GetSubElement(2)->GetText(), "second x");
    EXPECT_EQ(FilterSubElements(from, to, FMatchElementName("nothing")), 0u);
    EXPECT_EQ(SubNames(from), "keep1 keep2");

    CXMLElement unnamed("p");
    unnamed.push_back(Leaf(""));
    unnamed.push_back(Leaf("n"));
    // A null name acts as an empty one: it matches the unnamed element and no other here.
    FMatchElementName nullName(nullptr);
    EXPECT_TRUE(nullName(unnamed.GetSubElement(0)));
    EXPECT_FALSE(nullName(unnamed.GetSubElement(1)));
    FMatchElementName copied(FMatchElementName("n"));
    EXPECT_TRUE(copied(unnamed.GetSubElement(1)));
}

TEST(XMLFilters, AttributePredicatesAndTreePruning)
{
    // A null `os` makes an element without the attribute, which the "or none" filters let through.
    auto withOS = [](const char* name, const char* os)
    {
        CXMLElement* e = Leaf(name);
        if (os)
            e->AddAttrib("OS", os);
        return e;
    };
    CXMLElement root("root");
    root.push_back(withOS("any", nullptr));
    root.push_back(withOS("mac", "Mac"));
    root.push_back(withOS("both", "Win,MacOSX"));
    CXMLElement* win = withOS("win", "Win");
    win->push_back(withOS("inner", "Mac"));
    root.push_back(win);
    CXMLElement* holder = withOS("holder", nullptr);
    holder->push_back(withOS("innerWin", "Win"));
    holder->push_back(withOS("innerAny", nullptr));
    root.push_back(holder);

    FMatchElementAttribNameAndValueOrNone macOrNone("OS", "Mac");
    // Counts the elements kept below the root: four direct ones and "innerAny". "win" is removed
    // with its whole subtree, so "inner" is not counted although its own value would match.
    // "Win,MacOSX" passes because it contains "Mac".
    EXPECT_EQ(FilterTree(root, macOrNone), 4u + 1u);
    EXPECT_EQ(SubNames(root), "any mac both holder");
    EXPECT_EQ(SubNames(*root.GetSubElement(3)), "innerAny");

    CXMLElement leafOnly("leaf");
    // The root is not counted or tested itself, so a tree without sub-elements gives 0.
    EXPECT_EQ(FilterTree(leafOnly, macOrNone), 0u);

    CXMLElement subs("subs");
    subs.push_back(withOS("exact", "Aff"));
    subs.push_back(withOS("longer", "Affiliation"));
    subs.push_back(withOS("none", nullptr));
    // This filter drops elements whose value equals the given one and returns how many stay. The
    // whole value is compared: "Affiliation" begins with "Aff" and is kept.
    EXPECT_EQ(FilterSubElements(subs, FMatchElementAttribNameAndBlockValueOrNone("OS", "Aff")), 2u);
    EXPECT_EQ(SubNames(subs), "longer none");
}
