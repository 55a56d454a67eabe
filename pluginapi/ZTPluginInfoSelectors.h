// Typed plug-in-information selectors: a four-character code wrapped in a type that names the value it
// carries, so the host proxy's overloads (and through them the plug-in entry point) are chosen at compile
// time. Codes repeat across types ('byps', 'prvt'); the type keeps the requests apart.
#pragma once

#include <cstdint>

namespace zxZefraV9_7
{
class ZCFixedStringBase;
namespace Utils
{
class ZCStMemObj;
}
} // namespace zxZefraV9_7

// A query selector whose answer is a T (a bool, double, float, int, unsigned int, a record pointer, a
// fixed string or a memory block).
template <typename T> class ZTGetPluginInfo_selector
{
public:
    using value_type = T;
    constexpr explicit ZTGetPluginInfo_selector(uint32_t code) : m_code(code) {}
    constexpr operator uint32_t() const { return m_code; }
    constexpr uint32_t GetCode() const { return m_code; }

private:
    uint32_t m_code;
};

// A setter selector that hands over a T.
template <typename T> class ZTSetPluginInfo_selector
{
public:
    using value_type = T;
    constexpr explicit ZTSetPluginInfo_selector(uint32_t code) : m_code(code) {}
    constexpr operator uint32_t() const { return m_code; }
    constexpr uint32_t GetCode() const { return m_code; }

private:
    uint32_t m_code;
};

// Sizes have their own entry points; a class of their own keeps them apart from unsigned int and
// unsigned long on every build.
class ZCGetPluginInfo_size_t_selector
{
public:
    constexpr explicit ZCGetPluginInfo_size_t_selector(uint32_t code) : m_code(code) {}
    constexpr operator uint32_t() const { return m_code; }
    constexpr uint32_t GetCode() const { return m_code; }

private:
    uint32_t m_code;
};

class ZCSetPluginInfo_size_t_selector
{
public:
    constexpr explicit ZCSetPluginInfo_size_t_selector(uint32_t code) : m_code(code) {}
    constexpr operator uint32_t() const { return m_code; }
    constexpr uint32_t GetCode() const { return m_code; }

private:
    uint32_t m_code;
};

// The old two-selector getter and setter (ZP_GetPluginInfo, ZP_SetPluginInfo) share one selector type.
class ZCGetPluginInfo_deprecated_selector
{
public:
    constexpr explicit ZCGetPluginInfo_deprecated_selector(uint32_t code) : m_code(code) {}
    constexpr operator uint32_t() const { return m_code; }
    constexpr uint32_t GetCode() const { return m_code; }

private:
    uint32_t m_code;
};
