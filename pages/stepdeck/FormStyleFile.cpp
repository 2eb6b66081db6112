#include "FormStyleFile.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>

#include "BetterTextArchiver.h"
#include "ArchiveWriteError.h"
#include "EnhArchiver.h"
#include "FormData.h"
#include "FormDataException.h"
#include "FormStyle.h"
#include "FormStyle2.h"
#include "PromptService.h"
#include "QletConfigControl.h"
#include "SignedFile.h"
#include "Utils.h"
#include "WinFile.h"

namespace {

const QString kStyleFileSign = QStringLiteral("formstyle");
const QString kStyleFileProgram = QStringLiteral("Brevanto Forms");
constexpr unsigned kStyleFileMajor = 1;
constexpr unsigned kStyleFileMinor = 5;
const char kStyleFileFilter[] = "Form Style Files(*.zqsl)|*.zqsl|";

// major × 100 + minor of a "major.minor" version text.
int StyleFileVersionNumber(const QString& version)
{
    const QStringList parts = version.split(QLatin1Char('.'));
    const int major = parts.value(0).toInt();
    const int minor = parts.value(1).toInt();
    return major * 100 + minor;
}

// Moves what a freshly read style holds into the style in use, through an
// archive of its own on disk (the styles cannot be copied). Written and read
// by this program a moment apart, so the second read does not fail on what
// the first one accepted. Files the style names travel by path.
template <class Style> void TakeOverStyle(Style& from, Style& to)
{
    QTemporaryDir folder;
    if (!folder.isValid())
        throw new CArchiverExcepion(eArchiverCreateFile);
    const QString path = folder.filePath(QStringLiteral("style.tmp"));
    {
        CWinFile file;
        CBetterTextArchiver archiver(&file, QString());
        CEnhArchiver ar(&archiver);
        try {
            ar.CreateFileW(path);
            ar.WriteHeader(kStyleFileSign, CEnhArchiver::CreateVersion(kStyleFileMajor, kStyleFileMinor),
                           kStyleFileProgram);
            from.Save(&archiver);
            if (!file.Commit())
                throw new CArchiverExcepion(eArchiverSave);
        } catch (...) {
            archiver.Close();
            throw;
        }
        archiver.Close();
    }
    CWinFile file;
    BvnReadSignedFile(&file, path, kStyleFileSign, kStyleFileMajor, kStyleFileMinor,
                      [&to](CBetterTextArchiver& archiver, const QString&) { to.Load(&archiver); });
}

QString FormStyleStartFolder()
{
    QString folder;
    CQletConfigControl().GetAppSettingValue(QStringLiteral("StyleTemplateFolder"), folder);
    return folder;
}

// Where a style is saved to first: the user's forms folder, else the home
// folder; never the styles that come with the program (a folder of the
// system once it is installed).
QString FormStyleSaveFolder()
{
    QString forms;
    if (CUtils::GetUserDataPath(QStringLiteral("MyForms"), forms) && QFileInfo(forms).isDir())
        return forms;
    return QDir::homePath();
}

void ShowFormStyleError(QWidget* parent, const QString& text)
{
    BvnMessageBox(text, EMessageButtons::OK, EMessageIcon::Error, 0, parent);
}

QString ArchiverErrorText(const char* format, const QString& path, const CArchiverExcepion& error)
{
    // A save refused before anything was touched failed nothing.
    if (BvnIsArchiveWriteRefusal(error))
        return BvnArchiveErrorText(error);
    return QString::asprintf(format, path.toUtf8().constData(), BvnArchiveErrorText(error).toUtf8().constData(),
                             static_cast<int>(error.GetError()));
}

} // namespace

int BvnSaveFormStyle2ToFile(CFormData* formData, const QString& path, CAbstractFile* file)
{
    BvnWriteSignedFile(
        file, path, kStyleFileSign, kStyleFileMajor, kStyleFileMinor, kStyleFileProgram, true,
        [formData](CBetterTextArchiver& archiver) { formData->GetFormStyle2()->Save(&archiver); });
    return 1;
}

int BvnLoadFormStyle2FromFile(CFormData* formData, const QString& path, CAbstractFile* file)
{
    CFormStyle2 loaded;
    BvnReadSignedFile(file, path, kStyleFileSign, kStyleFileMajor, kStyleFileMinor,
                      [&loaded](CBetterTextArchiver& archiver, const QString& version) {
                          if (CEnhArchiver::IsNewerVersion(QStringLiteral("1.4"), version))
                              archiver.SetIntegrateExternalFiles(1, QString());
                          if (StyleFileVersionNumber(version) >
                              StyleFileVersionNumber(QStringLiteral("1.2"))) {
                              loaded.Load(&archiver);
                          } else {
                              CFormStyle oldStyle;
                              oldStyle.Load(&archiver);
                              loaded.Import(&oldStyle);
                          }
                      });
    TakeOverStyle(loaded, *formData->GetFormStyle2());
    return 1;
}

