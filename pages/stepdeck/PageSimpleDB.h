#pragma once

#include <memory>

#include <QString>
#include <QStringList>

#include "QuilletPage.h"

class CFormData;
class CFormElement;
class CGridCtrl;
class CQletHyperLink;
class CSimpleDBTable;
class CXEdit;

// The step that decides the table the form processor stores every
// submission in: its name and one column per form field, each with a column
// type and a size. Fields the user takes out of the table are kept on the
// table's removed list, so they stay out on later visits until they are
// added back. The table name and the field names must not be words the
// database reserves.
class CPageSimpleDB : public CQuilletPage
{
    Q_OBJECT
public:
    static constexpr int IDD = 7705;

    enum EControlId : unsigned {
        IDC_GRID_FIELDS = 7005,
        IDC_GROUP_TABLE = 7681,
        IDC_GROUP_FIELDS = 7682,
        IDC_EDIT_TABLE_NAME = 7706,
        IDC_STATIC_TABLE_NAME = 7707,
        IDC_STATIC_GRID_PLACE = 7708,
        IDC_BUTTON_ADD_FIELD = 7709,
        IDC_BUTTON_REMOVE_FIELD = 7710,
        IDC_LINK_TABLE_CREATE = 7714,
    };
    // The grid's columns.
    enum EGridColumn : int { kNameColumn = 0, kTypeColumn = 1, kSizeColumn = 2 };
    static constexpr const char* kTableCreateHelpPage = "save-to-db-page.html#tablecreate";

    // formData is borrowed.
    explicit CPageSimpleDB(CFormData* formData);
    ~CPageSimpleDB() override;

    using CQuilletPage::Load;
    using CQuilletPage::Save;
    // Shows the stored table name (or one made from the form's name) and
    // rebuilds the rows from the form's fields and the stored columns.
    void Load(CAbstractDataStore* store) override;
    // Stores the table name without the blanks at its ends and the columns
    // of the rows; a table name fixes the form's name.
    void Save(CAbstractDataStore* store) override;
    // Forward: a valid table name that the database does not reserve, a type
    // for every column, a size for the text types, and no reserved field
    // names.
    int Validate(int goingBack) override;
    // 1 for a form with server-side processing that stores submissions in a
    // table.
    int IsPageEnabled() override;
    QString GetLabel() override;
    QString GetTitle() override;
    unsigned GetIconBitmapID() override;
    QString GetHelpFileName() override;
    int IsControlHavingCustomCtlColor(unsigned id) override;

    // The header row and the fixed name column.
    void SetupGrid();
    // A row per column of the table as proposed (each field of the form in
    // element order, unless it was taken out); the fields not proposed are
    // taken out.
    void LoadElementGrid(const CSimpleDBTable& proposed);
    // Appends a row; the type cell offers the type list only.
    void AddRow(const QString& name, const QString& type, int size, int precision);
    // A row with the element's default type, put back from the removed list.
    void AddElementToGrid(CFormElement* element);
    // Fields, special fields and file uploads.
    static bool IsSaveableField(CFormElement* element);
    // A row's cells; the type and size texts without blanks at their ends.
    void GetGridRow(int row, QString& name, QString& type, int& size, int& precision) const;
    bool SaveDataFromGrid();
    bool ValidateGridInput();
    // false for a text type without a size.
    static bool ValidateLength(const QString& type, int size);
    // Whether the database reserves the word, in any letter case.
    static bool IsSQLKeyword(const QString& word);
    // Whether type is one of the column types (a heading of the list is not).
    static bool IsColumnType(const QString& type);
    // The type list as the type cells offer it, headings included.
    static QStringList GetTypeList();
    CSimpleDBTable* GetSimpleDB();
    CGridCtrl* GetGrid() const { return m_pGrid; }

    // The commands of the buttons and the link.
    void OnButtonAddField();
    void OnButtonRemoveField();
    void OnStaticTableCreate();

protected:
    bool OnInitDialog() override;
    bool OnCommand(int commandId) override;

private:
    // Shows a table name problem in the error dialog and puts the focus on
    // the table name.
    void RefuseTableName(const QString& message);
    void RedrawGrid();

    CFormData* m_pFormData;
    QStringList m_types;
    int m_bLoaded = 0;
    CGridCtrl* m_pGrid = nullptr;
    CXEdit* m_pTableName = nullptr;
    CQletHyperLink* m_pTableCreate = nullptr;
    // The table as it was loaded while it was never set up; null once set up.
    std::unique_ptr<CSimpleDBTable> m_pUnsetTable;
};
