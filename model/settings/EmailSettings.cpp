/*
 * Stores the sender, subject, body and recipients of an e-mail and writes them to or reads them
 * from an archive. The e-mail settings own one address list, the list owns its addresses, and each
 * address owns a set of conditions that is saved, loaded and copied along with it. Saving and
 * loading nest the same way, each object passing the archiver on to the one it owns, so both
 * directions must visit the values in the same order. Recipients can also pass through a single
 * semicolon-separated text, which is how settings of the older layout are turned into a list.
 */
#include "EmailSettings.h"

#include <string>

#include "Conditions.h"
#include "EnhArchiver.h"
#include "InvalidArgException.h"
#include "StringUtils.h"

namespace {

// Load branches on this number: below 2 the recipients are read as text, from 2 on as a nested
// address list. A change to what Save writes needs a higher number and a branch for the old
// layout.
constexpr int kEmailInfoVersion = 2;
constexpr int kEmailAddressesVersion = 1;
constexpr int kSimpleEmailAddressVersion = 1;

} // namespace

// --- CSimpleEmailAddress ---

CSimpleEmailAddress::CSimpleEmailAddress() : m_pConditions(std::make_unique<CConditions>()) {}

CSimpleEmailAddress::CSimpleEmailAddress(const QString& name, const QString& email)
    : m_strName(name), m_strEmail(email), m_pConditions(std::make_unique<CConditions>())
{
}

// Defined here, where Conditions.h is included, because destroying the owned conditions needs
// their complete type.
CSimpleEmailAddress::~CSimpleEmailAddress() = default;

int CSimpleEmailAddress::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject(GetClassNameW(), kSimpleEmailAddressVersion);
    ar.Save(QStringLiteral("Name"), m_strName);
    ar.Save(QStringLiteral("Email"), m_strEmail);
    ar.Save(QStringLiteral("Conditional"), static_cast<qint32>(m_bConditional ? 1 : 0));
    // The conditions are written inside this object's start and end, so Load has to read them at
    // the same point.
    m_pConditions->Save(archiver);
    ar.EndSavingObject(GetClassNameW());
    return 1;
}

int CSimpleEmailAddress::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = 1;
    ar.StartLoadingObject(GetClassNameW(), &version);
    ar.Load(QStringLiteral("Name"), m_strName);
    ar.Load(QStringLiteral("Email"), m_strEmail);
    // Starts at 0, and any nonzero stored value counts as conditional.
    qint32 conditional = 0;
    ar.Load(QStringLiteral("Conditional"), conditional);
    m_bConditional = conditional != 0;
    m_pConditions->Load(archiver);
    ar.EndLoadingObject(GetClassNameW());
    return 1;
}

// Both parts must match, ignoring letter case: one mailbox under two different names counts as two
// addresses.
bool CSimpleEmailAddress::Compare(const QString& name, const QString& email) const
{
    return m_strName.compare(name, Qt::CaseInsensitive) == 0 &&
           m_strEmail.compare(email, Qt::CaseInsensitive) == 0;
}

QString CSimpleEmailAddress::GetFormattedEmail() const
{
    return CStringUtils::MakeEmailAddress(m_strName, m_strEmail);
}

// Leaves the target's used mark alone; that mark only matters while LoadFromString runs.
void CSimpleEmailAddress::CopyTo(CSimpleEmailAddress* other) const
{
    if (other == nullptr || other == this)
        return;
    other->m_strName = m_strName;
    other->m_strEmail = m_strEmail;
    other->m_bConditional = m_bConditional;
    m_pConditions->CopyTo(other->m_pConditions.get());
}

// The caller owns the returned object.
CSimpleEmailAddress* CSimpleEmailAddress::Clone() const
{
    auto* copy = new CSimpleEmailAddress();
    CopyTo(copy);
    return copy;
}

// --- CEmailAddresses ---

CEmailAddresses::~CEmailAddresses() = default;

int CEmailAddresses::Save(CAbstractArchiver* archiver)
{
    m_items.SaveItems(archiver, GetClassNameW(), kEmailAddressesVersion);
    return 1;
}

