/*
 * Keeps a library of prepared form elements, sorted into one list per element kind, and stores it
 * in a signed file. CQuickSet checks kind and index and passes the work to its CQSElementArray
 * lists, whose CQSElement entries pair a display name with an owned element. Add2QuickSet and
 * ReplicateElementAt clone, so the caller and the library do not share those objects, while GetAt
 * lends the library's own. Saving and loading pass one archiver down from set to list to entry to
 * element.
 */
#include "QuickSets.h"

#include "BetterTextArchiver.h"
#include "EnhArchiver.h"
#include "FormDataException.h"
#include "FormElement.h"
#include "FormElementFactory.h"
#include "QletConfigControl.h"
#include "SignedFile.h"
#include "WinFile.h"

namespace {

const char kQuickSetsFileSign[] = "qlet_quickset";
constexpr unsigned kQuickSetsFileMajor = 1;
constexpr unsigned kQuickSetsFileMinor = 6;
const char kQuickSetsProgName[] = "Brevanto Forms";

const char kArrayName[] = "QSElementArray";
const char kEntryName[] = "QSElement";
constexpr int kQuickSetsObjectVersion = 1;

// Files before 1.4 stored no list count: they hold the lists of kinds 0 to 13.
constexpr qint32 kOldListCount = 14;

const char kUserFileSetting[] = "UsersQuicksetFile";
const char kAppFileSetting[] = "CurrentQuicksetFile";

} // namespace

// --- CQSElement

void CQSElement::SElementDeleter::operator()(CFormElement* element) const
{
    // Destroy is called while the object still exists, which a plain delete would leave out. The
    // code stands here because the header only declares CFormElement, and deleting an incomplete
    // type would not run its destructor properly.
    element->Destroy();
    delete element;
}

CQSElement::CQSElement(const QString& displayName, CFormElement* element)
    : m_strDisplayName(displayName), m_pElement(element)
{
}

CQSElement::~CQSElement() = default;

void CQSElement::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject(QLatin1String(kEntryName), kQuickSetsObjectVersion);
    ar.Save(QStringLiteral("displayname"), m_strDisplayName);
    if (m_pElement)
        m_pElement->Save(archiver);
    ar.EndSavingObject(QLatin1String(kEntryName));
}

void CQSElement::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = kQuickSetsObjectVersion;
    ar.StartLoadingObject(QLatin1String(kEntryName), &version);
    ar.Load(QStringLiteral("displayname"), m_strDisplayName);
    QString tag;
    // The tag of the stored object picks the class to create, so it is read before the element's
    // own Load.
    ar.ReadNextClassName(tag);
    CFormElementFactory factory;
    std::unique_ptr<CFormElement, SElementDeleter> element(factory.CreateFormElement(tag));
    if (element) {
        element->Load(archiver);
        // Ownership passes through the conversion, and the entry keeps what that returns. Until
        // then the local pointer frees the element if its Load throws.
        m_pElement.reset(factory.DoConversions(element.release()));
    }
    ar.EndLoadingObject(QLatin1String(kEntryName));
}

// --- CQSElementArray

CQSElementArray::~CQSElementArray() = default;

CQSElement* CQSElementArray::GetAt(int index) const
{
    return index >= 0 && index < GetSize() ? m_entries[static_cast<size_t>(index)].get() : nullptr;
}

void CQSElementArray::Add(CQSElement* entry)
{
    m_entries.emplace_back(entry);
}

// Later entries move down by one: after RemoveAt(0) the entry from index 1 is at 0, so indexes
// held by callers go stale.
void CQSElementArray::RemoveAt(int index)
{
    if (index >= 0 && index < GetSize())
        m_entries.erase(m_entries.begin() + index);
}

void CQSElementArray::RemoveAll()
{
    m_entries.clear();
}

void CQSElementArray::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject(QLatin1String(kArrayName), kQuickSetsObjectVersion);
    ar.Save(QStringLiteral("size"), static_cast<qint32>(m_entries.size()));
    for (const auto& entry : m_entries)
        entry->Save(archiver);
    ar.EndSavingObject(QLatin1String(kArrayName));
}

void CQSElementArray::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = kQuickSetsObjectVersion;
    ar.StartLoadingObject(QLatin1String(kArrayName), &version);
    qint32 size = 0;
    ar.Load(QStringLiteral("size"), size);
    for (qint32 i = 0; i < size; ++i) {
        auto entry = std::make_unique<CQSElement>();
        // An entry joins the list only once it is loaded whole. If its Load throws, it is freed
        // and the entries before it stay in the list.
        entry->Load(archiver);
        m_entries.push_back(std::move(entry));
    }
    ar.EndLoadingObject(QLatin1String(kArrayName));
}

// --- CQuickSet

CQuickSet::CQuickSet() = default;

CQuickSet::~CQuickSet()
{
    Destroy();
}

// The kind is tested before it indexes m_lists, so the order of the && terms matters.
bool CQuickSet::IsValid(int kind, int index) const
{
    return kind >= 0 && kind < kKindCount && index >= 0 &&
           index < m_lists[static_cast<size_t>(kind)].GetSize();
}

// Returns 0 for a null or uncloneable element, a kind outside 0 to 56 and a failed clone. The
// clone goes to the end of its list, so its index is GetCount(kind) - 1, and equal names are not
// merged.
int CQuickSet::Add2QuickSet(const QString& displayName, CFormElement* element)
{
    if (element == nullptr || !element->IsCloneable())
        return 0;
    const int kind = element->GetElementType();
    if (kind < 0 || kind >= kKindCount)
        return 0;
    CFormElement* copy = element->Clone();
    if (copy == nullptr)
        return 0;
    m_lists[static_cast<size_t>(kind)].Add(new CQSElement(displayName, copy));
    return 1;
}

