#pragma once

// What the tests of sitesetup share: a contact form generated into a folder
// and served by PHP's built-in server (the real form processor), submissions
// to it, small stand-in servers for answers the processor never gives, and a
// progress reporter that records what it is told.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

#include "AbstractProgressReporter.h"
#include "ColorFactoryScope.h"
#include "EndToEndSupport.h"
#include "InstallRecord.h"

class CFormData;

namespace sitetest {

using e2e::BuildContactForm;

// Records progress lines and errors; each transfer's progress goes to
// onProgress, which may ask to cancel.
class CRecordingReporter : public CAbstractProgressReporter, public IFormSubmissionProgressReporter
{
public:
    void ReportProgress(const QString& text) override { lines.append(text); }
    void ReportError(const QString& text) override { errors.append(text); }
    void ReportTransferProgress(quint32, quint32) override {}
    int ProcessMessage(QEvent*) override { return 0; }
    QString GetErrorLog() override { return (lines + errors).join(u'\n'); }
    void OnProgress(quint32 total, quint32 done, int& cancel) override
    {
        ++progressCalls;
        if (onProgress && onProgress(total, done))
            cancel = 1;
    }

    QStringList lines;
    QStringList errors;
    int progressCalls = 0;
    // true cancels the transfer.
    std::function<bool(quint32 total, quint32 done)> onProgress;
};

// A form generated through an installation record into the folder "site"
// and served by PHP's built-in server, its form URL committed in the record.
class CInstalledFormTest : public e2e::CServedFormTest
{
protected:
    // scriptStyle 1 one script, 2 several; router: a PHP router script's
    // text, or empty.
    void Install(CFormData* form, const QString& sender = QStringLiteral("forms@127.0.0.1"),
                 const QByteArray& router = {}, int scriptStyle = 1);
    // Serves the generated folder again (with another router) on a new port
    // and commits the new address.
    void Restart(const QByteArray& router);
    QString FormURL() const;
    QString DataFolder() const { return m_out + QStringLiteral("/formdata"); }
    QString DataFile() const { return DataFolder() + u'/' + m_formName + QStringLiteral(".csv"); }
    // Fills in the form as a browser posts it and checks the thank-you page.
    void Submit(const QString& name, const QString& comments);

    CColorFactoryScope m_colors;
    std::unique_ptr<CFormData> m_form;
    CInstallRecordEx m_record;
    QString m_formName;
};

// A web server whose every answer comes from the PHP script given, for
// answers the form processor never gives.
class CStubServer
{
public:
    CStubServer(const QString& folder, const QByteArray& script);
    // An empty text when it answers, else why not.
    QString Start();
    QString Url(const QString& pathAndQuery) const { return m_server.Url(pathAndQuery); }

private:
    e2e::CPhpServer m_server;
};

// A port on 127.0.0.1 where nothing listens.
quint16 ClosedPort();

// Every file below folder whose bytes hold text (as UTF-8 or UTF-16).
QStringList FilesHolding(const QString& folder, const QString& text);

} // namespace sitetest
