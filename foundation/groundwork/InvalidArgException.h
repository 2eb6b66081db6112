#pragma once

#include <stdexcept>
#include <string>

// An index outside an array, or a stored count that no array can hold. Thrown
// by value; the document's load handler reports it like an archive failure, so
// a damaged or newer file never ends the program.
class CInvalidArgException : public std::invalid_argument
{
public:
    explicit CInvalidArgException(const std::string& what) : std::invalid_argument(what) {}
};
