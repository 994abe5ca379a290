#include "Engine/KestraneCommon/KeyboardProtocol.h"

#include <algorithm>

namespace ZV::KeyboardProtocol
{

namespace
{

// The first seven bytes of a program reply.
constexpr std::array<std::uint8_t, 7> kProgramReplyHeader = {
    kSysExStart,        kManufacturerId, kAllDevices,       kProductId,
    kCommandGetProgram, kLengthHigh,     kLengthProgramData};

void Assign(IArray<signed char>& out, std::span<const std::uint8_t> bytes)
{
    out.SetCount(static_cast<std::uint32_t>(bytes.size()));
    std::transform(bytes.begin(), bytes.end(), out.GetData(),
                   [](std::uint8_t byte) { return static_cast<signed char>(byte); });
}

std::uint8_t ProgramNumberByte(std::int32_t program)
{
    return static_cast<std::uint8_t>(program & 0xFF);
}

} // namespace

std::span<const std::uint8_t> AsBytes(const IArray<signed char>& message)
{
    // Any object's bytes may be read as unsigned char.
    return {reinterpret_cast<const std::uint8_t*>(message.GetDataConst()), message.GetCount()};
}

void BuildGetProgramRequest(std::int32_t program, IArray<signed char>& out)
{
    const std::uint8_t request[] = {kManufacturerId,           kAllDevices, kProductId,
                                    kCommandGetProgram,        kLengthHigh, kLengthProgramNumber,
                                    ProgramNumberByte(program)};
    Assign(out, request);
}

bool IsValidProgramBlock(std::size_t index, std::span<const std::uint8_t> block)
{
    return index < kProgramBlockSizes.size() && block.size() == kProgramBlockSizes[index] &&
           std::none_of(block.begin(), block.end(), [](std::uint8_t byte) { return byte >= 0x80; });
}

bool IsValidProgram(const ProgramBlocks& blocks)
{
    for (std::size_t i = 0; i < blocks.size(); ++i)
    {
        if (!IsValidProgramBlock(i, blocks[i]))
            return false;
    }
    return true;
}

ZVRESULT BuildProgramMessage(std::int32_t program, const ProgramBlocks& blocks, IArray<signed char>& out)
{
    out.SetCount(0);
    if (!IsValidProgram(blocks))
        return E_FAIL;
    std::array<std::uint8_t, kProgramMessageLength - 2> message = {
        kManufacturerId,           kAllDevices, kProductId,
        kCommandStoreProgram,      kLengthHigh, kLengthProgramData,
        ProgramNumberByte(program)};
    auto position = message.begin() + (kProgramDataOffset - 1);
    for (const std::span<const std::uint8_t> block : blocks)
        position = std::copy(block.begin(), block.end(), position);
    Assign(out, message);
    return S_OK;
}

void BuildIdentityRequest(IArray<signed char>& out)
{
    Assign(out, kIdentityRequest);
}

ZVRESULT FrameSysEx(IArray<signed char>& message)
{
    const std::span<const std::uint8_t> bytes = AsBytes(message);
    if (bytes.empty() || (bytes.size() == 1 && (bytes[0] == kSysExStart || bytes[0] == kSysExEnd)))
        return E_FAIL;
    if (bytes.front() != kSysExStart && message.InsertItem(0, static_cast<signed char>(kSysExStart)) < 0)
        return E_FAIL;
    if (AsBytes(message).back() != kSysExEnd && message.Add(static_cast<signed char>(kSysExEnd)) < 0)
        return E_FAIL;
    return S_OK;
}

bool IsProgramReply(std::span<const std::uint8_t> message)
{
    return message.size() == kProgramMessageLength &&
           std::equal(kProgramReplyHeader.begin(), kProgramReplyHeader.end(), message.begin());
}

std::optional<ProgramBlocks> CutProgramReply(std::span<const std::uint8_t> message)
{
    if (!IsProgramReply(message))
        return std::nullopt;
    ProgramBlocks blocks;
    std::size_t position = kProgramDataOffset;
    for (std::size_t i = 0; i < blocks.size(); ++i)
    {
        blocks[i] = message.subspan(position, kProgramBlockSizes[i]);
        position += kProgramBlockSizes[i];
    }
    return blocks;
}

} // namespace ZV::KeyboardProtocol
