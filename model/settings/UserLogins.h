#pragma once

#include <memory>

#include <QString>

#include "OwningArray.h"

class CAbstractArchiver;

// One user name and password pair for the login pages of a generated form
// processor. The password is held enciphered; only GetPassword deciphers it.
class CUserLoginEx
{
public:
    CUserLoginEx();
    CUserLoginEx(const CUserLoginEx&) = delete;
    CUserLoginEx& operator=(const CUserLoginEx&) = delete;
    virtual ~CUserLoginEx();
    virtual int Save(CAbstractArchiver* archiver);
    virtual int Load(CAbstractArchiver* archiver);

    // Sets the name and the enciphered password. False when the password
    // could not be enciphered: the name is set, the password stays as it was.
    // An empty password clears the stored one.
    bool Init(const QString& userName, const QString& password);
    QString GetUserNameW() const { return m_strUserName; }
    QString GetPassword() const; // deciphered; empty when it cannot be

    // User name, ":", enciphered password.
    QString ToString() const;
    // Takes "name:enciphered" apart at the first ":" after trimming; a text
    // without ":" changes nothing.
    void FromString(const QString& text);

    void CopyTo(CUserLoginEx* other) const;
    CUserLoginEx* Clone() const; // the caller owns it

    static QString GetClassNameW() { return QStringLiteral("CUserLoginEx"); }

private:
    QString m_strUserName;
    QString m_strPassword; // enciphered
};

// A list of logins; owns them. The user's own collection lives in the user
// setting "UserLogins" as the list's text form.
class CUserLogins
{
public:
    CUserLogins();
    CUserLogins(const CUserLogins&) = delete;
    CUserLogins& operator=(const CUserLogins&) = delete;
    virtual ~CUserLogins();
    virtual int Save(CAbstractArchiver* archiver);
    // Appends the stored logins to the list.
    virtual int Load(CAbstractArchiver* archiver);

    int GetSize() const { return m_logins.GetSize(); }
    int GetCount() const { return GetSize(); }
    CUserLoginEx* GetAt(int index) const { return m_logins.GetAt(index); } // null outside the list

    // Appends a login made by CUserLoginEx::Init and returns its index; -1,
    // and nothing appended, when the password could not be enciphered.
    int AddLogin(const QString& userName, const QString& password);
    // First login other than the one at skipIndex with exactly that name; -1
    // when none. A skipIndex of -1 skips nothing.
    int FindUser(const QString& userName, int skipIndex = -1) const;
    // Throws CInvalidArgException for an index outside the list.
    QString GetUserNameW(int index) const;
    // The user names joined with ", ".
    QString GetDisplayString() const;

    // The logins' text forms joined with ",".
    QString ToString() const;
    // Replaces the list with the logins of the text.
    void FromString(const QString& text);
    // The user setting "UserLogins"; a missing setting gives an empty list.
    void LoadGlobal();
    bool SaveGlobal() const;

    // Appends a clone of each login of other whose name this list lacks.
    void ReconcileFromList(const CUserLogins* other);
    // Appends a clone of other's login of that name, if it has one.
    void CopyFromList(const CUserLogins* other, const QString& userName);
    // Removes and deletes the login with that name, if any.
    void RemoveUser(const QString& userName);
    void Destroy();

    static QString GetClassNameW() { return QStringLiteral("CUserLogins"); }

private:
    COwningPtrArray<CUserLoginEx> m_logins;
};
