/*
 * Defines fields whose names are fixed in code, such as the visitor's address, the submission time
 * or a unique id. CSpecialField supplies the shared behaviour, and each kind overrides its names
 * and element type and, where needed, its column type and whether saving is suggested. Saving and
 * loading run from the kind through SaveKind or LoadKind to the base, which gives two nested
 * objects in the document. BvnSpecialFieldNames gathers the names of the kinds by asking an
 * instance of each.
 */
#include "SpecialFields.h"

#include <initializer_list>

#include "EnhArchiver.h"

namespace {
// The two versions count separately: this one belongs to the inner object of the base, the next
// one to the outer object of a kind.
const int kSpecialFieldVersion = 1;
const int kSpecialFieldsKindVersion = 2;
} // namespace

CSpecialField::~CSpecialField() = default;

int CSpecialField::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject(GetElementName(), kSpecialFieldVersion);
    // The data of the form element base goes inside this object, and Load reads it at the same
    // place.
    CFormElement::Save(archiver);
    ar.EndSavingObject(GetElementName());
    return 1;
}

int CSpecialField::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = kSpecialFieldVersion;
    ar.StartLoadingObject(GetElementName(), &version);
    CFormElement::Load(archiver);
    ar.EndLoadingObject(GetElementName());
    return 1;
}

int CSpecialField::SaveKind(CAbstractArchiver* archiver, const QString& objectName)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject(objectName, kSpecialFieldsKindVersion);
    // The class name in front is essential: a plain Save would dispatch to the kind's override,
    // which calls SaveKind again without end. LoadKind depends on the same qualification.
    CSpecialField::Save(archiver);
    ar.EndSavingObject(objectName);
    return 1;
}

int CSpecialField::LoadKind(CAbstractArchiver* archiver, const QString& objectName)
{
    CEnhArchiver ar(archiver);
    // Starts at 1, so that an object whose version is not filled in is read as the older form
    // without an inner object.
    int version = 1;
    ar.StartLoadingObject(objectName, &version);
    // A kind stored as version 1 holds no base object. Looking for one there would read data that
    // was never written, so the element keeps its current base state.
    if (version >= kSpecialFieldsKindVersion) {
        CSpecialField::Load(archiver);
    }
    ar.EndLoadingObject(objectName);
    return 1;
}

QString CSpecialField::GetName()
{
    // The base has no name of its own; the kinds below return theirs.
    return QString();
}

QString CSpecialField::GetInternalName()
{
    // Falls back to the virtual GetName, so a kind without an internal name of its own would
    // answer with its ordinary one.
    return GetName();
}

QString CSpecialField::GetNameInTheFormCode()
{
    // The kinds below do not override this, so the form code gets the ordinary name, such as
    // VisitorsIP, and not the internal one.
    return GetName();
}

EElementType CSpecialField::GetElementType()
{
    return eSpecialField;
}

QString CSpecialField::GetElementNamePrefix()
{
    return QStringLiteral("Special");
}

void CSpecialField::SetName(const QString&)
{
    // The name is fixed by the kind.
}

// The caption is dropped, and GetCaption returns an empty string whatever was set.
void CSpecialField::SetCaption(const QString&) {}

QString CSpecialField::GetCaption()
{
    return QString();
}

int CSpecialField::IsField()
{
    // These do not count as input fields; callers recognise them through IsSpecialField instead.
    return 0;
}

int CSpecialField::IsCloneable()
{
    return 1;
}

bool CSpecialField::SuggestSaving()
{
    // The default for the kinds; the visitor's address, the submission time and the unique id
    // override it with true.
    return false;
}

void CSpecialField::GetFieldType(QString& type, int& size)
{
    type = QStringLiteral("String");
    // Referer page, user agent, operating system and browser keep this text column of 100; the
    // other kinds set their own type.
    size = 100;
}

bool CSpecialField::IsSpecialField()
{
    return true;
}

// --- CVisitorIP

int CVisitorIP::Save(CAbstractArchiver* archiver)
{
    // GetElementName is resolved in this class, so the outer object carries the kind's own name.
    // Load must pass the same one to find it again.
    return SaveKind(archiver, GetElementName());
}

int CVisitorIP::Load(CAbstractArchiver* archiver)
{
    return LoadKind(archiver, GetElementName());
}

QString CVisitorIP::GetName()
{
    return QStringLiteral("VisitorsIP");
}

QString CVisitorIP::GetInternalName()
{
    // BvnSpecialFieldNames hands out this string as well, so a change here also changes that list.
    return QStringLiteral("_bvn_visitor_ip_");
}

EElementType CVisitorIP::GetElementType()
{
    return eVisitorIP;
}

bool CVisitorIP::SuggestSaving()
{
    return true;
}

void CVisitorIP::GetFieldType(QString& type, int& size)
{
    type = QStringLiteral("String");
    size = 45; // room for an IPv6 address in text form
}

// --- CFormSubmissionTime

int CFormSubmissionTime::Save(CAbstractArchiver* archiver)
{
    return SaveKind(archiver, GetElementName());
}

int CFormSubmissionTime::Load(CAbstractArchiver* archiver)
{
    return LoadKind(archiver, GetElementName());
}

QString CFormSubmissionTime::GetName()
{
    return QStringLiteral("FormSubmissionTime");
}

QString CFormSubmissionTime::GetInternalName()
{
    return QStringLiteral("_bvn_form_submision_time_");
}

