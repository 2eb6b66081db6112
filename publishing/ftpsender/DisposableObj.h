#pragma once

// An object whose owner no longer needs it and hands it to a thread that
// finishes it and then deletes it.
class IDisposableObj
{
public:
    // Finishes the object's work and releases what it holds.
    virtual bool DestroyObject() = 0;
    virtual ~IDisposableObj() = default;
};
