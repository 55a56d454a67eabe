// ZUStandardGUIFactory: a CStandardGUI_X on the plug-in's container and the instance's textures.
#include "framework/gui/host/ZUStandardGUIFactory.h"

#include "framework/gui/host/CStandardGUI_X.h"
#include "framework/model/algorithm/cALGORITHM.h"

namespace zxZefraV9_7
{

namespace
{

// Connects algorithms to the standard GUI: registration hands cALGORITHM a pointer to the creating
// function, which later builds a new CStandardGUI_X for each call.
ZCAlgorithmGUIInterface* CreateStandardGUI(cALGORITHM&, ZTResContainerType& container, long texturesMaster)
{
    // Both kNoTexturesMaster and 0 mean that there is no registry, and the GUI then gets null.
    auto* textures = texturesMaster == cALGORITHM::kNoTexturesMaster || texturesMaster == 0
                         ? nullptr
                         : reinterpret_cast<zxOGL::Draw::ZCNonSharedTexturesMaster*>(texturesMaster);
    return new CStandardGUI_X(container, textures);
}

} // namespace

void RegisterStandardGUIFactory()
{
    cALGORITHM::SetGUIFactory(&CreateStandardGUI);
}

} // namespace zxZefraV9_7
