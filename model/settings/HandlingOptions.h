#pragma once

#include <memory>

#include <QString>

#include "OwningArray.h"
#include "StringArrayEx.h"

class CAbstractArchiver;
class CPrintButton;
class CSubmitButton;

// Which fields go into the data file of submissions. The field signature is
// the document's field list as it was when the user stored the setting, so the
// generator can tell whether the form changed since.
class CForm2File
{
public:
    CForm2File() = default;
    CForm2File(const CForm2File& other) = default;
    CForm2File& operator=(const CForm2File& other) = default;
    virtual ~CForm2File();
    virtual int Save(CAbstractArchiver* archiver);
    virtual int Load(CAbstractArchiver* archiver);

    void AddField2Save(const QString& field) { m_fields2Save.append(field); }
    void AddFieldNOT2Save(const QString& field) { m_fieldsNot2Save.append(field); }
    void ClearAll();
    // Both throw CInvalidArgException for an index outside the list.
    QString GetField2SaveAt(int index) const;
    QString GetFieldNOT2SaveAt(int index) const;
    int GetFields2SaveCount() const { return static_cast<int>(m_fields2Save.size()); }
    int GetFieldsNOT2SaveCount() const { return static_cast<int>(m_fieldsNot2Save.size()); }
    CStringArrayEx* GetFields2SaveArray() { return &m_fields2Save; }
    CStringArrayEx* GetFieldsNot2SaveArray() { return &m_fieldsNot2Save; }
    // Kept in memory only; the data-file page sets it whenever it stores.
    void SetFileSizeLimit(int limit) { m_nFileSizeLimit = limit; }
    int GetFileSizeLimit() const { return m_nFileSizeLimit; }
    void SetFieldSignature(const QString& signature) { m_strFieldSignature = signature; }
    QString GetFieldSignature() const { return m_strFieldSignature; }

    static QString GetClassNameW() { return QStringLiteral("form2file"); }

private:
    CStringArrayEx m_fields2Save;
    CStringArrayEx m_fieldsNot2Save;
    int m_nFileSizeLimit = 1024;
    QString m_strFieldSignature;
};

// The confirmation page shown before a submission is processed, with its
// Confirm, Edit and Print buttons. The buttons live as long as the object.
class CConfirmPageData
{
public:
    CConfirmPageData();
    CConfirmPageData(const CConfirmPageData&) = delete;
    CConfirmPageData& operator=(const CConfirmPageData&) = delete;
    virtual ~CConfirmPageData();
    virtual int Save(CAbstractArchiver* archiver);
    virtual int Load(CAbstractArchiver* archiver);

    void SetConfirmPageTemplate(const QString& text) { m_strConfirmPageTemplate = text; }
    QString GetConfirmPageTemplate() const { return m_strConfirmPageTemplate; }
    void SetFieldSignOnConfirmPage(const QString& signature) { m_strFieldSignature = signature; }
    QString GetFieldSignOnConfirmPage() const { return m_strFieldSignature; }

    void SetConfirmButtonLabel(const QString& label);
    QString GetConfirmButtonLabel() const;
    void SetEditButtonLabel(const QString& label);
    QString GetEditButtonLabel() const;
    void SetPrintButtonLabel(const QString& label);
    QString GetPrintButtonLabel() const;

    // Borrowed, never null.
    CSubmitButton* GetConfirmButton() const { return m_pConfirmButton.get(); }
    CSubmitButton* GetEditButton() const { return m_pEditButton.get(); }
    CPrintButton* GetPrintButton() const { return m_pPrintButton.get(); }

    // The visual type of all three buttons: 4 (image button) stays 4, any
    // other value becomes 1 (standard button).
    void SetButtonType(int type);
    int GetButtonType() const; // the confirm button's

    static QString GetClassNameW() { return QStringLiteral("CConfirmPageData"); }

private:
    QString m_strConfirmPageTemplate;
    QString m_strFieldSignature;
    std::unique_ptr<CSubmitButton> m_pConfirmButton;
    std::unique_ptr<CSubmitButton> m_pEditButton;
    std::unique_ptr<CPrintButton> m_pPrintButton;
};

