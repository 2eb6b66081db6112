#pragma once

#include <QString>

// The writer every style writes its CSS through. The code generator supplies a
// style-sheet writer (CSS rules) and an inline writer (the text of one "style"
// attribute), so the same style code serves both.
class IStyleCodeGen
{
public:
    virtual void StartIDGroup(const QString& id) = 0;
    virtual void StartClass(const QString& className) = 0;
    virtual void AddAttribute(const QString& name, int value, const QString& unit) = 0;
    virtual void AddAttribute(const QString& name, const QString& value) = 0;
    virtual void EndClass() = 0;
    virtual void StartID(const QString& id, const QString& tag) = 0;
    virtual void EndID() = 0;
    virtual QString GetFormName() = 0;
    virtual void StartAttribute(const QString& name) = 0;
    virtual void AddPartAttribute(const QString& part) = 0;
    virtual void EndAttribute() = 0;
    virtual void StartType(const QString& selector) = 0;
    virtual void EndType() = 0;
    // Copies the image into the output's style images and gives its URL;
    // the inline writer leaves url unchanged.
    virtual void IncludeImage(const QString& path, QString& url) = 0;
    virtual bool IsClassAdded(const QString& className) = 0;
    virtual ~IStyleCodeGen() = default;
};
