#pragma once
// The silent abort: unwinds the operation without a message. Plain C++, so
// that code without widgets (the picture codecs' progress) can raise and
// catch it.

#include <stdexcept>

class EAbort : public std::runtime_error
{
public:
    EAbort() : std::runtime_error("Operation aborted") {}
};
