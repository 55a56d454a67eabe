// The GUI toolkit's entries of the parameter description's name tables: the graph-data draw classes
// and the "ImageList" extension. Registered once with the model, which fills them into every
// algorithm's tables without including the toolkit.
#pragma once

#include "framework/model/params/ZUParamNameTables.h"

namespace zxZefraV9_7
{

void AddToolkitDrawClasses(ZTDrawClassFactoryMap& table);
void AddToolkitParamExtensions(ZTParamExtensionFactoryMap& table);
// Hands both adders to the model. ZefraLib does it when it loads.
void RegisterToolkitNameTableEntries();

} // namespace zxZefraV9_7
