// ShellDescriptorReader: an expat pass that keeps the text of the root's field elements and the
// attributes of each Control, then checks every field.
//
// <ShellPlugIn>
//   <ID>TGAN</ID> <Name>Gain</Name> <Vendor>…</Vendor> <GenericType>GAIN</GenericType>
//   <Latency>0</Latency> <SideChainInput>false</SideChainInput> <StateWords>0</StateWords>
//   <ProcessLibrary>…/ShellTestDSP.so</ProcessLibrary> <ProcessFunction>ShellTestGainProc</ProcessFunction>
//   <DesignFunction>…</DesignFunction> <CoefficientWords>…</CoefficientWords>   (both or neither)
//   <Controls>
//     <Control Name="Gain" Short4="Gain" Short3="Gan" Short1="G" Unit="dB" States="0"
//              Min="0" Max="1000" Default="500"/>
//   </Controls>
// </ShellPlugIn>
#include "peers/shell/process/ShellDescriptorReader.h"

#include <expat.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>

namespace ShellDescriptorReader
{
namespace
{

// Turns the bytes of one descriptor document into a checked ShellPlugInDescriptor. Read runs expat
// once over the whole buffer, while Start, End and Text share one Parse through the user data
// pointer and only collect strings. Once the parser is freed, Read converts those strings and
// calls ReadControl for each control. The callbacks cannot return an error, so they set a flag and
// stop the parser, and Read looks at the flags before expat's status. The result is built in a
// local and moved out last, so a failed read leaves the caller's object as it was.
constexpr size_t kMaxDocument = 1 << 20;
constexpr size_t kMaxControls = 256;
constexpr size_t kMaxText = 4096;
constexpr long kMaxLatency = 1 << 16;
constexpr long kMaxStateWords = 1 << 22;
constexpr long kMaxCoefficientWords = 4096;

// What the callbacks gather. depth counts the open elements, so the root is 1, a field 2 and a
// Control 3. A key in fields means the element was present, even if it was empty.
struct Parse
{
    XML_Parser parser = nullptr;
    int depth = 0;
    bool rootSeen = false;
    bool wrongRoot = false;
    bool tooLarge = false;
    bool inControls = false;
    std::string field; // the root child being read
    std::map<std::string, std::string> fields;
    std::vector<std::map<std::string, std::string>> controls;
};

void XMLCALL Start(void* data, const XML_Char* name, const XML_Char** attributes)
{
    Parse& p = *static_cast<Parse*>(data);
    // Counted before the tests here but uncounted after the test in End, so both see the same
    // depth for the same element.
    ++p.depth;
    if (p.depth == 1)
    {
        p.rootSeen = true;
        if (std::strcmp(name, "ShellPlugIn") != 0)
        {
            p.wrongRoot = true;
            // XML_FALSE makes the stop final. XML_Parse then reports an error like any other, so
            // the flag is what tells Read the cause.
            XML_StopParser(p.parser, XML_FALSE);
        }
        return;
    }
    if (p.depth == 2)
    {
        p.inControls = std::strcmp(name, "Controls") == 0;
        // Controls leaves the field name empty, which makes Text drop the white space between the
        // Control elements.
        p.field = p.inControls ? std::string() : std::string(name);
        if (!p.field.empty())
            p.fields[p.field].clear(); // a repeated field: the last one holds
        return;
    }
    if (p.depth == 3 && p.inControls && std::strcmp(name, "Control") == 0)
    {
        // The count runs over the whole document, even with several Controls elements: the 256th
        // control is kept and the 257th stops the parse.
        if (p.controls.size() >= kMaxControls)
        {
            p.tooLarge = true;
            XML_StopParser(p.parser, XML_FALSE);
            return;
        }
        std::map<std::string, std::string> control;
        // expat passes names and values in turn, ended by a null pointer.
        for (int i = 0; attributes[i] != nullptr && attributes[i + 1] != nullptr; i += 2)
            control[attributes[i]] = attributes[i + 1];
        p.controls.push_back(std::move(control));
    }
}

void XMLCALL End(void* data, const XML_Char*)
{
    Parse& p = *static_cast<Parse*>(data);
    if (p.depth == 2)
    {
        p.field.clear();
        p.inControls = false;
    }
    --p.depth;
}

// expat may deliver one run of text in several pieces, so they are appended. Text inside a nested
// element is at depth 3 and is dropped: <Name>A<b>B</b>C</Name> gives "AC".
void XMLCALL Text(void* data, const XML_Char* s, int len)
{
    Parse& p = *static_cast<Parse*>(data);
    if (p.depth != 2 || p.field.empty())
        return;
    std::string& text = p.fields[p.field];
    // Measured in bytes before trimming, so surrounding white space counts towards the limit.
    if (text.size() + size_t(len) > kMaxText)
    {
        p.tooLarge = true;
        XML_StopParser(p.parser, XML_FALSE);
        return;
    }
    text.append(s, size_t(len));
}

// Text of white space alone gives an empty string. For " GAIN\n" a is 1 and b is 4, so four
// characters are kept from position 1.
std::string Trimmed(const std::string& s)
{
    const size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos)
        return std::string();
    const size_t b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

// The number must fill the whole trimmed text: "12ms" fails because end stops at the "m". out is
// written only on success.
bool ParseLong(const std::string& text, long lo, long hi, long& out)
{
    const std::string t = Trimmed(text);
    if (t.empty())
        return false;
    // strtol reports overflow through errno and does not clear it on success, so an old error
    // would otherwise refuse a good number.
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(t.c_str(), &end, 10);
    if (errno != 0 || end == nullptr || *end != 0 || v < lo || v > hi)
        return false;
    out = v;
    return true;
}

// Needs no errno: an overflow comes back as infinity and fails the isfinite test, which also
// refuses "nan" and "inf".
bool ParseFloat(const std::string& text, float& out)
{
    const std::string t = Trimmed(text);
    if (t.empty())
        return false;
    char* end = nullptr;
    const double v = std::strtod(t.c_str(), &end);
    if (end == nullptr || *end != 0 || !std::isfinite(v) || std::fabs(v) > 1e9)
        return false;
    out = float(v);
    return true;
}

// Empty text is false, so a missing SideChainInput needs no test of its own. The words are
// case-sensitive: "True" is refused.
bool ParseBool(const std::string& text, bool& out)
{
    const std::string t = Trimmed(text);
    if (t == "true" || t == "1" || t == "yes")
        out = true;
    else if (t == "false" || t == "0" || t == "no" || t.empty())
        out = false;
    else
        return false;
    return true;
}

// Four printable characters.
bool IsFourCharacterCode(const std::string& s)
{
    if (s.size() != 4)
        return false;
    for (char c : s)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7e)
            return false;
    return true;
}

// Null means absent, which callers tell apart from an empty value. The pointer refers into the map
// and lasts as long as that entry.
const std::string* Find(const std::map<std::string, std::string>& m, const char* key)
{
    auto it = m.find(key);
    return it == m.end() ? nullptr : &it->second;
}

// Expects a newly made control, because an attribute that is absent leaves the member's default,
// such as the range 0 to 1000.
Result ReadControl(const std::map<std::string, std::string>& a, ShellPlugInControl& c)
{
    const std::string* name = Find(a, "Name");
    if (name == nullptr || name->empty())
        return kMissingField;
    c.name = *name;
    struct Short
    {
        const char* key;
        size_t length;
        std::string* target;
    } shorts[] = {{"Short4", 4, &c.shortName4}, {"Short3", 3, &c.shortName3}, {"Short1", 1, &c.shortName1}};
    // A short name that is given must fit its length in bytes, else the control is refused. One
    // that is absent is cut from the name: "Gain" without Short3 gives "Gai".
    for (const Short& s : shorts)
    {
        if (const std::string* v = Find(a, s.key))
        {
            if (v->size() > s.length)
                return kBadField;
            *s.target = *v;
        }
        else
            *s.target = c.name.substr(0, s.length);
    }
    if (const std::string* v = Find(a, "Unit"))
        c.unit = *v;
    long states = 0;
    if (const std::string* v = Find(a, "States"))
        if (!ParseLong(*v, 0, 1 << 16, states))
            return kBadField;
    c.states = int(states);
    if (const std::string* v = Find(a, "Min"))
        if (!ParseFloat(*v, c.minimum))
            return kBadField;
    if (const std::string* v = Find(a, "Max"))
        if (!ParseFloat(*v, c.maximum))
            return kBadField;
    // States without a Max end at the last state's index: 3 states give a maximum of 2 in place of
    // the default 1000.
    if (states > 0 && !Find(a, "Max"))
        c.maximum = float(states - 1);
    if (!(c.minimum <= c.maximum))
        return kBadField;
    // Set after Min has been read, so a control without a Default starts at its own minimum. A
    // Default outside the range is refused, not clamped.
    c.defaultValue = c.minimum;
    if (const std::string* v = Find(a, "Default"))
        if (!ParseFloat(*v, c.defaultValue))
            return kBadField;
    if (c.defaultValue < c.minimum || c.defaultValue > c.maximum)
        return kBadField;
    return kOK;
}

} // namespace

