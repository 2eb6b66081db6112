/*
 * Declares a base form element and the kinds derived from it, one for each value recorded with a
 * submission. The base answers the questions asked of every element, such as caption, cloning and
 * field type. A kind replaces only what sets it apart: its names, its element type and its archive
 * object, and for some the field type or the saving suggestion. SaveKind and LoadKind hold the
 * archive layout the kinds have in common, so the nesting of the base object is decided in one
 * place.
 */
#pragma once

#include <QString>
#include <QStringList>

#include "FormElement.h"

// Base of the values the form processor records with each submission without
// the visitor typing them. They sit in the element list like other elements
// but never appear on the page; their names are fixed by their kind.
class CSpecialField : public CFormElement
{
public:
    CSpecialField() = default;
    CSpecialField(const CSpecialField& other) = default;
    CSpecialField& operator=(const CSpecialField& other) = default;
    ~CSpecialField() override;

    // Static, so a kind's version hides this one instead of overriding it: called from a base
    // method, it gives "CSpecialField" whatever the object is. SaveKind and LoadKind therefore
    // need the kind's name handed in.
    static QString GetElementName() { return QStringLiteral("CSpecialField"); }

    int Save(CAbstractArchiver* archiver) override;
    int Load(CAbstractArchiver* archiver) override;
    QString GetName() override;
    QString GetInternalName() override;
    QString GetNameInTheFormCode() override;
    EElementType GetElementType() override;
    QString GetElementNamePrefix() override;
    void SetName(const QString& name) override;
    void SetCaption(const QString& caption) override;
    QString GetCaption() override;
    int IsField() override;
    int IsCloneable() override;
    bool SuggestSaving() override;
    // The answer comes back through both references. The address, time, date and unique ID kinds
    // replace this; the other four inherit it.
    void GetFieldType(QString& type, int& size) override;
    bool IsSpecialField() override;

protected:
    // A kind's object wraps the "CSpecialField" object; version-1 kind objects
    // were written empty.
    int SaveKind(CAbstractArchiver* archiver, const QString& objectName);
    // The counterpart of SaveKind, to be given the same object name. It has to tell the versions
    // apart, because a version-1 object holds no nested base object to read.
    int LoadKind(CAbstractArchiver* archiver, const QString& objectName);
};

// Replaces both SuggestSaving and GetFieldType, so a change to either in the base does not reach
// this kind.
class CVisitorIP : public CSpecialField
{
public:
    static QString GetElementName() { return QStringLiteral("CVisitorIP"); }
    int Save(CAbstractArchiver* archiver) override;
    int Load(CAbstractArchiver* archiver) override;
    QString GetName() override;
    QString GetInternalName() override;
    EElementType GetElementType() override;
    bool SuggestSaving() override;
    void GetFieldType(QString& type, int& size) override;
};

class CFormSubmissionTime : public CSpecialField
{
public:
    static QString GetElementName() { return QStringLiteral("CFormSubmissionTime"); }
    int Save(CAbstractArchiver* archiver) override;
    int Load(CAbstractArchiver* archiver) override;
    QString GetName() override;
    QString GetInternalName() override;
    EElementType GetElementType() override;
    bool SuggestSaving() override;
    void GetFieldType(QString& type, int& size) override;
};

// Inherits SuggestSaving and GetFieldType, as do CUserAgent, CUsersOperatingSystem and
// CVisitorsBrowser: a change to either in the base alters all four.
class CRefererPage : public CSpecialField
{
public:
    static QString GetElementName() { return QStringLiteral("CRefererPage"); }
    int Save(CAbstractArchiver* archiver) override;
    int Load(CAbstractArchiver* archiver) override;
    QString GetName() override;
    QString GetInternalName() override;
    EElementType GetElementType() override;
};

class CUserAgent : public CSpecialField
{
public:
    static QString GetElementName() { return QStringLiteral("CUserAgent"); }
    int Save(CAbstractArchiver* archiver) override;
    int Load(CAbstractArchiver* archiver) override;
    QString GetName() override;
    QString GetInternalName() override;
    EElementType GetElementType() override;
};

class CUsersOperatingSystem : public CSpecialField
{
public:
    static QString GetElementName() { return QStringLiteral("CUsersOperatingSystem"); }
    int Save(CAbstractArchiver* archiver) override;
    int Load(CAbstractArchiver* archiver) override;
    QString GetName() override;
    QString GetInternalName() override;
    EElementType GetElementType() override;
};

class CVisitorsBrowser : public CSpecialField
{
public:
    static QString GetElementName() { return QStringLiteral("CVisitorsBrowser"); }
    int Save(CAbstractArchiver* archiver) override;
    int Load(CAbstractArchiver* archiver) override;
    QString GetName() override;
    QString GetInternalName() override;
    EElementType GetElementType() override;
};

// Replaces GetFieldType but inherits SuggestSaving, whereas CFormSubmissionTime replaces both. A
// change to the base's suggestion therefore reaches the date and not the time.
class CFormSubmissionDate : public CSpecialField
{
public:
    static QString GetElementName() { return QStringLiteral("CFormSubmissionDate"); }
    int Save(CAbstractArchiver* archiver) override;
    int Load(CAbstractArchiver* archiver) override;
    QString GetName() override;
    QString GetInternalName() override;
    EElementType GetElementType() override;
    void GetFieldType(QString& type, int& size) override;
};

// Like CVisitorIP, depends on the base for neither the field type nor the saving suggestion.
class CUniqueID : public CSpecialField
{
public:
    static QString GetElementName() { return QStringLiteral("CUniqueID"); }
    int Save(CAbstractArchiver* archiver) override;
    int Load(CAbstractArchiver* archiver) override;
    QString GetName() override;
    QString GetInternalName() override;
    EElementType GetElementType() override;
    bool SuggestSaving() override;
    void GetFieldType(QString& type, int& size) override;
};

// The names of every special field, as stored and as shown ("_bvn_user_agent_"
// and "UserAgent"): the form processor fills a placeholder of each whether or
// not the form holds the field.
const QStringList& BvnSpecialFieldNames();
