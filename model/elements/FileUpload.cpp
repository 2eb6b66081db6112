/*
 * Implements two upload fields: a plain file input and a widget run by a jQuery plug-in. The plain
 * field lets its base lay it out and uses a flag to tell its tag code which layout is being
 * written. The widget sends both layouts through one writer, which puts out a container with a
 * file input, includes the client files and adds the script call that starts the plug-in. The
 * options of that call come from the labels, the style's icon and the validation rules, so
 * Initialize and later changes to those rules reach the page there.
 */
#include "FileUpload.h"

#include "ControlStyles.h"
#include "DMKUtils.h"
#include "EnhArchiver.h"
#include "ValidationKinds.h"

namespace {
const int kFileElementVersion = 1;
// Version 2 is the first that stores the three labels, and Load reads them only from that version
// on.
const int kFileUploadExVersion = 2;

// These texts are both the starting labels and the mark of an unchanged label: MakePluginOptions
// sends a label only when it differs from its default here.
const char kDefaultButtonLabel[] = "Upload File ...";
const char kDefaultDropzoneLabel[] = "File Drop Zone";
const char kDefaultErrorboxLabel[] = "Error";

// A limit goes to the plug-in only when it always applies; a conditional one
// stays a validator call.
template <class T> T* UnconditionalRule(CValidationContainer* rules, EValidationType type)
{
    CValidation* rule = rules->GetValidation(type);
    if (rule == nullptr || rule->IsConditionalValidation())
        return nullptr;
    // Returns null for a rule of another class too, so callers need a single check for a missing,
    // conditional or unsuitable rule. The container itself has to exist.
    return dynamic_cast<T*>(rule);
}
} // namespace

// ---------------------------------------------------------------------------
// CFileElement

CFileElement::~CFileElement() = default;

int CFileElement::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject(GetElementName(), kFileElementVersion);
    // Here the field base is nested inside this object, unlike in the upload widget below, and
    // Load follows the same nesting.
    CPrimitiveFormElement::Save(archiver);
    ar.Save(QStringLiteral("size"), static_cast<qint32>(m_nSize));
    ar.EndSavingObject(GetElementName());
    return 1;
}

int CFileElement::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = 0;
    ar.StartLoadingObject(GetElementName(), &version);
    CPrimitiveFormElement::Load(archiver);
    // The archiver is given a qint32 to fill, so the value passes through a local one. It starts
    // from the current size, which therefore remains if nothing is read into it.
    qint32 size = m_nSize;
    ar.Load(QStringLiteral("size"), size);
    m_nSize = size;
    ar.EndLoadingObject(GetElementName());
    return 1;
}

EElementType CFileElement::GetElementType()
{
    return eFileUpload;
}

QString CFileElement::GetElementNamePrefix()
{
    return QStringLiteral("FileUpload");
}

int CFileElement::IsCloneable()
{
    return 1;
}

QString CFileElement::GetTypeString()
{
    return QStringLiteral("file");
}

bool CFileElement::IsSaveableField()
{
    return true;
}

// The column keeps the stored name of the file, which the form processor
// makes at most 242 characters long.
void CFileElement::GetFieldType(QString& type, int& size)
{
    type = QStringLiteral("String");
    // Leaves 13 characters to spare over the longest stored name of 242.
    size = 255;
}

bool CFileElement::Compare(CFormElement* other)
{
    auto* field = dynamic_cast<CFileElement*>(other);
    if (field == nullptr)
        return false;
    return m_nSize == field->m_nSize && CPrimitiveFormElement::Compare(other);
}

void CFileElement::GenerateDivBasedCode(IElementCodeGen* writer)
{
    // The field base writes the tab index itself in this layout.
    m_bPositioned = true;
    // While this call runs, the flag makes StartElementTag leave out the tab index, which would
    // otherwise be written twice.
    CPrimitiveFormElement::GenerateDivBasedCode(writer);
    // Has to be reset, or a later run of the table layout on the same object would lose its tab
    // index.
    m_bPositioned = false;
}

int CFileElement::CopyTo(CPrimitiveFormElement* target)
{
    auto* field = dynamic_cast<CFileElement*>(target);
    if (field == nullptr)
        return 0;
    if (field == this)
        return 1;
    field->m_nSize = m_nSize;
    return CPrimitiveFormElement::CopyTo(target);
}

