#pragma once

// What the add-server wizard's and the server list's tests share: a real
// FTP server on loopback (started once per suite), Python's web server
// publishing one of its folders, and the wizard driven as a user drives it.
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

#include "AddServerPage.h"
#include "DlgGenericWizard.h"
#include "FtpTestServer.h"
#include "RecordingPrompts.h"
#include "ServerProfile.h"
#include "WebTestServer.h"
#include "hostenrollids.h"
#include "testsettings.h"

// The wizard page the user sees.
inline CAddServerPage* ShownAddServerPage(QWidget* wizard)
{
    for (CAddServerPage* page : wizard->findChildren<CAddServerPage*>()) {
        if (page->isVisible())
            return page;
    }
    return nullptr;
}

inline unsigned ShownPageId(QWidget* wizard)
{
    CAddServerPage* page = ShownAddServerPage(wizard);
    return page ? page->GetTemplateID() : 0;
}

template <typename T = QWidget> T* Control(QWidget* parent, int id)
{
    T* control = parent->findChild<T*>(QString::number(id));
    EXPECT_NE(control, nullptr) << "no control " << id;
    return control;
}

// The control of the page shown.
template <typename T = QLineEdit> T* PageControl(QWidget* wizard, int id)
{
    CAddServerPage* page = ShownAddServerPage(wizard);
    EXPECT_NE(page, nullptr);
    return page ? Control<T>(page, id) : nullptr;
}

inline void ClickButton(QWidget* parent, int id)
{
    if (auto* button = Control<QPushButton>(parent, id))
        QTest::mouseClick(button, Qt::LeftButton);
}

inline void ClickNext(QWidget* wizard)
{
    ClickButton(wizard, CDlgGenericWizard::IDC_BUTTON_NEXT);
}
inline void ClickBack(QWidget* wizard)
{
    ClickButton(wizard, CDlgGenericWizard::IDC_BUTTON_BACK);
}
inline void ClickFinish(QWidget* wizard)
{
    ClickButton(wizard, CDlgGenericWizard::IDC_BUTTON_FINISH);
}
inline void ClickCancel(QWidget* wizard)
{
    ClickButton(wizard, CDlgGenericWizard::IDC_BUTTON_CANCEL);
}

// A click on the box or circle of a check box or radio button.
inline void ClickCheck(QAbstractButton* button)
{
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

inline void SetText(QWidget* wizard, int id, const QString& text)
{
    if (QLineEdit* edit = PageControl(wizard, id))
        edit->setText(text);
}

// The texts of the message boxes asked so far, from the first record on.
inline QStringList MessageTexts(qsizetype from = 0)
{
    QStringList texts;
    const auto& records = BvnTestPrompts().Records();
    for (qsizetype i = from; i < records.size(); ++i) {
        if (records[i].kind == EPromptKind::MessageBox)
            texts << records[i].messageBox.text;
    }
    return texts;
}

// The last message box asked (a modal dialog is recorded when it closed,
// after the prompts asked while it was open).
inline SMessageBox LastMessageBox()
{
    const auto& records = BvnTestPrompts().Records();
    for (auto it = records.crbegin(); it != records.crend(); ++it) {
        if (it->kind == EPromptKind::MessageBox)
            return it->messageBox;
    }
    ADD_FAILURE() << "no message box was asked";
    return {};
}

class CHostEnrollTest : public ::testing::Test
{
public:
    static void SetUpTestSuite()
    {
        s_ftp = std::make_unique<CFtpTestServer>();
        ASSERT_TRUE(s_ftp->Start()) << s_ftp->Error().toStdString();
    }
    static void TearDownTestSuite() { s_ftp.reset(); }

protected:
    void SetUp() override
    {
        ASSERT_TRUE(s_ftp && s_ftp->Port() > 0);
        BvnResetSettings();
        BvnSetAppSettingValue("SecurityFiles", BVN_SECURITY_FILES_DIR);
        QDir root(s_ftp->Root());
        for (const char* folder : {"other", "public_html", "www"})
            ASSERT_TRUE(root.mkpath(folder));
        QFile::remove(CServerProfileArray::GetFilePath());
    }
    void TearDown() override
    {
        QFile::remove(ProfilesFolder());
        m_web.Stop();
        QDir root(s_ftp->Root());
        for (const QString& entry : root.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
            QDir(root.filePath(entry)).removeRecursively();
        QFile::remove(CServerProfileArray::GetFilePath());
        BvnResetSettings();
    }

    static QString ProfilesFolder() { return QFileInfo(CServerProfileArray::GetFilePath()).absolutePath(); }
    // The profiles' folder cannot be made, so no array can be saved: a file
    // has its name (until the test ends).
    static void BlockProfilesFolder()
    {
        ASSERT_TRUE(QDir(ProfilesFolder()).removeRecursively());
        QFile blocker(ProfilesFolder());
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }

    // The web server publishes the FTP root's folder.
    void Publish(const QString& folder)
    {
        ASSERT_TRUE(QDir(s_ftp->Root()).mkpath(folder));
        ASSERT_TRUE(m_web.Start(QDir(s_ftp->Root()).filePath(folder), "stock"));
    }
    // "127.0.0.1:PORT", as typed on the first page.
    QString WebAddressNoScheme() const { return m_web.Address().mid(7); }
    static QString FtpServer() { return QString::fromLatin1(s_ftp->Address()); }
    // How many command lines of the FTP server's log start with command.
    static int Commands(const QString& command)
    {
        return int(s_ftp->CommandLog().split('\n').filter(QRegularExpression("^" + command + "\\b")).size());
    }
    // Types the test server's login into the login page shown.
    static void TypeLogin(QWidget* wizard, const QString& password = CFtpTestServer::kPassword)
    {
        SetText(wizard, IDC_EDIT_SERVER, FtpServer());
        SetText(wizard, IDC_EDIT_USER, CFtpTestServer::kUser);
        SetText(wizard, IDC_EDIT_PASSWORD, password);
    }

    static inline std::unique_ptr<CFtpTestServer> s_ftp;
    CWebTestServer m_web;
    CServerProfileArray m_profiles;
};