int CQuickSet::GetCount(int kind) const
{
    return kind >= 0 && kind < kKindCount ? m_lists[static_cast<size_t>(kind)].GetSize() : 0;
}

// When 0 is returned, both outputs are unchanged. The element lent stays valid until its entry is
// removed or the lists are emptied.
int CQuickSet::GetAt(int kind, int index, QString& displayName, CFormElement*& element) const
{
    if (!IsValid(kind, index))
        return 0;
    const CQSElement* entry = m_lists[static_cast<size_t>(kind)].GetAt(index);
    displayName = entry->GetDisplayName();
    element = entry->GetElement();
    return 1;
}

QString CQuickSet::GetAt(int kind, int index) const
{
    return IsValid(kind, index) ? m_lists[static_cast<size_t>(kind)].GetAt(index)->GetDisplayName()
                                : QString();
}

CFormElement* CQuickSet::ReplicateElementAt(int kind, int index) const
{
    if (!IsValid(kind, index))
        return nullptr;
    CFormElement* element = m_lists[static_cast<size_t>(kind)].GetAt(index)->GetElement();
    return element != nullptr ? element->Clone() : nullptr;
}

int CQuickSet::RemoveAt(int kind, int index)
{
    if (IsValid(kind, index))
        m_lists[static_cast<size_t>(kind)].RemoveAt(index);
    return 0;
}

// Changes kind in place and leaves other kinds alone. Neither result is itself a case, so a second
// call changes nothing.
void CQuickSet::TranslateType(int& kind)
{
    switch (kind) {
    case eSingleCheckBox:
        kind = eCheckboxGroup;
        break;
    case eResetButton:
    case eGeneralButton:
        kind = eSubmitButton;
        break;
    default:
        break;
    }
}

void CQuickSet::Destroy()
{
    for (CQSElementArray& list : m_lists)
        list.RemoveAll();
}

int CQuickSet::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject(GetClassNameW(), 1);
    ar.Save(QStringLiteral("size"), static_cast<qint32>(kKindCount));
    // No kind number is written with a list: its position is its kind. Empty lists are written
    // too, and a new kind has to go after the existing ones, or older files would load into the
    // wrong lists.
    for (CQSElementArray& list : m_lists)
        list.Save(archiver);
    ar.EndSavingObject(GetClassNameW());
    return 1;
}

int CQuickSet::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = 1;
    ar.StartLoadingObject(GetClassNameW(), &version);
    qint32 count = kOldListCount;
    if (CEnhArchiver::IsNewerVersion(QStringLiteral("1.4"), ar.GetFileVersion())) {
        ar.Load(QStringLiteral("size"), count);
        // More lists than kinds would be read into lists that do not exist.
        if (count > kKindCount)
            throw new CArchiverExcepion(eArchiverLoad);
    }
    // A file with 40 lists fills kinds 0 to 39 and leaves the rest as they were. Stored entries
    // are appended, which is why LoadFromFile empties the set first.
    for (qint32 kind = 0; kind < count; ++kind)
        m_lists[static_cast<size_t>(kind)].Load(archiver);
    ar.EndLoadingObject(GetClassNameW());
    return 1;
}

int CQuickSet::SaveToFile(const QString& path, QString* notice)
{
    CWinFile file;
    BvnWriteSignedFile(&file, path, QLatin1String(kQuickSetsFileSign), kQuickSetsFileMajor,
                       kQuickSetsFileMinor, QLatin1String(kQuickSetsProgName), true,
                       [this](CBetterTextArchiver& archiver) { Save(&archiver); });
    if (notice)
        *notice = file.GetNotice();
    return 1;
}

int CQuickSet::LoadFromFile(const QString& path)
{
    // Runs before the file is opened, so after a failed open or header check the old entries are
    // gone as well.
    Destroy();
    CWinFile file;
    BvnReadSignedFile(
        &file, path, QLatin1String(kQuickSetsFileSign), kQuickSetsFileMajor, kQuickSetsFileMinor,
        [this](CBetterTextArchiver& archiver, const QString& version) {
            // The writer embeds referenced files in the version it
            // writes, so the reader must expect their data there
            // (into the user's "Recreated" folder when a file is
            // missing on this computer).
            if (CEnhArchiver::IsNewerVersion(
                    CEnhArchiver::CreateVersion(kQuickSetsFileMajor, kQuickSetsFileMinor), version))
                archiver.SetIntegrateExternalFiles(1, QString());
            Load(&archiver);
        });
    return 1;
}

// Only stores the setting; the lists stay as they are until a load.
int CQuickSet::SetDefaultFile(const QString& path)
{
    return CQletConfigControl().SaveUserSettingValue(QLatin1String(kUserFileSetting), path);
}

bool CQuickSet::LoadDefaultFile(QString* path)
{
    CQletConfigControl config;
    QString file;
    config.GetUserSettingValue(QLatin1String(kUserFileSetting), file);
    if (file.isEmpty())
        config.GetAppSettingValue(QLatin1String(kAppFileSetting), file);
    if (file.isEmpty())
        return false;
    // Set before the load, so the caller knows which file was tried even if LoadFromFile throws.
    if (path != nullptr)
        *path = file;
    LoadFromFile(file);
    return true;
}
