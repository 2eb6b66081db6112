#pragma once

#include <QString>

class CAbstractConfigControl;
class CQletConfigControl;

// The texts the page handlers ask for by id.
class CAbstractStringTable
{
public:
    // The text of id; empty for an id the table does not have.
    virtual QString GetString(unsigned id) = 0;
    virtual ~CAbstractStringTable();
};

// The four texts of the form-name and output-folder questions, ids 0x1000 to
// 0x1003.
class CStringTable : public CAbstractStringTable
{
public:
    static constexpr unsigned IDS_SELECT_OUTPUT_FOLDER = 0x1000;
    static constexpr unsigned IDS_PROVIDE_FORM_NAME = 0x1001;
    static constexpr unsigned IDS_FORM_NAME_CHARACTERS = 0x1002;
    static constexpr unsigned IDS_ASK_OUTPUT_FOLDER = 0x1003;

    ~CStringTable() override;
    QString GetString(unsigned id) override;
};

// The desktop services the page handlers need: the folder chooser and a
// message box.
class CAbstractOSShell
{
public:
    // 1 and the chosen folder in chosen; 0, chosen untouched, when cancelled.
    virtual int BrowseForFolder(const QString& title, const QString& initialFolder, QString& chosen) = 0;
    // Shows the text of the string table's id with OK.
    virtual void ShowMessage(unsigned stringId) = 0;
    virtual ~CAbstractOSShell();
};

// The shell over the prompt service, with the main window as the parent of
// what it shows.
class COSShell : public CAbstractOSShell
{
public:
    // stringTable is borrowed.
    explicit COSShell(CAbstractStringTable* stringTable);
    ~COSShell() override;

    int BrowseForFolder(const QString& title, const QString& initialFolder, QString& chosen) override;
    void ShowMessage(unsigned stringId) override;

private:
    CAbstractStringTable* m_pStringTable;
};

// Holds the string table, the shell and the settings access that the
// application makes once at start-up (Init) and frees at exit (Close). The
// getters create nothing: they answer null outside Init and Close.
class CQletClassFactory
{
public:
    // Creates the string table, the shell bound to it and the settings
    // access; 1.
    static int Init();
    // Deletes what is there and forgets it; 1, also without an Init.
    static int Close();

    static CAbstractOSShell* GetOSShell();
    static CAbstractStringTable* GetStringTable();
    static CAbstractConfigControl* GetConfigControl();

private:
    static COSShell* m_pOSShell;
    static CStringTable* m_pStringTable;
    static CQletConfigControl* m_pConfigControl;
};
