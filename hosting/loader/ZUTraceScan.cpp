// The scan trace level: read and set on the main thread only, as loading and scanning are.
#include "hosting/loader/ZUTraceScan.h"

#include <iostream>

namespace zxZefraV9_7
{

unsigned kTraceScan = 0;

unsigned GetTraceScanLevel()
{
    return kTraceScan;
}

void SetTraceScanLevel(unsigned level)
{
    if (level != kTraceScan)
        std::cout << "Setting TraceScanLevel from " << kTraceScan << " to " << level << std::endl;
    kTraceScan = level;
}

} // namespace zxZefraV9_7
