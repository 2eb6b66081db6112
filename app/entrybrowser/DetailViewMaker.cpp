#include "DetailViewMaker.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>

#include "BVNConfigSettings.h"
#include "FormData.h"
#include "FormElement.h"
#include "FormElementContainer.h"
#include "HTMLCodeGen.h"
#include "ImageUtil.h"
#include "QletConfigControl.h"
#include "StringArrayEx.h"
#include "StringUtils.h"
#include "Utils.h"

namespace {
// The longest extension, dot included, that a value naming a file may have.
constexpr int kMaxExtensionLength = 5;

QString EscapeValue(const QString& value)
{
    return CStringUtils::EscapeHTML(value, CBVNConfigSettings::IsXHTMLRequired(), true);
}
} // namespace

CDetailViewMaker::CDetailViewMaker(const QString& attachmentsFolder, CFormData* form)
    : m_strAttachmentsFolder(attachmentsFolder), m_pForm(form), m_pCodeGen(new CHTMLCodeGen)
{
}

CDetailViewMaker::~CDetailViewMaker()
{
    delete m_pCodeGen;
}

QString CDetailViewMaker::DisplayHeading(CFormData* form, const QString& heading)
{
    if (form == nullptr)
        return heading;
    CFormElement* element = form->GetElementContainer()->GetElementByInternalName(heading);
    return element != nullptr ? element->GetName() : heading;
}

bool CDetailViewMaker::IsInsideFolder(const QString& folder, const QString& path)
{
    const QString root = QFileInfo(folder).canonicalFilePath();
    const QFileInfo file(path);
    const QString target = file.canonicalFilePath();
    if (root.isEmpty() || target.isEmpty() || !QFileInfo(target).isFile())
        return false;
    return target.startsWith(root + u'/');
}

QString CDetailViewMaker::PathInsideFolder(const QString& folder, const QString& name)
{
    // A visitor's value names the file: it may not climb out of the folder.
    if (folder.isEmpty() || name.isEmpty() || name.contains(u'/') || name.contains(u'\\') ||
        name.contains(QLatin1String("..")))
        return QString();
    const QString path = CUtils::CombinePath(folder, name);
    if (!CUtils::FileExists(path) || !IsInsideFolder(folder, path))
        return QString();
    return path;
}

QString CDetailViewMaker::VisitorFileName(const QString& storedName)
{
    // "<16 hex digits>-<the name: letters, marks, digits of any script and
    // _ as they are, every other byte of its UTF-8 as -XX>[.ext]", the
    // extension left out when the name ends with it (earlier versions wrote
    // every byte outside A-Z, a-z, 0-9 and _ as -XX); names stored by older
    // versions still kept no more than they show.
    static const QRegularExpression stored(
        QStringLiteral("^[0-9a-f]{16}-((?:[\\p{L}\\p{M}\\p{N}_]|-[0-9A-F]{2})+)\\.([a-z0-9]{1,4})$"));
    const QRegularExpressionMatch match = stored.match(storedName);
    if (!match.hasMatch())
        return storedName;
    const QString encoded = match.captured(1);
    QByteArray bytes;
    qsizetype plain = 0;
    for (qsizetype i = 0; i < encoded.size(); ++i) {
        if (encoded.at(i) == u'-') {
            bytes.append(QStringView(encoded).mid(plain, i - plain).toUtf8());
            bytes.append(char(encoded.mid(i + 1, 2).toInt(nullptr, 16)));
            i += 2;
            plain = i + 1;
        }
    }
    bytes.append(QStringView(encoded).mid(plain).toUtf8());
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString name = decoder(bytes);
    if (decoder.hasError() || name.isEmpty())
        return storedName;
    const QString extension = match.captured(2);
    const qsizetype dot = name.lastIndexOf(u'.');
    const bool ends = dot >= 0 && name.mid(dot + 1).toLower() == extension;
    return ends ? name : name + u'.' + extension;
}

