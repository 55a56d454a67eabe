// Display-function table entries.
#include "framework/model/display/DisplayFunctionProxy.h"

namespace zxZefraV9_7
{

DisplayFunctionProxy::DisplayFunctionProxy(const ZTDisplayFunction& function) : m_Function(function) {}

DisplayFunctionProxy::DisplayFunctionProxy(void (*function)(double, double, ZCFixedStringBase&))
    : m_Function(function)
{
}

DisplayFunctionProxy DisplayFunctionProxy::FromFactory(const ZTDisplayFunctionFactory& factory)
{
    DisplayFunctionProxy proxy;
    proxy.m_IsFactory = true;
    // Left false so that CreateDisplayFunction asks the factory; m_Function stays empty in such a
    // proxy.
    proxy.m_UseStoredFunction = false;
    proxy.m_Factory = factory;
    return proxy;
}

ZTDisplayFunction DisplayFunctionProxy::CreateDisplayFunction(void* record) const
{
    // The factory runs on each call. A direct proxy ignores the record and returns its stored
    // function, empty if default-constructed.
    if (m_IsFactory && !m_UseStoredFunction)
        return m_Factory(record);
    return m_Function;
}

} // namespace zxZefraV9_7
