// Rule kinds 13 to 23 and the factory.
#include "EnhArchiver.h"
#include "FormElement.h"
#include "ValidationGen.h"
#include "ValidationKindHelpers.h"
#include "ValidationKinds.h"

using ValidationKindHelpers::NameOf;
using ValidationKindHelpers::SameKind;

// Maps a rule type to a new object of the matching class. The caller owns the raw pointer, since
// nothing here keeps it. A type without a case gives nullptr, so a caller has to test the result
// before using it. A new kind needs its own case here, or this function cannot create it even
// though its class exists.
CValidation* CreateValidation(int type)
{
    switch (type) {
    case eValidationReqdField:
        return new CValidationReqdField;
    case eValidationInputType:
        return new CValidationInputType;
    case eValidationSelMinChk:
        return new CValidationSelMinChk;
    case eValidationDontSelChk:
        return new CValidationDontSelChk;
    case eValidationShouldSelChk:
        return new CValidationShouldSelChk;
    case eValidationMaxLen:
        return new CValidationMaxLen;
    case eValidationMinLen:
        return new CValidationMinLen;
    case eValidationGreaterThan:
        return new CValidationGreaterThan;
    case eValidationLessThan:
        return new CValidationLessThan;
    case eValidationComparison:
        return new CValidationComparison;
    case eValidationShouldSelectRadio:
        return new CValidationShouldSelectRadio;
    case eValidationShouldNotSelectRadio:
        return new CValidationShouldNotSelectRadio;
    case eValidationReqdRadio:
        return new CValidationReqdRadio;
    case eValidationDontSelectItem:
        return new CValidationDontSelectItem;
    case eValidationReqdFile:
        return new CValidationReqdFile;
    case eValidationFileExtension:
        return new CValidationFileExtension;
    case eValidationFileSize:
        return new CValidationFileSize;
    case eValidationRegExp:
        return new CValidationRegExp;
    case eValidationSelMaxChk:
        return new CValidationSelMaxChk;
    case eValidationDateBefore:
        return new CValidationDateBefore;
    case eValidationDateAfter:
        return new CValidationDateAfter;
    case eValidationMaxNumFiles:
        return new CValidationMaxNumFiles;
    case eValidationUniqueField:
        return new CValidationUniqueField;
    default:
        return nullptr;
    }
}

// --- 13 one radio button required ---

QString CValidationReqdRadio::GetValidationName()
{
    return QStringLiteral("Required");
}

// This rule has no parameter, so its string is a bare word without the "=" part that a rule such
// as dontselect carries.
QString CValidationReqdRadio::GetValidatorString()
{
    return QStringLiteral("selone");
}

QString CValidationReqdRadio::GenerateDefaultErrorString(CFormElement* element)
{
    return QStringLiteral("Please select an option for %1").arg(NameOf(element));
}

// --- 14 a list item must not be selected ---

int CValidationDontSelectItem::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    // Version 2 marks the layout that includes DontSelValue. Load checks this number to decide
    // whether that field can be read.
    ar.StartSavingObject(GetClassNameW(), 2);
    // The base record is nested inside this object, ahead of the class's own fields. Load reads in
    // the same sequence, so a field moved on one side has to move on the other as well.
    CValidation::Save(archiver);
    ar.Save(QStringLiteral("dontselectitem"), m_strItem);
    ar.Save(QStringLiteral("dontselectitem_index"), static_cast<qint32>(m_nItemIndex));
    ar.Save(QStringLiteral("DontSelValue"), m_strItemValue);
    ar.EndSavingObject(GetClassNameW());
    return 1;
}

int CValidationDontSelectItem::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = 0;
    ar.StartLoadingObject(GetClassNameW(), &version);
    CValidation::Load(archiver);
    ar.Load(QStringLiteral("dontselectitem"), m_strItem);
    const QString fileVersion = archiver->GetFileVersion();
    if (CEnhArchiver::IsNewerVersion(QStringLiteral("1.1"), fileVersion)) {
        // The -1 stands if the read leaves the variable untouched. The detour through a qint32
        // matches the cast in Save, which fixes the stored width at 32 bits.
        qint32 index = -1;
        ar.Load(QStringLiteral("dontselectitem_index"), index);
        m_nItemIndex = index;
    }
    // Either test is enough. Save writes object version 2, so a record it wrote enters this branch
    // through the second test, whatever the file version says. When both fail, m_strItemValue
    // keeps the value it had before.
    if (CEnhArchiver::IsNewerVersion(QStringLiteral("1.9"), fileVersion) || version > 1)
        ar.Load(QStringLiteral("DontSelValue"), m_strItemValue);
    ar.EndLoadingObject(GetClassNameW());
    return 1;
}