// The tag is written in two steps, and an attribute can only be added between them, while the
// input is still open.
void CFileElement::GenerateElementTag(IElementCodeGen* writer)
{
    StartElementTag(writer);
    EndElementTag(writer);
}

void CFileElement::StartElementTag(IElementCodeGen* writer)
{
    writer->StartInputTag(QStringLiteral("file"), GetName(), true);
    writer->AddAccessibleName(GetName(), GetCaption());
    // Zero or less means no size is set, and the browser's own width applies.
    if (m_nSize > 0)
        writer->AddAttribute(QStringLiteral("size"), m_nSize);
    if (!m_bPositioned)
        AddTabIndex(writer);
}

void CFileElement::EndElementTag(IElementCodeGen* writer)
{
    writer->CloseTag();
}

// ---------------------------------------------------------------------------
// CFileUploadEx

CFileUploadEx::CFileUploadEx()
    : m_strButtonLabel(QLatin1String(kDefaultButtonLabel)),
      m_strDropzoneLabel(QLatin1String(kDefaultDropzoneLabel)),
      m_strErrorboxLabel(QLatin1String(kDefaultErrorboxLabel)),
      m_pStyle(std::make_unique<CFileUploadExStyle>())
{
}

// The style is held by a unique_ptr and cannot be shared, so each widget makes its own object. The
// labels and the base part are taken from the other widget.
CFileUploadEx::CFileUploadEx(const CFileUploadEx& other)
    : CPrimitiveFormElement(other), m_strButtonLabel(other.m_strButtonLabel),
      m_strDropzoneLabel(other.m_strDropzoneLabel), m_strErrorboxLabel(other.m_strErrorboxLabel),
      m_pStyle(std::make_unique<CFileUploadExStyle>())
{
}

CFileUploadEx& CFileUploadEx::operator=(const CFileUploadEx& other)
{
    if (this != &other) {
        CPrimitiveFormElement::operator=(other);
        m_strButtonLabel = other.m_strButtonLabel;
        m_strDropzoneLabel = other.m_strDropzoneLabel;
        m_strErrorboxLabel = other.m_strErrorboxLabel;
    }
    return *this;
}

CFileUploadEx::~CFileUploadEx() = default;

int CFileUploadEx::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    // The field base follows this object instead of being nested in it.
    ar.StartSavingObject(GetObjectName(), kFileUploadExVersion);
    ar.Save(QStringLiteral("ButtonLabel"), m_strButtonLabel);
    ar.Save(QStringLiteral("DropZoneLabel"), m_strDropzoneLabel);
    ar.Save(QStringLiteral("ErrorLabel"), m_strErrorboxLabel);
    ar.EndSavingObject(GetObjectName());
    // Has to come after EndSavingObject: Load closes this object first and then reads the base, so
    // both sides must keep that order.
    CPrimitiveFormElement::Save(archiver);
    return 1;
}

int CFileUploadEx::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = 0;
    ar.StartLoadingObject(GetObjectName(), &version);
    // Data of version 1 has no labels, so the widget keeps those it holds, which for a new one are
    // the defaults.
    if (version >= 2) {
        ar.Load(QStringLiteral("ButtonLabel"), m_strButtonLabel);
        ar.Load(QStringLiteral("DropZoneLabel"), m_strDropzoneLabel);
        ar.Load(QStringLiteral("ErrorLabel"), m_strErrorboxLabel);
    }
    ar.EndLoadingObject(GetObjectName());
    CPrimitiveFormElement::Load(archiver);
    return 1;
}

EElementType CFileUploadEx::GetElementType()
{
    return eFileUploadEx;
}

QString CFileUploadEx::GetElementNamePrefix()
{
    return QStringLiteral("upload");
}

int CFileUploadEx::IsField()
{
    return 1;
}

int CFileUploadEx::IsCloneable()
{
    return 1;
}

QString CFileUploadEx::GetTypeString()
{
    return QStringLiteral("upload_ex");
}

