// ZCDLLInterface: the map goes with the table.
#include "hosting/loader/ZCDLLInterface.h"

namespace zxZefraV9_7
{
namespace Utils
{

ZCDLLInterface::~ZCDLLInterface() = default;

} // namespace Utils
} // namespace zxZefraV9_7