QString CValidationDontSelectItem::GetValidationName()
{
    return QStringLiteral("should not select %1").arg(m_strItem);
}

// The rule carries the item's value, while GetValidationName shows its text. An item with text
// "Choose one" and value "0" is described as "should not select Choose one" but gives
// "dontselect=0".
QString CValidationDontSelectItem::GetValidatorString()
{
    return QStringLiteral("dontselect=") + m_strItemValue;
}

int CValidationDontSelectItem::CopyTo(CValidation* target)
{
    // A target that SameKind does not accept ends the copy with 0 before any field of it has been
    // written.
    auto* other = SameKind<CValidationDontSelectItem>(target);
    if (!other)
        return 0;
    other->m_strItem = m_strItem;
    other->m_nItemIndex = m_nItemIndex;
    other->m_strItemValue = m_strItemValue;
    // The base copies its share last, and its result becomes the result of the whole copy.
    return CValidation::CopyTo(target);
}

QString CValidationDontSelectItem::GenerateDefaultErrorString(CFormElement* element)
{
    return QStringLiteral("Please select an option for %1").arg(NameOf(element));
}

void CValidationDontSelectItem::SetDontSelectItem(const QString& text)
{
    // Setting the same text again must not disturb the error string, so EmptyErrorString runs only
    // on a real change.
    if (text != m_strItem) {
        m_strItem = text;
        EmptyErrorString();
    }
}

// --- 15 file required ---

QString CValidationReqdFile::GetValidationName()
{
    return QStringLiteral("required file");
}

QString CValidationReqdFile::GetValidatorString()
{
    return QStringLiteral("req_file");
}

QString CValidationReqdFile::GenerateDefaultErrorString(CFormElement* element)
{
    return QStringLiteral("File upload is required for %1").arg(NameOf(element));
}

// --- 16 file extensions ---

QString CValidationFileExtension::GetValidationName()
{
    return QStringLiteral("file extensions: %1").arg(m_value);
}

QString CValidationFileExtension::GetValidatorString()
{
    return QStringLiteral("file_extn=") + m_value;
}

QString CValidationFileExtension::GenerateDefaultErrorString(CFormElement* /*element*/)
{
    return QStringLiteral("Allowed files types are: %1").arg(m_value);
}

// Takes a list separated by commas or semicolons and stores it with semicolons, the form that both
// the rule and the message then use. For "jpg,png" the stored value is "jpg;png" and the rule is
// "file_extn=jpg;png". Spaces around the separators are kept as typed.
void CValidationFileExtension::SetExtensions(const QString& extensions)
{
    if (extensions != m_value) {
        m_value = extensions;
        m_value.replace(QLatin1Char(','), QLatin1Char(';'));
        EmptyErrorString();
    }
}

// --- 17 maximum file size ---

int CValidationFileSize::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject(GetClassNameW(), 1);
    CValidation::Save(archiver);
    ar.Save(QStringLiteral("filesize"), static_cast<qint32>(m_nMaxSize));
    ar.Save(QStringLiteral("sizetype"), static_cast<qint32>(m_eSizeType));
    ar.EndSavingObject(GetClassNameW());
    return 1;
}

int CValidationFileSize::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = 0;
    ar.StartLoadingObject(GetClassNameW(), &version);
    CValidation::Load(archiver);
    qint32 size = 0;
    ar.Load(QStringLiteral("filesize"), size);
    m_nMaxSize = size;
    // Kilobytes are the starting value in case the read leaves the variable untouched. The number
    // is cast to the enum without a range check; for a value outside the two known units
    // GetUnitWord gives an empty string and GetMaxSizeInKB returns the size unscaled.
    qint32 type = eKiloBytes;
    ar.Load(QStringLiteral("sizetype"), type);
    m_eSizeType = static_cast<FileSizeType>(type);
    ar.EndLoadingObject(GetClassNameW());
    return 1;
}

QString CValidationFileSize::GetUnitWord() const
{
    switch (m_eSizeType) {
    case eKiloBytes:
        return QStringLiteral("KB");
    case eMegaBytes:
        return QStringLiteral("MB");
    default:
        return QString();
    }
}

QString CValidationFileSize::GetValidationName()
{
    // The number is turned into a string first because the form of arg() that takes several
    // arguments accepts only strings.
    return QStringLiteral("max.filesize %1 %2").arg(QString::number(m_nMaxSize), GetUnitWord());
}

// The rule has no place for a unit, so the limit is always given in kilobytes here. The name and
// the message keep the number and unit that were set.
QString CValidationFileSize::GetValidatorString()
{
    return QStringLiteral("max_filesize=%1").arg(GetMaxSizeInKB());
}