int CEmailAddresses::Load(CAbstractArchiver* archiver)
{
    m_items.LoadItems(archiver, GetClassNameW());
    return 1;
}

// Returns the index of an equal address instead of adding a second one; the existing entry keeps
// its spelling and conditions.
int CEmailAddresses::AddEmail(const QString& name, const QString& email)
{
    const int found = FindEmail(name, email);
    if (found >= 0)
        return found;
    return Add(new CSimpleEmailAddress(name, email));
}

// Gives the first match and skips empty slots; -1 when there is none.
int CEmailAddresses::FindEmail(const QString& name, const QString& email) const
{
    for (int i = 0; i < GetSize(); ++i) {
        const CSimpleEmailAddress* item = m_items.GetAt(i);
        if (item != nullptr && item->Compare(name, email))
            return i;
    }
    return -1;
}

void CEmailAddresses::RemoveEmail(const QString& name, const QString& email)
{
    RemoveEmailAt(FindEmail(name, email));
}

void CEmailAddresses::RemoveEmailAt(int index)
{
    m_items.RemoveAt(index);
}

// Lets the getters tell a bad index, which throws, from an empty slot, which yields an empty
// string.
void CEmailAddresses::CheckIndex(int index) const
{
    if (index < 0 || index >= GetSize())
        throw CInvalidArgException("e-mail address index " + std::to_string(index) + " outside the list of " +
                                   std::to_string(GetSize()));
}

QString CEmailAddresses::GetEmailAt(int index) const
{
    CheckIndex(index);
    const CSimpleEmailAddress* item = GetAt(index);
    return item != nullptr ? item->GetEmail() : QString();
}

QString CEmailAddresses::GetNameAt(int index) const
{
    CheckIndex(index);
    const CSimpleEmailAddress* item = GetAt(index);
    return item != nullptr ? item->GetName() : QString();
}

QString CEmailAddresses::GetEmailString(int index) const
{
    CheckIndex(index);
    const CSimpleEmailAddress* item = GetAt(index);
    return item != nullptr ? item->GetFormattedEmail() : QString();
}

// An empty slot still adds its semicolon, so address a, an empty slot and address b give "a;;b".
// Semicolons at the end are cut, and an empty list gives an empty text.
QString CEmailAddresses::MakeString() const
{
    QString text;
    for (const auto& item : m_items) {
        if (item)
            text += item->GetFormattedEmail();
        text += QLatin1Char(';');
    }
    while (text.endsWith(QLatin1Char(';')))
        text.chop(1);
    return text;
}

// Makes the list match the text without rebuilding it, so addresses that stay keep their
// conditions. With A and B held and the text "b;C", B is found and marked, C is appended and
// marked, and A, left unmarked, is removed. Kept entries stay in their old order, whatever the
// order in the text.
void CEmailAddresses::LoadFromString(const QString& text)
{
    for (const auto& item : m_items) {
        if (item)
            item->SetUsed(false);
    }

    QStringList pieces;
    CStringUtils::SplitString(text, pieces, QLatin1Char(';'), 0);
    for (const QString& piece : pieces) {
        QString name;
        QString email;
        CStringUtils::ParseEmailAddress(piece, name, email);
        const int index = AddEmail(name, email);
        m_items.GetAt(index)->SetUsed(true);
    }

    // Empty slots go too: nothing in the text names them.
    for (int i = GetSize() - 1; i >= 0; --i) {
        // Running from the end down, a removal shifts only entries already examined.
        const CSimpleEmailAddress* item = m_items.GetAt(i);
        if (item == nullptr || !item->IsUsed())
            m_items.RemoveAt(i);
    }
}

// Replaces the target's content with deep copies; empty slots are copied as empty, so indexes
// agree. The self check matters because Destroy would otherwise empty the source first.
void CEmailAddresses::CopyTo(CEmailAddresses* other) const
{
    if (other == nullptr || other == this)
        return;
    other->Destroy();
    for (const auto& item : m_items)
        other->Add(item ? item->Clone() : nullptr);
}

