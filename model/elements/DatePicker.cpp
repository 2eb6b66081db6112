/*
 * Stores a date picker element and writes its part of the generated page: a text input, a mirror
 * field, a clickable icon and the script call that ties them together. GenerateDivBasedCode places
 * the parts by coordinates and GenerateCode puts them in a captioned row; both share the same
 * helper methods. The link between markup and script is a set of ids derived from the element's
 * name, so the id getters must be used on both sides. Icon size feeds the layout, hence a
 * replacement for a missing icon is chosen before anything is written and undone when generation
 * ends.
 */
#include "DatePicker.h"

#include <QStringList>

#include <memory>

#include "DMKUtils.h"
#include "EnhArchiver.h"
#include "FormStyle.h"
#include "FormStyle2.h"
#include "ImageUtil.h"
#include "InputBoxStyles.h"
#include "QletConfigControl.h"
#include "SimpleBorderStyle.h"
#include "StyleCodeGen.h"
#include "Utils.h"
#include "VisualFormStyle.h"

namespace {
// Load branches on this number, so a new stored field needs a higher version and its own branch
// there. So far 2 dropped the format text, 3 nested the date format as an object and 4 added
// SmartInit and YearRange.
const int kDatePickerObjectVersion = 4;
// Space between the input and the icon.
const int kIconGap = 3;

// The options of the calendar object: name, colon, quoted script string.
QString CalendarOption(const char* name, const QString& value)
{
    // Ends with a comma so that options can simply be strung together; AddCalendarCode removes the
    // last one.
    return QLatin1String(name) + QLatin1Char(':') + CDMKUtils::Stringyfy(value) + QLatin1Char(',');
}
} // namespace

CDatePicker::~CDatePicker() = default;

int CDatePicker::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject(GetObjectName(), kDatePickerObjectVersion);
    ar.Save(QStringLiteral("ImageWidth"), static_cast<qint32>(m_nImageWidth));
    ar.Save(QStringLiteral("ImageHeight"), static_cast<qint32>(m_nImageHeight));
    ar.SaveFile(QStringLiteral("ImageFile"), m_strImageFile);
    // Writes a nested object through the same archiver while this one is still open, so Load must
    // read it at the same place, between the image file and SmartInit.
    m_dateFormat.Save(archiver);
    ar.Save(QStringLiteral("SmartInit"), m_strSmartInit);
    ar.Save(QStringLiteral("YearRange"), m_strYearRange);
    ar.EndSavingObject(GetObjectName());
    // The base class data follows this object's end rather than lying inside it; Load keeps the
    // same order.
    return CFormComponent::Save(archiver);
}

int CDatePicker::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = 0;
    ar.StartLoadingObject(GetObjectName(), &version);
    // The old text is still read, at the place where it was stored, before the image fields.
    if (version < 2) {
        // The first pickers kept a format text of their own; it is not used.
        QString unused;
        ar.Load(QStringLiteral("Format"), unused);
    }
    // The archive reads into a qint32, so one variable serves several fields in turn. It is set to
    // the member's present value before each read.
    qint32 value = m_nImageWidth;
    ar.Load(QStringLiteral("ImageWidth"), value);
    m_nImageWidth = value;
    value = m_nImageHeight;
    ar.Load(QStringLiteral("ImageHeight"), value);
    m_nImageHeight = value;
    ar.LoadFile(QStringLiteral("ImageFile"), m_strImageFile);
    // Version 1 data matches neither this branch nor the next, so such a picker keeps the date
    // format it had before loading.
    if (version == 2) {
        // Version 2 kept the date format's two values directly.
        value = m_dateFormat.GetDateFormatW();
        ar.Load(QStringLiteral("DateFormat"), value);
        m_dateFormat.SetDateFormat(static_cast<CDateFormat::EDateFormat>(value));
        QString separator = m_dateFormat.GetSeperator();
        ar.Load(QStringLiteral("Seperator"), separator);
        m_dateFormat.SetSeperator(separator);
    }
    if (version >= 3) {
        m_dateFormat.Load(archiver);
    }
    // For older data both texts stay as they were before loading.
    if (version >= 4) {
        ar.Load(QStringLiteral("SmartInit"), m_strSmartInit);
        ar.Load(QStringLiteral("YearRange"), m_strYearRange);
    }
    ar.EndLoadingObject(GetObjectName());
    return CFormComponent::Load(archiver);
}

EElementType CDatePicker::GetElementType()
{
    return eDatePicker;
}

QString CDatePicker::GetElementNamePrefix()
{
    return QStringLiteral("DatePicker");
}

int CDatePicker::IsField()
{
    return 1;
}

int CDatePicker::IsCloneable()
{
    return 1;
}

QString CDatePicker::GetTypeString()
{
    return QStringLiteral("datepicker");
}

