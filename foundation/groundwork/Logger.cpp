/*
 * Keeps a text log on disk through one shared writer that CLogger creates, uses and frees under a
 * single mutex. Init builds the writer, picks its file and writes a banner; each Log call then
 * hands one line to AppendLine, which checks the size limit and appends. The Log overload with a
 * number first expands its format through FormatOneInteger, which finds the conversion, and
 * FormatInteger, which lays out the digits. An empty file name stands for no usable folder and
 * keeps the writer silent.
 */
#include "Logger.h"

#include "Utils.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <mutex>

CLogTrace* CLogger::m_pLogTrace = nullptr;

namespace {
// Worker threads (uploads) may log while the shell starts or ends the log;
// one lock keeps the trace from being freed under a writer.
std::mutex g_logMutex;

// Compared before a line is added, so the file may end up larger by one line; the next call then
// empties it.
constexpr qint64 kMaxLogSize = 102400;

QString Now()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString LogFolder()
{
    const QString moved = qEnvironmentVariable("BREVANTO_LOG_DIR");
    if (!moved.isEmpty()) {
        QDir().mkpath(moved);
        return moved;
    }
    // applicationDirPath needs an application object, so a log started before one exists goes on
    // to the user folder.
    if (QCoreApplication::instance()) {
        const QString exeDir = QCoreApplication::applicationDirPath();
        if (!exeDir.isEmpty() && QFileInfo(exeDir).isWritable())
            return exeDir;
    }
    QString path;
    if (CUtils::GetUserDataPath(QStringLiteral("Logs"), path) && QDir().mkpath(path))
        return path;
    return QString();
}

bool IsDecimal(QChar ch)
{
    return ch >= u'0' && ch <= u'9';
}

// The width the value is cut to before it is printed: 300 with LEN_CHAR and "d" keeps its low
// byte, 44.
enum ELength { LEN_CHAR, LEN_SHORT, LEN_32, LEN_64 };

// One integer conversion with C's rules for flags, width and precision,
// formatted here so that no variadic formatter ever sees the caller's format.
// A plain or "l" integer is 32 bits wide, as the values of the stored
// formats are.
QString FormatInteger(const QString& flags, const QString& width, const QString& precision, ELength length,
                      QChar conversion, long value)
{
    const char conv = static_cast<char>(conversion.unicode());
    const bool left = flags.contains(u'-');
    const qsizetype minWidth = width.toLongLong();
    if (conv == 'c') {
        const QString text(QChar(static_cast<uchar>(value)));
        return left ? text.leftJustified(minWidth) : text.rightJustified(minWidth);
    }

    bool negative = false;
    unsigned long long magnitude = 0;
    if (conv == 'd' || conv == 'i') {
        long long number = 0;
        switch (length) {
        case LEN_CHAR:
            number = static_cast<signed char>(value);
            break;
        case LEN_SHORT:
            number = static_cast<short>(value);
            break;
        case LEN_32:
            number = static_cast<qint32>(value);
            break;
        case LEN_64:
            number = static_cast<long long>(value);
            break;
        }
        negative = number < 0;
        // Negating in unsigned arithmetic gives the most negative value its true magnitude, where
        // negating the signed number would overflow.
        magnitude = negative ? 0ULL - static_cast<unsigned long long>(number)
                             : static_cast<unsigned long long>(number);
    } else {
        switch (length) {
        case LEN_CHAR:
            magnitude = static_cast<unsigned char>(value);
            break;
        case LEN_SHORT:
            magnitude = static_cast<unsigned short>(value);
            break;
        case LEN_32:
            magnitude = static_cast<quint32>(value);
            break;
        case LEN_64:
            magnitude = static_cast<unsigned long long>(static_cast<long long>(value));
            break;
        }
    }

    const int base = conv == 'o' ? 8 : (conv == 'x' || conv == 'X') ? 16 : 10;
    QString digits = QString::number(magnitude, base);
    if (conv == 'X')
        digits = digits.toUpper();
    const bool hasPrecision = !precision.isEmpty();
    if (hasPrecision) {
        // precision still carries its dot, so a lone "." reads as 0, and a zero value then prints
        // no digits; ".5" turns 42 into 00042.
        const qsizetype minDigits = precision.mid(1).toLongLong();
        if (minDigits == 0 && magnitude == 0)
            digits.clear();
        digits = digits.rightJustified(minDigits, u'0');
    }
    QString prefix;
    if (negative)
        prefix = "-";
    else if ((conv == 'd' || conv == 'i') && flags.contains(u'+'))
        prefix = "+";
    else if ((conv == 'd' || conv == 'i') && flags.contains(u' '))
        prefix = " ";
    // This comes after the precision step because zeros added there already satisfy octal: 8 with
    // "%#.3o" is 010 and gets no further zero.
    if (flags.contains(u'#')) {
        if (conv == 'o' && !digits.startsWith(u'0'))
            digits.prepend(u'0');
        else if ((conv == 'x' || conv == 'X') && magnitude != 0)
            prefix += conv == 'x' ? "0x" : "0X";
    }

    const qsizetype padding = minWidth - prefix.size() - digits.size();
    if (padding <= 0)
        return prefix + digits;
    if (left)
        return prefix + digits + QString(padding, u' ');
    // Zeros go between sign and digits, so "%06d" of -42 gives -00042; a precision switches them
    // off, as in C.
    if (flags.contains(u'0') && !hasPrecision)
        return prefix + QString(padding, u'0') + digits;
    return QString(padding, u' ') + prefix + digits;
}

// printf with one integer argument, parsed here rather than handed to a
// variadic formatter: only the first integer conversion takes the value, any
// other conversion stays as written.
QString FormatOneInteger(const QString& format, long value)
{
    QString out;
    bool used = false;
    const qsizetype n = format.size();
    qsizetype i = 0;
    while (i < n) {
        if (format[i] != u'%') {
            out += format[i++];
            continue;
        }
        if (i + 1 < n && format[i + 1] == u'%') {
            out += u'%';
            i += 2;
            continue;
        }
        // j scans ahead while i stays on the percent sign, so a conversion that is not handled can
        // be copied whole from i.
        qsizetype j = i + 1;
        QString flags;
        while (j < n && QStringView(u"-+ #0'").contains(format[j])) {
            if (format[j] != u'\'') // grouping means nothing in the C locale
                flags += format[j];
            ++j;
        }
        // A star would take its number from a second argument, and there is none, so such a
        // conversion is copied and leaves value for a later one.
        bool star = false;
        QString width;
        if (j < n && format[j] == u'*') {
            star = true;
            ++j;
        }
        while (j < n && IsDecimal(format[j]))
            width += format[j++];
        QString precision;
        if (j < n && format[j] == u'.') {
            precision += format[j++];
            if (j < n && format[j] == u'*') {
                star = true;
                ++j;
            }
            while (j < n && IsDecimal(format[j]))
                precision += format[j++];
        }
        ELength length = LEN_32;
        // Longer prefixes are tested before shorter ones: were "h" tried before "hh", the second h
        // would be taken for the conversion letter.
        const QStringView rest = QStringView(format).mid(j);
        if (rest.startsWith(u"hh")) {
            length = LEN_CHAR;
            j += 2;
        } else if (rest.startsWith(u"ll") || rest.startsWith(u"I64")) {
            length = LEN_64;
            j += rest.startsWith(u"ll") ? 2 : 3;
        } else if (rest.startsWith(u"I32")) {
            j += 3;
        } else if (rest.startsWith(u"h")) {
            length = LEN_SHORT;
            j += 1;
        } else if (rest.startsWith(u"l")) {
            j += 1;
        } else if (!rest.isEmpty() && QStringView(u"jztqL").contains(rest[0])) {
            length = LEN_64;
            j += 1;
        }
        if (j >= n) { // an unfinished conversion at the end
            out += QStringView(format).mid(i);
            break;
        }
        const QChar conversion = format[j++];
        // Only the first match consumes value: "%d of %d" with 3 gives "3 of %d".
        if (!used && !star && QStringView(u"diuxXoc").contains(conversion)) {
            out += FormatInteger(flags, width, precision, length, conversion, value);
            used = true;
        } else {
            out += QStringView(format).mid(i, j - i);
        }
        i = j;
    }
    return out;
}
} // namespace

