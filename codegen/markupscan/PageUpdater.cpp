/*
 * Changes pages held as text by inserting and replacing at character positions. CFileUpdater
 * collects the changes and carries them out together on commit, into a string, a file or a file
 * generator. The other updaters register themselves with a CLiteHTMLReader, note in its tag
 * callbacks where the tags they need stand, and then edit the page there. Those positions belong
 * to the page as it was read, so reading has to be finished before the first edit, and a position
 * of 0 means that nothing was found.
 */
#include "PageUpdater.h"

#include "CustomPageCode.h"
#include "FileGeneratorInterface.h"
#include "StringUtils.h"
#include "Utils.h"

#include <memory>

namespace {

const QString kErrorApplying = QStringLiteral("Error applying updates");
// %1 is the path and %2 the system's message; a target that cannot be written is reported with it
// too.
const QString kErrorOpening = QStringLiteral("Error Opening File %1: %2");

} // namespace

int CUpdateInsert::Apply(QString* text)
{
    // A position equal to the length is allowed and appends; one beyond it leaves the text as it
    // is and reports 0.
    if (m_nPosition > quint32(text->size()))
        return 0;
    text->insert(qsizetype(m_nPosition), m_strText);
    return 1;
}

int CUpdateReplace::Apply(QString* text)
{
    // Only a range that runs backwards is refused. An empty one, with both ends equal, works as an
    // insert.
    if (m_nEnd < m_nPosition)
        return 0;
    const qsizetype length = text->size();
    // The end is exclusive: on "abcdef", 2 to 4 with "X" gives "abXef". Ends past the text are cut
    // to its length, so a start beyond it appends.
    QString result = text->left(qsizetype(qMin<quint64>(m_nPosition, quint64(length))));
    result += m_strText;
    if (quint64(m_nEnd) < quint64(length))
        result += QStringView(*text).mid(qsizetype(m_nEnd));
    *text = result;
    return 1;
}

// files may be null; CommitTextTo then writes the target itself.
CFileUpdater::CFileUpdater(CFileGeneratorInterface* files) : m_pFiles(files) {}

CFileUpdater::~CFileUpdater()
{
    Destroy();
}

// Only notes the path. A file that is missing or cannot be read shows up at the commit, in
// ReadPage.
int CFileUpdater::OpenFile(const QString& path)
{
    m_strPagePath = path;
    return 1;
}

// Records the change and always reports 1; whether the position fits the text turns out when the
// commit applies it.
int CFileUpdater::Insert(quint32 position, const QString& text)
{
    m_updates.Add(new CUpdateInsert(position, text));
    return 1;
}

int CFileUpdater::Replace(quint32 start, quint32 end, const QString& text)
{
    m_updates.Add(new CUpdateReplace(start, end, text));
    return 1;
}

int CFileUpdater::CommitToString(const QString& source, QString& result)
{
    // Works on a copy, so result keeps its old value when an update fails.
    QString text = source;
    int applied = 0;
    if (m_nReplacePercent) {
        // The doubling inserts go into a working list of their own so that
        // a second commit doubles the page's "%" once again, not twice.
        CUpdateInfoArray work;
        for (int i = 0; i < m_updates.GetSize(); ++i) {
            const CUpdateInfo* update = m_updates.GetAt(i);
            // Each update is copied as the type it really is, since a copy through the base class
            // would lose its text and its own Apply.
            if (auto insert = dynamic_cast<const CUpdateInsert*>(update))
                work.Add(new CUpdateInsert(*insert));
            else if (auto replace = dynamic_cast<const CUpdateReplace*>(update))
                work.Add(new CUpdateReplace(*replace));
            else
                work.Add(new CUpdateInfo(*update));
        }
        // The positions come from source, like those of the recorded updates, so only the page's
        // own "%" are doubled and those in inserted text stay single. "50% off" gets its insert at
        // 2 and becomes "50%% off".
        for (qsizetype pos = source.indexOf(u'%'); pos >= 0; pos = source.indexOf(u'%', pos + 1))
            work.Add(new CUpdateInsert(quint32(pos), QStringLiteral("%")));
        applied = work.ApplyUpdates(&text);
    } else {
        applied = m_updates.ApplyUpdates(&text);
    }
    if (!applied) {
        m_strError = kErrorApplying;
        return 0;
    }
    result = text;
    return 1;
}

// Reads the file anew at each commit, so changes made to it since OpenFile are seen.
int CFileUpdater::ReadPage(QString& source)
{
    QString error;
    if (!CUtils::ReadFileToString(m_strPagePath, source, &error)) {
        m_strError = kErrorOpening.arg(m_strPagePath, error);
        return 0;
    }
    return 1;
}

