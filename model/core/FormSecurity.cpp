/*
 * Stores a form's anti-spam settings and its saved-form message in an archive and reads them back.
 * Each Save puts its named values between a start and an end call that carry the class name, and
 * the matching Load asks for the same names in the same order, so a change to one needs the same
 * change in the other. Save and Load return 1 on every path.
 */
#include "FormSecurity.h"

#include "EnhArchiver.h"
#include "StringUtils.h"

// --- CFormSecurityData ---

CFormSecurityData::~CFormSecurityData() = default;

// Sets both checks to one value; the address ban, its list and the trap's variable name stay as
// they are.
void CFormSecurityData::EnableSecurityValidations(bool enable)
{
    m_bFormIDInputValidation = enable;
    m_bHiddenInputTrap = enable;
}

// With just one check on this gives false, so false does not mean that both are off.
bool CFormSecurityData::IsSecurityValidationsEnabled() const
{
    return m_bFormIDInputValidation && m_bHiddenInputTrap;
}

// Equal texts give equal names, each 21 characters long.
void CFormSecurityData::GenerateHiddenInputTrapVarName(const QString& text)
{
    // A script variable name may not start with a digit, hence the "t".
    m_strHiddenInputTrapVariable = QLatin1Char('t') + CStringUtils::GetMD5OfText(text).left(20);
}

int CFormSecurityData::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject(_getClassName(), 1);
    ar.Save(QStringLiteral("EnableFormIDInputValidation"),
            static_cast<qint32>(m_bFormIDInputValidation ? 1 : 0));
    ar.Save(QStringLiteral("EnableHiddenInputTrap"), static_cast<qint32>(m_bHiddenInputTrap ? 1 : 0));
    ar.Save(QStringLiteral("HiddenInputTrapVariable"), m_strHiddenInputTrapVariable);
    ar.Save(QStringLiteral("BanSomeIPs"), static_cast<qint32>(m_bBanSomeIPs ? 1 : 0));
    // Written even while the ban is off, so switching it off keeps the addresses.
    ar.Save(QStringLiteral("BannedIPs"), &m_arrBannedIPs);
    ar.EndSavingObject(_getClassName());
    return 1;
}

int CFormSecurityData::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = 0;
    ar.StartLoadingObject(_getClassName(), &version);
    qint32 value = 0;
    ar.Load(QStringLiteral("EnableFormIDInputValidation"), value);
    // Save writes 0 or 1, but any nonzero number counts as on here.
    m_bFormIDInputValidation = value != 0;
    ar.Load(QStringLiteral("EnableHiddenInputTrap"), value);
    m_bHiddenInputTrap = value != 0;
    ar.Load(QStringLiteral("HiddenInputTrapVariable"), m_strHiddenInputTrapVariable);
    ar.Load(QStringLiteral("BanSomeIPs"), value);
    m_bBanSomeIPs = value != 0;
    // The archive appends what it reads; the stored list replaces ours.
    m_arrBannedIPs.clear();
    ar.Load(QStringLiteral("BannedIPs"), &m_arrBannedIPs);
    ar.EndLoadingObject(_getClassName());
    return 1;
}

// --- CFormPersistenceData ---

CFormPersistenceData::~CFormPersistenceData() = default;

int CFormPersistenceData::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject(_getClassName(), 1);
    ar.Save(QStringLiteral("SavedMessage"), m_strSavedMessage);
    ar.EndSavingObject(_getClassName());
    return 1;
}

int CFormPersistenceData::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = 0;
    ar.StartLoadingObject(_getClassName(), &version);
    ar.Load(QStringLiteral("SavedMessage"), m_strSavedMessage);
    ar.EndLoadingObject(_getClassName());
    return 1;
}
