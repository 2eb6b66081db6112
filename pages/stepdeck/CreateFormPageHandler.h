#pragma once

#include <QString>

class CAbstractConfigControl;
class CAbstractDataStore;
class CAbstractOSShell;
class CAbstractStringTable;

// What the form-name handler needs of the general-properties page.
class CAbstractCreateFormPageUI
{
public:
    virtual void GetFormNameFieldText(QString& text) = 0;
    virtual void SetFormNameFieldText(const QString& text) = 0;
    virtual void SetFocusOnFormNameField() = 0;
    // Takes the dialog's values; the method's radio index (0 Get, 1 Post).
    virtual int GetFormMethodValue() = 0;
    // Sets the method's radio index and shows it.
    virtual void SetFormMethodValue(int method) = 0;

protected:
    ~CAbstractCreateFormPageUI() = default;
};

// The form name and method of the general-properties page: stores and loads
// them and checks the name the user typed, telling the user through the shell
// what is wrong with it. Everything it is given is borrowed.
class CCreateFormPageHandler
{
public:
    CCreateFormPageHandler(CAbstractOSShell* shell, CAbstractStringTable* strings,
                           CAbstractCreateFormPageUI* page, CAbstractConfigControl* config);
    virtual ~CCreateFormPageHandler();

    // 1.
    int OnInit();
    // The name without the blanks at its ends, and 1 for Post, 0 for Get.
    void Save(CAbstractDataStore* store);
    void Load(CAbstractDataStore* store);
    // Nonzero when the name, without the blanks at its ends, is given and is
    // an identifier; otherwise the user is told why and the name field gets
    // the focus.
    int Validate();

private:
    CAbstractOSShell* m_pShell;
    CAbstractStringTable* m_pStringTable;
    CAbstractCreateFormPageUI* m_pPage;
    CAbstractConfigControl* m_pConfigControl;
};
