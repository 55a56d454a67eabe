// The owner's virtual destructor lives here, so its table has one home.
#include "framework/model/textures/ZCNonSharedTexturesClientOwner.h"

namespace zxOGL
{
namespace Draw
{

ZCNonSharedTexturesClientOwner::~ZCNonSharedTexturesClientOwner() = default;

} // namespace Draw
} // namespace zxOGL
