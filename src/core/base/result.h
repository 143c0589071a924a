#pragma once
// What every operation that can fail gives back: its value, or a failure with the
// message for the person and, when one is concerned, the file it names.

#include <optional>
#include <string>
#include <utility>

namespace tarvo {

template <class T> struct Result
{
    std::optional<T> value;
    std::string error; // why there is no value; empty on success
    std::string path;  // the file the failure concerns, when there is one

    bool ok() const { return value.has_value(); }
    static Result success(T v) { return Result{std::move(v), {}, {}}; }
    static Result failure(std::string why, std::string path = {})
    {
        return Result{std::nullopt, std::move(why), std::move(path)};
    }
};

// For what gives no value: done, or why not.
template <> struct Result<void>
{
    bool done = false;
    std::string error;
    std::string path;

    bool ok() const { return done; }
    static Result success() { return Result{true, {}, {}}; }
    static Result failure(std::string why, std::string path = {})
    {
        return Result{false, std::move(why), std::move(path)};
    }
};

} // namespace tarvo
