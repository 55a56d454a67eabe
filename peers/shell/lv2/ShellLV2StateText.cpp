// ShellLV2StateText: the text read with serd, statement by statement.
#include "peers/shell/lv2/ShellLV2StateText.h"

#include <serd/serd.h>

#include <map>
#include <set>

namespace
{

constexpr const char* kType = "http://www.w3.org/1999/02/22-rdf-syntax-ns#type";
constexpr const char* kPreset = "http://lv2plug.in/ns/ext/presets#Preset";
constexpr const char* kAppliesTo = "http://lv2plug.in/ns/lv2core#appliesTo";

// The prefixes lilv writes a state with (and reads it with), by their standard URIs.
const std::pair<const char*, const char*> kPrefixes[] = {
    {"atom", "http://lv2plug.in/ns/ext/atom#"},        {"lv2", "http://lv2plug.in/ns/lv2core#"},
    {"pset", "http://lv2plug.in/ns/ext/presets#"},     {"rdf", "http://www.w3.org/1999/02/22-rdf-syntax-ns#"},
    {"rdfs", "http://www.w3.org/2000/01/rdf-schema#"}, {"state", "http://lv2plug.in/ns/ext/state#"},
    {"xsd", "http://www.w3.org/2001/XMLSchema#"},
};

struct Reading
{
    SerdEnv* env = nullptr;
    bool failed = false;
    std::set<std::string> presets;                   // subjects typed as presets
    std::multimap<std::string, std::string> applies; // subject, plug-in URI
};

std::string Expanded(const Reading& r, const SerdNode* node)
{
    if (node->type == SERD_URI || node->type == SERD_BLANK)
        return std::string(reinterpret_cast<const char*>(node->buf), node->n_bytes);
    if (node->type != SERD_CURIE)
        return std::string();
    SerdNode full = serd_env_expand_node(r.env, node);
    std::string text =
        full.buf ? std::string(reinterpret_cast<const char*>(full.buf), full.n_bytes) : std::string();
    serd_node_free(&full);
    return text;
}

SerdStatus Prefix(void* handle, const SerdNode* name, const SerdNode* uri)
{
    return serd_env_set_prefix(static_cast<Reading*>(handle)->env, name, uri);
}

SerdStatus Statement(void* handle, SerdStatementFlags, const SerdNode*, const SerdNode* subject,
                     const SerdNode* predicate, const SerdNode* object, const SerdNode*, const SerdNode*)
{
    Reading& r = *static_cast<Reading*>(handle);
    const std::string p = Expanded(r, predicate);
    if (p == kType && Expanded(r, object) == kPreset)
        r.presets.insert(Expanded(r, subject));
    else if (p == kAppliesTo && (object->type == SERD_URI || object->type == SERD_CURIE))
        r.applies.emplace(Expanded(r, subject), Expanded(r, object));
    return SERD_SUCCESS;
}

SerdStatus Error(void* handle, const SerdError*)
{
    static_cast<Reading*>(handle)->failed = true;
    return SERD_SUCCESS;
}

} // namespace

std::string ShellLV2StateText::PlugInOf(const std::string& text)
{
    if (text.empty() || text.find('\0') != std::string::npos)
        return std::string();
    Reading r;
    r.env = serd_env_new(nullptr);
    for (const auto& [name, uri] : kPrefixes)
        serd_env_set_prefix_from_strings(r.env, reinterpret_cast<const uint8_t*>(name),
                                         reinterpret_cast<const uint8_t*>(uri));
    SerdReader* reader = serd_reader_new(SERD_TURTLE, &r, nullptr, nullptr, Prefix, Statement, nullptr);
    serd_reader_set_error_sink(reader, Error, &r);
    const SerdStatus status = serd_reader_read_string(reader, reinterpret_cast<const uint8_t*>(text.c_str()));
    serd_reader_free(reader);
    serd_env_free(r.env);
    if (status != SERD_SUCCESS || r.failed || r.presets.size() != 1)
        return std::string();
    const std::string& preset = *r.presets.begin();
    if (r.applies.count(preset) != 1 || preset.empty())
        return std::string();
    return r.applies.find(preset)->second;
}
