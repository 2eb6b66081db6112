/*
 * Holds the validation rules of a form field and turns them into generated checks. A rule carries
 * an error message and a condition; the container owns its rules in order, finds them by type, and
 * saves, copies and generates them as a group. The type value ties this together: it is stored
 * before each rule, and CreateValidation builds the matching object from it on loading and
 * cloning. Pointers handed out by the container stay its property and die with the rule, whether
 * it is removed singly or by Load, Destroy or a copy into the container.
 */
#include "Validation.h"

#include "EnhArchiver.h"
#include "FormElement.h"
#include "InvalidArgException.h"
#include "ValidationGen.h"

// --- CValidation ---

CValidation::~CValidation() = default;

// A concrete rule has to report its own type, because searching, saving and cloning all depend on
// this value.
EValidationType CValidation::GetValidationType()
{
    return eValidationNone;
}

int CValidation::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject(GetClassNameW(), 1);
    ar.Save(QStringLiteral("ErrorString"), m_strErrorString);
    m_condition.Save(archiver);
    ar.EndSavingObject(GetClassNameW());
    return 1;
}

int CValidation::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = 0;
    ar.StartLoadingObject(GetClassNameW(), &version);
    ar.Load(QStringLiteral("ErrorString"), m_strErrorString);
    m_condition.Load(archiver);
    ar.EndLoadingObject(GetClassNameW());
    return 1;
}

// Overwrites whatever message is there; GenerateErrorStringIfEmpty is the one that spares an
// existing text.
void CValidation::CreateDefaultErrorString(CFormElement* element)
{
    m_strErrorString = GenerateDefaultErrorString(element);
}

void CValidation::EmptyErrorString()
{
    m_strErrorString.clear();
}

// Returns 1 when a message was generated and 0 when the existing one was kept.
int CValidation::GenerateErrorStringIfEmpty(CFormElement* element)
{
    if (!m_strErrorString.isEmpty())
        return 0;
    m_strErrorString = GenerateDefaultErrorString(element);
    return 1;
}

// An empty string means there is no check to write: AddValidation stops on it.
QString CValidation::GetValidatorString()
{
    return QString();
}

void CValidation::GenerateValidation(IValidationGen* writer)
{
    AddValidation(GetValidatorString(), writer);
}

// Builds an empty rule of the same type and copies this one into it. The caller owns the result.
// Null means that the type could not be created or the copy failed, and in the second case the
// half-filled object is deleted first.
CValidation* CValidation::Clone()
{
    CValidation* copy = CreateValidation(GetValidationType());
    if (!copy)
        return nullptr;
    if (!CopyTo(copy)) {
        delete copy;
        return nullptr;
    }
    return copy;
}

int CValidation::CopyTo(CValidation* target)
{
    target->m_strErrorString = m_strErrorString;
    target->m_condition = m_condition;
    return 1;
}

void CValidation::AddValidation(const QString& descriptor, IValidationGen* writer)
{
    const int serverSide = writer->IsServerSide();
    const QString formName = writer->GetFormName();
    // Generated before the descriptor is tested, so the writer is passed to the condition even for
    // a rule that then adds no check.
    const QString condition = m_condition.GenerateCode(formName, serverSide, writer);
    if (descriptor.isEmpty())
        return;
    writer->AddValidation(descriptor, m_strErrorString, condition);
}

// --- CValidationContainer ---

CValidationContainer::CValidationContainer(const CValidationContainer& other)
{
    other.CopyTo(this);
}

CValidationContainer& CValidationContainer::operator=(const CValidationContainer& other)
{
    // Assigning a container to itself is caught inside CopyTo.
    other.CopyTo(this);
    return *this;
}

CValidationContainer::~CValidationContainer()
{
    Destroy();
}

// The count comes first, then a type and a body for each rule. The type has to precede the body,
// since Load must create the right object before it can read into it.
int CValidationContainer::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject(GetClassNameW(), 1);
    ar.Save(QStringLiteral("size"), static_cast<qint32>(m_arrValidations.size()));
    for (const auto& validation : m_arrValidations) {
        ar.Save(QStringLiteral("type"), static_cast<qint32>(validation->GetValidationType()));
        validation->Save(archiver);
    }
    ar.EndSavingObject(GetClassNameW());
    return 1;
}

int CValidationContainer::Load(CAbstractArchiver* archiver)
{
    // Loading replaces the old rules and does not add to them, so pointers obtained earlier are no
    // longer valid.
    Destroy();
    CEnhArchiver ar(archiver);
    int version = 0;
    ar.StartLoadingObject(GetClassNameW(), &version);
    qint32 count = 0;
    ar.Load(QStringLiteral("size"), count);
    for (qint32 i = 0; i < count; ++i) {
        qint32 type = 0;
        ar.Load(QStringLiteral("type"), type);
        // Owned by the unique_ptr until it joins the list, so the rule is freed if its Load
        // throws.
        std::unique_ptr<CValidation> validation(CreateValidation(type));
        // A kind this program does not know (a damaged or newer file) cannot
        // be read past: its keys are unknown.
        if (!validation)
            throw new CArchiverExcepion(eArchiverLoad);
        validation->Load(archiver);
        m_arrValidations.push_back(std::move(validation));
    }
    ar.EndLoadingObject(GetClassNameW());
    return 1;
}