// The column keeps the stored names of all the widget's files, each up to
// 242 characters long.
void CFileUploadEx::GetFieldType(QString& type, int& /*size*/)
{
    // The names of several files outgrow a short text column: five names of 242 characters already
    // take 1210. The size stays as the caller gave it.
    type = QStringLiteral("BigText");
}

bool CFileUploadEx::Compare(CFormElement* other)
{
    auto* upload = dynamic_cast<CFileUploadEx*>(other);
    if (upload == nullptr)
        return false;
    return m_strButtonLabel == upload->m_strButtonLabel && m_strDropzoneLabel == upload->m_strDropzoneLabel &&
           m_strErrorboxLabel == upload->m_strErrorboxLabel && CPrimitiveFormElement::Compare(other);
}

int CFileUploadEx::CopyTo(CPrimitiveFormElement* target)
{
    auto* upload = dynamic_cast<CFileUploadEx*>(target);
    if (upload == nullptr)
        return 0;
    if (upload == this)
        return 1;
    // The labels travel with copies, pasted elements and quick sets.
    upload->m_strButtonLabel = m_strButtonLabel;
    upload->m_strDropzoneLabel = m_strDropzoneLabel;
    upload->m_strErrorboxLabel = m_strErrorboxLabel;
    return CPrimitiveFormElement::CopyTo(target);
}

void CFileUploadEx::GenerateDivBasedCode(IElementCodeGen* writer)
{
    WriteUploadWidget(writer, true);
}

void CFileUploadEx::GenerateElementTag(IElementCodeGen* writer)
{
    WriteUploadWidget(writer, false);
}

// Gives the widget its starting limits of 2 files and 2 megabytes per rule. The constructors do
// not call it, and calling it again puts both limits back to these values.
void CFileUploadEx::Initialize()
{
    CValidationContainer* rules = GetValidationContainer();
    if (auto* maxFiles =
            dynamic_cast<CValidationMaxNumFiles*>(rules->IncludeValidation(eValidationMaxNumFiles))) {
        maxFiles->SetMaxFiles(2);
        // Asked for after the limit is set, so a message made from the rule can rely on the final
        // number.
        maxFiles->GenerateErrorStringIfEmpty(this);
    }
    if (auto* fileSize = dynamic_cast<CValidationFileSize*>(rules->IncludeValidation(eValidationFileSize))) {
        fileSize->SetMaxSize(2, CValidationFileSize::eMegaBytes);
        fileSize->GenerateErrorStringIfEmpty(this);
    }
}

// The labels are taken unchanged. An empty one differs from its default and so reaches the plug-in
// as an empty text, not as the default label.
void CFileUploadEx::SetLabels(const QString& button, const QString& dropzone, const QString& errorbox)
{
    m_strButtonLabel = button;
    m_strDropzoneLabel = dropzone;
    m_strErrorboxLabel = errorbox;
}

// The two layouts differ only in the placing of the container: with positioned unset it stays in
// the flow of its cell. The container's id ties the parts together, as the position, the markup
// and the script's selector all use it.
void CFileUploadEx::WriteUploadWidget(IElementCodeGen* writer, bool positioned)
{
    const QString name = GetName();
    const QString containerId = GetContainerID();

    writer->StartTag(QStringLiteral("div"));
    writer->AddAttribute(QStringLiteral("id"), containerId);
    writer->AddAttribute(QStringLiteral("class"), QStringLiteral("bvn_upload_container"));
    if (positioned)
        writer->PositionElement(containerId, GetElementRect(), true, true, true);
    // The plug-in handles the focus itself: no tab index.
    writer->StartTag(QStringLiteral("input"));
    writer->AddAttribute(QStringLiteral("type"), QStringLiteral("file"));
    writer->AddAttribute(QStringLiteral("id"), name);
    writer->AddAttribute(QStringLiteral("name"), name);
    writer->AddAccessibleName(name, GetCaption());
    writer->CloseTag();
    // CloseTag has already finished the input, so this ends the container div.
    writer->EndTag();

    // The scripts are named in the order they depend on each other: jQuery first, since the others
    // extend it, and the widget factory ahead of jquery.fileupload.js, which is built on it.
    writer->IncludeJSFile(QStringLiteral("JQueryJSFile"), false);
    writer->IncludeJSFile(QStringLiteral("jquery.zun.utils.js"), true);
    writer->IncludeJSFile(QStringLiteral("upload/vendor/jquery.ui.widget.js"), true);
    writer->IncludeJSFile(QStringLiteral("upload/jquery.iframe-transport.js"), true);
    writer->IncludeJSFile(QStringLiteral("upload/jquery.fileupload.js"), true);
    writer->IncludeJSFile(QStringLiteral("upload/jquery.bvn.upload.js"), true);
    writer->IncludeStylesheetFile(QStringLiteral("upload/css/bvn-fileupload.css"), false, true);
    writer->IncludeJSFile(QStringLiteral("qTip/jquery.qtip.js"), true);
    writer->IncludeStylesheetFile(QStringLiteral("qTip/jquery.qtip.css"), false, true);

    const QString options = MakePluginOptions(writer);
    // The id is looked up inside this form only: for a form named "order" and a container "box1"
    // the selector is "form#order #box1".
    const QString selector =
        QStringLiteral("form#") + writer->GetFormName() + QStringLiteral(" #") + containerId;
    writer->AddJavaScriptCode(
        QStringLiteral("$(%1).bvnFileUpload({ %2 });").arg(CDMKUtils::Stringyfy(selector), options));
}

