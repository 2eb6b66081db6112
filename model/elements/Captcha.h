#pragma once

#include <QString>

#include "FormComponent.h"

// Guards a form against automated submissions: an image with a random code
// that the form processor draws and checks, an instruction, an input for the
// code, a hidden input with the page's session key and an optional link that
// fetches a new image.
class CCaptcha : public CFormComponent
{
public:
    // Defaults, with the font file from the application settings.
    CCaptcha();
    CCaptcha(const CCaptcha& other) = default;
    CCaptcha& operator=(const CCaptcha& other) = default;
    ~CCaptcha() override;

    int Save(CAbstractArchiver* archiver) override;
    int Load(CAbstractArchiver* archiver) override;
    QString GetElementNamePrefix() override;
    void GenerateCode(IElementCodeGen* writer) override;
    // The browser checks the code input itself (required, then asks the form
    // processor); the server side gets the component's own rules.
    void GenerateValidations(IValidationGen* writer) override;
    int IsValidationsPresent() override; // always: the code is always checked
    int CopyTo(CFormElement* target) override;
    int IsCloneable() override;
    bool Compare(CFormElement* other) override;
    void GenerateDivBasedCode(IElementCodeGen* writer) override;
    QString GetComponentName() override;

    void Get(QString& allowedChars, int& width, int& height, int& numChars, int& numLines,
             bool& caseInsensitive) const;
    void Set(const QString& allowedChars, int width, int height, int numChars, int numLines,
             bool caseInsensitive);
    void GetInstrn(QString& instruction, QString& refreshInstruction) const;
    void SetInstrn(const QString& instruction, const QString& refreshInstruction);
    void GetErrorStrings(QString& emptyCode, QString& mismatch) const;
    void SetErrorStrings(const QString& emptyCode, const QString& mismatch);
    QString GetFontFile() const { return m_strFontFile; }
    void SetFontFile(const QString& path) { m_strFontFile = path; }
    int GetNLines() const { return m_nLines; }
    // The application setting "CaptchaFont"; unchanged when it is missing.
    void ResetFontFile();

    // Names derived from the element name.
    QString GetImgId();
    QString GetCaptchaInputName();
    QString GetCaptchaKeyInputName();
    QString GetCustomValidatorName();
    QString GetCaptchaDomObjectName(const QString& formName);
    QString GetCaptchaImageLink(IElementCodeGen* writer);

    // Parts of the markup.
    void AddImageCode(IElementCodeGen* writer);
    void AddInstrnCode(IElementCodeGen* writer);
    void AddInputTag(IElementCodeGen* writer);
    void AddRefreshInstrn(IElementCodeGen* writer);
    // The older script check of the table layout; false, with an error
    // reported, when the "CaptchaJS" setting is missing.
    bool AddValidationInit(IElementCodeGen* writer);

    // What the page of the processor fills with the page's key wherever the
    // captcha needs it (its picture, its key field, its check).
    static QString GetPageKeyPlaceholder() { return QStringLiteral("%_bvn_form_page_session_id_%"); }
    static QString GetObjectName() { return QStringLiteral("CCaptcha"); }
    static QString _getClassName() { return GetObjectName(); }

private:
    QString m_strAllowedChars;
    int m_nWidth = 150;
    int m_nHeight = 60;
    int m_nChars = 6;
    int m_nLines = 4;
    QString m_strInstruction;
    QString m_strRefreshInstruction;
    QString m_strErrorOnEmptyCode;
    QString m_strErrorOnMismatch;
    QString m_strFontFile;
    bool m_bCaseInsensitive = true;
};