EElementType CFormSubmissionTime::GetElementType()
{
    return eFormSubmissionTime;
}

bool CFormSubmissionTime::SuggestSaving()
{
    return true;
}

// The size is not written, so a caller that reads it afterwards must have set it beforehand.
void CFormSubmissionTime::GetFieldType(QString& type, int&)
{
    // A date-time column has no size; the caller's stays as it is.
    type = QStringLiteral("DATETIME");
}

// --- CRefererPage

int CRefererPage::Save(CAbstractArchiver* archiver)
{
    return SaveKind(archiver, GetElementName());
}

int CRefererPage::Load(CAbstractArchiver* archiver)
{
    return LoadKind(archiver, GetElementName());
}

QString CRefererPage::GetName()
{
    return QStringLiteral("FormRefererPage");
}

QString CRefererPage::GetInternalName()
{
    return QStringLiteral("_bvn_referer_page_");
}

EElementType CRefererPage::GetElementType()
{
    return eRefererPage;
}

// --- CUserAgent

int CUserAgent::Save(CAbstractArchiver* archiver)
{
    return SaveKind(archiver, GetElementName());
}

int CUserAgent::Load(CAbstractArchiver* archiver)
{
    return LoadKind(archiver, GetElementName());
}

QString CUserAgent::GetName()
{
    return QStringLiteral("UserAgent");
}

QString CUserAgent::GetInternalName()
{
    return QStringLiteral("_bvn_user_agent_");
}

EElementType CUserAgent::GetElementType()
{
    return eUserAgent;
}

// --- CUsersOperatingSystem

int CUsersOperatingSystem::Save(CAbstractArchiver* archiver)
{
    return SaveKind(archiver, GetElementName());
}

int CUsersOperatingSystem::Load(CAbstractArchiver* archiver)
{
    return LoadKind(archiver, GetElementName());
}

QString CUsersOperatingSystem::GetName()
{
    return QStringLiteral("VisitorsOperatingSystem");
}

QString CUsersOperatingSystem::GetInternalName()
{
    return QStringLiteral("_bvn_visitor_os_");
}

EElementType CUsersOperatingSystem::GetElementType()
{
    return eUsersOperatingSystem;
}

// --- CVisitorsBrowser

int CVisitorsBrowser::Save(CAbstractArchiver* archiver)
{
    return SaveKind(archiver, GetElementName());
}

int CVisitorsBrowser::Load(CAbstractArchiver* archiver)
{
    return LoadKind(archiver, GetElementName());
}

QString CVisitorsBrowser::GetName()
{
    return QStringLiteral("VisitorsBrowser");
}

QString CVisitorsBrowser::GetInternalName()
{
    return QStringLiteral("_bvn_visitor_browser_");
}

EElementType CVisitorsBrowser::GetElementType()
{
    return eVisitorsBrowser;
}

// --- CFormSubmissionDate

int CFormSubmissionDate::Save(CAbstractArchiver* archiver)
{
    return SaveKind(archiver, GetElementName());
}

int CFormSubmissionDate::Load(CAbstractArchiver* archiver)
{
    return LoadKind(archiver, GetElementName());
}

// Unlike the submission time, the date keeps the base's answer to SuggestSaving, which is false.
QString CFormSubmissionDate::GetName()
{
    return QStringLiteral("FormSubmissionDate");
}

QString CFormSubmissionDate::GetInternalName()
{
    return QStringLiteral("_bvn_form_submision_date_");
}

EElementType CFormSubmissionDate::GetElementType()
{
    return eFormSubmissionDate;
}

void CFormSubmissionDate::GetFieldType(QString& type, int&)
{
    // A date column has no size; the caller's stays as it is.
    type = QStringLiteral("DATE");
}

// --- CUniqueID

int CUniqueID::Save(CAbstractArchiver* archiver)
{
    return SaveKind(archiver, GetElementName());
}

int CUniqueID::Load(CAbstractArchiver* archiver)
{
    return LoadKind(archiver, GetElementName());
}

QString CUniqueID::GetName()
{
    return QStringLiteral("UniqueID");
}

QString CUniqueID::GetInternalName()
{
    return QStringLiteral("_bvn_unique_id_");
}

EElementType CUniqueID::GetElementType()
{
    return eUniqueID;
}

bool CUniqueID::SuggestSaving()
{
    return true;
}

void CUniqueID::GetFieldType(QString& type, int& size)
{
    type = QStringLiteral("String");
    size = 35;
}

// A new kind has to be added by hand, both as a local object and in the loop, or its names will be
// absent from the list.
const QStringList& BvnSpecialFieldNames()
{
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid between calls. The language guarantees that this happens once, even with several
    // threads.
    static const QStringList names = [] {
        CVisitorIP ip;
        CFormSubmissionTime time;
        CRefererPage referer;
        CUserAgent agent;
        CUsersOperatingSystem system;
        CVisitorsBrowser browser;
        CFormSubmissionDate date;
        CUniqueID id;
        QStringList all;
        // The list type is spelled out because the pointers have different types, from which the
        // compiler could not deduce a common one. Each kind adds two entries, internal name first:
        // positions 0 and 1 are _bvn_visitor_ip_ and VisitorsIP, and eight kinds give 16 entries.
        for (CSpecialField* field : std::initializer_list<CSpecialField*>{&ip, &time, &referer, &agent, &system,
                                                                           &browser, &date, &id})
            all << field->GetInternalName() << field->GetName();
        return all;
    }();
    return names;
}
