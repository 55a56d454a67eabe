// The five name tables through which a parameter description names display functions, user scales,
// mouse-delta functions, draw classes and extension classes, and the framework's own entries.
#pragma once

#include "foundation/base/ZCFixedString.h"
#include "foundation/resources/records/ZTResContainerType.h"
#include "framework/model/display/DisplayFunctionProxy.h"
#include "framework/model/params/sCONTROL_PARAM.h"
#include "framework/model/scales/sSCALE_INFO.h"

#include <map>

namespace zxOGL
{
namespace Draw
{
class ZCNonSharedTexturesMaster;
}
} // namespace zxOGL

class ZCParamGraphDataInterface;

namespace zxZefraV9_7
{

class ZCParamExtension;

struct sUserScaleFunctions
{
    ZTScaleFunc scale = nullptr;
    ZTScaleFunc inverse = nullptr;
};

typedef ZCParamGraphDataInterface* (*ZTDrawClassFactory)(ZTResContainerType& container,
                                                         zxOGL::Draw::ZCNonSharedTexturesMaster* master);
typedef ZCParamExtension* (*ZTParamExtensionFactory)(ZTResContainerType& container,
                                                     zxOGL::Draw::ZCNonSharedTexturesMaster* master);

typedef std::map<ZCFixedString<127>, DisplayFunctionProxy> ZTDisplayFunctionsMap;
typedef std::map<ZCFixedString<127>, sUserScaleFunctions> ZTScaleFunctionsMap;
typedef std::map<ZCFixedString<127>, ZTMouseDeltaFunc> ZTMouseDeltaFunctionsMap;
typedef std::map<ZCFixedString<127>, ZTDrawClassFactory> ZTDrawClassFactoryMap;
typedef std::map<ZCFixedString<127>, ZTParamExtensionFactory> ZTParamExtensionFactoryMap;

// The five tables as the description reader takes them.
struct ZSParamNameTables
{
    ZTDisplayFunctionsMap displayFunctions;
    ZTScaleFunctionsMap scaleFunctions;
    ZTMouseDeltaFunctionsMap mouseDeltaFunctions;
    ZTDrawClassFactoryMap drawClasses;
    ZTParamExtensionFactoryMap extensionClasses;
};

// The framework's entries: the sixteen standard display functions, and the extension kinds. The
// scale and mouse-delta tables have none; the draw classes join with the classes that implement them.
void AddFrameworkDisplayFunctions(ZTDisplayFunctionsMap& table);
void AddFrameworkParamExtensions(ZTParamExtensionFactoryMap& table);

// The GUI toolkit's entries (the graph-data draw classes, the image-list extension): the toolkit hands
// its adders over once, so the model fills them in without including it. Nothing before that.
typedef void (*ZTDrawClassTableAdder)(ZTDrawClassFactoryMap& table);
typedef void (*ZTParamExtensionTableAdder)(ZTParamExtensionFactoryMap& table);
void SetToolkitNameTableAdders(ZTDrawClassTableAdder drawClasses, ZTParamExtensionTableAdder extensions);
void AddToolkitDrawClassEntries(ZTDrawClassFactoryMap& table);
void AddToolkitParamExtensionEntries(ZTParamExtensionFactoryMap& table);

} // namespace zxZefraV9_7
