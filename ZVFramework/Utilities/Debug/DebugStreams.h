#pragma once
// The process-wide trace streams: one for narrow (UTF-8) text, one for wide text.
// Each buffers what is written and hands every flushed text, as UTF-8, to one
// sink: the debugger output (a replaceable function; nothing by default, as Linux
// has no debugger output channel) or, once a UDP target is set, one datagram per
// flush. OpenDebugConsole points both current streams at standard error instead.
// No lock: configured once on the user-interface thread at start-up.

#include "ZVFramework/Platform/UdpSender.h"

#include <cstdint>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>

namespace ZV
{

// Receives one flushed text, in UTF-8.
using DebugOutput = void (*)(std::string_view text);

// Writes the text to standard error as bytes; a choice for the debugger output.
void WriteToStandardError(std::string_view text);

// A string buffer that delivers its text in pieces of at most 1023 characters
// when flushed, and delivers what remains when destroyed.
template <class C>
class basic_debugbuf final : public std::basic_stringbuf<C>
{
public:
    explicit basic_debugbuf(DebugOutput deliver) : mDeliver(deliver) {}
    ~basic_debugbuf() override;

protected:
    std::streamsize xsputn(const C* text, std::streamsize count) override;
    int sync() override;

private:
    DebugOutput mDeliver;
};

// An output stream that owns its debug buffer.
template <class C>
class basic_dostream final : public std::basic_ostream<C>
{
public:
    explicit basic_dostream(DebugOutput deliver) : std::basic_ostream<C>(nullptr), mBuffer(deliver)
    {
        this->init(&mBuffer);
    }

private:
    basic_debugbuf<C> mBuffer;
};

// Makes standard error the trace sink: the current narrow stream becomes
// std::cerr, the current wide stream one that writes UTF-8 through std::cerr (a
// second, wide-oriented stream on the same file would garble both). The
// process's standard error is its console; there is none to open.
void OpenDebugConsole();

class DebugStreams final
{
public:
    // A host that is not null becomes the host name (empty: the machine's own
    // name). A port above 0 sends every later flush as a UDP datagram; a new
    // target is announced again before its first text.
    static void SetUdpTarget(const char* host, std::int32_t port);

    // The current streams: the trace streams, or standard error after OpenDebugConsole.
    static std::ostream& GetNarrowStream();
    static std::wostream& GetWideStream();

    // Replaces the debugger output; null discards the text.
    static void SetDebuggerOutput(DebugOutput output);

    // The dotted IPv4 address that datagrams for this host go to: the host's, else
    // the machine's own name's, else the loopback address.
    static std::string ResolveAddress(const char* host);

    // The text of a wide stream as UTF-8; ends at the first character that is no
    // Unicode scalar value.
    static std::string ToUtf8(std::wstring_view text);

private:
    friend void OpenDebugConsole();
    template <class C>
    friend class basic_debugbuf;

    DebugStreams();
    ~DebugStreams();
    static DebugStreams& Instance();
    // The sink of the trace streams' flushed texts.
    static void Deliver(std::string_view text);
    static void SendUdp(const char* host, std::int32_t port, std::string_view text);

    basic_dostream<char> mNarrow;
    basic_dostream<wchar_t> mWide;
    std::ostream* mCurrentNarrow;
    std::wostream* mCurrentWide;
    std::string mHost;
    std::int32_t mPort = -1;
    // Set up by the first datagram after a target is set.
    Platform::UdpSender mUdp;
};

} // namespace ZV
