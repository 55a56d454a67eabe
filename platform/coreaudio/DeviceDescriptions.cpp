// The device-description text of the audio hardware stand-in's virtual devices.
#include "platform/coreaudio/virtual/TQVirtualAudio.h"

#include <errno.h>
#include <stdlib.h>

#include <sstream>

namespace tq_coreaudio
{

namespace
{

// Blanks inside the text stay. The carriage return counts as blank too, so text with Windows line
// ends parses the same, and text of blanks alone gives an empty string.
std::string Trim(const std::string& text)
{
    size_t begin = text.find_first_not_of(" \t\r");
    if (begin == std::string::npos)
        return std::string();
    size_t end = text.find_last_not_of(" \t\r");
    return text.substr(begin, end - begin + 1);
}

// The whole trimmed text has to be one number between low and high, both included. *value is
// written only on success, so "48000Hz" fails and leaves it alone.
bool Number(const std::string& text, double low, double high, double* value)
{
    std::string t = Trim(text);
    if (t.empty())
        return false;
    char* end = nullptr;
    errno = 0;
    double v = strtod(t.c_str(), &end);
    // The range test is negated as a whole so that NaN, which strtod accepts, fails it as well.
    if (errno != 0 || end != t.c_str() + t.size() || !(v >= low && v <= high))
        return false;
    *value = v;
    return true;
}

bool Range(const std::string& text, double low, double high, AudioValueRange* range)
{
    // "44100-96000" splits at index 5 into 44100 and 96000. Text without a dash is refused, so a
    // single fixed value has to be written as "512-512".
    size_t dash = text.find('-', text.find_first_not_of(" \t"));
    if (dash == std::string::npos || dash == 0)
        return false;
    return Number(text.substr(0, dash), low, high, &range->mMinimum) &&
           Number(text.substr(dash + 1), low, high, &range->mMaximum) && range->mMinimum <= range->mMaximum;
}

// Expects key and value already trimmed. On false the spec may be half changed, for instance with
// its rates cleared, so the caller has to drop it.
bool Field(const std::string& key, const std::string& value, VirtualDeviceSpec* spec)
{
    double v = 0;
    if (key == "name")
        return !(spec->name = value).empty();
    if (key == "uid")
        return !(spec->uid = value).empty();
    if (key == "inputs" || key == "outputs")
    {
        // Comparing with the truncated value refuses fractions: 2.5 becomes 2 and differs.
        if (!Number(value, 0, kMaxVirtualChannels, &v) || v != UInt32(v))
            return false;
        (key == "inputs" ? spec->inputs : spec->outputs) = UInt32(v);
        return true;
    }
    if (key == "rates")
    {
        spec->rateRanges.clear();
        std::stringstream parts(value);
        std::string part;
        while (std::getline(parts, part, ','))
        {
            AudioValueRange r;
            if (!Range(part, 1, 1e6, &r))
                return false;
            spec->rateRanges.push_back(r);
        }
        return !spec->rateRanges.empty();
    }
    if (key == "frames")
        return Range(value, 1, 8192, &spec->frameSizeRange);
    if (key == "rate")
        return Number(value, 1, 1e6, &spec->rate);
    if (key == "size")
    {
        if (!Number(value, 1, 8192, &v) || v != UInt32(v))
            return false;
        spec->frameSize = UInt32(v);
        return true;
    }
    if (key == "clock")
    {
        if (!Number(value, 0, 4294967295.0, &v) || v != UInt32(v))
            return false;
        spec->clockDomain = UInt32(v);
        return true;
    }
    if (key == "stepped")
    {
        if (value != "0" && value != "1")
            return false;
        spec->stepped = value == "1";
        return true;
    }
    return false;
}

} // namespace

bool ParseDeviceDescriptions(const std::string& text, std::vector<VirtualDeviceSpec>* devices,
                             std::string* error)
{
    // Devices gather here first, so an error in the last line still leaves *devices as it was.
    std::vector<VirtualDeviceSpec> parsed;
    std::stringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line))
    {
        ++number;
        line = Trim(line);
        if (line.empty() || line[0] == '#')
            continue;
        VirtualDeviceSpec spec;
        std::stringstream fields(line);
        std::string field;
        while (std::getline(fields, field, ';'))
        {
            if (Trim(field).empty())
                continue;
            // Only the first equals sign splits, so a name or uid may contain further ones, but no
            // semicolon.
            size_t equals = field.find('=');
            std::string key = equals == std::string::npos ? Trim(field) : Trim(field.substr(0, equals));
            std::string value = equals == std::string::npos ? std::string() : Trim(field.substr(equals + 1));
            if (equals == std::string::npos || !Field(key, value, &spec))
            {
                if (error)
                    *error = "line " + std::to_string(number) + ": bad field \"" + Trim(field) + "\"";
                return false;
            }
        }
        // Checked once the whole line is read, because size and frames may come in either order.
        // "size=1024; frames=64-512" fails here; a field left out is compared with its default.
        if (spec.frameSize < spec.frameSizeRange.mMinimum || spec.frameSize > spec.frameSizeRange.mMaximum)
        {
            if (error)
                *error = "line " + std::to_string(number) + ": size outside frames";
            return false;
        }
        parsed.push_back(spec);
    }
    if (devices)
        devices->insert(devices->end(), parsed.begin(), parsed.end());
    return true;
}

} // namespace tq_coreaudio
