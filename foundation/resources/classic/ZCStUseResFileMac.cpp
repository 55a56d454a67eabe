// ZCStUseResFileMac: the current resource file for one scope.
#include "foundation/resources/classic/ZCStUseResFileMac.h"

#include "foundation/base/ZUErrorConversion.h"

namespace zxZefraV9_7
{
namespace RM
{

ZCStUseResFileMac::ZCStUseResFileMac(ResFileRefNum refNum) : m_Previous(CurResFile())
{
    UseResFile(refNum);
    m_Err = ConvertErrorOSX(ResError());
}

ZCStUseResFileMac::~ZCStUseResFileMac()
{
    UseResFile(m_Previous);
}

} // namespace RM
} // namespace zxZefraV9_7
