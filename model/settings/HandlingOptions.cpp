/*
 * Keeps the options of the generated form processor that concern data-file fields, the
 * confirmation page, variable names and extension modules, and moves them to and from an archive.
 * The Save methods write a versioned object through a CEnhArchiver put around the caller's
 * archiver, and the matching Load reads the values back in the same order, testing the version
 * where the layout has grown. The confirmation page hands the archiver on to its three buttons,
 * and the module container leaves the loop over its items to its owning array. Index getters share
 * one helper that throws for a position outside the list.
 */
#include "HandlingOptions.h"

#include <string>

#include "Buttons.h"
#include "EnhArchiver.h"
#include "InvalidArgException.h"

namespace {

// These numbers are written with the saved objects. CForm2File and CConfirmPageData test the
// number they read back, because their second layout added a value. A further stored value needs a
// higher number here and a version test in the matching Load, since older archives lack it.
constexpr int kForm2FileVersion = 2;
constexpr int kFieldListVersion = 1;
constexpr int kConfirmPageDataVersion = 2;
constexpr int kVariableNameSettingsVersion = 1;
constexpr int kExtensionModuleContainerVersion = 1;
constexpr int kExtensionModuleWrapperVersion = 1;
constexpr int kDefaultFileSizeLimit = 1024;

// Takes the size as qsizetype so that both list sizes and int counts fit. Index 5 in a list of 3
// gives "field to save index 5 outside the list of 3". Being noreturn, it lets the getters go on
// without an else branch.
[[noreturn]] void ThrowBadIndex(const char* what, int index, qsizetype size)
{
    throw CInvalidArgException(std::string(what) + " index " + std::to_string(index) +
                               " outside the list of " + std::to_string(size));
}

void SaveFieldList(CEnhArchiver& ar, const QString& tag, const CStringArrayEx& fields)
{
    ar.StartSavingObject(tag, kFieldListVersion);
    // The count goes first because the items share one key: LoadFieldList learns from it how many
    // to read, and their order is the list order.
    ar.Save(QStringLiteral("nitems"), static_cast<qint32>(fields.size()));
    for (const QString& field : fields)
        ar.Save(QStringLiteral("item"), field);
    ar.EndSavingObject(tag);
}

void LoadFieldList(CEnhArchiver& ar, const QString& tag, CStringArrayEx& fields)
{
    // Loading replaces the list, so loading twice into one object does not double the fields.
    fields.clear();
    // The version is not asked for: the list has a single layout so far.
    ar.StartLoadingObject(tag, nullptr);
    qint32 count = 0;
    ar.Load(QStringLiteral("nitems"), count);
    // A count of zero or less reads no item and leaves the list empty.
    for (qint32 i = 0; i < count; ++i) {
        QString field;
        ar.Load(QStringLiteral("item"), field);
        fields.append(field);
    }
    ar.EndLoadingObject(tag);
}

} // namespace

// --- CForm2File ---

CForm2File::~CForm2File() = default;

int CForm2File::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject(GetClassNameW(), kForm2FileVersion);
    // Both lists have the same inner layout and differ just by their tag, so Load has to use the
    // same tags in the same order.
    SaveFieldList(ar, QStringLiteral("fields2save"), m_fields2Save);
    SaveFieldList(ar, QStringLiteral("fieldsnot2save"), m_fieldsNot2Save);
    ar.Save(QStringLiteral("FieldSignature"), m_strFieldSignature);
    ar.EndSavingObject(GetClassNameW());
    return 1;
}

int CForm2File::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = 1;
    ar.StartLoadingObject(GetClassNameW(), &version);
    // The limit is not stored: the data-file page sets it again on storing.
    m_nFileSizeLimit = kDefaultFileSizeLimit;
    LoadFieldList(ar, QStringLiteral("fields2save"), m_fields2Save);
    LoadFieldList(ar, QStringLiteral("fieldsnot2save"), m_fieldsNot2Save);
    // Version 1 archives carry no signature. For them the member keeps the value it had before the
    // load.
    if (version > 1)
        ar.Load(QStringLiteral("FieldSignature"), m_strFieldSignature);
    ar.EndLoadingObject(GetClassNameW());
    return 1;
}

// Empties the two lists together; the field signature and the file size limit stay as they are.
void CForm2File::ClearAll()
{
    m_fields2Save.clear();
    m_fieldsNot2Save.clear();
}

QString CForm2File::GetField2SaveAt(int index) const
{
    // With three fields, 0 to 2 pass, while -1 and 3 throw before the list is touched.
    if (index < 0 || index >= m_fields2Save.size())
        ThrowBadIndex("field to save", index, m_fields2Save.size());
    return m_fields2Save.at(index);
}