CLogTrace::CLogTrace() = default;

CLogTrace::~CLogTrace() = default;

void CLogTrace::SetLogFileName(const QString& name)
{
    const QString folder = LogFolder();
    m_strFileName = folder.isEmpty() ? QString() : QDir(folder).filePath(name);
}

void CLogTrace::Start(int active, int timeStamps)
{
    // The flags must be set before the banner, because AppendLine returns at once while m_bActive
    // is 0.
    m_bActive = active;
    m_bTimeStamp = timeStamps;
    if (!m_bTimeStamp)
        return;
    AppendLine("\n\n" + QString(42, u'*') + "\n\n");
    // The banner names the program that writes it.
    if (m_strAppName.isEmpty() && QCoreApplication::instance())
        m_strAppName = QCoreApplication::applicationName();
    AppendLine(m_strAppName + " Log Trace " + Now() + "\n\n");
}

void CLogTrace::AppendLine(const QString& text)
{
    if (!m_bActive || m_strFileName.isEmpty())
        return;
    QFile file(m_strFileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    // Truncation happens on opening, so the append handle is closed and the file opened again; the
    // current line then becomes its first.
    if (file.size() > kMaxLogSize) {
        file.close();
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return;
    }
    const QString line = m_bTimeStamp ? Now() + u'\t' + text + u'\n' : text + u'\n';
    file.write(line.toUtf8());
    file.close();
}

CLogger::~CLogger() = default;

int CLogger::Init()
{
    std::lock_guard lock(g_logMutex);
    delete m_pLogTrace;
    m_pLogTrace = new CLogTrace;
    // The name must come before Start, which already writes the banner. The writer is called
    // directly, as CLogger::Log would lock g_logMutex again and a std::mutex is not recursive.
    m_pLogTrace->SetLogFileName(QStringLiteral("zqsapp.log"));
    m_pLogTrace->Start(1, 1);
    return 1;
}

void CLogger::Log(const QString& text)
{
    std::lock_guard lock(g_logMutex);
    // The pointer is tested under the lock, so Destroy on another thread cannot free the writer
    // between test and use.
    if (m_pLogTrace)
        m_pLogTrace->AppendLine(text);
}

void CLogger::Log(const QString& format, long value)
{
    std::lock_guard lock(g_logMutex);
    if (m_pLogTrace)
        m_pLogTrace->AppendLine(FormatOneInteger(format, value));
}

void CLogger::Destroy()
{
    std::lock_guard lock(g_logMutex);
    delete m_pLogTrace;
    // Cleared so that later Log calls skip the write and a second Destroy or Init deletes nothing
    // twice.
    m_pLogTrace = nullptr;
}