int CFileUpdater::CommitToString(QString& result)
{
    QString source;
    return ReadPage(source) ? CommitToString(source, result) : 0;
}

int CFileUpdater::CommitTo(const QString& target)
{
    QString source;
    return ReadPage(source) ? CommitTextTo(source, target) : 0;
}

int CFileUpdater::CommitTextTo(const QString& source, const QString& target)
{
    QString result;
    // CommitToString has set the error text already, and the target is not touched.
    if (!CommitToString(source, result))
        return 0;
    // With a generator the text goes to it and no file is written here.
    if (m_pFiles) {
        m_pFiles->GenerateFile(target, result);
        return 1;
    }
    QString error;
    if (!CUtils::WriteTextFile(target, result, &error, false)) {
        m_strError = kErrorOpening.arg(target, error);
        return 0;
    }
    return 1;
}

QString CFileUpdater::GetError()
{
    QString error = m_strError;
    // The message is handed out once: a second call gives an empty text until something fails
    // again.
    m_strError.clear();
    return error;
}

void CFileUpdater::Destroy()
{
    // Drops the recorded changes but not the path.
    m_updates.RemoveAll();
}

void CCharsetUpdater::StartTag(CLiteHTMLTag* pTag, quint32, bool&)
{
    if (pTag->GetTagName().compare(QLatin1String("meta"), Qt::CaseInsensitive) != 0)
        return;
    quint32 start = 0;
    quint32 end = 0;
    // The short form of the declaration: <meta charset="...">.
    if (pTag->GetAttributeOffsets(QStringLiteral("charset"), start, end)) {
        // Both offsets are kept for the update, which replaces the attribute as a whole, name and
        // value. If several tags declare a charset, the last one before the end of the head is
        // kept.
        m_nCharsetStart = start;
        m_nCharsetEnd = end;
        return;
    }
    QString httpEquiv;
    if (!pTag->GetAttributeValue(QStringLiteral("http-equiv"), httpEquiv))
        return;
    if (httpEquiv.toLower() != QLatin1String("content-type"))
        return;
    // Only the content attribute of a Content-Type tag is of interest; other http-equiv tags, such
    // as refresh, were left above.
    if (!pTag->GetAttributeOffsets(QStringLiteral("content"), start, end))
        return;
    m_nContentStart = start;
    m_nContentEnd = end;
    m_bFound = true;
}

void CCharsetUpdater::EndTag(CLiteHTMLTag* pTag, quint32, bool& bAbort)
{
    if (pTag->GetTagName().compare(QLatin1String("head"), Qt::CaseInsensitive) != 0)
        return;
    // A new declaration is inserted at this position, directly before the end tag, so it still
    // lies in the head.
    m_nHeadEnd = pTag->GetTagStart();
    // Stops the reading, so meta tags after the head are not considered and a large body costs
    // nothing.
    bAbort = true;
}

// Does not look at which set is declared now: BvnDeclareUtf8 has checked that before it calls.
// Returns true only when page was given its new text.
bool CCharsetUpdater::UpdateCharsetToUTF8(QString& page)
{
    // Clears what an earlier page left behind, as the object can be used again.
    m_nContentStart = m_nContentEnd = m_nCharsetStart = m_nCharsetEnd = m_nHeadEnd = 0;
    m_bFound = false;
    if (page.isEmpty())
        return false;

    CLiteHTMLReader reader;
    reader.SetEventHandler(this);
    // Start tags give the declarations and end tags the end of the head, so both kinds of event
    // are needed.
    reader.SetEventMask(CLiteHTMLReader::notifyAll);
    reader.SetResolveEntities(true);
    reader.ReadText(page);

    CFileUpdater updater;
    const bool charsetFound = m_nCharsetStart != 0 && m_nCharsetEnd != 0;
    const bool contentFound = m_bFound && m_nContentStart != 0 && m_nContentEnd != 0;
    // A page may have both forms; each is then replaced where it stands, so the two cannot
    // contradict each other.
    if (charsetFound)
        updater.Replace(m_nCharsetStart, m_nCharsetEnd, QStringLiteral("charset=\"utf-8\""));
    if (contentFound) {
        updater.Replace(m_nContentStart, m_nContentEnd,
                        QStringLiteral("content=\"text/html; charset=utf-8\""));
    } else if (!charsetFound) {
        // A page that declares its charset already gets no second declaration.
        if (m_nHeadEnd == 0)
            return false;
        updater.Insert(m_nHeadEnd,
                       QStringLiteral("<META http-equiv=Content-Type content=\"text/html; charset=utf-8\">"));
    }
    QString result;
    if (!updater.CommitToString(page, result))
        return false;
    page = result;
    return true;
}

