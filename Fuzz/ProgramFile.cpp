// A program file as a user may open it, read as a whole. A refused file gives no values; an accepted
// one holds only the program's own values, and the program it leaves (the last value of each
// identifier) writes to a file that reads back to the same program.

#include "Fuzz/FuzzSupport.h"
#include "UI/DriverCommon/ProgramFile.h"
#include "ZVFramework/Utilities/Storage/Array.h"

#include <cstdint>
#include <span>
#include <vector>

using namespace ZV;

namespace
{

using ZVFuzz::Require;

// The last value of each identifier, by identifier; how many identifiers had one.
std::uint32_t Program(const std::vector<ParamValue>& values, Array<ParamValue>& program)
{
    program.SetCount(4);
    std::uint32_t held = 0;
    for (const ParamValue& value : values)
    {
        const std::int32_t id = value.mDescriptor.mID;
        Require(id >= 0 && id < 4 && value.mValue.GetType() == Variant::kBytes);
        ParamValue& slot = *program.GetAt(static_cast<std::uint32_t>(id));
        held += slot.mValue.GetType() == Variant::kEmpty ? 1 : 0;
        slot = value;
    }
    return held;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<ParamValue> values;
    const std::int32_t result = ProgramFile::Read(std::span(data, size), values);
    Require(result <= ProgramFile::kReadOk && result >= ProgramFile::kReadOtherDevice);
    Require(result == ProgramFile::kReadOk || values.empty());
    Array<ParamValue> program;
    if (result != ProgramFile::kReadOk || Program(values, program) != 4)
        return 0;
    std::vector<std::uint8_t> file;
    Require(ProgramFile::Write(program, file) == S_OK);
    std::vector<ParamValue> again;
    Require(ProgramFile::Read(file, again) == ProgramFile::kReadOk && again.size() == 4);
    for (std::uint32_t id = 0; id < 4; ++id)
        Require(again[id].mDescriptor.mID == static_cast<std::int32_t>(id) &&
                again[id].mValue == program.GetAt(id)->mValue);
    return 0;
}
