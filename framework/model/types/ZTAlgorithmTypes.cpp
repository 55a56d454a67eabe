// The framework's default value converters: the native host's own.
#include "framework/model/types/ZTAlgorithmTypes.h"

#include "hosting/shared/converters/ZUDSPConverters.h"

// Builds the default table by assigning all eight pointers; the struct has no member initialisers,
// so one left out here would hold an indeterminate value.
ZSDSPConverters ZSDSPConverters::Defaults()
{
    using namespace zxZefraV9_7;
    ZSDSPConverters c;
    c.fFracToDSP = Double_to_DSP;
    c.fFixToDSP = Double_to_DSP;
    c.fIntToDSP = Long_to_DSP;
    c.fDFracToDSP = Double_to_DNative;
    c.fDSPToFrac = DSP_to_Double;
    c.fDSPToFix = DSP_to_Double;
    c.fDSPToInt = DSP_to_Long;
    c.fDSPToDFrac = DNative_to_Double;
    return c;
}
