#pragma once
// Two values held together, used for the key/text pairs of string tables.
// Copying copies both (strings share their buffers); second is destroyed first.

namespace ZV
{

template <class A, class B>
struct Pair
{
    A first;
    B second;
};

} // namespace ZV
