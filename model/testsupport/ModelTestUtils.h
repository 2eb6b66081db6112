#pragma once

// Small helpers the document model tests share. Header only: they use the
// test framework, which the support library does not link.

#include <QImage>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "ColorFactoryScope.h"
#include "FormData.h"
#include "FormDataException.h"
#include "FormElement.h"
#include "JSValidationWriter.h"
#include "PageElementWriter.h"
#include "PrimitiveFormElement.h"
#include "testsettings.h"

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

// Shared helpers that are named like helpers some test files keep for
// themselves; a namespace keeps the two apart.
namespace ModelTest {

// Runs fn and returns the code of the document exception it throws (0: none).
template <class Fn> int FormDataErrorOf(Fn fn)
{
    try {
        fn();
    } catch (CFormDataException* e) {
        const int code = e->GetError();
        delete e;
        return code;
    }
    return 0;
}

// The markup of the field's own tag for a form named "order"; a test
// failure when the writer reports errors.
inline QString ElementTagHtml(CPrimitiveFormElement& field)
{
    CPageElementWriter writer("order");
    field.GenerateElementTag(&writer);
    EXPECT_TRUE(writer.GetErrors().isEmpty()) << writer.GetErrors().join('|').toStdString();
    return writer.GetHtml();
}

// The browser-side validation script the code generator writes for a form of
// that name holding just these elements, in order (borrowed: they leave the
// form again); a test failure when the writer reports errors.
inline QString BrowserValidationScript(const QString& formName, const QList<CFormElement*>& elements)
{
    const CColorFactoryScope colours;
    CFormData form;
    form.SetFormName(formName);
    for (CFormElement* element : elements)
        form.GetElementContainer()->AddElement(element);
    CRecordingCodeGenControl control;
    CJSCodeGen writer(&form, &control, 0, nullptr);
    const QString code = writer.GenerateCode();
    for (CFormElement* element : elements)
        form.GetElementContainer()->RemoveElement(element, false);
    EXPECT_TRUE(control.GetErrors().isEmpty()) << control.GetErrors().join('|').toStdString();
    return code;
}

// Names the client script folder "js" for the scope, as an installation
// does: the element writer links the files of that folder under it.
class CScriptFolderScope
{
public:
    CScriptFolderScope() { BvnSetAppSettingValue(QStringLiteral("JSFilesLocation"), QStringLiteral("js")); }
    ~CScriptFolderScope() { BvnRemoveAppSettingValue(QStringLiteral("JSFilesLocation")); }
    CScriptFolderScope(const CScriptFolderScope&) = delete;
    CScriptFolderScope& operator=(const CScriptFolderScope&) = delete;
};

// Writes a picture of one colour in the format its name's extension says
// (png, jpg, bmp: what Qt writes) in dir; returns its path.
inline QString WritePicture(const QTemporaryDir& dir, const QString& name, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    const QString path = dir.filePath(name);
    EXPECT_TRUE(image.save(path)) << name.toStdString();
    return path;
}

// Where the first line of a key of that name stands at or after from; -1
// when there is none.
inline qsizetype FindKey(const QStringList& lines, const QString& key, qsizetype from = 0)
{
    return lines.indexOf(QRegularExpression("^" + key + ":.*$"), from); // whole-line match
}

// Removes the first text key of that name with its lines (a text of two lines
// or more ends with an end line); returns where it stood (-1 and a test
// failure when there is none).
inline qsizetype RemoveTextKey(QStringList& lines, const QString& key)
{
    const qsizetype at = lines.indexOf(QRegularExpression("^" + key + ":\\d+$"));
    EXPECT_GE(at, 0) << key.toStdString();
    if (at < 0)
        return at;
    const int count = lines[at].mid(key.size() + 1).toInt();
    lines.remove(at, 1 + count + (count >= 2 ? 1 : 0));
    return at;
}

// Where the first object of that name ("name.N{") opens at or after from; -1
// when there is none.
inline qsizetype FindObject(const QStringList& lines, const QString& name, qsizetype from = 0)
{
    return lines.indexOf(QRegularExpression("^" + name + "\\.\\d+\\{$"), from);
}

// Where the object that opens at start closes (the index of its "}"); -1 when
// it is not closed.
inline qsizetype ObjectEnd(const QStringList& lines, qsizetype start)
{
    int depth = 0;
    for (qsizetype i = start; i < lines.size(); ++i) {
        if (lines[i].endsWith(u'{'))
            ++depth;
        else if (lines[i] == "}" && --depth == 0)
            return i;
    }
    return -1;
}

// Takes the first object of that name, with all it holds, out of lines and
// returns its lines (none and a test failure when there is no such object).
inline QStringList TakeObject(QStringList& lines, const QString& name)
{
    const qsizetype start = FindObject(lines, name);
    EXPECT_GE(start, 0) << name.toStdString();
    if (start < 0)
        return {};
    const qsizetype end = ObjectEnd(lines, start);
    EXPECT_GE(end, 0) << "unclosed " << name.toStdString();
    if (end < 0)
        return {};
    const QStringList object = lines.mid(start, end - start + 1);
    lines.remove(start, end - start + 1);
    return object;
}

// Removes the first object of that name, with all it holds; returns where it
// stood (-1 and a test failure when there is none).
inline qsizetype RemoveObject(QStringList& lines, const QString& name)
{
    const qsizetype start = FindObject(lines, name);
    return TakeObject(lines, name).isEmpty() ? -1 : start;
}

// Object openings, key names and closings of an archive body, in order.
inline QStringList Skeleton(const QStringList& body)
{
    QStringList skeleton;
    for (const QString& line : body) {
        if (line.endsWith(u'{') || line == "}")
            skeleton << line;
        else if (line.contains(u':'))
            skeleton << line.section(u':', 0, 0);
    }
    return skeleton;
}

} // namespace ModelTest
