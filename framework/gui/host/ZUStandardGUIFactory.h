// ZUStandardGUIFactory: installs the standard GUI as what an algorithm makes when the host asks for
// its GUI (cALGORITHM::CreateGUI).
#pragma once

namespace zxZefraV9_7
{

// Idempotent; the framework library calls it when it is loaded.
void RegisterStandardGUIFactory();

} // namespace zxZefraV9_7