// Names of the variables and placeholders of the generated form processor.
// Only the first three are stored; the rest always keep their defaults.
class CVariableNameSettings
{
public:
    CVariableNameSettings() = default;
    CVariableNameSettings(const CVariableNameSettings& other) = default;
    CVariableNameSettings& operator=(const CVariableNameSettings& other) = default;
    virtual ~CVariableNameSettings();
    virtual int Save(CAbstractArchiver* archiver);
    virtual int Load(CAbstractArchiver* archiver);

    // These two give the placeholder form: the name between two "%".
    QString GetSelfSriptVar() const;
    QString GetErrorDisplayVar() const;
    QString GetFormSubmissionFlagVar() const { return m_strFormSubmission; }
    QString GetConfUpdateVar() const { return m_strConfUpdate; }
    QString GetConfUpdateValVar() const { return m_strConfUpdateVal; }
    QString GetFormIDVar() const { return m_strFormID; }
    QString GetCurFormPageVar() const { return m_strCurFormPage; }
    QString GetFormIDVarName() const { return m_strFormIDVarName; }
    QString GetFormIDVarValue() const { return m_strFormIDVarValue; }

    static QString GetClassNameW() { return QStringLiteral("VariableNameSettings"); }

private:
    QString m_strSelfScript = QStringLiteral("bvn_self_script");
    QString m_strErrorDisplay = QStringLiteral("bvn_error_display_loc");
    QString m_strFormSubmission = QStringLiteral("bvn_form_submitted");
    QString m_strConfUpdate = QStringLiteral("bvn_conf_update");
    QString m_strConfUpdateVal = QStringLiteral("bvn_conf_update_val");
    QString m_strFormID = QStringLiteral("bvn_form_id");
    QString m_strCurFormPage = QStringLiteral("bvn_form_page_num");
    QString m_strFormIDVarName = QStringLiteral("_bvn_form_id_iput_var_");
    QString m_strFormIDVarValue = QStringLiteral("_bvn_form_id_iput_value_");
};

// One PHP extension module that the form processor loads. The path is stored
// as a file reference, so an archive that embeds files carries the module.
class CExtensionModuleWrapper
{
public:
    CExtensionModuleWrapper() = default;
    explicit CExtensionModuleWrapper(const QString& path) : m_strModulePath(path) {}
    virtual ~CExtensionModuleWrapper();
    virtual int Save(CAbstractArchiver* archiver);
    virtual int Load(CAbstractArchiver* archiver);

    void SetModulePath(const QString& path) { m_strModulePath = path; }
    QString GetModulePath() const { return m_strModulePath; }

    static QString GetClassNameW() { return QStringLiteral("CExtensionModuleWrapper"); }

private:
    QString m_strModulePath;
};

// Owning list of extension modules.
using CExtensionModuleArray = COwningPtrArray<CExtensionModuleWrapper>;

// The extension modules of a form. Moving a container hands its modules over
// and leaves the source empty; it is never copied.
class CExtensionModuleContainer
{
public:
    CExtensionModuleContainer() = default;
    CExtensionModuleContainer(const CExtensionModuleContainer&) = delete;
    CExtensionModuleContainer& operator=(const CExtensionModuleContainer&) = delete;
    CExtensionModuleContainer(CExtensionModuleContainer&& other) noexcept;
    CExtensionModuleContainer& operator=(CExtensionModuleContainer&& other) noexcept;
    virtual ~CExtensionModuleContainer();
    virtual int Save(CAbstractArchiver* archiver);
    // Appends the loaded modules after those already held.
    virtual int Load(CAbstractArchiver* archiver);

    int AddModule(const QString& path); // returns its index
    void RemoveModule(int index);       // an index outside the list is ignored
    void RemoveAll();                   // last to first
    int GetModuleCount() const { return m_modules.GetSize(); }
    // Throws CInvalidArgException for an index outside the list.
    QString GetModulePath(int index) const;
    void Destroy();

    static QString GetClassNameW() { return QStringLiteral("CExtensionModuleContainer"); }

private:
    CExtensionModuleArray m_modules;
};
