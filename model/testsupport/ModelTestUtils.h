#pragma once

// Small helpers the document model tests share. Header only: they use the
// test framework, which the support library does not link.

#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include "ColorObjects.h"
#include "FormElement.h"

// Installs the process's colour factory for the scope when no one has, as
// the program does at start-up; styles and most kinds make colours.
class CColorFactoryScope
{
public:
    CColorFactoryScope() : m_installedHere(CFormObjectMaker::m_pFactory == nullptr)
    {
        if (m_installedHere)
            CFormObjectMaker::InitWnd();
    }
    ~CColorFactoryScope()
    {
        if (m_installedHere)
            CFormObjectMaker::Destroy();
    }
    CColorFactoryScope(const CColorFactoryScope&) = delete;
    CColorFactoryScope& operator=(const CColorFactoryScope&) = delete;

private:
    bool m_installedHere;
};

// A named element of a chosen kind, as far as rules and conditions care: a
// name, an internal name (the name unless given), a caption. It records the
// change handlers it is given.
class CNamedTestElement : public CFormElement
{
public:
    explicit CNamedTestElement(const QString& name, EElementType type = eTextBox,
                               const QString& internalName = QString())
        : m_name(name), m_internalName(internalName), m_type(type)
    {
    }
    EElementType GetElementType() override { return m_type; }
    QString GetElementNamePrefix() override { return QStringLiteral("TextBox"); }
    void SetName(const QString& name) override { m_name = name; }
    QString GetName() override { return m_name; }
    QString GetInternalName() override { return m_internalName.isEmpty() ? m_name : m_internalName; }
    void SetCaption(const QString& caption) override { m_caption = caption; }
    QString GetCaption() override { return m_caption; }
    void AddOnChangeEventHandler(IElementCodeGen* writer, const QString& script) override
    {
        handlers.append(script);
        lastWriter = writer;
    }

    QStringList handlers;
    IElementCodeGen* lastWriter = nullptr;

private:
    QString m_name;
    QString m_internalName;
    QString m_caption;
    EElementType m_type;
};

// Edits of the lines of a saved archive, to make objects of older versions.

// Removes the first numeric key of that name; returns where it stood (-1 and a
// test failure when there is none).
inline qsizetype RemoveNumberKey(QStringList& lines, const QString& key)
{
    const qsizetype at = lines.indexOf(QRegularExpression("^" + key + ":-?\\d+$"));
    EXPECT_GE(at, 0) << key.toStdString();
    if (at >= 0)
        lines.removeAt(at);
    return at;
}

// Gives the first object of that name ("name.N{") the version.
inline void SetObjectVersion(QStringList& lines, const QString& name, int version)
{
    const qsizetype at = lines.indexOf(QRegularExpression("^" + name + "\\.\\d+\\{$"));
    ASSERT_GE(at, 0) << name.toStdString();
    lines[at] = QStringLiteral("%1.%2{").arg(name).arg(version);
}
