#include "ZVFramework/Platform/Midi/SimulatedKeyboard.h"

#include "ZVFramework/Platform/Midi/MidiBytes.h"

#include <algorithm>

namespace ZV::Platform
{

namespace
{

using Lock = std::unique_lock<std::mutex>;

// F0, maker, all devices, product, command, length of what follows (two bytes).
constexpr std::uint8_t kMaker = 0x7D;
constexpr std::uint8_t kAllDevices = 0x7F;
constexpr std::uint8_t kProduct = 0x55;
constexpr std::uint8_t kGetProgram = 0x63;
constexpr std::uint8_t kStoreProgram = 0x61;
constexpr std::size_t kHeaderLength = 7;
constexpr std::size_t kRequestLength = 9;
constexpr std::size_t kProgramMessageLength = 21;

// The program number of a message of `length` bytes with `command` whose length field is `count`.
std::optional<int> MatchMessage(std::span<const std::uint8_t> message, std::size_t length,
                                std::uint8_t command, std::uint8_t count)
{
    const std::uint8_t header[kHeaderLength] = {kMidiSysExStart, kMaker, kAllDevices, kProduct,
                                                command,         0x00,   count};
    if (message.size() != length || !std::equal(header, header + kHeaderLength, message.begin()) ||
        message.back() != kMidiSysExEnd)
        return std::nullopt;
    const int program = message[kHeaderLength];
    if (program < 1 || program > CSimulatedKeyboard::kProgramCount)
        return std::nullopt;
    return program;
}

} // namespace

CSimulatedKeyboard::CSimulatedKeyboard(CVirtualMidiBackend& backend, std::u16string inputName,
                                       std::u16string outputName)
    : mInput(backend.AddInput(std::move(inputName))), mOutput(backend.AddOutput(std::move(outputName)))
{
    mPrograms = kStartPrograms;
    mThread = std::thread([this] { Run(); });
    mOutput.SetReceiver([this](std::span<const std::uint8_t> message) { OnReceived(message); });
}

CSimulatedKeyboard::~CSimulatedKeyboard()
{
    mOutput.SetReceiver(nullptr);
    {
        const Lock lock(mLock);
        mStopping = true;
    }
    mChanged.notify_all();
    mThread.join();
    Unplug();
}

void CSimulatedKeyboard::SetBehaviour(SBehaviour behaviour)
{
    const Lock lock(mLock);
    mBehaviour = std::move(behaviour);
}

void CSimulatedKeyboard::HoldAnswers(bool hold)
{
    {
        const Lock lock(mLock);
        mHold = hold;
    }
    mChanged.notify_all();
}

CSimulatedKeyboard::Program CSimulatedKeyboard::GetProgram(int number) const
{
    const Lock lock(mLock);
    return mPrograms.at(static_cast<std::size_t>(number - 1));
}

void CSimulatedKeyboard::SetProgram(int number, const Program& program)
{
    const Lock lock(mLock);
    mPrograms.at(static_cast<std::size_t>(number - 1)) = program;
}

bool CSimulatedKeyboard::WaitForAnswers(std::size_t count, std::chrono::milliseconds timeout) const
{
    Lock lock(mLock);
    return mChanged.wait_for(lock, timeout, [this, count] { return mAnswersSent >= count; });
}

void CSimulatedKeyboard::Unplug()
{
    mInput.Unplug();
    mOutput.Unplug();
}

void CSimulatedKeyboard::OnReceived(std::span<const std::uint8_t> message)
{
    {
        const Lock lock(mLock);
        if (const auto program = MatchMessage(message, kProgramMessageLength, kStoreProgram, 0x0D))
        {
            std::copy_n(message.begin() + kHeaderLength + 1, Program().size(),
                        mPrograms[static_cast<std::size_t>(*program - 1)].begin());
            return;
        }
        const auto program = MatchMessage(message, kRequestLength, kGetProgram, 0x01);
        if (!program || !mBehaviour.mAnswer)
            return;
        const Clock::time_point due = Clock::now() + mBehaviour.mDelay;
        for (int i = 0; i < mBehaviour.mAnswerCount; ++i)
            mScheduled.emplace(due, BuildAnswer(static_cast<std::uint8_t>(*program)));
    }
    mChanged.notify_all();
}

std::vector<std::uint8_t> CSimulatedKeyboard::BuildAnswer(std::uint8_t program) const
{
    std::vector<std::uint8_t> answer = mBehaviour.mPrelude;
    const std::size_t start = answer.size();
    const std::uint8_t number = mBehaviour.mReplyProgram.value_or(program);
    answer.insert(answer.end(), {kMidiSysExStart, kMaker, kAllDevices, kProduct, mBehaviour.mReplyCommand,
                                 0x00, 0x0D, number});
    const Program& data = mPrograms[program - 1];
    answer.insert(answer.end(), data.begin(), data.end());
    answer.resize(start + std::max<std::size_t>(mBehaviour.mReplyLength, 1) - 1, 0x00);
    answer.push_back(kMidiSysExEnd);
    return answer;
}

void CSimulatedKeyboard::Run()
{
    Lock lock(mLock);
    while (!mStopping)
    {
        if (mHold || mScheduled.empty())
        {
            mChanged.wait(lock);
            continue;
        }
        const auto first = mScheduled.begin();
        if (Clock::now() < first->first)
        {
            mChanged.wait_until(lock, first->first);
            continue;
        }
        const std::vector<std::uint8_t> answer = std::move(first->second);
        mScheduled.erase(first);
        lock.unlock();
        mInput.Send(answer);
        lock.lock();
        ++mAnswersSent;
        mChanged.notify_all();
    }
}

} // namespace ZV::Platform
