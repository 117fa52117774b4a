// The log component's own error family.
#pragma once

#include <stdexcept>
#include <string>

namespace kiv::log {

// Base of every error the log component raises; what() is the message text.
class KivLogException : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// A log argument has the wrong type or value.
class KivLogArgumentError : public KivLogException
{
public:
    using KivLogException::KivLogException;
};

// The log path cannot be prepared or used.
class KivLogAccessError : public KivLogException
{
public:
    using KivLogException::KivLogException;
};

// Declared for callers that want to end a log process with an error of the family.
class KivLogProcessTerminate : public KivLogException
{
public:
    using KivLogException::KivLogException;
};

} // namespace kiv::log
