#pragma once

#include <memory>

#include <QString>

#include "DialogBase.h"

class CFormElement;
class CFormElementContainer;
class CQuickSet;
class CReportCtrl;
class CXComboBox;
class QComboBox;
class QLineEdit;

// Views the entries of a quick-set file by element type, adds an element of
// the open form as a new entry, removes entries, loads another file, saves
// under another name and makes a file the user's default. Ends with OK only
// after a successful save.
class CDlgEditQuickset : public CDialogBase
{
    Q_OBJECT
public:
    static constexpr int IDD = 6823;
    // A row's item data: the entry's index in its type's list above the type
    // id's 16 bits.
    static constexpr int kPlaceShift = 16;

    // elements is borrowed (may be null: nothing can be added).
    explicit CDlgEditQuickset(CFormElementContainer* elements, QWidget* parent = nullptr);
    ~CDlgEditQuickset() override;

    // The type's text in the "Type" column; empty for a type without one.
    static QString GetTypeText(int type);

public slots:
    void accept() override;

protected:
    bool OnInitDialog() override;

private:
    void FillList();
    void OnAdd();
    void OnRemove();
    void OnLoadFile();
    void OnSaveAs();
    void OnSetDefault();
    // The save chooser's path; false when it was cancelled.
    bool ChooseSavePath(QString& path);
    // Saves the quick set to path; false (after the error box) when it failed.
    bool SaveTo(const QString& path);
    // Loads path into a fresh quick set and takes it over only when the load
    // succeeds, so a failed load keeps the entries shown.
    bool LoadInto(const QString& path, bool defaultFile);

    std::unique_ptr<CQuickSet> m_pQuickSet;
    CFormElementContainer* m_pElements;
    QLineEdit* m_pFileEdit = nullptr;
    CXComboBox* m_pTypeList = nullptr;
    CReportCtrl* m_pList = nullptr;
};

// Picks an element of the open form and the name it is offered under in the
// quick-set menu; a changed caption is given to that element in the form.
class CDlgAddQuicksetElement : public CDialogBase
{
    Q_OBJECT
public:
    static constexpr int IDD = 6820;

    // elements is borrowed.
    explicit CDlgAddQuicksetElement(CFormElementContainer* elements, QWidget* parent = nullptr);
    ~CDlgAddQuicksetElement() override;

    // After OK: the trimmed display name and the chosen element (borrowed).
    QString GetDisplayName() const { return m_strDisplayName; }
    CFormElement* GetElement() const { return m_pElement; }

public slots:
    void accept() override;

protected:
    bool OnInitDialog() override;

private:
    void OnSourceChanged(int index);
    CFormElement* SelectedElement() const;

    CFormElementContainer* m_pElements;
    QComboBox* m_pSource = nullptr;
    QLineEdit* m_pDisplayName = nullptr;
    QLineEdit* m_pCaption = nullptr;
    int m_nLastIndex = -1;
    QString m_strDisplayName;
    CFormElement* m_pElement = nullptr;
};
