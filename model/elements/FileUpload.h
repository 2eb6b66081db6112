#pragma once

#include <QString>

#include <memory>

#include "PrimitiveFormElement.h"

class CFileUploadExStyle;

// The plain file field: one browser file input. Its limits reach the page only
// as validator calls of its rules.
class CFileElement : public CPrimitiveFormElement
{
public:
    CFileElement() = default;
    CFileElement(const CFileElement& other) = default;
    CFileElement& operator=(const CFileElement& other) = default;
    ~CFileElement() override;

    int Save(CAbstractArchiver* archiver) override;
    int Load(CAbstractArchiver* archiver) override;
    EElementType GetElementType() override;
    QString GetElementNamePrefix() override;
    int IsCloneable() override;
    QString GetTypeString() override;
    bool IsSaveableField() override; // its value is stored, though it is not a field
    void GetFieldType(QString& type, int& size) override;
    bool Compare(CFormElement* other) override;
    void GenerateDivBasedCode(IElementCodeGen* writer) override;

    using CPrimitiveFormElement::CopyTo;
    // The size, then the field base; 0 for a target that is not a file field.
    int CopyTo(CPrimitiveFormElement* target) override;
    void GenerateElementTag(IElementCodeGen* writer) override;
    void StartElementTag(IElementCodeGen* writer) override;
    void EndElementTag(IElementCodeGen* writer) override;

    // The "size" attribute of the input in characters; 0 or less writes none.
    void SetData(int size) { m_nSize = size; }
    void GetData(int& size) const { size = m_nSize; }

    static QString GetElementName() { return QStringLiteral("fileupload"); }

private:
    int m_nSize = 20;
    // Set while the positioned layout writes the input, whose tab index the
    // field base adds there.
    bool m_bPositioned = false;
};

// The multi-file upload: a file input that a client plug-in turns into an
// upload widget (button, drop zone, file list), which sends the files to the
// form processor. Its limits go to the plug-in as options as well.
class CFileUploadEx : public CPrimitiveFormElement
{
public:
    CFileUploadEx();
    // The labels are copied; the copy gets a style of its own.
    CFileUploadEx(const CFileUploadEx& other);
    CFileUploadEx& operator=(const CFileUploadEx& other);
    ~CFileUploadEx() override;

    int Save(CAbstractArchiver* archiver) override;
    int Load(CAbstractArchiver* archiver) override;
    EElementType GetElementType() override;
    QString GetElementNamePrefix() override;
    int IsField() override;
    int IsCloneable() override;
    QString GetTypeString() override;
    void GetFieldType(QString& type, int& size) override;
    bool Compare(CFormElement* other) override;
    void GenerateDivBasedCode(IElementCodeGen* writer) override;

    using CPrimitiveFormElement::CopyTo;
    // The three labels, then the field base; 0 for a target that is not a
    // multi-file upload.
    int CopyTo(CPrimitiveFormElement* target) override;
    // The table layout's input cell holds the same upload widget.
    void GenerateElementTag(IElementCodeGen* writer) override;

    // The two limits of a new upload: at most 2 files of at most 2 MB each.
    void Initialize();

    void SetLabels(const QString& button, const QString& dropzone, const QString& errorbox);
    QString GetButtonLabel() const { return m_strButtonLabel; }
    QString GetDropzoneLabel() const { return m_strDropzoneLabel; }
    QString GetErrorboxLabel() const { return m_strErrorboxLabel; }
    CFileUploadExStyle* GetStyle() const { return m_pStyle.get(); }

    static QString GetObjectName() { return QStringLiteral("CFileUploadEx"); }
    static QString _getClassName() { return QStringLiteral("CFileUploadEx"); }
    static QString GetElementName() { return QStringLiteral("FileUploadEx"); }

private:
    // The container with the file input, then the includes and the plug-in call.
    void WriteUploadWidget(IElementCodeGen* writer, bool positioned);
    QString MakePluginOptions(IElementCodeGen* writer);

    QString m_strButtonLabel;
    QString m_strDropzoneLabel;
    QString m_strErrorboxLabel;
    std::unique_ptr<CFileUploadExStyle> m_pStyle;
};
