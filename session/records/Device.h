// Device: a device of the system inventory (I/O box, DAW host or VXS server), with visitors per kind
// and the conversion between MAC texts ("00:1a:2b:3c:4d:5e") and their 48-bit integer form.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tq_session
{

class IOBox;
class Daw;
class VXS;

class Device
{
public:
    class Visitor
    {
    public:
        virtual ~Visitor() = default;
        virtual void visit_iobox(IOBox& device) = 0;
        virtual void visit_daw(Daw& device) = 0;
        virtual void visit_vxs(VXS& device) = 0;
    };

    class ConstVisitor
    {
    public:
        virtual ~ConstVisitor() = default;
        virtual void visit_iobox(const IOBox&) {}
        virtual void visit_daw(const Daw&) {}
        virtual void visit_vxs(const VXS&) {}
    };

    class ConstConstVisitor
    {
    public:
        virtual ~ConstConstVisitor() = default;
        virtual void visit_iobox(const IOBox&) const {}
        virtual void visit_daw(const Daw&) const {}
        virtual void visit_vxs(const VXS&) const {}
    };

    Device(int assign, unsigned long long mac, const std::string& version, const std::string& description,
           const std::string& name, int in_channel_count, int out_channel_count);
    virtual ~Device();

    virtual int gender() const = 0;
    virtual void accept(Visitor& visitor) = 0;
    virtual void accept(ConstVisitor& visitor) const = 0;
    virtual void accept(const ConstConstVisitor& visitor) const = 0;

    // Six colon-separated pairs of hexadecimal digits to the 48-bit value, first pair most
    // significant; any other text gives 0.
    static unsigned long long macstr2bigint(const std::string& mac);
    // Lower-case "xx:xx:xx:xx:xx:xx" of the low 48 bits; 0 gives the empty text.
    static std::string bigint2macstr(unsigned long long mac);

    // This device's MAC as text; unlike bigint2macstr a MAC of 0 is written out.
    std::string mac_str() const;
    void set_mac(const std::string& mac);

    int m_assign; // negative: unassigned
    unsigned long long m_mac;
    std::string m_version;
    std::string m_description;
    std::string m_name;
    int m_in_channel_count;
    int m_out_channel_count;
};

typedef std::shared_ptr<Device> SharedDevice;
typedef std::vector<SharedDevice> VecDevice;

} // namespace tq_session
