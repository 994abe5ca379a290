#include "ZVFramework/Platform/Midi/MidiInputAssembler.h"

#include "ZVFramework/Platform/Midi/MidiBytes.h"

#include <algorithm>

namespace ZV::Platform
{

void CMidiInputAssembler::AddBuffer(SMidiHeader& header, std::uint32_t timeStamp, std::vector<SEvent>& events)
{
    header.mFlags = (header.mFlags & ~kMidiHeaderDone) | kMidiHeaderInQueue;
    header.mBytesRecorded = 0;
    mBuffers.push_back(&header);
    Resume(timeStamp, events);
}

bool CMidiInputAssembler::RemoveBuffer(SMidiHeader& header)
{
    const auto found = std::find(mBuffers.begin(), mBuffers.end(), &header);
    if (found == mBuffers.end())
        return false;
    if (found == mBuffers.begin() && mInSysEx)
        mDroppingSysEx = true;
    mBuffers.erase(found);
    header.mFlags &= ~kMidiHeaderInQueue;
    return true;
}

std::vector<SMidiHeader*> CMidiInputAssembler::TakeAllBuffers()
{
    std::vector<SMidiHeader*> taken(mBuffers.begin(), mBuffers.end());
    mBuffers.clear();
    for (SMidiHeader* header : taken)
        header->mFlags = (header->mFlags & ~kMidiHeaderInQueue) | kMidiHeaderDone;
    Clear();
    return taken;
}

SMidiHeader* CMidiInputAssembler::TakeFilledBuffer()
{
    SMidiHeader* filled = nullptr;
    if (!mBuffers.empty() && mBuffers.front()->mBytesRecorded > 0)
    {
        filled = mBuffers.front();
        mBuffers.pop_front();
        filled->mFlags = (filled->mFlags & ~kMidiHeaderInQueue) | kMidiHeaderDone;
    }
    Clear();
    return filled;
}

void CMidiInputAssembler::Clear()
{
    mBacklog.clear();
    ForgetMessage();
}

void CMidiInputAssembler::ForgetMessage()
{
    mInSysEx = false;
    mDroppingSysEx = false;
    mHave = 0;
    mLength = 0;
    mRunningStatus = 0;
}

void CMidiInputAssembler::Feed(std::span<const std::uint8_t> bytes, std::uint32_t timeStamp,
                               std::vector<SEvent>& events)
{
    if (mBacklog.empty())
    {
        const std::size_t taken = FeedUntilBlocked(bytes, true, timeStamp, events);
        mBacklog.assign(bytes.begin() + static_cast<std::ptrdiff_t>(taken), bytes.end());
        if (mBacklog.size() > kMaximumBacklog)
            Resume(timeStamp, events);
        return;
    }
    mBacklog.insert(mBacklog.end(), bytes.begin(), bytes.end());
    Resume(timeStamp, events);
}

void CMidiInputAssembler::Resume(std::uint32_t timeStamp, std::vector<SEvent>& events)
{
    if (mBacklog.empty())
        return;
    // A caller that lets this much input wait has stopped adding buffers.
    const bool mayWait = mBacklog.size() <= kMaximumBacklog;
    const std::size_t taken = FeedUntilBlocked(mBacklog, mayWait, timeStamp, events);
    mBacklog.erase(mBacklog.begin(), mBacklog.begin() + static_cast<std::ptrdiff_t>(taken));
}

std::size_t CMidiInputAssembler::FeedUntilBlocked(std::span<const std::uint8_t> bytes, bool mayWait,
                                                  std::uint32_t timeStamp, std::vector<SEvent>& events)
{
    for (std::size_t i = 0; i < bytes.size(); ++i)
    {
        const std::uint8_t byte = bytes[i];
        if (IsMidiRealTime(byte))
        {
            events.push_back({kMidiInData, byte, timeStamp});
            continue;
        }
        if (mInSysEx && byte != kMidiSysExEnd && IsMidiStatus(byte))
            EndSysEx(kMidiInLongError, timeStamp, events);
        if (mayWait && mBuffers.empty() && NeedsBuffer(byte))
            return i;
        if (mInSysEx)
            FeedSysEx(byte, timeStamp, events);
        else if (IsMidiStatus(byte))
            FeedStatus(byte, timeStamp, events);
        else
            FeedData(byte, timeStamp, events);
    }
    return bytes.size();
}

bool CMidiInputAssembler::NeedsBuffer(std::uint8_t byte) const
{
    return byte == kMidiSysExStart || (mInSysEx && !mDroppingSysEx);
}

void CMidiInputAssembler::FeedStatus(std::uint8_t status, std::uint32_t timeStamp,
                                     std::vector<SEvent>& events)
{
    if (mHave > 0)
        events.push_back({kMidiInError, PackMidiShortMessage({mMessage, mHave}), timeStamp});
    mHave = 0;
    mRunningStatus = status < 0xF0 ? status : 0;
    if (status == kMidiSysExStart)
    {
        mInSysEx = true;
        mDroppingSysEx = false;
        FeedSysEx(status, timeStamp, events);
        return;
    }
    if (status == kMidiSysExEnd)
    {
        events.push_back({kMidiInError, status, timeStamp});
        return;
    }
    mMessage[0] = status;
    mHave = 1;
    mLength = MidiShortMessageLength(status);
    if (mHave == mLength)
        EmitShort(timeStamp, events);
}

void CMidiInputAssembler::FeedData(std::uint8_t data, std::uint32_t timeStamp, std::vector<SEvent>& events)
{
    if (mHave == 0 && mRunningStatus != 0)
    {
        mMessage[0] = mRunningStatus;
        mHave = 1;
        mLength = MidiShortMessageLength(mRunningStatus);
    }
    if (mHave == 0)
    {
        events.push_back({kMidiInError, data, timeStamp});
        return;
    }
    mMessage[mHave++] = data;
    if (mHave == mLength)
        EmitShort(timeStamp, events);
}

void CMidiInputAssembler::FeedSysEx(std::uint8_t byte, std::uint32_t timeStamp, std::vector<SEvent>& events)
{
    if (!mDroppingSysEx && mBuffers.empty())
        mDroppingSysEx = true;
    if (mDroppingSysEx)
    {
        if (byte == kMidiSysExEnd)
            ForgetMessage();
        return;
    }
    SMidiHeader& header = *mBuffers.front();
    header.mData[header.mBytesRecorded++] = byte;
    if (byte == kMidiSysExEnd)
        EndSysEx(kMidiInLongData, timeStamp, events);
    else if (header.mBytesRecorded == header.mBufferLength)
        ReturnFront(kMidiInLongData, timeStamp, events);
}

void CMidiInputAssembler::EndSysEx(std::uint32_t message, std::uint32_t timeStamp,
                                   std::vector<SEvent>& events)
{
    if (!mDroppingSysEx && !mBuffers.empty() && mBuffers.front()->mBytesRecorded > 0)
        ReturnFront(message, timeStamp, events);
    ForgetMessage();
}

void CMidiInputAssembler::ReturnFront(std::uint32_t message, std::uint32_t timeStamp,
                                      std::vector<SEvent>& events)
{
    SMidiHeader* header = mBuffers.front();
    mBuffers.pop_front();
    header->mFlags = (header->mFlags & ~kMidiHeaderInQueue) | kMidiHeaderDone;
    events.push_back({message, reinterpret_cast<std::uintptr_t>(header), timeStamp});
}

void CMidiInputAssembler::EmitShort(std::uint32_t timeStamp, std::vector<SEvent>& events)
{
    events.push_back({kMidiInData, PackMidiShortMessage({mMessage, mHave}), timeStamp});
    mHave = 0;
}

} // namespace ZV::Platform
