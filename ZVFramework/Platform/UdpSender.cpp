#include "ZVFramework/Platform/UdpSender.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace ZV::Platform
{

std::string LookUpIPv4(const char* name)
{
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(name, nullptr, &hints, &found) != 0 || !found)
        return {};
    char text[INET_ADDRSTRLEN] = {};
    const auto* address = reinterpret_cast<const sockaddr_in*>(found->ai_addr);
    const bool converted = ::inet_ntop(AF_INET, &address->sin_addr, text, sizeof text) != nullptr;
    ::freeaddrinfo(found);
    return converted ? text : std::string();
}

std::string GetMachineName()
{
    char name[65] = {};
    return ::gethostname(name, sizeof name - 1) == 0 ? name : std::string();
}

bool UdpSender::Open(const std::string& address, std::uint16_t port)
{
    Close();
    in_addr parsed{};
    ::inet_pton(AF_INET, address.c_str(), &parsed);
    mAddress = parsed.s_addr;
    mPort = htons(port);
    mSocket = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    return mSocket >= 0;
}

void UdpSender::Close()
{
    if (mSocket >= 0)
        ::close(mSocket);
    mSocket = -1;
}

void UdpSender::Send(std::string_view text) const
{
    sockaddr_in destination{};
    destination.sin_family = AF_INET;
    destination.sin_addr.s_addr = mAddress;
    destination.sin_port = mPort;
    ::sendto(mSocket, text.data(), text.size(), 0, reinterpret_cast<const sockaddr*>(&destination),
             sizeof destination);
}

} // namespace ZV::Platform
