#pragma once

#include <QLineEdit>
#include <QPlainTextEdit>

#include "UIColorHandler.h"

// The program's flat edit boxes: a one-pixel border in the state's colour in
// place of the sunken frame, and the state's background and text colours. A
// read-only edit shows the disabled colours. Texts of several lines are kept
// with CR LF line ends, as the edit boxes of the stored formats had them.
class CXEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit CXEdit(QWidget* parent = nullptr);
    ~CXEdit() override;

    // On after construction; off gives the edit its ordinary frame back.
    void SetFlatBorder(bool flat);
    bool IsFlatBorder() const { return m_bFlat != 0; }

    // Every CR removed, then every LF made CR LF.
    void SetMultiLineText(const QString& text);
    // The text with every CR LF made LF.
    QString GetMultiLineText() const;
    // Replaces the selection with text (line ends made CR LF), as one step the
    // user can undo.
    void ReplaceSelText(const QString& text);

    CUIColorHandler& GetColorHandler() { return m_colors; }

    // The line-end conversions of the flat edits.
    static QString ToWindowsLineEnds(QString text);
    static QString ToUnixLineEnds(QString text);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CUIColorHandler m_colors;
    int m_bFlat = 1;
};

// The multi-line sibling of CXEdit, with the same members. Its window text
// (GetWindowText) has CR LF line ends.
class CXMultiLineEdit : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit CXMultiLineEdit(QWidget* parent = nullptr);
    ~CXMultiLineEdit() override;

    void SetFlatBorder(bool flat);
    bool IsFlatBorder() const { return m_bFlat != 0; }

    void SetMultiLineText(const QString& text);
    QString GetMultiLineText() const;
    void ReplaceSelText(const QString& text);

    // The text shown, each line ended by CR LF but the last.
    QString GetWindowText() const;
    void SetWindowText(const QString& text);

    CUIColorHandler& GetColorHandler() { return m_colors; }

protected:
    bool event(QEvent* event) override;

private:
    CUIColorHandler m_colors;
    int m_bFlat = 1;
};
