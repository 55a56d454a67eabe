// SRSRCSpecificData: the platform's side of a classic resource-file container: the reference number
// of the open resource file and the file's file-system reference.
#pragma once

#include <Carbon/Files.h>
#include <Carbon/Resources.h>

namespace zxZefraV9_7
{
namespace RM
{

struct SRSRCSpecificData
{
    ResFileRefNum m_RefNum = 0; // 0 or less while not open
    FSRef m_FSRef = {};
};

} // namespace RM
} // namespace zxZefraV9_7