QString CForm2File::GetFieldNOT2SaveAt(int index) const
{
    if (index < 0 || index >= m_fieldsNot2Save.size())
        ThrowBadIndex("field not to save", index, m_fieldsNot2Save.size());
    return m_fieldsNot2Save.at(index);
}

// --- CConfirmPageData ---

namespace {

// A template because the page mixes two button types. The name and the rectangle are the same
// starting values for any confirmation page; a later Load may put stored ones over them.
template <class TButton>
std::unique_ptr<TButton> MakeConfirmPageButton(const QString& name, const QString& caption)
{
    auto button = std::make_unique<TButton>();
    button->SetName(name);
    button->SetCaption(caption);
    button->SetElementRect(0, 0, 100, 25);
    return button;
}

} // namespace

// The buttons are created here and not replaced afterwards: Load and the label setters work on
// these same objects. That is what lets the getters promise a pointer that is never null.
CConfirmPageData::CConfirmPageData()
    : m_pConfirmButton(
          MakeConfirmPageButton<CSubmitButton>(QStringLiteral("bvn_confirm"), QStringLiteral("Confirmed"))),
      m_pEditButton(
          MakeConfirmPageButton<CSubmitButton>(QStringLiteral("bvn_confirm_edit"), QStringLiteral("Edit"))),
      m_pPrintButton(
          MakeConfirmPageButton<CPrintButton>(QStringLiteral("bvn_confirm_print"), QStringLiteral("Print")))
{
}

// Defined here because the header only forward-declares the button classes, and unique_ptr needs
// the complete type to delete them.
CConfirmPageData::~CConfirmPageData() = default;

int CConfirmPageData::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject(GetClassNameW(), kConfirmPageDataVersion);
    ar.Save(QStringLiteral("ConfirmPageTemplate"), m_strConfirmPageTemplate);
    ar.Save(QStringLiteral("FieldSignOnConfirmPage"), m_strFieldSignature);
    // The buttons are saved between the start and the end of this object, so they nest inside it.
    // Load must read them in this order: confirm, edit, print.
    m_pConfirmButton->Save(archiver);
    m_pEditButton->Save(archiver);
    m_pPrintButton->Save(archiver);
    ar.EndSavingObject(GetClassNameW());
    return 1;
}

int CConfirmPageData::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = 1;
    ar.StartLoadingObject(GetClassNameW(), &version);
    ar.Load(QStringLiteral("ConfirmPageTemplate"), m_strConfirmPageTemplate);
    ar.Load(QStringLiteral("FieldSignOnConfirmPage"), m_strFieldSignature);
    // Loads into the existing button, so pointers handed out by GetConfirmButton stay valid.
    m_pConfirmButton->Load(archiver);
    m_pEditButton->Load(archiver);
    // Version 1 had no print button: the default one stays.
    if (version > 1)
        m_pPrintButton->Load(archiver);
    ar.EndLoadingObject(GetClassNameW());
    return 1;
}

// The label has no member of its own: it is the button's caption, and so it is stored with the
// button.
void CConfirmPageData::SetConfirmButtonLabel(const QString& label)
{
    m_pConfirmButton->SetCaption(label);
}

QString CConfirmPageData::GetConfirmButtonLabel() const
{
    return m_pConfirmButton->GetCaption();
}

void CConfirmPageData::SetEditButtonLabel(const QString& label)
{
    m_pEditButton->SetCaption(label);
}

QString CConfirmPageData::GetEditButtonLabel() const
{
    return m_pEditButton->GetCaption();
}

void CConfirmPageData::SetPrintButtonLabel(const QString& label)
{
    m_pPrintButton->SetCaption(label);
}

QString CConfirmPageData::GetPrintButtonLabel() const
{
    return m_pPrintButton->GetCaption();
}

void CConfirmPageData::SetButtonType(int type)
{
    // Worked out once so that the three buttons get the same type.
    const auto visualType =
        type == CFormButton::eImageButton ? CFormButton::eImageButton : CFormButton::eStandardButton;
    m_pConfirmButton->SetVisualType(visualType);
    m_pEditButton->SetVisualType(visualType);
    m_pPrintButton->SetVisualType(visualType);
}

// Speaks for all three buttons as long as the type is set through SetButtonType; a type set
// directly on the edit or print button does not show here.
int CConfirmPageData::GetButtonType() const
{
    return m_pConfirmButton->GetVisualType();
}

// --- CVariableNameSettings ---

