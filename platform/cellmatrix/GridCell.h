#pragma once

#include <QStringList>
#include <QTableWidgetItem>

class CGridCellBase;

// What SetCellType is given to make a cell of a kind (the kind's
// GetThisClass).
struct SGridCellClass
{
    const char* name;
    CGridCellBase* (*create)();
};

// A cell of CGridCtrl. The cell is the table's item, so it moves with its row
// when rows are inserted, deleted or sorted; the grid owns it.
class CGridCellBase : public QTableWidgetItem
{
public:
    CGridCellBase();
    ~CGridCellBase() override;

    virtual const SGridCellClass* GetRuntimeClass() const = 0;
    // Drop-down cells edit with a combo box; the others with a line edit.
    virtual bool IsCombo() const { return false; }

    QString GetText() const { return text(); }
    void SetText(const QString& text) { setText(text); }
    qintptr GetData() const;
    void SetData(qintptr data);
};

// A plain text cell.
class CGridCell : public CGridCellBase
{
public:
    CGridCell();
    ~CGridCell() override;

    static const SGridCellClass* GetThisClass();
    const SGridCellClass* GetRuntimeClass() const override;
    QTableWidgetItem* clone() const override;
};

// A drop-down cell: its options are offered when the cell is edited.
class CGridCellCombo : public CGridCellBase
{
public:
    // Style of the drop-down: the user may type (2) or only choose (3).
    static constexpr unsigned kDropDown = 2;
    static constexpr unsigned kDropDownList = 3;

    CGridCellCombo();
    ~CGridCellCombo() override;

    static const SGridCellClass* GetThisClass();
    const SGridCellClass* GetRuntimeClass() const override;
    QTableWidgetItem* clone() const override;
    bool IsCombo() const override { return true; }

    void SetOptions(const QStringList& options) { m_options = options; }
    QStringList GetOptions() const { return m_options; }
    // Options that head groups of the others: listed, but not choosable.
    void SetHeadings(const QStringList& headings) { m_headings = headings; }
    QStringList GetHeadings() const { return m_headings; }
    void SetStyle(unsigned style) { m_nStyle = style; }
    unsigned GetStyle() const { return m_nStyle; }

private:
    QStringList m_options;
    QStringList m_headings;
    unsigned m_nStyle = kDropDown;
};
