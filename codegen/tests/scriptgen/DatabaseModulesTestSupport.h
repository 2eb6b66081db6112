#pragma once

// Running single processor modules the way the pipeline does: a context on the
// facade's own module table, a writer with real configuration sections, and
// the installation's files as placeholders in a temporary folder.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <initializer_list>

#include "CodeGenControl.h"
#include "CodeGenFacade.h"
#include "FacadeTestWriter.h"
#include "PHPCoder.h"
#include "testsettings.h"

// The recording writer with the twelve configuration sections of the real
// writers, so modules write their statements.
class CSectionRecordingWriter : public CFacadeTestWriter
{
public:
    IServerSideConfigCoder* GetServerSideConfigCoder(int section) override
    {
        return section >= 0 && section < m_sections.GetSize() ? m_sections.GetAt(section) : nullptr;
    }
    QString Section(int section) { return m_sections.GetAt(section)->GetCode(); }
    QStringList CallsStartingWith(const QString& prefix) const
    {
        QStringList found;
        for (const QString& call : Calls) {
            if (call.startsWith(prefix))
                found << call.mid(prefix.size());
        }
        return found;
    }

private:
    CConfigCoderArray m_sections{12, CConfigCoderArray::eLanguagePHP};
};

// Writes one small PHP file of plain definitions per name; each names itself
// so that a produced library shows which files went in.
inline QString MakePlaceholderFolder(const QTemporaryDir& dir, const QString& folder,
                                     std::initializer_list<const char*> names)
{
    const QString path = dir.filePath(folder);
    QDir().mkpath(path);
    for (const char* name : names) {
        const QString file = path + u'/' + QLatin1String(name);
        QDir().mkpath(QFileInfo(file).path());
        QFile out(file);
        if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            out.write(QByteArray("<?php\n// placeholder ") + name + "\n");
    }
    return path;
}

// Initialises the modules of the facade's table at these indexes on one
// context and runs them in the order given; false when one of them failed.
inline bool RunModules(CCodegenHelper& context, CCodeGenFacade& facade, std::initializer_list<int> indexes)
{
    for (int index : indexes)
        facade.GetCodegenModule(index)->InitCodegen(&context);
    for (int index : indexes) {
        if (!facade.GetCodegenModule(index)->GenerateCodeEx())
            return false;
    }
    return true;
}
