/*
 * Keeps pairs of user name and enciphered password, one CUserLoginEx each, in an owning list, and
 * moves them between archives, other lists and a user setting. A plain password enters through
 * Init, which enciphers it, and is deciphered again only in GetPassword. Archives, clones and text
 * forms all carry the enciphered text as it stands. SaveGlobal stores the text made by ToString
 * and LoadGlobal hands it back to FromString, so a change to one text method needs the matching
 * change in the other.
 */
#include "UserLogins.h"

#include <QStringList>

#include "EnhArchiver.h"
#include "InvalidArgException.h"
#include "PasswordCipher.h"
#include "QletConfigControl.h"
#include "StringUtils.h"

namespace {
const int kUserLoginExVersion = 1;
const int kUserLoginsVersion = 1;

const QString kUserLoginsSetting = QStringLiteral("UserLogins");
} // namespace

// ---------------------------------------------------------------------------
// CUserLoginEx

CUserLoginEx::CUserLoginEx() = default;

CUserLoginEx::~CUserLoginEx() = default;

int CUserLoginEx::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject(GetClassNameW(), kUserLoginExVersion);
    ar.Save(QStringLiteral("username"), m_strUserName);
    ar.Save(QStringLiteral("password"), m_strPassword);
    ar.EndSavingObject(GetClassNameW());
    return 1;
}

int CUserLoginEx::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = 1;
    ar.StartLoadingObject(GetClassNameW(), &version);
    ar.Load(QStringLiteral("username"), m_strUserName);
    ar.Load(QStringLiteral("password"), m_strPassword);
    ar.EndLoadingObject(GetClassNameW());
    return 1;
}

bool CUserLoginEx::Init(const QString& userName, const QString& password)
{
    m_strUserName = userName;
    // Only the enciphered form is kept; when the cipher fails the old
    // password stays rather than an empty or plain one.
    if (password.isEmpty()) {
        m_strPassword.clear();
        return true;
    }
    QString enciphered;
    if (!EncryptText(password, enciphered)) {
        return false;
    }
    m_strPassword = enciphered;
    return true;
}

QString CUserLoginEx::GetPassword() const
{
    QString plain;
    DecryptText(m_strPassword, plain);
    return plain;
}

QString CUserLoginEx::ToString() const
{
    return m_strUserName + u':' + m_strPassword;
}

void CUserLoginEx::FromString(const QString& text)
{
    const QString trimmed = text.trimmed();
    // The first colon ends the name, so the rest may hold more of them: "ann:x:y" gives the name
    // "ann" and the enciphered password "x:y".
    const qsizetype colon = trimmed.indexOf(u':');
    if (colon < 0) {
        return;
    }
    m_strUserName = trimmed.left(colon);
    m_strPassword = trimmed.mid(colon + 1);
}

void CUserLoginEx::CopyTo(CUserLoginEx* other) const
{
    if (other == nullptr || other == this) {
        return;
    }
    other->m_strUserName = m_strUserName;
    other->m_strPassword = m_strPassword;
}

CUserLoginEx* CUserLoginEx::Clone() const
{
    // The copy takes over the enciphered text, so the cipher does not run and cannot make cloning
    // fail.
    auto* copy = new CUserLoginEx();
    CopyTo(copy);
    return copy;
}

// ---------------------------------------------------------------------------
// CUserLogins

CUserLogins::CUserLogins() = default;

CUserLogins::~CUserLogins() = default;

int CUserLogins::Save(CAbstractArchiver* archiver)
{
    m_logins.SaveItems(archiver, GetClassNameW(), kUserLoginsVersion);
    return 1;
}

int CUserLogins::Load(CAbstractArchiver* archiver)
{
    m_logins.LoadItems(archiver, GetClassNameW());
    return 1;
}

int CUserLogins::AddLogin(const QString& userName, const QString& password)
{
    auto login = std::make_unique<CUserLoginEx>();
    // On failure the login still belongs to this function and is deleted on return, so a half-set
    // one never reaches the list.
    if (!login->Init(userName, password)) {
        return -1;
    }
    return m_logins.Add(std::move(login));
}

int CUserLogins::FindUser(const QString& userName, int skipIndex) const
{
    for (int i = 0; i < GetSize(); ++i) {
        // With the names "ann", "bob", "ann", a search for "ann" gives 0, and 2 when skipIndex is
        // 0. A caller can thus look for a second login of the same name. Upper and lower case
        // differ.
        if (i != skipIndex && m_logins.GetAt(i)->GetUserNameW() == userName) {
            return i;
        }
    }
    return -1;
}

QString CUserLogins::GetUserNameW(int index) const
{
    const CUserLoginEx* login = GetAt(index);
    if (login == nullptr) {
        throw CInvalidArgException("user login index out of range");
    }
    return login->GetUserNameW();
}

QString CUserLogins::GetDisplayString() const
{
    QStringList names;
    for (const auto& login : m_logins) {
        names.append(login->GetUserNameW());
    }
    return names.join(QStringLiteral(", "));
}

QString CUserLogins::ToString() const
{
    QStringList parts;
    for (const auto& login : m_logins) {
        parts.append(login->ToString());
    }
    return parts.join(u',');
}

void CUserLogins::FromString(const QString& text)
{
    // The loop below only appends, so the old logins have to go first.
    Destroy();
    QStringList pieces;
    CStringUtils::SplitString(text, pieces, u',', 0);
    for (const QString& piece : pieces) {
        auto login = std::make_unique<CUserLoginEx>();
        login->FromString(piece);
        m_logins.Add(std::move(login));
    }
}

void CUserLogins::LoadGlobal()
{
    QString text;
    CQletConfigControl config;
    config.GetUserSettingValue(kUserLoginsSetting, text);
    FromString(text);
}

bool CUserLogins::SaveGlobal() const
{
    CQletConfigControl config;
    return config.SaveUserSettingValue(kUserLoginsSetting, ToString()) != 0;
}

void CUserLogins::ReconcileFromList(const CUserLogins* other)
{
    if (other == nullptr || other == this) {
        return;
    }
    for (const auto& login : other->m_logins) {
        // The search also sees the clones added by this loop, so a name that other holds twice is
        // added once, with the first password. A login already here keeps its own password.
        if (FindUser(login->GetUserNameW()) < 0) {
            m_logins.Add(login->Clone());
        }
    }
}

void CUserLogins::CopyFromList(const CUserLogins* other, const QString& userName)
{
    if (other == nullptr) {
        return;
    }
    // No check is made whether this list already has the name; ReconcileFromList is the method
    // that skips known names.
    const int index = other->FindUser(userName);
    if (index >= 0) {
        m_logins.Add(other->GetAt(index)->Clone());
    }
}

void CUserLogins::RemoveUser(const QString& userName)
{
    // Only the first match goes; a second login of the same name stays.
    m_logins.RemoveAt(FindUser(userName));
}

void CUserLogins::Destroy()
{
    m_logins.RemoveAll();
}
