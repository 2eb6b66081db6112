#pragma once

#include <memory>

#include <QString>

#include "OwningArray.h"

class CAbstractArchiver;
class CConditions;

// One recipient of a mail. Its conditions decide at submission time whether
// the recipient gets the mail (only while the conditional flag is set).
class CSimpleEmailAddress
{
public:
    CSimpleEmailAddress();
    CSimpleEmailAddress(const QString& name, const QString& email);
    CSimpleEmailAddress(const CSimpleEmailAddress&) = delete; // CopyTo/Clone copy deeply
    CSimpleEmailAddress& operator=(const CSimpleEmailAddress&) = delete;
    virtual ~CSimpleEmailAddress();
    virtual int Save(CAbstractArchiver* archiver);
    virtual int Load(CAbstractArchiver* archiver);

    void SetName(const QString& name) { m_strName = name; }
    QString GetName() const { return m_strName; }
    void SetEmail(const QString& email) { m_strEmail = email; }
    QString GetEmail() const { return m_strEmail; }
    void SetConditional(bool conditional) { m_bConditional = conditional; }
    bool IsConditional() const { return m_bConditional; }
    CConditions* GetConditions() const { return m_pConditions.get(); } // borrowed, never null
    // Working flag of CEmailAddresses::LoadFromString; not stored, not copied.
    void SetUsed(bool used) { m_bUsed = used; }
    bool IsUsed() const { return m_bUsed; }

    // True when both name and e-mail equal the arguments, ignoring case.
    bool Compare(const QString& name, const QString& email) const;
    // "e-mail", or "name <e-mail>" when there is a name.
    QString GetFormattedEmail() const;

    // Name, e-mail, conditional flag and a copy of the conditions.
    void CopyTo(CSimpleEmailAddress* other) const;
    CSimpleEmailAddress* Clone() const; // caller owns the result

    static QString GetClassNameW() { return QStringLiteral("CSimpleEmailAddress"); }

private:
    QString m_strName;
    QString m_strEmail;
    bool m_bConditional = false;
    std::unique_ptr<CConditions> m_pConditions;
    bool m_bUsed = false;
};

// The recipients of a mail. Owns its items: removing an item deletes it. The
// address-book dialogs edit the list through its text form
// ("Name <a@b.c>;d@e.f").
class CEmailAddresses
{
public:
    CEmailAddresses() = default;
    CEmailAddresses(const CEmailAddresses&) = delete; // CopyTo/Clone copy deeply
    CEmailAddresses& operator=(const CEmailAddresses&) = delete;
    virtual ~CEmailAddresses();
    virtual int Save(CAbstractArchiver* archiver);
    // Appends the loaded items after those already held.
    virtual int Load(CAbstractArchiver* archiver);

    // Array access. GetAt gives null outside the list or for an empty slot.
    int GetSize() const { return m_items.GetSize(); }
    int GetCount() const { return GetSize(); }
    CSimpleEmailAddress* GetAt(int index) const { return m_items.GetAt(index); }
    int Add(CSimpleEmailAddress* item) { return m_items.Add(item); } // takes ownership; returns its index

    // Index of the existing item with this name and e-mail (ignoring case),
    // else of a new item appended with them.
    int AddEmail(const QString& name, const QString& email);
    // Index of the first item whose name and e-mail equal these ignoring
    // case, -1 when none.
    int FindEmail(const QString& name, const QString& email) const;
    void RemoveEmail(const QString& name, const QString& email);
    void RemoveEmailAt(int index); // an index outside the list is ignored

    // These throw CInvalidArgException for an index outside the list and give
    // an empty text for an empty slot.
    QString GetEmailAt(int index) const;
    QString GetNameAt(int index) const;
    QString GetEmailString(int index) const; // display form

    // The display forms joined by ";".
    QString MakeString() const;
    // Rebuilds the list from a text form. Items still named keep their
    // object (and so their conditions) and their order; new ones follow in
    // the order of the text; the rest are deleted.
    void LoadFromString(const QString& text);

    // Replaces other's items by clones of these, in order.
    void CopyTo(CEmailAddresses* other) const;
    CEmailAddresses* Clone() const; // caller owns the result
    void Destroy();                 // deletes all items

    static QString GetClassNameW() { return QStringLiteral("CEmailAddresses"); }

private:
    void CheckIndex(int index) const;

    COwningPtrArray<CSimpleEmailAddress> m_items;
};

// One of the two mails the form processor sends: the form mail to the owner
// or the auto-response to the visitor. For the auto-response the single
// recipient's name and e-mail hold the fields that carry the visitor's name
// and address.
class CEmailInfo
{
public:
    CEmailInfo();
    CEmailInfo(const CEmailInfo&) = delete;
    CEmailInfo& operator=(const CEmailInfo&) = delete;
    virtual ~CEmailInfo();
    virtual int Save(CAbstractArchiver* archiver);
    virtual int Load(CAbstractArchiver* archiver);

    void SetEmailInfo(const QString& from, const QString& subject, const QString& content);
    void GetEmailInfo(QString& from, QString& subject, QString& content) const;
    QString GetFromField() const { return m_strFrom; }
    QString GetSubjectField() const { return m_strSubject; }
    void GetContent(QString& content) const { content = m_strContent; }
    CEmailAddresses* GetEmailAddresses() const { return m_pAddresses.get(); } // borrowed, never null
    void SetUseTemplate(int useTemplate) { m_nUseTemplate = useTemplate; }
    int GetUseTemplate() const { return m_nUseTemplate; }
    void SetNameField(const QString& field) { m_strNameField = field; }
    QString GetNameField() const { return m_strNameField; }

    // Replaces all recipients by one with this name and e-mail.
    void SetSingleEmail(const QString& name, const QString& email);
    // Name and e-mail of the first recipient; both empty when there is none.
    void GetSingleEmail(QString& name, QString& email) const;

    // Switching the mail format: plain text gets the HTML frame, line feeds
    // become "<br>"; the way back leaves the content as it is. Both return 1.
    int ConvertFromText2HTML();
    int ConvertFromHTML2Text();

    static QString GetClassNameW() { return QStringLiteral("EmailInfo"); }

private:
    QString m_strFrom;
    QString m_strSubject;
    QString m_strContent;
    int m_nUseTemplate = 0;
    QString m_strNameField; // not stored
    std::unique_ptr<CEmailAddresses> m_pAddresses;
};
