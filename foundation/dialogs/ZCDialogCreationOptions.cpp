// ZCDialogCreationOptions: the empty options.
#include "foundation/dialogs/ZCDialogCreationOptions.h"

namespace zxZefraV9_7
{
namespace FM
{

ZCDialogCreationOptions::ZCDialogCreationOptions() : m_Flags(0), m_ParentWindow(nullptr) {}

ZCDialogCreationOptions::~ZCDialogCreationOptions() = default;

} // namespace FM
} // namespace zxZefraV9_7