void CPageLanguageUpdater::StartTag(CLiteHTMLTag* pTag, quint32, bool& bAbort)
{
    const QString& name = pTag->GetTagName();
    if (name.compare(QLatin1String("html"), Qt::CaseInsensitive) != 0)
        return;
    // Set before the attributes are looked at, as the first html tag decides, whatever it holds.
    bAbort = true;
    QString value;
    // A page that names its language keeps it: the position stays 0, and UpdateLanguage returns
    // false without a change.
    if (pTag->GetAttributeValue(QStringLiteral("lang"), value) ||
        pTag->GetAttributeValue(QStringLiteral("xml:lang"), value))
        return;
    // A page with a namespace is taken for XHTML and gets xml:lang as well. The position below
    // counts the "<" and the name: for "<html>" at 15 it is 15 + 1 + 4 = 20, just before the ">".
    m_bXml = pTag->GetAttributeValue(QStringLiteral("xmlns"), value);
    // Right after the tag's name.
    m_nInsertAt = pTag->GetTagStart() + 1 + static_cast<quint32>(name.size());
}

bool CPageLanguageUpdater::UpdateLanguage(QString& page, const QString& language)
{
    m_nInsertAt = 0;
    m_bXml = false;
    if (page.isEmpty())
        return false;
    CLiteHTMLReader reader;
    reader.SetEventHandler(this);
    reader.SetEventMask(CLiteHTMLReader::notifyTagStart);
    reader.ReadText(page);
    if (m_nInsertAt == 0 || m_nInsertAt > static_cast<quint32>(page.size()))
        return false;
    // Escaped because the value goes between quotes in the tag; an empty language becomes "en".
    const QString lang =
        CStringUtils::EscapeHTMLAttribute(language.isEmpty() ? QStringLiteral("en") : language);
    // Each attribute brings its own leading blank, since it is inserted directly behind the tag's
    // name: "<html>" becomes <html lang="en">.
    QString attributes = QStringLiteral(" lang=\"") + lang + u'"';
    if (m_bXml)
        attributes += QStringLiteral(" xml:lang=\"") + lang + u'"';
    page.insert(m_nInsertAt, attributes);
    return true;
}

void CCustomHTMLUpdater::StartTag(CLiteHTMLTag* pTag, quint32, bool&)
{
    // The header code goes in at this tag's end.
    if (pTag->GetTagName().compare(QLatin1String("body"), Qt::CaseInsensitive) == 0)
        m_nBodyStartEnd = pTag->GetTagEnd();
}

// The footer code goes before the body's end tag and the head code before the head's. The reading
// is not stopped at the head, as the body's end is needed too.
void CCustomHTMLUpdater::EndTag(CLiteHTMLTag* pTag, quint32, bool&)
{
    const QString& name = pTag->GetTagName();
    if (name.compare(QLatin1String("body"), Qt::CaseInsensitive) == 0)
        m_nBodyEndStart = pTag->GetTagStart();
    else if (name.compare(QLatin1String("head"), Qt::CaseInsensitive) == 0)
        m_nHeadEndStart = pTag->GetTagStart();
}

// True also covers a page without custom code, which stays as it is; false means an empty page or
// a failed commit.
bool CCustomHTMLUpdater::UpdateCustomHTML(QString& page, const CCustomXHTMLCode& code)
{
    m_nBodyStartEnd = m_nBodyEndStart = m_nHeadEndStart = 0;
    if (page.isEmpty())
        return false;
    // Most forms have no custom code: the page, which may be large, then
    // need not be read at all.
    if (!code.IsHeaderCodePresent() && !code.IsFooterCodePresent() && !code.IsHeadTagCodePresent())
        return true;

    CLiteHTMLReader reader;
    reader.SetEventHandler(this);
    reader.SetEventMask(CLiteHTMLReader::notifyAll);
    reader.SetResolveEntities(true);
    reader.ReadText(page);

    CFileUpdater updater;
    // Header and footer code need both ends of the body, so a page that lacks one of its tags gets
    // neither; the head code depends on the head's end tag alone.
    if (m_nBodyStartEnd != 0 && m_nBodyEndStart != 0) {
        if (code.IsHeaderCodePresent())
            updater.Insert(m_nBodyStartEnd, code.GetHeaderCodeToInsert());
        if (code.IsFooterCodePresent())
            updater.Insert(m_nBodyEndStart, code.GetFooterCodeToInsert());
    }
    if (m_nHeadEndStart != 0 && code.IsHeadTagCodePresent())
        updater.Insert(m_nHeadEndStart, code.GetHeadTagCodeToInsert());

    QString result;
    if (!updater.CommitToString(page, result))
        return false;
    page = result;
    return true;
}
