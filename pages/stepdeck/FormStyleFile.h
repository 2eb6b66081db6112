#pragma once

#include <QString>

#include <functional>

class CAbstractFile;
class CFormData;
class CFormStyle;
class QWidget;

// A form-style file (".zqsl"): the archive header ("formstyle", "1.5",
// "Brevanto Forms") followed by either the old form style object (classic
// look-and-feel page) or the per-kind styles object (style-editor page).

// Writes the document's per-kind styles with the files they name embedded.
// Throws a new CArchiverExcepion when writing fails.
int BvnSaveFormStyle2ToFile(CFormData* formData, const QString& path, CAbstractFile* file);

// Reads a form-style file into the document's per-kind styles: files of
// version 1.2 or older as an old form style that is imported, newer ones as
// per-kind styles, embedded files recreated from version 1.4 on. Throws a new
// CFormDataException (code 5: another kind of file, code 4: a newer version),
// a new CArchiverExcepion, or whatever the style objects throw. The styles
// change only when the whole file was read.
int BvnLoadFormStyle2FromFile(CFormData* formData, const QString& path, CAbstractFile* file);

// Reads a form-style file into an old form style, which changes only when the
// whole file was read. Throws as CFormStyle::LoadFromFile does.
int BvnLoadOldFormStyleFromFile(CFormStyle* formStyle, const QString& path, CAbstractFile* file);

// What a look-and-feel page does around the shared load and save commands.
struct SFormStyleFileSteps
{
    // Reads the file into the page's style; throws as the readers above.
    std::function<void(const QString& path, CAbstractFile* file)> read;
    // Writes the page's style; throws a new CArchiverExcepion on failure.
    std::function<void(const QString& path, CAbstractFile* file)> write;
    // Refreshes the page's view from its style after a load.
    std::function<void()> afterLoad;
    // Stores the page's controls into its style before a save.
    std::function<void()> beforeSave;
};

// The "&Load Style ..." command: the overwrite question, the open chooser in
// the "StyleTemplateFolder", the read and refresh, or the error box.
void BvnRunLoadFormStyleCommand(QWidget* parent, const SFormStyleFileSteps& steps);

// The "&Save Style ..." command: the save chooser, the page's store, then
// the write with its error box. False when cancelled or failed.
bool BvnRunSaveFormStyleCommand(QWidget* parent, const SFormStyleFileSteps& steps);

// Writes through steps.write with a file on disk; an archiver failure shows
// the saving error box unless silent, and gives false.
bool BvnWriteFormStyleFile(QWidget* parent, const SFormStyleFileSteps& steps, const QString& path,
                           bool silent);