QString CDetailViewMaker::VisitorFileNames(const QString& value)
{
    // Most values are no stored names: those are told apart before any
    // is split or decoded (a sort reads a column of every row).
    constexpr qsizetype kRandomPart = 16;
    if (value.size() <= kRandomPart + 2 || (value.at(kRandomPart) != u'-' && value.at(kRandomPart) != u'_'))
        return value;
    for (qsizetype i = 0; i < kRandomPart; ++i) {
        const QChar c = value.at(i);
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f')))
            return value;
    }
    // A cell may list names stored by several versions (a widget's files
    // kept over an update): each is read on its own, and they stand one a
    // line, as the downloads' CSV lists them.
    static const QRegularExpression stored(QStringLiteral(
        "^[0-9a-f]{16}(?:_[A-Za-z0-9_-]{1,60}|-(?:[\\p{L}\\p{M}\\p{N}_]|-[0-9A-F]{2})+)\\.[a-z0-9]{1,4}$"));
    QStringList names;
    for (const QString& part : value.split(u',')) {
        const QString name = part.trimmed();
        if (!stored.match(name).hasMatch())
            return value;
        names.append(VisitorFileName(name));
    }
    return names.join(u'\n');
}

bool CDetailViewMaker::AddFileLink(const QString& name, CHTMLCodeGen& markup)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    if (m_strAttachmentsFolder.isEmpty() || dot < 0 || name.size() - dot > kMaxExtensionLength)
        return false;
    for (QChar forbidden : {u'\'', u'"', u'>', u'<'}) {
        if (name.contains(forbidden))
            return false;
    }
    const QString path = PathInsideFolder(m_strAttachmentsFolder, name);
    if (path.isEmpty())
        return false;

    int width = 0;
    int height = 0;
    // A picture whose size cannot be read is linked as a file.
    const bool picture = CUtils::IsPictureFile(name) && CImageUtil::GetImageSize(path, width, height) &&
                         width > 0 && height > 0;
    // The file keeps its stored name; the visitor's name is what shows.
    const QString shown = VisitorFileName(name);
    markup.StartTag(QStringLiteral("div"));
    if (picture) {
        const QString sizeText = QStringLiteral("size: %1 x %2").arg(width).arg(height);
        if (width >= height && width > kPreviewSize) {
            height = height * kPreviewSize / width;
            width = kPreviewSize;
        } else if (width < height && height > kPreviewSize) {
            width = width * kPreviewSize / height;
            height = kPreviewSize;
        }
        markup.StartTag(QStringLiteral("a"));
        markup.AddAttribute(QStringLiteral("title"), QStringLiteral("Click to open the image ") + shown);
        markup.AddAttribute(QStringLiteral("href"), path);
        markup.StartTag(QStringLiteral("img"));
        markup.AddAttribute(QStringLiteral("src"), path);
        markup.AddAttribute(QStringLiteral("border"), 0);
        markup.AddAttribute(QStringLiteral("width"), width);
        markup.AddAttribute(QStringLiteral("height"), height);
        markup.CloseTag();
        markup.EndTag(); // a
        markup.StartTag(QStringLiteral("br"));
        markup.CloseTag();
        markup.StartTag(QStringLiteral("small"));
        markup.AddText(EscapeValue(sizeText));
        markup.EndTag();
        markup.StartTag(QStringLiteral("br"));
        markup.CloseTag();
        markup.StartTag(QStringLiteral("a"));
        markup.AddAttribute(QStringLiteral("href"), path);
        markup.AddText(EscapeValue(shown));
        markup.EndTag();
    } else {
        markup.StartTag(QStringLiteral("a"));
        markup.AddAttribute(QStringLiteral("href"), path);
        markup.AddAttribute(QStringLiteral("title"), QStringLiteral("Click to open the file ") + shown);
        markup.AddText(EscapeValue(shown));
        markup.EndTag();
    }
    markup.EndTag(); // div
    return true;
}

