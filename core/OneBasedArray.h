#pragma once

#include <array>
#include <stdexcept>

namespace core {

// A fixed-capacity array indexed from 1, as every table of the calculation is. An index
// outside 1..N is a programming error, never silently a neighbouring slot.
template <typename T, int N> class OneBasedArray
{
public:
    static constexpr int Capacity = N;

    T& operator[](int i)
    {
        Check(i);
        return m_items[i - 1];
    }
    const T& operator[](int i) const
    {
        Check(i);
        return m_items[i - 1];
    }
    void Fill(const T& value) { m_items.fill(value); }

    friend bool operator==(const OneBasedArray&, const OneBasedArray&) = default;

private:
    static void Check(int i)
    {
        if (i < 1 || i > N)
            throw std::out_of_range("one-based index out of range");
    }
    std::array<T, N> m_items{};
};

} // namespace core
