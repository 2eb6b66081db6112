#pragma once

#include <QString>
#include <QStringList>

#include "CodeGenControl.h"
#include "ColorFactoryScope.h"
#include "ElementCodeWriter.h"
#include "FormData.h"
#include "HTMLCodeGen.h"
#include "ScriptWriter.h"

// A script writer for element tests: a settable action URL, images "copied"
// under TestImageReference, client scripts and style sheets linked by the
// name they are included with, and the value of a field its default.
class CElementTestScriptWriter : public IScriptWriter
{
public:
    void Init(CFormData*, CCodeGenOptions*, CCodegenOutput*, IServerSideCoder*) override {}
    int AddFormPageCode(int, const QString&, const QString&, QString&) override { return 1; }
    int IncludeCSSCode(const QString&, const QString&) override { return 1; }
    QString GetActionURL() override { return m_actionURL; }
    IServerSideConfigCoder* GetServerSideConfigCoder(int) override { return nullptr; }
    int IncludeFile(const QString&) override { return 1; }
    int HashIncludeFile(const QString&) override { return 1; }
    int IncludeContent(const QString&, const QString&, QString&, int) override { return 1; }
    int DoesSupportPlaceholderVariable() override { return 1; }
    // TestImageReference(source) and 1, or no link and 0 after SetCopyImageFails(true).
    int CopyImageFile(const QString& source, QString& link) override;
    int CopyCSSImageFile(const QString& source, QString& link) override;
    int IncludeServersideScriptFile(const QString&, QString&) override { return 1; }
    int IsModuleRequired(EOptionalModule) override { return 0; }
    int GetFillerScriptLink(QString&, QString&) override { return 0; }
    QString GetFormFillerPlaceholder() override { return QString(); }
    QString GetElementValueString(const QString&, const QString&, const QString& defaultValue) override
    {
        return defaultValue;
    }
    int IncludeFormDataFolder(QString&) override { return 1; }
    int GenerateScript() override { return 1; }
    CKeyValueArray* GetDefaultValues() override { return nullptr; }
    int IsExtensionModulesSupported() override { return 0; }
    int HandleJSFileInclude(const QString& source, QString& link) override;
    int HandleCSSFileInclude(const QString& source, QString& link, bool copy) override;
    bool IsPreviewWriter() override { return false; }

    void SetActionURL(const QString& url) { m_actionURL = url; }
    void SetCopyImageFails(bool fails) { m_copyImageFails = fails; }

private:
    QString m_actionURL;
    bool m_copyImageFails = false;
};

// Keeps the messages the generator reports.
class CRecordingCodeGenControl : public ICodeGenControl
{
public:
    CModuleCodeGen* GetCodegenModule(int) override { return nullptr; }
    void AddError(const QString&, const QString& message) override { m_errors.append(message); }
    const QStringList& GetErrors() const { return m_errors; }

private:
    QStringList m_errors;
};

// What the page writer works on; a base of it so that it is made first.
struct SPageWriterParts
{
    SPageWriterParts();

    const CColorFactoryScope m_colours; // the form's styles make colours
    QString m_positionSetting;          // the user's, back once the writer is made
    CFormData m_form;
    CHTMLCodeGen m_html;
    CElementTestScriptWriter m_script;
    CRecordingCodeGenControl m_control;
};

// The code generator's element writer over a tag tree of its own, for a form
// of the given name, with a test script writer and a record of its errors.
// errorPlaceholders is the writer's switch for the error divisions in front
// of element tags. Position styles are written inline (the generator's
// setting, on while the writer is made), so each tag shows its position.
class CPageElementWriter : private SPageWriterParts, public CElementCodeGen
{
public:
    explicit CPageElementWriter(const QString& formName = QString(), int errorPlaceholders = 0);
    ~CPageElementWriter() override;

    // The markup so far, open tags closed; write no more tags after it.
    QString GetHtml();
    // The page script: ready handlers first, then plain code.
    QString GetScript() { return GetJavaScriptCode(); }
    // Linked client scripts, then style sheets, in order.
    QStringList GetIncludes();
    QStringList GetErrors() const { return m_control.GetErrors(); }
    // No tag was left open (before the first GetHtml, which closes them).
    bool AllTagsClosed();

    // Puts the element in the form until the writer goes; the caller keeps it.
    void AddBorrowedElement(CFormElement* element);
    void SetFormProcScriptURL(const QString& url) { m_script.SetActionURL(url); }
    void SetMandatoryIndicator(const QString& indicator);
    void SetSectionOffset(int offset) { SetOffseElementTop(offset); }
    void SetCopyImageFails(bool fails) { m_script.SetCopyImageFails(fails); }

    // Element tests run without fonts to draw with: the picture file an
    // image button gets from DrawButtonPicture (none when empty). Each ask is
    // recorded as "caption width x height name".
    void SetDrawnPicture(const QString& path) { m_drawnPicture = path; }
    const QStringList& GetPictureRequests() const { return m_pictureRequests; }
    QString DrawButtonPicture(CBoxStyle* style, const QString& caption, int width, int height,
                              const QString& elementName) override;

private:
    QString m_drawnPicture;
    QStringList m_pictureRequests;
    QList<CFormElement*> m_borrowed;
    bool m_generated = false;
    bool m_closedWhenGenerated = false;
};