void CValidationFileSize::GenerateValidation(IValidationGen* writer)
{
    // The browser cannot see the file's size; only the processor checks it.
    if (writer->IsServerSide())
        CValidation::GenerateValidation(writer);
}

int CValidationFileSize::CopyTo(CValidation* target)
{
    auto* other = SameKind<CValidationFileSize>(target);
    if (!other)
        return 0;
    other->m_nMaxSize = m_nMaxSize;
    other->m_eSizeType = m_eSizeType;
    return CValidation::CopyTo(target);
}

QString CValidationFileSize::GenerateDefaultErrorString(CFormElement* /*element*/)
{
    return QStringLiteral("The file size should be less than %1 %2")
        .arg(QString::number(m_nMaxSize), GetUnitWord());
}

// Number and unit are compared separately, not as a resulting limit. Going from 1024 KB to 1 MB
// leaves the rule at "max_filesize=1024" but still empties the error string, because the default
// message quotes both number and unit.
void CValidationFileSize::SetMaxSize(int size, FileSizeType type)
{
    if (size != m_nMaxSize || type != m_eSizeType) {
        m_nMaxSize = size;
        m_eSizeType = type;
        EmptyErrorString();
    }
}

void CValidationFileSize::GetMaxSize(int& size, FileSizeType& type) const
{
    size = m_nMaxSize;
    type = m_eSizeType;
}

// Only megabytes are scaled: 3 MB gives 3 * 1024 = 3072, while 500 KB stays 500.
int CValidationFileSize::GetMaxSizeInKB() const
{
    return m_eSizeType == eMegaBytes ? m_nMaxSize * 1024 : m_nMaxSize;
}

// --- 18 regular expression ---

QString CValidationRegExp::GetValidationName()
{
    return QStringLiteral("pattern:%1").arg(m_value);
}

// The rule text depends on the side it is written for, so it is built here and handed straight to
// AddValidation. For the pattern a/b the browser side gets "regexp=a/b" and the server side gets
// "regexp=/a\/b/".
void CValidationRegExp::GenerateValidation(IValidationGen* writer)
{
    QString pattern = m_value;
    // The server-side validator takes a delimited pattern.
    if (writer->IsServerSide()) {
        // Slashes inside the pattern are escaped before the delimiters go on. In the opposite
        // order the delimiters would be escaped too, and the pattern would have no unescaped slash
        // to start or end it. The work is done on a copy, so m_value stays as entered.
        pattern.replace(QLatin1Char('/'), QLatin1String("\\/"));
        pattern = QLatin1Char('/') + pattern + QLatin1Char('/');
    }
    AddValidation(QStringLiteral("regexp=") + pattern, writer);
}

QString CValidationRegExp::GenerateDefaultErrorString(CFormElement* element)
{
    return QStringLiteral("Please enter a valid input for %1").arg(NameOf(element));
}

// --- 19 maximum number of checked boxes ---

QString CValidationSelMaxChk::GetValidationName()
{
    return QStringLiteral("select maximum of %1 checks").arg(m_value);
}

QString CValidationSelMaxChk::GetValidatorString()
{
    return QStringLiteral("selmax=%1").arg(m_value);
}

QString CValidationSelMaxChk::GenerateDefaultErrorString(CFormElement* element)
{
    // Passing both values in one arg() call replaces the two markers in a single pass. With
    // chained calls, a marker such as "%1" inside a substituted text could be taken for one of the
    // message's own.
    return QStringLiteral("You can select maximum of %1 options for %2")
        .arg(QString::number(m_value), NameOf(element));
}

// --- 20 and 21 date comparisons ---

int CValidationDateCompare::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject(GetClassNameW(), 1);
    CValidation::Save(archiver);
    ar.Save(QStringLiteral("otherdatetype"), static_cast<qint32>(m_eOtherDateType));
    // The date is stored twice: otherdate is what the rule is built from, and otherdate_disp is
    // the text shown to people for a fixed date.
    ar.Save(QStringLiteral("otherdate"), m_strOtherDate);
    ar.Save(QStringLiteral("otherdate_disp"), m_strOtherDateDisplay);
    ar.EndSavingObject(GetClassNameW());
    return 1;
}

int CValidationDateCompare::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = 0;
    ar.StartLoadingObject(GetClassNameW(), &version);
    CValidation::Load(archiver);
    // Same day is the fallback if the read leaves the type untouched, and it is the one type that
    // needs neither date string.
    qint32 type = eSameDay;
    ar.Load(QStringLiteral("otherdatetype"), type);
    m_eOtherDateType = static_cast<EOtherDate>(type);
    ar.Load(QStringLiteral("otherdate"), m_strOtherDate);
    ar.Load(QStringLiteral("otherdate_disp"), m_strOtherDateDisplay);
    ar.EndLoadingObject(GetClassNameW());
    return 1;
}

