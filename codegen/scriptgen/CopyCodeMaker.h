#pragma once

#include <QString>

class CCodegenHelper;
class CCopyCodeOptions;
class CFormData;

// Writes the code the user pastes into a page of their own site: a header
// piece for the page head and a body piece where the form appears, and a
// sample page that shows both in a ready-made template.
class CCopyCodeMaker
{
public:
    explicit CCopyCodeMaker(CCodegenHelper* context) : m_pContext(context) {}
    virtual ~CCopyCodeMaker() = default;

    // Always true; errors of the element writer go to the run's output.
    bool MakeCode(CCopyCodeOptions* options, QString& headerCode, QString& bodyCode);
    // The header code, "\r\n" and the body code. Always true.
    bool GenerateCode(CCopyCodeOptions* options, QString& result);
    // Writes a new sample page under the user's "SamplePage" folder; false,
    // with pagePath unchanged and the reason in the run's errors, when the
    // template cannot be read or the folder or page cannot be written.
    bool GenerateSamplePage(CCopyCodeOptions* options, QString& pagePath);

private:
    // Tells the run's output why the sample page failed; false.
    bool SampleFailed(const QString& message);

    CCodegenHelper* m_pContext; // not owned
};

// The iframe that shows the form page at an address.
class CIFrameCodegen
{
public:
    CIFrameCodegen(CFormData* form, const QString& address) : m_pForm(form), m_strAddress(address) {}
    virtual ~CIFrameCodegen() = default;

    QString GenerateCode();

private:
    CFormData* m_pForm; // not owned
    QString m_strAddress;
};

// A plain link that opens the form.
class CLinkCodegen
{
public:
    virtual ~CLinkCodegen() = default;

    QString GenerateCode(const QString& address);
};