CEmailAddresses* CEmailAddresses::Clone() const
{
    auto* copy = new CEmailAddresses();
    CopyTo(copy);
    return copy;
}

void CEmailAddresses::Destroy()
{
    m_items.RemoveAll();
}

// --- CEmailInfo ---

CEmailInfo::CEmailInfo() : m_pAddresses(std::make_unique<CEmailAddresses>()) {}

CEmailInfo::~CEmailInfo() = default;

int CEmailInfo::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject(GetClassNameW(), kEmailInfoVersion);
    ar.Save(QStringLiteral("from"), m_strFrom);
    ar.Save(QStringLiteral("subject"), m_strSubject);
    ar.Save(QStringLiteral("content"), m_strContent);
    ar.Save(QStringLiteral("use_template"), static_cast<qint32>(m_nUseTemplate));
    m_pAddresses->Save(archiver);
    ar.EndSavingObject(GetClassNameW());
    return 1;
}

int CEmailInfo::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = 1;
    ar.StartLoadingObject(GetClassNameW(), &version);
    ar.Load(QStringLiteral("from"), m_strFrom);
    // Version 1 kept the recipients as text, and for the auto-response the
    // visitor's name field beside it.
    QString to;
    if (version < 2) {
        ar.Load(QStringLiteral("to"), to);
        m_pAddresses->LoadFromString(to);
    }
    ar.Load(QStringLiteral("subject"), m_strSubject);
    ar.Load(QStringLiteral("content"), m_strContent);
    // Seeded with the current value, so it survives if the archiver leaves the variable untouched.
    qint32 useTemplate = m_nUseTemplate;
    ar.Load(QStringLiteral("use_template"), useTemplate);
    m_nUseTemplate = useTemplate;
    if (version > 1) {
        m_pAddresses->Load(archiver);
    } else {
        QString nameField;
        ar.Load(QStringLiteral("namefield"), nameField);
        // With a name field, the list just built from the text is replaced by one entry holding
        // that field as name and the whole "to" text as address. Without one, the parsed list
        // stands.
        if (!nameField.isEmpty())
            SetSingleEmail(nameField, to);
    }
    ar.EndLoadingObject(GetClassNameW());
    return 1;
}

void CEmailInfo::SetEmailInfo(const QString& from, const QString& subject, const QString& content)
{
    m_strFrom = from;
    m_strSubject = subject;
    m_strContent = content;
}

void CEmailInfo::GetEmailInfo(QString& from, QString& subject, QString& content) const
{
    from = m_strFrom;
    subject = m_strSubject;
    content = m_strContent;
}

// Drops all previous recipients. The address is taken as given, not split at semicolons.
void CEmailInfo::SetSingleEmail(const QString& name, const QString& email)
{
    m_pAddresses->Destroy();
    m_pAddresses->Add(new CSimpleEmailAddress(name, email));
}

void CEmailInfo::GetSingleEmail(QString& name, QString& email) const
{
    const CSimpleEmailAddress* first = m_pAddresses->GetAt(0);
    name = first != nullptr ? first->GetName() : QString();
    email = first != nullptr ? first->GetEmail() : QString();
}

// Wraps the body in an HTML page and turns each line feed into a break: "a\nb" becomes "a<br>b"
// inside the body element. Empty content stays empty. Each call wraps again, so call it once per
// plain text.
int CEmailInfo::ConvertFromText2HTML()
{
    if (m_strContent.isEmpty())
        return 1;
    QString body = m_strContent;
    body.replace(QLatin1Char('\n'), QLatin1String("<br>"));
    m_strContent = QStringLiteral("<html><head><title>") +
                   QStringLiteral("</title></head><style>BODY,TD{font-family:Arial;font-size "
                                  ":12px;}</style><body>") +
                   body + QStringLiteral("</body></html>");
    return 1;
}

int CEmailInfo::ConvertFromHTML2Text()
{
    return 1;
}
