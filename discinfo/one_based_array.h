#pragma once
// A fixed array indexed from 1, as track numbers and program entries are
// counted everywhere in the player.
#include <QtGlobal>

#include <array>
#include <span>

template <typename T, int N>
class OneBasedArray {
public:
    static constexpr int size() { return N; }

    T& operator[](int index)
    {
        Q_ASSERT(index >= 1 && index <= N);
        return items_[index - 1];
    }
    const T& operator[](int index) const
    {
        Q_ASSERT(index >= 1 && index <= N);
        return items_[index - 1];
    }

    // Entry 1 first.
    std::span<T, N> span() { return items_; }
    std::span<const T, N> span() const { return items_; }

    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

    bool operator==(const OneBasedArray&) const = default;

private:
    std::array<T, N> items_{};
};
