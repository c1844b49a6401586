// The elements of a container or span from the back to the front, for range loops and algorithms:
//
//     for (PageObject* object : Reversed(objects))
//
// It holds a reference, so it takes only a named range, which outlives the loop. The standard reverse view would do
// the same, but not every tool that reads these sources can parse this library's views.
#pragma once

#include <iterator>

template <typename Range>
class Reversed {
public:
    explicit Reversed(Range& range) : range_(range) {}

    auto begin() const { return std::rbegin(range_); }
    auto end() const { return std::rend(range_); }

private:
    Range& range_;
};