CVariableNameSettings::~CVariableNameSettings() = default;

int CVariableNameSettings::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject(GetClassNameW(), kVariableNameSettingsVersion);
    ar.Save(QStringLiteral("SelfScript"), m_strSelfScript);
    ar.Save(QStringLiteral("ErrorDisplay"), m_strErrorDisplay);
    ar.Save(QStringLiteral("FormSubmission"), m_strFormSubmission);
    ar.EndSavingObject(GetClassNameW());
    return 1;
}

int CVariableNameSettings::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = 1;
    ar.StartLoadingObject(GetClassNameW(), &version);
    ar.Load(QStringLiteral("SelfScript"), m_strSelfScript);
    ar.Load(QStringLiteral("ErrorDisplay"), m_strErrorDisplay);
    ar.Load(QStringLiteral("FormSubmission"), m_strFormSubmission);
    ar.EndLoadingObject(GetClassNameW());
    return 1;
}

QString CVariableNameSettings::GetSelfSriptVar() const
{
    // The default name "bvn_self_script" gives "%bvn_self_script%".
    return QLatin1Char('%') + m_strSelfScript + QLatin1Char('%');
}

QString CVariableNameSettings::GetErrorDisplayVar() const
{
    return QLatin1Char('%') + m_strErrorDisplay + QLatin1Char('%');
}

// --- CExtensionModuleWrapper ---

CExtensionModuleWrapper::~CExtensionModuleWrapper() = default;

int CExtensionModuleWrapper::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject(GetClassNameW(), kExtensionModuleWrapperVersion);
    // Written with SaveFile, not Save, because the path stands for a file; Load has to use the
    // matching LoadFile.
    ar.SaveFile(QStringLiteral("ModulePath"), m_strModulePath);
    ar.EndSavingObject(GetClassNameW());
    return 1;
}

int CExtensionModuleWrapper::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = 1;
    ar.StartLoadingObject(GetClassNameW(), &version);
    ar.LoadFile(QStringLiteral("ModulePath"), m_strModulePath);
    ar.EndLoadingObject(GetClassNameW());
    return 1;
}

// --- CExtensionModuleContainer ---

CExtensionModuleContainer::CExtensionModuleContainer(CExtensionModuleContainer&& other) noexcept
    : m_modules(std::move(other.m_modules))
{
    // Empties the source explicitly, so the result does not depend on what the array's own move
    // leaves behind.
    other.m_modules.RemoveAll();
}

CExtensionModuleContainer& CExtensionModuleContainer::operator=(CExtensionModuleContainer&& other) noexcept
{
    // Without this test, moving a container onto itself would end in RemoveAll and delete its own
    // modules.
    if (this != &other) {
        m_modules = std::move(other.m_modules);
        other.m_modules.RemoveAll();
    }
    return *this;
}

CExtensionModuleContainer::~CExtensionModuleContainer() = default;

int CExtensionModuleContainer::Save(CAbstractArchiver* archiver)
{
    m_modules.SaveItems(archiver, GetClassNameW(), kExtensionModuleContainerVersion);
    return 1;
}

int CExtensionModuleContainer::Load(CAbstractArchiver* archiver)
{
    // A caller who wants to replace the modules has to empty the container first.
    m_modules.LoadItems(archiver, GetClassNameW());
    return 1;
}

int CExtensionModuleContainer::AddModule(const QString& path)
{
    // The new wrapper passes straight into the array, which owns it from then on.
    return m_modules.Add(std::make_unique<CExtensionModuleWrapper>(path));
}

void CExtensionModuleContainer::RemoveModule(int index)
{
    m_modules.RemoveAt(index);
}

void CExtensionModuleContainer::RemoveAll()
{
    // Going backwards keeps the remaining indexes valid: with three modules it removes 2, 1 and 0.
    // Counting up would skip modules, as each removal shifts the later ones down.
    for (int i = GetModuleCount() - 1; i >= 0; --i)
        RemoveModule(i);
}

QString CExtensionModuleContainer::GetModulePath(int index) const
{
    if (index < 0 || index >= GetModuleCount())
        ThrowBadIndex("extension module", index, GetModuleCount());
    // An index inside the list may still meet an empty slot, which gives an empty path instead of
    // an exception.
    const CExtensionModuleWrapper* module = m_modules.GetAt(index);
    return module != nullptr ? module->GetModulePath() : QString();
}

// Empties the array in one call, unlike RemoveAll, which goes through RemoveModule for each index.
// The container can be filled again afterwards.
void CExtensionModuleContainer::Destroy()
{
    m_modules.RemoveAll();
}
