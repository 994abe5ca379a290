#pragma once
// IPv4 name lookup and a UDP socket that sends datagrams to one destination.
// A sender is used by one thread at a time; the lookups work on any thread.

#include <cstdint>
#include <string>
#include <string_view>

namespace ZV::Platform
{

// The first IPv4 address of a host name, in dotted form; empty when it has none.
std::string LookUpIPv4(const char* name);
// The machine's own host name (at most 64 bytes); empty when it is unknown.
std::string GetMachineName();

class UdpSender final
{
public:
    UdpSender() = default;
    UdpSender(const UdpSender&) = delete;
    UdpSender& operator=(const UdpSender&) = delete;
    ~UdpSender() { Close(); }

    // Makes the socket for a dotted IPv4 address and port; false when the system
    // gives no socket. An address that does not parse sends to 0.0.0.0.
    bool Open(const std::string& address, std::uint16_t port);
    bool IsOpen() const { return mSocket >= 0; }
    void Close();
    // One datagram; a failure loses the text and is not reported.
    void Send(std::string_view text) const;

private:
    int mSocket = -1;
    std::uint32_t mAddress = 0; // network byte order
    std::uint16_t mPort = 0;    // network byte order
};

} // namespace ZV::Platform
