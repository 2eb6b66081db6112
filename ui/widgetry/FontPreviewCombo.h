#pragma once

#include <QWidget>

class QLineEdit;
class QListWidget;
class QListWidgetItem;

// A font list that is always open: an edit over a sorted list in which each
// face is drawn in itself at the item height (a simple combo box of fonts).
// The list keeps its faces in alphabetical order, letter case ignored,
// whatever order they are added in. The edit shows the selected face; typing
// selects the first face that starts with what was typed.
class CFontPreviewCombo : public QWidget
{
    Q_OBJECT
public:
    // Preview style 1 lists the names in the list's own font; every other
    // style draws each name in its own face.
    static constexpr int kPlainNames = 1;

    // edit and list become the combo's children, owned by it.
    CFontPreviewCombo(QLineEdit* edit, QListWidget* list, QWidget* parent = nullptr);
    ~CFontPreviewCombo() override;

    // The height of the preview fonts and rows, in pixels; refill: the list
    // is filled again.
    void SetFontHeight(int height, bool refill);
    int GetFontHeight() const { return m_nFontHeight; }
    void SetPreviewStyle(int style, bool refill);
    int GetPreviewStyle() const { return m_nPreviewStyle; }

    // Empties the list, fills it again (FillFonts) and selects the first face.
    void Refill();

    void ResetContent();
    // Inserts face at its sorted place; its index.
    int AddFont(const QString& face);
    int GetCount() const;
    // The index of the first face from start on (then from the top) equal to
    // text, letter case ignored; -1 when none.
    int FindStringExact(int start, const QString& text) const;
    // -1 clears the selection.
    void SetCurSel(int index);
    int GetCurSel() const;
    QString GetLBText(int index) const;
    // The selected face; empty when nothing is selected.
    QString GetSelectedFont() const;

    QLineEdit* GetEdit() const { return m_pEdit; }
    QListWidget* GetList() const { return m_pList; }

signals:
    // The user selected a face (in the list or by typing).
    void SelectionChanged();

protected:
    // Adds the faces of the list; the kit's own adds every family the font
    // database knows.
    virtual void FillFonts();

    void resizeEvent(QResizeEvent* event) override;

private:
    void OnRowChanged(int row);
    void OnEdited(const QString& text);
    void Layout();

    QLineEdit* m_pEdit;
    QListWidget* m_pList;
    int m_nFontHeight = 16;
    int m_nPreviewStyle = 0;
};
