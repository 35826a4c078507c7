// The outcome of reading outside data: the value, or one line saying what was wrong with it.
#pragma once

#include <optional>
#include <string>
#include <utility>

template <class T>
class LoadResult {
  public:
    static LoadResult Success(T value) {
        LoadResult r;
        r.value_.emplace(std::move(value));
        return r;
    }
    static LoadResult Failure(std::string error) {
        LoadResult r;
        r.error_ = std::move(error);
        return r;
    }

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }

    // Only when ok().
    const T& value() const& { return *value_; }
    T&& value() && { return std::move(*value_); }

    // Empty when ok().
    const std::string& error() const { return error_; }

  private:
    LoadResult() = default;

    std::optional<T> value_;
    std::string error_;
};