bool CDatePicker::SuggestSaving()
{
    return true;
}

// Sets the type alone; the caller's size is left untouched.
void CDatePicker::GetFieldType(QString& type, int& /*size*/)
{
    type = QStringLiteral("DATE");
}

QString CDatePicker::GetComponentName()
{
    return GetObjectName();
}

int CDatePicker::CopyTo(CFormElement* target)
{
    // A null target and an element of another class both give null here, and the copy is refused
    // with 0 before anything has changed.
    auto* picker = dynamic_cast<CDatePicker*>(target);
    if (picker == nullptr) {
        return 0;
    }
    if (picker == this) {
        return 1;
    }
    picker->m_nImageWidth = m_nImageWidth;
    picker->m_nImageHeight = m_nImageHeight;
    picker->m_strImageFile = m_strImageFile;
    // Copies the pointer and not the style, so both pickers refer to the same borrowed style until
    // InitVisualStyle is called again.
    picker->m_pBoxStyle = m_pBoxStyle;
    picker->m_strSmartInit = m_strSmartInit;
    picker->m_strYearRange = m_strYearRange;
    m_dateFormat.CopyTo(&picker->m_dateFormat);
    return CFormComponent::CopyTo(target);
}

// The borrowed box style takes no part: two pickers that differ just in m_pBoxStyle count as
// equal. The remaining comparison is left to the base class.
bool CDatePicker::Compare(CFormElement* other)
{
    auto* picker = dynamic_cast<CDatePicker*>(other);
    if (picker == nullptr) {
        return false;
    }
    if (m_nImageWidth != picker->m_nImageWidth || m_nImageHeight != picker->m_nImageHeight ||
        m_strImageFile != picker->m_strImageFile || m_strSmartInit != picker->m_strSmartInit ||
        m_strYearRange != picker->m_strYearRange || !m_dateFormat.Compare(&picker->m_dateFormat)) {
        return false;
    }
    return CFormComponent::Compare(other);
}

void CDatePicker::InitVisualStyle(CFormStyle* formStyle, CFormStyle2* /*formStyle2*/, bool /*flag*/)
{
    // Borrowed from the form's visual style, which outlives its elements.
    m_pBoxStyle = formStyle != nullptr ? formStyle->GetVisualFormStyle()->GetTextBoxStyle() : nullptr;
}

void CDatePicker::SetImageSize(int width, int height)
{
    m_nImageWidth = width;
    m_nImageHeight = height;
}

void CDatePicker::GetImageSize(int& width, int& height) const
{
    width = m_nImageWidth;
    height = m_nImageHeight;
}

QString CDatePicker::GetDispFieldID()
{
    return GetName();
}

QString CDatePicker::GetMirrorFieldID()
{
    // For an element named "Date1" this is "bvn_Date1_parsed". The same id goes into the mirror
    // field and into the script's mirror option.
    return QStringLiteral("bvn_") + GetName() + QStringLiteral("_parsed");
}

QString CDatePicker::GetImageID()
{
    return GetName() + QStringLiteral("_image");
}

QString CDatePicker::GetImageContainerID()
{
    // Gives "Date1_image_container", which stays distinct from the "Date1_container" of the whole
    // element.
    return GetImageID() + QStringLiteral("_container");
}

QString CDatePicker::GetContainerDivID()
{
    return GetName() + QStringLiteral("_container");
}

// The icon sits at the element's right edge, centred vertically. With a top of 100, a height of 30
// and an icon 16 high, it runs from 107 to 123. An icon higher than the element sticks out above
// and below.
CElementRect CDatePicker::GetImageRect()
{
    const CElementRect element = GetElementRect();
    const int top = element.GetTop() + (element.GetHeight() - m_nImageHeight) / 2;
    CElementRect rect(element.GetRight() - m_nImageWidth, top, element.GetRight(), top + m_nImageHeight);
    rect.SetZorder(element.GetZorder());
    return rect;
}

CElementRect CDatePicker::GetInputRect(CFormStyle2* formStyle2, bool withBorder)
{
    CElementRect rect = GetElementRect();
    // Leaves room for the icon and the gap. With a right edge of 200, an icon 16 wide and a border
    // extra of 3, the input ends at 200 - 19 - 3 = 178. Nothing keeps the result from falling left
    // of the input's left edge in a very narrow element.
    int right = rect.GetRight() - (m_nImageWidth + kIconGap);
    if (withBorder) {
        right -= GetTextboxBorderExtra(formStyle2);
    }
    rect.SetRect(rect.GetLeft(), rect.GetTop(), right, rect.GetBottom());
    return rect;
}

