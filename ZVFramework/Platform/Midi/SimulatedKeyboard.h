#pragma once
// A simulated Veltra keyboard on the virtual back end, for tests of the ports, the protocol and the
// whole editor: one input and one output device, four program slots, and the keyboard's answer to
// the get-program request. It records every message it receives, stores program messages without
// answering, and answers a get-program request for program 1 to 4 on its own thread after the
// configured delay. The behaviour switches reproduce the faults of real devices and cables; the
// devices' own switches (GetInput, GetOutput) refuse opens and sends or withhold output completion.
// Any thread may use it; the back end must outlive it.

#include "ZVFramework/Platform/Midi/VirtualMidiBackend.h"

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace ZV::Platform
{

class CSimulatedKeyboard final
{
public:
    // Channel, octave (4 is 0), transpose (12 is 0), then the arpeggiator: on, mode, time division,
    // clock, latch, taps, tempo (high, low 7 bits) and octave range.
    using Program = std::array<std::uint8_t, 12>;
    static constexpr int kProgramCount = 4;
    // The editor's own default program: channel 1, no shifts, the arpeggiator off at tempo 120.
    static constexpr Program kDefaultProgram = {0x00, 0x04, 0x0C, 0x00, 0x00, 0x00,
                                                0x00, 0x00, 0x02, 0x00, 0x78, 0x00};
    // What the keyboard holds when it starts: four programs that differ from each other and from the
    // editor's defaults in channel, octave, transpose and tempo, so that a Get shows on the screen.
    static constexpr std::array<Program, kProgramCount> kStartPrograms = {{
        // Channel 2, octave +1, transpose +2; on, "Down", "1/8", internal, latch off, 3 taps, 100, 2 octaves.
        {0x01, 0x05, 0x0E, 0x01, 0x01, 0x02, 0x00, 0x00, 0x03, 0x00, 0x64, 0x01},
        // Channel 3, octave -1, transpose -3; off, "Exclusive", "1/16", external, latch on, 4 taps, 140, 3.
        {0x02, 0x03, 0x09, 0x00, 0x02, 0x04, 0x01, 0x01, 0x04, 0x01, 0x0C, 0x02},
        // Channel 10, octave +2, transpose +7; on, "Random", "1/4 Triplet", internal, latch on, 2 taps,
        // 90, 4.
        {0x09, 0x06, 0x13, 0x01, 0x05, 0x01, 0x00, 0x01, 0x02, 0x00, 0x5A, 0x03},
        // Channel 16, octave -3, transpose -12; off, "Order", "1/32 Triplet", external, latch off, 3 taps,
        // 200, 1 octave.
        {0x0F, 0x01, 0x00, 0x00, 0x04, 0x07, 0x01, 0x00, 0x03, 0x01, 0x48, 0x00},
    }};

    // How the keyboard answers a get-program request; the defaults answer as the keyboard does.
    struct SBehaviour
    {
        // false: no answer at all.
        bool mAnswer = true;
        std::chrono::milliseconds mDelay{0};
        // How many times the same reply is sent.
        int mAnswerCount = 1;
        // Shorter replies lose data bytes, longer ones carry zero bytes before F7; above 256 bytes a
        // reply spans several input buffers.
        std::size_t mReplyLength = 21;
        std::uint8_t mReplyCommand = 0x63;
        // Another program number than the one asked for.
        std::optional<std::uint8_t> mReplyProgram{};
        // Bytes sent just before each reply: short messages, or an unfinished F0 ... that the next
        // reply's F0 cuts off, which the layer reports as a long error.
        std::vector<std::uint8_t> mPrelude{};
    };

    explicit CSimulatedKeyboard(CVirtualMidiBackend& backend, std::u16string inputName = u"Veltra",
                                std::u16string outputName = u"Veltra");
    ~CSimulatedKeyboard();
    CSimulatedKeyboard(const CSimulatedKeyboard&) = delete;
    CSimulatedKeyboard& operator=(const CSimulatedKeyboard&) = delete;

    void SetBehaviour(SBehaviour behaviour);
    // While held, due answers wait; releasing sends them (a late answer without waiting for a clock).
    void HoldAnswers(bool hold);
    // Slots are numbered 1 to 4.
    Program GetProgram(int number) const;
    void SetProgram(int number, const Program& program);
    // Every message received, in order.
    std::vector<std::vector<std::uint8_t>> GetReceived() const { return mOutput.GetReceived(); }
    // Waits until `count` answers were sent in all; false after `timeout`.
    bool WaitForAnswers(std::size_t count, std::chrono::milliseconds timeout) const;
    // Takes both devices away, as when the cable is pulled.
    void Unplug();

    // The device that plays into the host's input, and the one the host's output plays into.
    CVirtualMidiInput& GetInput() { return mInput; }
    CVirtualMidiOutput& GetOutput() { return mOutput; }

private:
    using Clock = std::chrono::steady_clock;

    void OnReceived(std::span<const std::uint8_t> message);
    std::vector<std::uint8_t> BuildAnswer(std::uint8_t program) const;
    void Run();

    CVirtualMidiInput& mInput;
    CVirtualMidiOutput& mOutput;
    // Guards everything below.
    mutable std::mutex mLock;
    mutable std::condition_variable mChanged;
    std::array<Program, kProgramCount> mPrograms;
    SBehaviour mBehaviour;
    bool mHold = false;
    bool mStopping = false;
    std::multimap<Clock::time_point, std::vector<std::uint8_t>> mScheduled;
    std::size_t mAnswersSent = 0;
    std::thread mThread;
};

} // namespace ZV::Platform