// Throws on a bad index and never returns null, unlike GetValidation, which answers null for a
// missing type.
CValidation* CValidationContainer::GetAt(int index) const
{
    if (index < 0 || index >= GetCount())
        throw CInvalidArgException("validation index out of range");
    return m_arrValidations[static_cast<size_t>(index)].get();
}

// Appends without looking for a rule of the same type, so duplicates are possible; SetValidationOn
// and IncludeValidation look first. Returns the new index, or -1 for a type that cannot be
// created. Without an element no default message is made.
int CValidationContainer::AddValidation(EValidationType type, CFormElement* element)
{
    std::unique_ptr<CValidation> validation(CreateValidation(type));
    if (!validation)
        return -1;
    if (element)
        validation->CreateDefaultErrorString(element);
    m_arrValidations.push_back(std::move(validation));
    return GetCount() - 1;
}

// With duplicates the earliest added is found, and every lookup by type goes through here.
int CValidationContainer::FindFirst(EValidationType type) const
{
    for (int i = 0; i < GetCount(); ++i) {
        if (m_arrValidations[static_cast<size_t>(i)]->GetValidationType() == type)
            return i;
    }
    return -1;
}

int CValidationContainer::IsPresent(EValidationType type) const
{
    return FindFirst(type) >= 0 ? 1 : 0;
}

CValidation* CValidationContainer::GetValidation(EValidationType type) const
{
    const int index = FindFirst(type);
    return index >= 0 ? m_arrValidations[static_cast<size_t>(index)].get() : nullptr;
}

// An existing rule is returned untouched and the element is then unused, so a message already set
// survives.
int CValidationContainer::SetValidationOn(EValidationType type, CFormElement* element)
{
    const int index = FindFirst(type);
    if (index >= 0)
        return index;
    return AddValidation(type, element);
}

// Adds with no element, so a new rule has no default message yet; CDecimalField::InitValidation
// fills it in afterwards.
CValidation* CValidationContainer::IncludeValidation(EValidationType type)
{
    CValidation* validation = GetValidation(type);
    if (validation)
        return validation;
    const int index = AddValidation(type, nullptr);
    return index >= 0 ? GetAt(index) : nullptr;
}

// Removes one rule at most: if the type was added twice, the second remains. An absent type is no
// error.
void CValidationContainer::UnsetValidation(EValidationType type)
{
    const int index = FindFirst(type);
    if (index >= 0)
        RemoveAt(index);
}

// GetAt checks the range, so a bad index throws before anything is erased. Rules behind the
// removed one move down by one, which makes indexes kept by callers stale.
void CValidationContainer::RemoveAt(int index)
{
    GetAt(index)->Destroy();
    m_arrValidations.erase(m_arrValidations.begin() + index);
}

// Looks for the very object, not an equal one. Here 0 means removed and 1 means not found.
int CValidationContainer::RemoveValidation(CValidation* validation)
{
    for (int i = 0; i < GetCount(); ++i) {
        if (m_arrValidations[static_cast<size_t>(i)].get() == validation) {
            RemoveAt(i);
            // Leaves at once, because the indexes have shifted and the pointer no longer refers to
            // a live rule.
            return 0;
        }
    }
    return 1;
}

void CValidationContainer::RemoveAll()
{
    while (!m_arrValidations.empty())
        m_arrValidations.pop_back();
}

void CValidationContainer::Destroy()
{
    RemoveAll();
}

// Lists the types that make a field count as required; a new rule of that sort must be added here,
// or IsMandatoryField will overlook it.
int CValidationContainer::IsMandatoryType(EValidationType type) const
{
    switch (type) {
    case eValidationReqdField:
    case eValidationSelMinChk:
    case eValidationShouldSelChk:
    case eValidationShouldSelectRadio:
    case eValidationReqdRadio:
    case eValidationDontSelectItem:
    case eValidationReqdFile:
        return 1;
    default:
        return 0;
    }
}

int CValidationContainer::IsMandatoryField() const
{
    for (const auto& validation : m_arrValidations) {
        if (IsMandatoryType(validation->GetValidationType()))
            return 1;
    }
    return 0;
}

void CValidationContainer::GenerateValidations(IValidationGen* writer)
{
    for (const auto& validation : m_arrValidations)
        validation->GenerateValidation(writer);
}

int CValidationContainer::CopyTo(CValidationContainer* target) const
{
    // Copying into itself would free the rules before cloning them.
    if (target == this)
        return 1;
    // The target's old rules go first, so it ends up with this container's list and not a mixture
    // of both.
    target->Destroy();
    for (const auto& validation : m_arrValidations) {
        CValidation* copy = validation->Clone();
        // A rule that cannot be cloned is skipped, so the target may hold fewer rules although the
        // result is still 1.
        if (copy)
            target->m_arrValidations.emplace_back(copy);
    }
    return 1;
}