int CDatePicker::GetTextboxBorderExtra(CFormStyle2* formStyle2)
{
    // A page without per-kind styles shows the browser's default look.
    auto* style =
        formStyle2 != nullptr
            ? dynamic_cast<CGenericTextboxStyle*>(formStyle2->GetElementStyle(CFormStyle2::eTextboxStyle))
            : nullptr;
    // A style that is no CGenericTextboxStyle becomes null in the cast and is treated like the
    // default look.
    if (style == nullptr || style->IsDefaultStyle() || style->GetBorder() == nullptr) {
        return 3;
    }
    // A border 1 wide takes 5 off the input's width, one 2 wide takes 8.
    return 3 * style->GetBorder()->GetWidth() + 2;
}

bool CDatePicker::LoadDefaultIcon()
{
    QString path;
    // Without the setting the icon and its size remain unchanged. With it, the size is replaced
    // along with the file, so a size set earlier through SetImageSize is lost unless the caller
    // restores it.
    if (!CQletConfigControl().GetAppSettingValue(QStringLiteral("CalendarDefaultIcon"), path)) {
        return false;
    }
    CImageUtil::GetImageSize(path, m_nImageWidth, m_nImageHeight);
    m_strImageFile = path;
    return true;
}

bool CDatePicker::IncludeFiles(IElementCodeGen* writer)
{
    // jQuery comes first because jQuery UI builds on it, and bvn_calendar.js, whose object
    // AddCalendarCode creates, comes last.
    writer->IncludeJSFile(QStringLiteral("JQueryJSFile"), false);
    writer->IncludeJSFile(QStringLiteral("JQueryUIDatepickerJSFile"), false);
    writer->IncludeStylesheetFile(QStringLiteral("JQueryUIDatepicker_StyleSheet"), false, false);
    writer->IncludeJSFile(QStringLiteral("date-picker\\jquery-ui-1.8.21.custom.date.min.js"), true);
    writer->IncludeJSFile(QStringLiteral("date-picker\\bvn_calendar.js"), true);
    return true;
}

// The result of LoadDefaultIcon is not passed on: when no default icon is configured, the picker
// goes on with the file name it has.
void CDatePicker::TakeDefaultIconIfMissing()
{
    if (!CUtils::FileExists(m_strImageFile)) {
        LoadDefaultIcon();
    }
}

std::shared_ptr<void> CDatePicker::GenerateWithIconAtHand()
{
    // The project keeps the icon it names, found or not: generating never
    // changes it.
    auto kept = std::shared_ptr<void>(
        nullptr, [this, file = m_strImageFile, width = m_nImageWidth, height = m_nImageHeight](void*) {
            m_strImageFile = file;
            m_nImageWidth = width;
            m_nImageHeight = height;
        });
    TakeDefaultIconIfMissing();
    return kept;
}

// The outer div carries the element's position, and input, mirror field and icon are all written
// before it is closed. The old icon values return when restore goes out of scope, after the
// calendar code has been added.
void CDatePicker::GenerateDivBasedCode(IElementCodeGen* writer)
{
    // Before the input, whose width leaves room for the icon's.
    const auto restore = GenerateWithIconAtHand();
    writer->AddGlobalize();
    writer->StartTag(QStringLiteral("div"));
    writer->AddElementContainerStyle();
    const QString containerId = GetContainerDivID();
    writer->AddAttribute(QStringLiteral("id"), containerId);
    writer->PositionElement(containerId, GetElementRect(), true, true, true);
    CreateDispInputField(writer, true);
    CreateInputField(writer);
    CreateImage(writer, true);
    writer->EndTag();
    IncludeFiles(writer);
    AddCalendarCode(writer);
}

void CDatePicker::GenerateCode(IElementCodeGen* writer)
{
    // Needed here as well, although the input is not sized: CreateImage writes the icon's width
    // and height as attributes.
    const auto restore = GenerateWithIconAtHand();
    writer->AddGlobalize();
    StartCaptionedRow(writer);
    CreateDispInputField(writer, false);
    CreateInputField(writer);
    CreateImage(writer, false);
    EndCaptionedRow(writer);
    IncludeFiles(writer);
    AddCalendarCode(writer);
}

void CDatePicker::CreateDispInputField(IElementCodeGen* writer, bool positioned)
{
    // Used as both name and id. AddCalendarCode passes GetName() as input_id, so GetDispFieldID
    // must go on returning exactly that name.
    const QString name = GetDispFieldID();
    writer->StartTag(QStringLiteral("input"));
    writer->AddAttribute(QStringLiteral("type"), QStringLiteral("text"));
    writer->AddAttribute(QStringLiteral("name"), name);
    writer->AddAttribute(QStringLiteral("id"), name);
    writer->AddAccessibleName(name, GetCaption());
    writer->AddTabIndex(GetTabIndex());
    const QString value = writer->GetElementValueString(name, QString(), QString());
    if (!value.isEmpty()) {
        writer->AddAttribute(QStringLiteral("value"), value);
    }
    if (positioned) {
        // The width is the one GetInputRect leaves beside the icon, here with the text box border
        // taken off. Outside the positioned layout no rectangle or style is applied.
        writer->FloatElement(name, GetInputRect(writer->GetFormStyle2(), true), m_pBoxStyle, false, false);
        IStyleCodeGen* style = writer->GetInlineStyleGen(name, false);
        if (style != nullptr) {
            style->AddAttribute(QStringLiteral("margin"), 0, QStringLiteral("px"));
        }
        writer->AddStyleAttribute();
    }
    writer->CloseTag();
}

