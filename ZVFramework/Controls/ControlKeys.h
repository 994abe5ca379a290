#pragma once
// The key codes the controls' key tables name: the key pressed, without modifiers.

#include <cstdint>

namespace ZV::Key
{

constexpr std::uint32_t Backspace = 0x20080000;
constexpr std::uint32_t Enter = 0x200d0000;
constexpr std::uint32_t Escape = 0x201b0000;
constexpr std::uint32_t PageUp = 0x20210000;
constexpr std::uint32_t PageDown = 0x20220000;
constexpr std::uint32_t End = 0x20230000;
constexpr std::uint32_t Home = 0x20240000;
constexpr std::uint32_t Left = 0x20250000;
constexpr std::uint32_t Up = 0x20260000;
constexpr std::uint32_t Right = 0x20270000;
constexpr std::uint32_t Down = 0x20280000;
constexpr std::uint32_t Delete = 0x202e0000;

} // namespace ZV::Key
