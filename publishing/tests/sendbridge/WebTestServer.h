#pragma once

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <memory>
#include <vector>

// A web server on 127.0.0.1 publishing a folder, run by Debian's python3:
// Python's own "python3 -m http.server" (mode "stock"), or webtestserver.py
// in one of its modes, which also records every answer it gave.
class CWebTestServer
{
public:
    struct SAnswer
    {
        QString path;
        int status = 0;
        QString body;
    };

    ~CWebTestServer() { Stop(); }

    bool Start(const QString& root, const QString& mode)
    {
        m_process = std::make_unique<QProcess>();
        if (mode == QLatin1String("stock"))
            m_process->start("/usr/bin/python3",
                             {"-u", "-m", "http.server", "--bind", "127.0.0.1", "--directory", root, "0"});
        else
            m_process->start("/usr/bin/python3", {"-I", BVN_WEB_TEST_SERVER_SCRIPT, "--root", root, "--mode",
                                                  mode, "--log", m_logFolder.filePath("answers.log")});
        while (!m_process->canReadLine() && m_process->state() != QProcess::NotRunning)
            m_process->waitForReadyRead(20000);
        const QString first = QString::fromUtf8(m_process->readLine());
        // "Serving HTTP on 127.0.0.1 port N (...)", or the bare port.
        const auto match = QRegularExpression(QStringLiteral("(?:port |^)(\\d+)")).match(first);
        m_port = match.hasMatch() ? match.captured(1).toInt() : 0;
        return m_port > 0;
    }

    void Stop()
    {
        if (!m_process)
            return;
        m_process->terminate();
        if (!m_process->waitForFinished(5000)) {
            m_process->kill();
            m_process->waitForFinished(5000);
        }
        m_process.reset();
    }

    // "http://127.0.0.1:PORT".
    QString Address() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port); }

    // What the recording server answered, in order.
    std::vector<SAnswer> Answers() const
    {
        std::vector<SAnswer> answers;
        QFile log(m_logFolder.filePath("answers.log"));
        if (!log.open(QIODevice::ReadOnly))
            return answers;
        while (!log.atEnd()) {
            const QJsonObject line = QJsonDocument::fromJson(log.readLine()).object();
            answers.push_back(
                {line.value("path").toString(), line.value("status").toInt(), line.value("body").toString()});
        }
        return answers;
    }

private:
    std::unique_ptr<QProcess> m_process;
    QTemporaryDir m_logFolder;
    int m_port = 0;
};
