#include "ZVFramework/Platform/Midi/AlsaMidiBackend.h"

#include "ZVFramework/Platform/Midi/AlsaLibrary.h"
#include "ZVFramework/Platform/Midi/AlsaMidiCoding.h"

#include <cerrno>
#include <map>
#include <mutex>
#include <new>
#include <thread>

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace ZV::Platform
{

namespace
{

struct SSequencerCloser
{
    void operator()(snd_seq_t* sequencer) const { Alsa()->snd_seq_close(sequencer); }
};
using SequencerPtr = std::unique_ptr<snd_seq_t, SSequencerCloser>;

struct SClientInfoRelease
{
    void operator()(snd_seq_client_info_t* info) const { Alsa()->snd_seq_client_info_free(info); }
};
struct SPortInfoRelease
{
    void operator()(snd_seq_port_info_t* info) const { Alsa()->snd_seq_port_info_free(info); }
};

std::unique_ptr<snd_seq_client_info_t, SClientInfoRelease> NewClientInfo()
{
    snd_seq_client_info_t* info = nullptr;
    if (Alsa()->snd_seq_client_info_malloc(&info) < 0)
        throw std::bad_alloc();
    return std::unique_ptr<snd_seq_client_info_t, SClientInfoRelease>(info);
}

std::unique_ptr<snd_seq_port_info_t, SPortInfoRelease> NewPortInfo()
{
    snd_seq_port_info_t* info = nullptr;
    if (Alsa()->snd_seq_port_info_malloc(&info) < 0)
        throw std::bad_alloc();
    return std::unique_ptr<snd_seq_port_info_t, SPortInfoRelease>(info);
}

// Machines without sound devices are normal here: the failed open is reported by an empty list.
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

int OpenDefaultSequencer(snd_seq_t** sequencer)
{
    const SAlsaFunctions* alsa = Alsa();
    if (!alsa)
        return -ENOENT;
    alsa->snd_lib_error_set_handler(&IgnoreAlsaError);
    const int opened = alsa->snd_seq_open(sequencer, "default", SND_SEQ_OPEN_DUPLEX, SND_SEQ_NONBLOCK);
    alsa->snd_lib_error_set_handler(nullptr);
    return opened;
}

} // namespace

struct CAlsaMidiBackend::SState
{
    explicit SState(SequencerOpener open)
        : mOpen(open ? std::move(open) : SequencerOpener(OpenDefaultSequencer))
    {
    }

    const SequencerOpener mOpen;
    // Guards the sequencer, the coders and the subscriptions; never held while input is handed on.
    std::mutex mLock;
    SequencerPtr mSequencer;
    int mClient = -1;
    int mInputPort = -1;
    int mOutputPort = -1;
    CAlsaEventCoder mEncoder;
    CAlsaEventCoder mDecoder;
    std::map<MidiDeviceKey, int> mSubscriptions;
    // Changed only while no reader runs.
    IMidiBackendSink* mSink = nullptr;
    std::thread mReader;
    int mWake = -1;

    // Under the lock: opens the sequencer and its ports unless it is open, and starts the reader for
    // an attached layer; whether it is open.
    bool EnsureOpen();
    void StartReader();
    void StopReader();
    void Read();
    // Under the lock: the listed port's name, or nothing.
    std::optional<std::u16string> FindPort(MidiDirection direction, MidiDeviceKey key);
};

CAlsaMidiBackend::CAlsaMidiBackend(SequencerOpener open) : mState(std::make_unique<SState>(std::move(open)))
{
    const std::lock_guard lock(mState->mLock);
    mState->EnsureOpen();
}

CAlsaMidiBackend::~CAlsaMidiBackend()
{
    mState->StopReader();
}

bool CAlsaMidiBackend::SState::EnsureOpen()
{
    if (mSequencer)
        return true;
    snd_seq_t* opened = nullptr;
    if (mOpen(&opened) < 0 || !opened)
        return false;
    SequencerPtr sequencer(opened);
    Alsa()->snd_seq_set_client_name(opened, "Veltra Editor");
    const unsigned int type = SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION;
    mClient = Alsa()->snd_seq_client_id(opened);
    mInputPort = Alsa()->snd_seq_create_simple_port(
        opened, "Input", SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE, type);
    mOutputPort = Alsa()->snd_seq_create_simple_port(
        opened, "Output", SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ, type);
    if (mClient < 0 || mInputPort < 0 || mOutputPort < 0)
        return false;
    mSequencer = std::move(sequencer);
    if (mSink)
        StartReader();
    return true;
}

bool CAlsaMidiBackend::IsOpen()
{
    const std::lock_guard lock(mState->mLock);
    return mState->EnsureOpen();
}

void CAlsaMidiBackend::Attach(IMidiBackendSink* sink)
{
    mState->StopReader();
    const std::lock_guard lock(mState->mLock);
    mState->mSink = sink;
    if (sink && mState->mSequencer)
        mState->StartReader();
}

std::vector<SMidiDevice> CAlsaMidiBackend::ListDevices(MidiDirection direction)
{
    std::vector<SMidiDevice> devices;
    const std::lock_guard lock(mState->mLock);
    if (!mState->EnsureOpen())
        return devices;
    snd_seq_t* sequencer = mState->mSequencer.get();
    const auto clientInfo = NewClientInfo();
    const auto portInfo = NewPortInfo();
    snd_seq_client_info_t* client = clientInfo.get();
    snd_seq_port_info_t* port = portInfo.get();
    Alsa()->snd_seq_client_info_set_client(client, -1);
    while (Alsa()->snd_seq_query_next_client(sequencer, client) >= 0)
    {
        const int clientId = Alsa()->snd_seq_client_info_get_client(client);
        Alsa()->snd_seq_port_info_set_client(port, clientId);
        Alsa()->snd_seq_port_info_set_port(port, -1);
        while (Alsa()->snd_seq_query_next_port(sequencer, port) >= 0)
        {
            if (IsListedAlsaPort(clientId, Alsa()->snd_seq_port_info_get_capability(port), mState->mClient,
                                 direction))
                devices.push_back({AlsaPortKey(clientId, Alsa()->snd_seq_port_info_get_port(port)),
                                   AlsaNameToUtf16(Alsa()->snd_seq_port_info_get_name(port))});
        }
    }
    return devices;
}

std::optional<std::u16string> CAlsaMidiBackend::FindDevice(MidiDirection direction, MidiDeviceKey key)
{
    const std::lock_guard lock(mState->mLock);
    return mState->FindPort(direction, key);
}

std::optional<std::u16string> CAlsaMidiBackend::SState::FindPort(MidiDirection direction, MidiDeviceKey key)
{
    if (!EnsureOpen())
        return std::nullopt;
    const auto portInfo = NewPortInfo();
    snd_seq_port_info_t* port = portInfo.get();
    const int client = AlsaKeyClient(key);
    if (Alsa()->snd_seq_get_any_port_info(mSequencer.get(), client, AlsaKeyPort(key), port) < 0 ||
        !IsListedAlsaPort(client, Alsa()->snd_seq_port_info_get_capability(port), mClient, direction))
        return std::nullopt;
    return AlsaNameToUtf16(Alsa()->snd_seq_port_info_get_name(port));
}

MidiResult CAlsaMidiBackend::Connect(MidiDirection direction, MidiDeviceKey key)
{
    const std::lock_guard lock(mState->mLock);
    if (!mState->FindPort(direction, key))
        return kMidiNoDriver;
    if (direction == MidiDirection::Output)
        return kMidiNoError;
    int& subscriptions = mState->mSubscriptions[key];
    if (subscriptions == 0 && Alsa()->snd_seq_connect_from(mState->mSequencer.get(), mState->mInputPort,
                                                           AlsaKeyClient(key), AlsaKeyPort(key)) < 0)
    {
        mState->mSubscriptions.erase(key);
        return kMidiError;
    }
    ++subscriptions;
    return kMidiNoError;
}

void CAlsaMidiBackend::Disconnect(MidiDirection direction, MidiDeviceKey key)
{
    if (direction == MidiDirection::Output)
        return;
    const std::lock_guard lock(mState->mLock);
    const auto found = mState->mSubscriptions.find(key);
    if (found == mState->mSubscriptions.end() || --found->second > 0)
        return;
    mState->mSubscriptions.erase(found);
    Alsa()->snd_seq_disconnect_from(mState->mSequencer.get(), mState->mInputPort, AlsaKeyClient(key),
                                    AlsaKeyPort(key));
}

MidiResult CAlsaMidiBackend::AcceptSend(MidiDeviceKey)
{
    return kMidiNoError;
}

bool CAlsaMidiBackend::Transmit(MidiDeviceKey key, std::span<const std::uint8_t> bytes)
{
    const std::lock_guard lock(mState->mLock);
    if (!mState->EnsureOpen())
        return false;
    snd_seq_t* sequencer = mState->mSequencer.get();
    return mState->mEncoder.Encode(bytes,
                                   [this, sequencer, key](snd_seq_event_t& event)
                                   {
                                       snd_seq_ev_set_source(&event, mState->mOutputPort);
                                       snd_seq_ev_set_dest(&event, AlsaKeyClient(key), AlsaKeyPort(key));
                                       snd_seq_ev_set_direct(&event);
                                       return Alsa()->snd_seq_event_output_direct(sequencer, &event) >= 0;
                                   });
}

// ---- Reader thread

void CAlsaMidiBackend::SState::StartReader()
{
    mWake = eventfd(0, EFD_CLOEXEC);
    if (mWake < 0)
        return;
    mReader = std::thread([this] { Read(); });
}

void CAlsaMidiBackend::SState::StopReader()
{
    if (!mReader.joinable())
        return;
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = write(mWake, &one, sizeof one);
    mReader.join();
    close(mWake);
    mWake = -1;
}

void CAlsaMidiBackend::SState::Read()
{
    std::vector<pollfd> descriptors;
    {
        const std::lock_guard lock(mLock);
        descriptors.resize(
            static_cast<std::size_t>(Alsa()->snd_seq_poll_descriptors_count(mSequencer.get(), POLLIN)));
        Alsa()->snd_seq_poll_descriptors(mSequencer.get(), descriptors.data(),
                                         static_cast<unsigned>(descriptors.size()), POLLIN);
    }
    descriptors.push_back({mWake, POLLIN, 0});
    std::vector<std::pair<MidiDeviceKey, std::vector<std::uint8_t>>> received;
    for (;;)
    {
        if (poll(descriptors.data(), descriptors.size(), -1) < 0 && errno != EINTR)
            return;
        if ((descriptors.back().revents & POLLIN) != 0)
            return;
        received.clear();
        {
            const std::lock_guard lock(mLock);
            snd_seq_event_t* event = nullptr;
            for (int result = 0;
                 (result = Alsa()->snd_seq_event_input(mSequencer.get(), &event)) >= 0 || result == -ENOSPC;)
            {
                if (result >= 0 && event)
                    received.emplace_back(AlsaPortKey(event->source.client, event->source.port),
                                          mDecoder.Decode(*event));
            }
        }
        for (const auto& [key, bytes] : received)
            if (!bytes.empty())
                mSink->Receive(key, bytes);
    }
}

} // namespace ZV::Platform
