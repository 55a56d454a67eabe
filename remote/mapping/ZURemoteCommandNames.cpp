// The name vocabulary of the mapping file, read from the command table.
#include "remote/mapping/ZURemoteCommandNames.h"

#include <string.h>

#include "remote/mapping/ZURemoteCommandTable.h"

namespace
{

// n written in decimal without leading zeros, 1 to highest; 0 otherwise.
int NumberAfter(const std::string& name, size_t at, int highest)
{
    if (at >= name.size() || name.size() - at > 2 || name[at] == '0')
        return 0;
    int n = 0;
    for (size_t i = at; i < name.size(); ++i)
    {
        if (name[i] < '0' || name[i] > '9')
            return 0;
        n = n * 10 + (name[i] - '0');
    }
    return n <= highest ? n : 0;
}

bool CarriesPair(const ZSRemoteCommandRow& row)
{
    return row.data == TQC_DATA_PAIR;
}

} // namespace

bool RemoteCommandCarriesPair(uint32_t code)
{
    const ZSRemoteCommandRow* row = FindRemoteCommandRow(code);
    return row != nullptr && CarriesPair(*row);
}

bool LookUpRemoteCommandName(const std::string& name, bool midi, ZSRemoteCommandName& found)
{
    for (const ZSRemoteCommandRow& row : kRemoteCommandRows)
    {
        if (row.naming == TQC_NAME_FIXED && name == row.text)
        {
            found = {row.code, 0, CarriesPair(row)};
            return true;
        }
    }
    // No numbered name's text begins another's, so the first text that begins the name decides.
    for (const ZSRemoteCommandRow& row : kRemoteCommandRows)
    {
        const int highest = HighestRemoteCommandNumber(row.naming);
        if (highest == 0 || (row.naming == TQC_NAME_RACK && !midi))
            continue;
        const size_t length = strlen(row.text);
        if (name.compare(0, length, row.text) != 0)
            continue;
        const int n = NumberAfter(name, length, highest);
        if (n == 0)
            return false;
        found = {row.code, n, CarriesPair(row)};
        return true;
    }
    return false;
}