bool CDetailViewMaker::MakeAttachmentLink(QString& value)
{
    // An upload widget that took several files lists their stored names
    // parted by commas; stored names hold no comma.
    const QStringList names = value.split(u',');
    CHTMLCodeGen markup;
    bool linked = false;
    for (const QString& each : names) {
        const QString name = each.trimmed();
        if (AddFileLink(name, markup)) {
            linked = true;
        } else if (!name.isEmpty()) {
            markup.StartTag(QStringLiteral("div"));
            markup.AddText(EscapeValue(VisitorFileName(name)));
            markup.EndTag();
        }
    }
    if (!linked)
        return false;
    value = markup.GenerateCode();
    return true;
}

void CDetailViewMaker::FormatFieldValue(QString& heading, QString& value)
{
    const bool visitorAddress = heading == QLatin1String(kVisitorIPHeading);
    if (visitorAddress) {
        // The link beside the address: the row stays as high as the others.
        const QString address = EscapeValue(value);
        const QString link = CUtils::MakeLocateIPLink(address, QStringLiteral("Locate it!"));
        value = link.isEmpty() ? address : address + QStringLiteral("&nbsp;&nbsp;") + link;
    }
    // The heading is downloaded text too.
    heading = EscapeValue(DisplayHeading(m_pForm, heading));
    if (!MakeAttachmentLink(value) && !visitorAddress)
        value = EscapeValue(value);
}

bool CDetailViewMaker::MakeDetailPage(const CStringArrayEx& heading, const CStringArrayEx& record,
                                      QString& pagePath)
{
    CHTMLCodeGen& page = *m_pCodeGen;
    page.StartTag(QStringLiteral("html"));
    page.StartTag(QStringLiteral("head"));
    page.StartTag(QStringLiteral("meta"));
    page.AddAttribute(QStringLiteral("http-equiv"), QStringLiteral("Content-Type"));
    page.AddAttribute(QStringLiteral("content"), QStringLiteral("text/html; charset=unicode"));
    page.CloseTag();
    QString styleSheet;
    CQletConfigControl().GetAppSettingValue(QStringLiteral("DataViewCSS"), styleSheet);
    page.StartTag(QStringLiteral("link"));
    page.AddAttribute(QStringLiteral("type"), QStringLiteral("text/css"));
    page.AddAttribute(QStringLiteral("rel"), QStringLiteral("stylesheet"));
    page.AddAttribute(QStringLiteral("href"), styleSheet);
    page.CloseTag();
    page.EndTag(); // head
    page.StartTag(QStringLiteral("body"));
    page.StartTag(QStringLiteral("table"));
    page.AddAttribute(QStringLiteral("cellspacing"), 0);
    page.AddAttribute(QStringLiteral("cellpadding"), 0);
    page.AddAttribute(QStringLiteral("border"), 0);
    for (qsizetype i = 0; i < heading.size(); ++i) {
        QString name = heading.at(i);
        QString value = i < record.size() ? record.at(i) : QString();
        FormatFieldValue(name, value);
        page.StartTag(QStringLiteral("tr"));
        page.StartTag(QStringLiteral("td"));
        page.AddAttribute(QStringLiteral("class"), QStringLiteral("FieldName"));
        page.AddAttribute(QStringLiteral("valign"), QStringLiteral("top"));
        page.AddText(name);
        page.EndTag();
        page.StartTag(QStringLiteral("td"));
        page.AddText(value);
        page.EndTag();
        page.EndTag(); // tr
    }
    page.EndTag(); // table
    page.EndTag(); // body
    const QString text = page.GenerateCode();
    // A page made again for every view: not synced.
    return CUtils::MakeTempHTMLFilePath(pagePath) &&
           CUtils::WriteTextFile(pagePath, text, nullptr, true, false);
}
