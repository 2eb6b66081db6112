#pragma once

// An installed form for the copy-code dialogs: a named form of a known size,
// an install record committed to its address with an output folder of its
// own, and the application settings of the build tree, which name the
// source tree's run-time files (client scripts, the sample page template).
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <memory>

#include "CodeGenFacade.h"
#include "CodegenOutput.h"
#include "ColorFactoryScope.h"
#include "CopyCodeOptions.h"
#include "FormData.h"
#include "InstallRecord.h"
#include "XEdit.h"
#include "testsettings.h"

class CCopyCodeFixture
{
public:
    CCopyCodeFixture()
    {
        m_form.SetFormName(QStringLiteral("contact"));
        m_form.SetFormSize(420, 360);
        m_record.SetOutputPath(m_output.path());
        m_record.Commit(QStringLiteral("https://www.example.com/forms/contact/contact.php"), &m_form);
        QFile file(QStringLiteral(BVN_APP_SETTINGS_FILE));
        if (file.open(QIODevice::ReadOnly))
            m_settings = QJsonDocument::fromJson(file.readAll()).object().value("values").toObject();
        m_settings.insert(QStringLiteral("MakerSiteURL"), QStringLiteral("https://maker.example"));
        for (auto it = m_settings.begin(); it != m_settings.end(); ++it)
            BvnSetAppSettingValue(it.key(), it.value().toString());
        QApplication::clipboard()->clear();
    }
    ~CCopyCodeFixture()
    {
        for (auto it = m_settings.begin(); it != m_settings.end(); ++it)
            BvnRemoveAppSettingValue(it.key());
    }
    CCopyCodeFixture(const CCopyCodeFixture&) = delete;
    CCopyCodeFixture& operator=(const CCopyCodeFixture&) = delete;

    // What the generator writes for options on the record's address, with
    // the line ends of the code edits.
    QString ExpectedCode(CCopyCodeOptions* options)
    {
        CCodegenOutput output;
        CCodeGenFacade facade(&m_form);
        QString code;
        facade.GenerateCode(options, m_record.GetFormURL(), m_record.GetInstallSettings(), &output, code);
        return CXEdit::ToWindowsLineEnds(code);
    }
    // Options of a kind sized from the form as a page sizes them.
    template <class TOptions> std::unique_ptr<TOptions> FormSizedOptions()
    {
        auto options = std::make_unique<TOptions>();
        int width = 0;
        int height = 0;
        m_form.GetMaxFormSize(width, height);
        options->Init(width, height, m_form.GetFormName());
        return options;
    }

    QJsonObject m_settings;
    QTemporaryDir m_output;
    CColorFactoryScope m_colours;
    CFormData m_form;
    CInstallRecordEx m_record;
};
