#pragma once

#include <QString>

#include "StringArrayEx.h"

class CAbstractArchiver;

// Anti-spam switches of the generated form processor: the posted form id
// check, the hidden-input trap and the banned visitor addresses.
class CFormSecurityData
{
public:
    CFormSecurityData() = default;
    CFormSecurityData(const CFormSecurityData& other) = default;
    CFormSecurityData& operator=(const CFormSecurityData& other) = default;
    virtual ~CFormSecurityData();
    virtual int Save(CAbstractArchiver* archiver);
    virtual int Load(CAbstractArchiver* archiver);

    void EnableFormIDInputValidation(bool enable) { m_bFormIDInputValidation = enable; }
    bool IsFormIDInputValidationEnabled() const { return m_bFormIDInputValidation; }
    void EnableHiddenInputTrap(bool enable) { m_bHiddenInputTrap = enable; }
    bool IsHiddenInputTrapValidationEnabled() const { return m_bHiddenInputTrap; }
    void SetBanSomeIPs(bool ban) { m_bBanSomeIPs = ban; }
    bool IsSomeIPsBanned() const { return m_bBanSomeIPs; }
    QString GetHiddenInputName() const { return m_strHiddenInputTrapVariable; }
    CStringArrayEx* GetBannedIPList() { return &m_arrBannedIPs; } // borrowed, edited in place

    void EnableSecurityValidations(bool enable);
    bool IsSecurityValidationsEnabled() const; // both checks on

    // "t" and the first 20 hex digits of the MD5 of text.
    void GenerateHiddenInputTrapVarName(const QString& text);

    static QString _getClassName() { return QStringLiteral("CFormSecurityData"); }

private:
    bool m_bFormIDInputValidation = true;
    bool m_bHiddenInputTrap = true;
    QString m_strHiddenInputTrapVariable;
    bool m_bBanSomeIPs = false;
    CStringArrayEx m_arrBannedIPs;
};

// The message a visitor sees after saving a partly filled form; the page puts
// the resume link where {link} stands.
class CFormPersistenceData
{
public:
    CFormPersistenceData() = default;
    CFormPersistenceData(const CFormPersistenceData& other) = default;
    CFormPersistenceData& operator=(const CFormPersistenceData& other) = default;
    virtual ~CFormPersistenceData();
    virtual int Save(CAbstractArchiver* archiver);
    virtual int Load(CAbstractArchiver* archiver);

    QString GetSavedMessage() const { return m_strSavedMessage; }
    void SetSavedMessage(const QString& message) { m_strSavedMessage = message; }

    static QString _getClassName() { return QStringLiteral("CFormPersistenceData"); }

private:
    QString m_strSavedMessage =
        QStringLiteral("The form is saved. You can continue editing the form by visiting this link: {link}");
};