int BvnLoadOldFormStyleFromFile(CFormStyle* formStyle, const QString& path, CAbstractFile* file)
{
    CFormStyle loaded;
    loaded.LoadFromFile(path, file);
    TakeOverStyle(loaded, *formStyle);
    return 1;
}

bool BvnWriteFormStyleFile(QWidget* parent, const SFormStyleFileSteps& steps, const QString& path,
                           bool silent)
{
    CWinFile file;
    try {
        steps.write(path, &file);
    } catch (CArchiverExcepion* error) {
        std::unique_ptr<CArchiverExcepion> owned(error);
        // What the file on disk holds and what to do, where the write told
        // the system's reason.
        const QString failure = BvnSaveFailureText(path, *error);
        // A refusal failed nothing: told as the project's save tells it.
        if (!silent && BvnIsArchiveWriteRefusal(*error))
            BvnMessageBox(BvnArchiveErrorText(*error), EMessageButtons::OK, EMessageIcon::Warning, 0, parent);
        else if (!silent && !failure.isEmpty())
            ShowFormStyleError(parent, failure);
        else if (!silent)
            ShowFormStyleError(
                parent,
                ArchiverErrorText("Error while saving the file (%s).\n%s\n Error Code: %d.", path, *error));
        return false;
    }
    // What stays beside the file for good (a copy another account's cut
    // save kept, which this one may not remove) is told to this saver, who
    // saved last.
    if (!silent && !file.GetNotice().isEmpty())
        BvnMessageBox(file.GetNotice(), EMessageButtons::OK, EMessageIcon::Warning, 0, parent);
    return true;
}

void BvnRunLoadFormStyleCommand(QWidget* parent, const SFormStyleFileSteps& steps)
{
    if (BvnMessageBox(
            QStringLiteral("All the parameters in the current form style will be over written! \n Do "
                           "you want to proceed?"),
            EMessageButtons::YesNo, EMessageIcon::Question, 0, parent) != IDYES)
        return;
    SFileChooser chooser;
    chooser.parent = parent;
    chooser.startFolder = FormStyleStartFolder();
    chooser.filters = CUtils::FilterToNameFilters(QString::fromLatin1(kStyleFileFilter));
    QString path;
    if (!BvnPrompts().ChooseOpenFile(chooser, path))
        return;
    try {
        CWinFile file;
        steps.read(path, &file);
    } catch (CFormDataException* error) {
        std::unique_ptr<CFormDataException> owned(error);
        switch (error->GetError()) {
        case CFormDataException::eNewerFileVersion:
            ShowFormStyleError(parent,
                               QStringLiteral("The file you tried to open was created using a newer version "
                                              "of Brevanto Forms. \n This file can't be opened using this "
                                              "version of Brevanto Forms."));
            break;
        case CFormDataException::eWrongFileType:
            ShowFormStyleError(
                parent, QStringLiteral("The file you tried to open is not a valid Brevanto Form file."));
            break;
        default:
            ShowFormStyleError(parent,
                               QStringLiteral("An unknown error occurred while trying to open the file."));
            break;
        }
        return;
    } catch (CArchiverExcepion* error) {
        std::unique_ptr<CArchiverExcepion> owned(error);
        ShowFormStyleError(
            parent,
            ArchiverErrorText("Error while loading the file ( %s ). \n%s\n Error Code: %d.", path, *error));
        return;
    } catch (...) {
        // A damaged file can make the style objects throw anything else
        // (such as a style count out of range): the style stays as it was.
        ShowFormStyleError(parent,
                           QStringLiteral("An unknown error occurred while trying to open the file."));
        return;
    }
    if (steps.afterLoad)
        steps.afterLoad();
}

bool BvnRunSaveFormStyleCommand(QWidget* parent, const SFormStyleFileSteps& steps)
{
    SSaveChooser chooser;
    chooser.parent = parent;
    chooser.startPath = FormStyleSaveFolder();
    chooser.filters = CUtils::FilterToNameFilters(QString::fromLatin1(kStyleFileFilter));
    chooser.defaultSuffix = QStringLiteral("zqsl");
    chooser.confirmOverwrite = true;
    QString path;
    if (!BvnPrompts().ChooseSaveFile(chooser, path))
        return false;
    if (steps.beforeSave)
        steps.beforeSave();
    return BvnWriteFormStyleFile(parent, steps, path, false);
}