Result Read(const char* bytes, size_t size, ShellPlugInDescriptor& out)
{
    // The size limit also keeps the cast to int for XML_Parse in range.
    if (bytes == nullptr || size == 0 || size > kMaxDocument)
        return kNotXML;
    Parse p;
    p.parser = XML_ParserCreate("UTF-8");
    if (p.parser == nullptr)
        return kNotXML;
    XML_SetUserData(p.parser, &p);
    XML_SetElementHandler(p.parser, Start, End);
    XML_SetCharacterDataHandler(p.parser, Text);
    const XML_Status status = XML_Parse(p.parser, bytes, int(size), XML_TRUE);
    XML_ParserFree(p.parser);
    // The flags come before the status, since a stopped parse also has an error status and would
    // otherwise be reported as kNotXML.
    if (p.wrongRoot)
        return kWrongRoot;
    if (p.tooLarge)
        return kBadField;
    if (status != XML_STATUS_OK || !p.rootSeen)
        return kNotXML;

    ShellPlugInDescriptor d;
    // Gives an empty string for an absent and for an empty field alike. The numeric fields
    // therefore ask Find first: no Latency keeps the default, but an empty one is refused.
    auto field = [&](const char* key)
    {
        const std::string* v = Find(p.fields, key);
        return v ? Trimmed(*v) : std::string();
    };
    d.id = field("ID");
    d.name = field("Name");
    if (d.id.empty() || d.name.empty())
        return kMissingField;
    // The field is already trimmed, so a code cannot be padded with spaces at its ends: "EQ  "
    // arrives as two characters and is refused.
    if (!IsFourCharacterCode(d.id))
        return kBadField;
    d.vendor = field("Vendor");
    d.genericType = field("GenericType");
    if (d.genericType.empty())
        d.genericType = d.id;
    if (!IsFourCharacterCode(d.genericType))
        return kBadField;
    long number = 0;
    if (Find(p.fields, "Latency"))
    {
        if (!ParseLong(field("Latency"), 0, kMaxLatency, number))
            return kBadField;
        d.latency = int(number);
    }
    if (Find(p.fields, "StateWords"))
    {
        if (!ParseLong(field("StateWords"), 0, kMaxStateWords, number))
            return kBadField;
        d.stateWords = int(number);
    }
    if (!ParseBool(field("SideChainInput"), d.sideChainInput))
        return kBadField;
    // These may be empty and still give kOK; the catalogue's Bind then marks the plug-in as not
    // loadable.
    d.processLibrary = field("ProcessLibrary");
    d.processFunction = field("ProcessFunction");
    d.designFunction = field("DesignFunction");
    if (Find(p.fields, "CoefficientWords"))
    {
        // The lower bound of 1 keeps 0 free to mean that no bank was given, which the check
        // against the design function relies on.
        if (!ParseLong(field("CoefficientWords"), 1, kMaxCoefficientWords, number))
            return kBadField;
        d.coefficientWords = int(number);
    }
    if (d.designFunction.empty() != (d.coefficientWords == 0))
        return kBadField; // a design names the bank it fills
    // One bad control refuses the whole document. The order is kept, as a design function receives
    // the values in the descriptor's order.
    for (const auto& attributes : p.controls)
    {
        ShellPlugInControl c;
        const Result r = ReadControl(attributes, c);
        if (r != kOK)
            return r;
        d.controls.push_back(std::move(c));
    }
    out = std::move(d);
    return kOK;
}

} // namespace ShellDescriptorReader
