#include "ZVFramework/Utilities/Debug/DebugStreams.h"

#include <algorithm>
#include <iostream>

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace ZV
{

namespace
{

constexpr std::streamsize kPieceLength = 1023;

DebugOutput gDebuggerOutput = nullptr;

// The UDP sender, set up by the first datagram after a target is set; it stays
// open until the process ends or the target changes.
int gSocket = -1;
sockaddr_in gDestination{};

void CloseSocket()
{
    if (gSocket >= 0)
        ::close(gSocket);
    gSocket = -1;
}

// The first IPv4 address of a name in dotted form; empty when it has none.
std::string LookUp(const char* name)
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

void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80)
    {
        out += static_cast<char>(c);
    }
    else if (c < 0x800)
    {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    else if (c < 0x10000)
    {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    else
    {
        out += static_cast<char>(0xF0 | c >> 18);
        out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string ToDeliverable(std::string text)
{
    return text;
}

std::string ToDeliverable(const std::wstring& text)
{
    return DebugStreams::ToUtf8(text);
}

} // namespace

void WriteToStandardError(std::string_view text)
{
    std::cerr.write(text.data(), static_cast<std::streamsize>(text.size()));
    std::cerr.flush();
}

template <class C>
basic_debugbuf<C>::~basic_debugbuf()
{
    try
    {
        if (this->pptr() != this->pbase())
            sync();
    }
    catch (...)
    {
        // The last text is lost rather than ending the process.
    }
}

template <class C>
std::streamsize basic_debugbuf<C>::xsputn(const C* text, std::streamsize count)
{
    std::streamsize written = 0;
    while (written < count)
    {
        std::streamsize buffered = this->pptr() - this->pbase();
        if (buffered >= kPieceLength)
        {
            sync();
            buffered = 0;
        }
        const std::streamsize piece = std::min(count - written, kPieceLength - buffered);
        std::basic_stringbuf<C>::xsputn(text + written, piece);
        written += piece;
    }
    return written;
}

template <class C>
int basic_debugbuf<C>::sync()
{
    const std::basic_string<C> text = this->str();
    this->str({});
    if (!text.empty())
        mDeliver(ToDeliverable(text));
    return 0;
}

template class basic_debugbuf<char>;
template class basic_debugbuf<wchar_t>;

DebugStreams::DebugStreams()
    : mNarrow(&DebugStreams::Deliver), mWide(&DebugStreams::Deliver), mCurrentNarrow(&mNarrow),
      mCurrentWide(&mWide)
{
}

DebugStreams::~DebugStreams()
{
    // Delivered while the host name and port still exist.
    mWide.flush();
    mNarrow.flush();
}

DebugStreams& DebugStreams::Instance()
{
    static DebugStreams instance;
    return instance;
}

void DebugStreams::SetUdpTarget(const char* host, std::int32_t port)
{
    DebugStreams& self = Instance();
    if (host)
        self.mHost = host;
    self.mPort = port;
    CloseSocket();
}

std::ostream& DebugStreams::GetNarrowStream()
{
    return *Instance().mCurrentNarrow;
}

std::wostream& DebugStreams::GetWideStream()
{
    return *Instance().mCurrentWide;
}

void DebugStreams::SetDebuggerOutput(DebugOutput output)
{
    gDebuggerOutput = output;
}

std::string DebugStreams::ResolveAddress(const char* host)
{
    std::string address;
    if (host)
        address = LookUp(host);
    if (address.empty())
    {
        char name[65] = {};
        if (::gethostname(name, sizeof name - 1) == 0)
            address = LookUp(name);
    }
    return address.empty() ? "127.0.0.1" : address;
}

std::string DebugStreams::ToUtf8(std::wstring_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const wchar_t unit : text)
    {
        const auto c = static_cast<char32_t>(unit);
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            break;
        AppendUtf8(out, c);
    }
    return out;
}

void DebugStreams::Deliver(std::string_view text)
{
    const DebugStreams& self = Instance();
    if (self.mPort > 0)
        SendUdp(self.mHost.empty() ? nullptr : self.mHost.c_str(), self.mPort, text);
    else if (gDebuggerOutput)
        gDebuggerOutput(text);
}

void DebugStreams::SendUdp(const char* host, std::int32_t port, std::string_view text)
{
    if (gSocket < 0)
    {
        const std::string address = ResolveAddress(host);
        gDestination = {};
        gDestination.sin_family = AF_INET;
        gDestination.sin_port = htons(static_cast<std::uint16_t>(port));
        ::inet_pton(AF_INET, address.c_str(), &gDestination.sin_addr);
        gSocket = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        if (gSocket >= 0)
        {
            SendUdp(host, port, "*** APPLICATION Launched on ");
            SendUdp(host, port, address);
            SendUdp(host, port, "***\n");
        }
    }
    // A failed send loses the text; tracing never disturbs the program.
    if (gSocket >= 0 && !text.empty())
        ::sendto(gSocket, text.data(), text.size(), 0, reinterpret_cast<const sockaddr*>(&gDestination),
                 sizeof gDestination);
}

void OpenDebugConsole()
{
    static basic_dostream<wchar_t> console(&WriteToStandardError);
    DebugStreams& self = DebugStreams::Instance();
    self.mCurrentNarrow = &std::cerr;
    self.mCurrentWide = &console;
}

} // namespace ZV
