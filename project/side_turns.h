#ifndef ZARN_PROJECT_SIDE_TURNS_H
#define ZARN_PROJECT_SIDE_TURNS_H

#include <utility>

// The quarter turns of the four-side records, whose sides always come in the
// order top, left, bottom, right. A piece placed turned takes its banding and
// grinding with the forward turn; the backward turn undoes it.

// New top = old right, new left = old top, new bottom = old left, new right = old bottom.
template <typename T> void turn_sides_forward(T& top, T& left, T& bottom, T& right)
{
    T old_right = std::move(right);
    right = std::move(bottom);
    bottom = std::move(left);
    left = std::move(top);
    top = std::move(old_right);
}

// New top = old left, new left = old bottom, new bottom = old right, new right = old top.
template <typename T> void turn_sides_backward(T& top, T& left, T& bottom, T& right)
{
    T old_top = std::move(top);
    top = std::move(left);
    left = std::move(bottom);
    bottom = std::move(right);
    right = std::move(old_top);
}

#endif