void CDatePicker::CreateInputField(IElementCodeGen* writer)
{
    writer->AddMirrorField(GetMirrorFieldID());
}

void CDatePicker::CreateImage(IElementCodeGen* writer, bool positioned)
{
    // Taken while the replacement icon is in force, so its size matches the file copied below.
    const CElementRect imageRect = GetImageRect();
    const QString imageId = GetImageID();
    if (positioned) {
        const QString containerId = GetImageContainerID();
        writer->StartTag(QStringLiteral("div"));
        writer->AddAttribute(QStringLiteral("id"), containerId);
        writer->FloatElement(containerId, imageRect, nullptr, false, false);
        IStyleCodeGen* style = writer->GetInlineStyleGen(containerId, false);
        if (style != nullptr) {
            style->AddAttribute(QStringLiteral("height"), QStringLiteral("100%"));
            // Makes the container the reference for the icon's absolute position; without it the
            // 50% below would be measured against some outer element.
            style->AddAttribute(QStringLiteral("position"), QStringLiteral("relative"));
        }
        writer->AddStyleAttribute();
    }

    QString source;
    // Fills source with the path for the src attribute, so the call has to precede the tag's
    // attributes.
    writer->CopyIncludedImageFile(m_strImageFile, source);
    writer->StartTag(QStringLiteral("img"));
    writer->AddAttribute(QStringLiteral("id"), imageId);
    writer->AddAttribute(QStringLiteral("class"), QStringLiteral("bvn_datepicker_icon"));
    writer->AddAttribute(QStringLiteral("src"), source);
    writer->AddAttribute(QStringLiteral("width"), imageRect.GetWidth());
    writer->AddAttribute(QStringLiteral("height"), imageRect.GetHeight());
    writer->AddAttribute(QStringLiteral("alt"), QStringLiteral("Click here to open the date picker"));
    if (positioned) {
        // Centred in the icon container, which is as high as the element.
        IStyleCodeGen* style = writer->GetInlineStyleGen(imageId, true);
        if (style != nullptr) {
            style->AddAttribute(QStringLiteral("position"), QStringLiteral("absolute"));
            style->AddAttribute(QStringLiteral("top"), QStringLiteral("50%"));
            // Setting top to 50% puts the icon's upper edge at the middle, and the negative margin
            // pulls it up by half its height: -8 for an icon 16 high, and also -8 for 17, as the
            // division drops the remainder.
            style->AddAttribute(QStringLiteral("margin-top"), -(imageRect.GetHeight() / 2),
                                QStringLiteral("px"));
        }
        writer->AddStyleAttribute();
    }
    writer->CloseTag();
    if (positioned) {
        // Closes the container div, which was opened under the same condition.
        writer->EndTag();
    }
}

void CDatePicker::AddCalendarCode(IElementCodeGen* writer)
{
    const QString name = GetName();
    QString options = CalendarOption("input_id", name) + CalendarOption("image_id", GetImageID()) +
                      CalendarOption("form_id", writer->GetFormName()) +
                      CalendarOption("mirror", GetMirrorFieldID());
    // The trimmed text goes back into the member, so generating code also changes what Save stores
    // afterwards. Text made up of blanks becomes empty and its option is left out; the year range
    // is handled the same way.
    m_strSmartInit = m_strSmartInit.trimmed();
    if (!m_strSmartInit.isEmpty()) {
        options += CalendarOption("smart_init", m_strSmartInit);
    }
    m_strYearRange = m_strYearRange.trimmed();
    if (!m_strYearRange.isEmpty()) {
        options += CalendarOption("yearRange", m_strYearRange);
    }
    // Strips commas from both ends of the list, in practice the one CalendarOption leaves at the
    // end. Commas within a value, as in a list of settings, are kept because the quotes around the
    // value stop the loops.
    qsizetype start = 0;
    qsizetype end = options.size();
    while (start < end && options.at(start) == QLatin1Char(',')) {
        ++start;
    }
    while (end > start && options.at(end - 1) == QLatin1Char(',')) {
        --end;
    }
    // The options are inserted by a single arg call, so a "%1" inside one of the values is not
    // replaced again.
    writer->AddJQueryCode(QStringLiteral("new bvn_calendar({%1})").arg(options.mid(start, end - start)));
}
