// DisplayFunctionProxy: one entry of the display-function name table, either a display function
// shared by every parameter or a factory that builds one per parameter record.
#pragma once

#include "framework/model/display/ZTDisplayFunction.h"

namespace zxZefraV9_7
{

class DisplayFunctionProxy
{
public:
    DisplayFunctionProxy() = default;
    // A direct proxy: every parameter gets this function.
    DisplayFunctionProxy(const ZTDisplayFunction& function);
    DisplayFunctionProxy(void (*function)(double, double, ZCFixedStringBase&));
    // A factory proxy: each parameter gets the factory's result for its record.
    static DisplayFunctionProxy FromFactory(const ZTDisplayFunctionFactory& factory);

    // The display function for the record: the stored one, or the factory's (an empty factory throws
    // std::bad_function_call).
    ZTDisplayFunction CreateDisplayFunction(void* record) const;

    bool IsFactory() const { return m_IsFactory; }

private:
    bool m_IsFactory = false;
    // Set, the stored function serves even a factory proxy; the framework never sets it.
    bool m_UseStoredFunction = false;
    ZTDisplayFunction m_Function;
    ZTDisplayFunctionFactory m_Factory;
};

} // namespace zxZefraV9_7
