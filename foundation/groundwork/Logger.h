#pragma once

#include <QString>

// The writer behind the application log. Every line opens, writes and closes
// the file, so the log is complete on disk after each line.
class CLogTrace
{
public:
    CLogTrace();
    virtual ~CLogTrace();

    // The log file of that name: beside the executable when its folder is
    // writable, else in the per-user "Logs" folder; BREVANTO_LOG_DIR, when
    // set, names the folder instead.
    void SetLogFileName(const QString& name);
    // Sets the flags; with time stamps on, writes the start banner.
    void Start(int active, int timeStamps);
    // Appends one line; a file over 102400 bytes is emptied first. Failures
    // lose the line silently.
    void AppendLine(const QString& text);

    QString GetLogFilePath() const { return m_strFileName; }

protected:
    QString m_strAppName;
    int m_bActive = 0;
    QString m_strFileName;
    int m_bTimeStamp = 1;
};

// The application log "zqsapp.log". Nothing is written before Init or after
// Destroy.
class CLogger
{
public:
    virtual ~CLogger();

    static int Init();
    static void Log(const QString& text);
    // printf rules with one integer: the first integer conversion (%d %i %u
    // %x %X %o %c) takes value, "%%" is a percent sign, and every other
    // conversion is kept as written, so a stray "%s" never reads a missing
    // argument.
    static void Log(const QString& format, long value);
    static void Destroy();

    static CLogTrace* m_pLogTrace;
};