int CValidationDateCompare::CopyTo(CValidation* target)
{
    // The type and both strings belong together, since the type decides how the strings are read.
    // They are therefore copied as a set, or not at all when the target is refused.
    auto* other = SameKind<CValidationDateCompare>(target);
    if (!other)
        return 0;
    other->m_eOtherDateType = m_eOtherDateType;
    other->m_strOtherDate = m_strOtherDate;
    other->m_strOtherDateDisplay = m_strOtherDateDisplay;
    return CValidation::CopyTo(target);
}

// What value means depends on type: the date itself for eFixedDate, the other field's name for
// eOtherField, and nothing for eSameDay. A difference in just one of the three arguments is enough
// to empty the error string, as the default messages quote the date part.
void CValidationDateCompare::SetOtherDate(EOtherDate type, QString value, const QString& displayed)
{
    if (type != m_eOtherDateType || value != m_strOtherDate || displayed != m_strOtherDateDisplay) {
        m_eOtherDateType = type;
        m_strOtherDate = value;
        m_strOtherDateDisplay = displayed;
        EmptyErrorString();
    }
}

// Gives the wording for people, used in rule names and default messages. A fixed date appears in
// its display form; for another field the name held in m_strOtherDate is shown as it is.
QString CValidationDateCompare::GetDatePartFormated() const
{
    switch (m_eOtherDateType) {
    case eSameDay:
        return QStringLiteral("Same day");
    case eFixedDate:
        return m_strOtherDateDisplay;
    default:
        return m_strOtherDate;
    }
}

// Gives the form used inside the rule strings, where the wrapper tells a date from a field name. A
// fixed date uses m_strOtherDate here, not the display text, so a change of display format does
// not reach the rule. An unknown type gives an empty descriptor.
QString CValidationDateCompare::GetDatePartDescriptor() const
{
    switch (m_eOtherDateType) {
    case eSameDay:
        return QStringLiteral("SameDay");
    case eFixedDate:
        return QStringLiteral("FixedDate(") + m_strOtherDate + QLatin1Char(')');
    case eOtherField:
        return QStringLiteral("Field(") + m_strOtherDate + QLatin1Char(')');
    default:
        return QString();
    }
}

QString CValidationDateBefore::GetValidationName()
{
    return QStringLiteral("before ") + GetDatePartFormated();
}

// With eOtherField and "start" as the other date this gives "before_date=Field(start)", while the
// rule's name reads "before start".
QString CValidationDateBefore::GetValidatorString()
{
    return QStringLiteral("before_date=") + GetDatePartDescriptor();
}

QString CValidationDateBefore::GenerateDefaultErrorString(CFormElement* element)
{
    return QStringLiteral("The date %1 should be before %2").arg(NameOf(element), GetDatePartFormated());
}

QString CValidationDateAfter::GetValidationName()
{
    return QStringLiteral("after ") + GetDatePartFormated();
}

// Shares the descriptor with the before rule, so the two differ only in the keyword ahead of the
// "=".
QString CValidationDateAfter::GetValidatorString()
{
    return QStringLiteral("after_date=") + GetDatePartDescriptor();
}

QString CValidationDateAfter::GenerateDefaultErrorString(CFormElement* element)
{
    return QStringLiteral("The date %1 should be after %2").arg(NameOf(element), GetDatePartFormated());
}

// --- 22 maximum number of files ---

QString CValidationMaxNumFiles::GetValidationName()
{
    return QStringLiteral("max.files:%1").arg(m_value);
}

QString CValidationMaxNumFiles::GetValidatorString()
{
    return QStringLiteral("max_numfiles=%1").arg(m_value);
}

QString CValidationMaxNumFiles::GenerateDefaultErrorString(CFormElement* /*element*/)
{
    return QStringLiteral("You can upload only %1 files for this field").arg(m_value);
}

// --- 23 unique value ---

QString CValidationUniqueField::GetValidationName()
{
    return QStringLiteral("unique field");
}

// The two sides need different rules, so the choice is made here from the writer. The browser
// string holds only a query part, which resolves against the address of the page that holds the
// form.
void CValidationUniqueField::GenerateValidation(IValidationGen* writer)
{
    // The browser asks the form processor whether the value was submitted.
    AddValidation(writer->IsServerSide() ? QStringLiteral("unique")
                                         : QStringLiteral("remote=?bvn_check_unique=y"),
                  writer);
}

QString CValidationUniqueField::GenerateDefaultErrorString(CFormElement* /*element*/)
{
    return QStringLiteral("This value is already submitted");
}