// Gives the inside of a JavaScript object without its braces, which the caller adds. The first
// three options are always present and each later one brings its own leading comma, so any of them
// can be missing and the list stays well formed.
QString CFileUploadEx::MakePluginOptions(IElementCodeGen* writer)
{
    // A failed copy is reported by the writer; the reference it gave is used.
    QString docIcon;
    writer->CopyIncludedImageFile(m_pStyle->GetDocIconPath(), docIcon);

    QString options =
        QStringLiteral("name:%1,url:%2,docicon:%3")
            .arg(CDMKUtils::Stringyfy(GetName()), CDMKUtils::Stringyfy(writer->GetFormProcScriptURL()),
                 CDMKUtils::Stringyfy(docIcon));
    // An unchanged label is left out, which leaves its text to the plug-in. The same holds for the
    // two labels after it.
    if (m_strButtonLabel != QLatin1String(kDefaultButtonLabel))
        options += QStringLiteral(",button_label:") + CDMKUtils::Stringyfy(m_strButtonLabel);
    if (m_strDropzoneLabel != QLatin1String(kDefaultDropzoneLabel))
        options += QStringLiteral(",dropzone_label:") + CDMKUtils::Stringyfy(m_strDropzoneLabel);
    if (m_strErrorboxLabel != QLatin1String(kDefaultErrorboxLabel))
        options += QStringLiteral(",error_txt:") + CDMKUtils::Stringyfy(m_strErrorboxLabel);

    CValidationContainer* rules = GetValidationContainer();
    // The limit and its message travel together, so the plug-in has the text to show for each
    // limit it is given. A limit of 2 adds "max_num_files:2" and then the message.
    if (auto* maxFiles = UnconditionalRule<CValidationMaxNumFiles>(rules, eValidationMaxNumFiles)) {
        options += QStringLiteral(",max_num_files:") + QString::number(maxFiles->GetMaxFiles()) +
                   QStringLiteral(",error_txt_max_num:") + CDMKUtils::Stringyfy(maxFiles->GetErrorString());
    }
    if (auto* fileSize = UnconditionalRule<CValidationFileSize>(rules, eValidationFileSize)) {
        // The limit goes out in kilobytes whatever unit the rule was set in, so the megabytes
        // chosen in Initialize are converted here.
        options += QStringLiteral(",max_file_size:") + QString::number(fileSize->GetMaxSizeInKB()) +
                   QStringLiteral(",error_txt_max_size:") + CDMKUtils::Stringyfy(fileSize->GetErrorString());
    }
    // Without an unconditional extension rule the option is left out, and the plug-in gets no list
    // of extensions from the form.
    if (auto* extensions = UnconditionalRule<CValidationFileExtension>(rules, eValidationFileExtension)) {
        options += QStringLiteral(",valid_extensions:") + CDMKUtils::Stringyfy(extensions->GetExtension()) +
                   QStringLiteral(",error_txt_extension:") +
                   CDMKUtils::Stringyfy(extensions->GetErrorString());
    }
    return options;
}
