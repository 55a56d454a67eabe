// ZTIntConvertorBase: an adapter between an integer member of any width and the serialisers, which
// read and write attributes as int. ZTIntConvertor<T> adapts a member of type T.
#pragma once

namespace zxZefraV9_7
{
namespace XML
{

class ZTIntConvertorBase
{
public:
    virtual ~ZTIntConvertorBase() = default;
    virtual void set_int(int value) = 0;
    virtual int get_int() const = 0;
};

template <typename T> class ZTIntConvertor : public ZTIntConvertorBase
{
public:
    explicit ZTIntConvertor(T& member) : m_Member(member) {}
    void set_int(int value) override { m_Member = static_cast<T>(value); }
    int get_int() const override { return static_cast<int>(m_Member); }

private:
    T& m_Member;
};

} // namespace XML
} // namespace zxZefraV9_7
