// Interfaces of the kit, declared by us: an interface lists its methods once, as
//   #define MY_METHODS(M) M(First, (long long id, int value), (id, value)) M(Second, (), ())
// and the list gives the method ids in declaration order from 0 (RCF_TQ_METHOD_ID), the pure
// virtual methods (RCF_TQ_DECLARE_METHOD), the server's dispatch (RCF_TQ_DISPATCH_ENTRY, one thunk
// per id that reads the arguments in order and calls the method) and the client's stubs
// (RCF_TQ_CLIENT_METHOD). A record argument passed by pointer travels as a presence byte and the
// record, and arrives null when it is sent null or left out at the end of the request; it belongs to
// the call and is deleted after the method returns. A request with bytes after its last argument is
// refused before the method is called.
#pragma once

#include <stdint.h>

#include <memory>
#include <string>
#include <tuple>
#include <type_traits>

#include <RCF/Exception.hpp>
#include <SF/Stream.hpp>

namespace RCF
{

// What the server calls for one binding.
class Invoker
{
public:
    virtual ~Invoker();
    virtual const std::string& InterfaceName() const = 0;
    virtual bool HasMethod(int32_t methodId) const = 0;
    // Reads the arguments and calls the method; throws what the method throws. False asks the server
    // to send no reply (a test peer that plays dead).
    virtual bool Invoke(int32_t methodId, SF::IStream& arguments) = 0;
};

template <typename T> class ArgValue
{
public:
    explicit ArgValue(SF::IStream& in)
    {
        using SF::Read;
        Read(in, m_Value);
    }
    T& get() { return m_Value; }

private:
    T m_Value{};
};

template <typename T> class ArgValue<T*>
{
public:
    explicit ArgValue(SF::IStream& in)
    {
        if (in.AtEnd())
            return;
        const uint8_t present = in.ReadU8();
        if (present > 1)
            SF::IStream::Fail("a record's presence byte is neither 0 nor 1");
        if (present == 1)
        {
            m_Value.reset(new T());
            using SF::Read;
            Read(in, *m_Value);
        }
    }
    T* get() { return m_Value.get(); }

private:
    std::unique_ptr<T> m_Value;
};

// Reads the method's arguments in declaration order and calls it.
template <class I, class... A> void InvokeMethod(I& object, void (I::*method)(A...), SF::IStream& in)
{
    // A braced list is evaluated left to right, so the arguments are read in order.
    std::tuple<ArgValue<std::decay_t<A>>...> values{ArgValue<std::decay_t<A>>(in)...};
    // A request that says more than the method takes is as damaged as one that says less.
    if (!in.AtEnd())
        SF::IStream::Fail("bytes follow the last argument");
    std::apply([&](auto&... value) { (object.*method)(value.get()...); }, values);
}

template <typename T> void WriteArg(SF::OStream& out, const T& value)
{
    using SF::Write;
    Write(out, value);
}

template <typename T> void WriteArg(SF::OStream& out, T* record)
{
    out.WriteU8(record != nullptr ? 1 : 0);
    if (record != nullptr)
    {
        using SF::Write;
        Write(out, *record);
    }
}

// The encoded arguments of one call.
template <class... A> std::string EncodeArgs(const A&... arguments)
{
    SF::OStream out;
    (WriteArg(out, arguments), ...);
    return out.Bytes();
}

// The invoker of a declared interface I on an implementation object (not owned).
template <class I> class InterfaceInvoker : public Invoker
{
public:
    explicit InterfaceInvoker(I& implementation)
        : m_Implementation(implementation), m_Name(I::RcfInterfaceName())
    {
    }
    const std::string& InterfaceName() const override { return m_Name; }
    bool HasMethod(int32_t methodId) const override
    {
        return methodId >= 0 && methodId < static_cast<int32_t>(I::RcfMethodCount);
    }
    bool Invoke(int32_t methodId, SF::IStream& arguments) override
    {
        I::RcfDispatchTable()[methodId](m_Implementation, arguments);
        return true;
    }

private:
    I& m_Implementation;
    std::string m_Name;
};

} // namespace RCF

#define RCF_TQ_METHOD_ID(name, params, args) Id_##name,
#define RCF_TQ_DECLARE_METHOD(name, params, args) virtual void name params = 0;
#define RCF_TQ_DISPATCH_ENTRY(name, params, args)                                                            \
    [](Self& object, SF::IStream& in) { ::RCF::InvokeMethod(object, &Self::name, in); },
#define RCF_TQ_CLIENT_METHOD(name, params, args)                                                             \
    void name params                                                                                         \
    {                                                                                                        \
        Call(Interface::Id_##name, ::RCF::EncodeArgs args);                                                  \
    }
