#pragma once
// The framework's exceptions. Every text reads
//   kind [" : Null Pointer"] [" : " message] " : " function " : " path " : Line " N
// with function, path and line given literally by the raising site.

#include "ZVFramework/ObjectBase/Result.h"

#include <exception>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>

namespace ZV
{

// Marker base shared by every framework exception; what() reaches the
// std::exception part of the same object.
class ExceptionBase
{
public:
    virtual ~ExceptionBase() = default;
    virtual const char* what() const noexcept;
};

// Holds the full text of a failed-result error.
class FailedResultException : public std::exception
{
public:
    FailedResultException() = default;
    explicit FailedResultException(std::string text) : mText(std::move(text)) {}
    const char* what() const noexcept override { return mText.c_str(); }

private:
    std::string mText;
};

template <class B>
class Exception : public B, public ExceptionBase
{
public:
    explicit Exception(const char* text) : B(text) {}
    explicit Exception(const std::string& text) : B(text) {}
    const char* what() const noexcept override { return B::what(); }
};

template <>
class Exception<std::bad_alloc> : public std::bad_alloc, public ExceptionBase
{
public:
    Exception() = default;
    const char* what() const noexcept override { return "bad allocation"; }
};

// Where an exception is raised, as the texts name it.
struct RaiseSite
{
    const char* function;
    const char* path;
    int line;
};

// The kind word that starts the text of each exception type.
template <class B>
struct ExceptionKind;
template <>
struct ExceptionKind<std::logic_error>
{
    static constexpr const char* text = "Logic Error";
};
template <>
struct ExceptionKind<std::runtime_error>
{
    static constexpr const char* text = "Runtime Error";
};
template <>
struct ExceptionKind<std::out_of_range>
{
    static constexpr const char* text = "Out of Range";
};
template <>
struct ExceptionKind<std::domain_error>
{
    static constexpr const char* text = "Domain Error";
};
template <>
struct ExceptionKind<std::invalid_argument>
{
    static constexpr const char* text = "Invalid Argument";
};
template <>
struct ExceptionKind<FailedResultException>
{
    static constexpr const char* text = "Failed Result";
};

// "ZVRESULT = " and the 32 bits in upper-case hexadecimal.
std::string ResultToString(ZVRESULT code);

// Joins the pieces of an error text; an empty message is left out.
std::string ErrorText(std::string_view kind, std::string_view message, const RaiseSite& site);

template <class B>
[[noreturn]] void Raise(std::string_view message, const RaiseSite& site)
{
    throw Exception<B>(ErrorText(ExceptionKind<B>::text, message, site));
}

template <class B>
[[noreturn]] void Raise(const RaiseSite& site)
{
    Raise<B>({}, site);
}

// "Runtime Error : Null Pointer : message : ..."
[[noreturn]] void RaiseNullPointer(std::string_view message, const RaiseSite& site);

[[noreturn]] void RaiseBadAlloc();

// Raises "Failed Result : ZVRESULT = ..." when the code is negative.
inline void CheckResult(ZVRESULT code, const RaiseSite& site)
{
    if (code < 0)
        Raise<FailedResultException>(ResultToString(code), site);
}

} // namespace ZV
