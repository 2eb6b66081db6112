// The font dialog, driven as a user would through the prompt service.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "DlgSelectFont.h"
#include "RecordingPrompts.h"
#include "WidgetPictures.h"

namespace {
// The flags start at -1, which no test expects back, so one that GetFontData leaves unfilled shows
// up in the comparison.
struct SFontData
{
    QString face, size;
    int bold = -1, italic = -1, underline = -1;
    bool operator==(const SFontData&) const = default;
};

// GoogleTest prints a failed comparison through this operator. The flags run together: Arial at
// 12pt, bold and underlined, reads "Arial 12pt 101".
std::ostream& operator<<(std::ostream& out, const SFontData& f)
{
    return out << f.face.toStdString() << " " << f.size.toStdString() << " " << f.bold << f.italic
               << f.underline;
}

SFontData FontDataOf(const CDlgSelectFont& dialog)
{
    SFontData f;
    dialog.GetFontData(f.face, f.size, f.bold, f.italic, f.underline);
    return f;
}

// The dialog's controls carry their decimal ID as object name. A missing one fails the test but
// does not end it, and the caller gets null.
template <class T> T* FontControl(QDialog* dialog, int id)
{
    auto* control = dialog->findChild<T*>(QString::number(id));
    EXPECT_NE(control, nullptr) << id;
    return control;
}

// The old text is removed first, so that the keys typed afterwards make up the whole value.
void TypeInto(QComboBox* combo, const QString& text)
{
    combo->lineEdit()->selectAll();
    QTest::keyClick(combo->lineEdit(), Qt::Key_Delete);
    QTest::keyClicks(combo->lineEdit(), text);
}
} // namespace

// Both cases make the same edits and differ only in the closing button. One click each turns bold
// from 1 to 0 and italic from 0 to 1, while underline stays 1; Cancel has to give back all five
// given values.
TEST(DlgSelectFont, ShowsWhatWasSetAndGivesWhatTheUserAcceptedOrElseWhatWasSet)
{
    const SFontData given{"Arial", "12pt", 1, 0, 1};
    const struct
    {
        const char* name;
        int button;
        int answer;
        SFontData expected;
    } cases[] = {
        {"OK", IDOK, IDOK, {"My Own Face", "1.2em", 0, 1, 1}},
        {"Cancel", IDCANCEL, IDCANCEL, given},
    };
    for (const auto& c : cases) {
        CDlgSelectFont dialog;
        dialog.SetFontData(given.face, given.size, given.bold, given.italic, given.underline);
        // Queued before DoModal, which does not return until the dialog is closed. The captured
        // references stay valid because the function runs within the same pass of the loop.
        BvnTestPrompts().QueueDialog([&](QDialog* d) {
            auto* face = FontControl<QComboBox>(d, CDlgSelectFont::IDC_SELFONT_FACE);
            auto* size = FontControl<QComboBox>(d, CDlgSelectFont::IDC_SELFONT_SIZE);
            EXPECT_EQ(face->currentText(), "Arial");
            EXPECT_EQ(size->currentText(), "12pt");
            EXPECT_TRUE(FontControl<QCheckBox>(d, CDlgSelectFont::IDC_SELFONT_BOLD)->isChecked());
            EXPECT_FALSE(FontControl<QCheckBox>(d, CDlgSelectFont::IDC_SELFONT_ITALIC)->isChecked());
            EXPECT_TRUE(FontControl<QCheckBox>(d, CDlgSelectFont::IDC_SELFONT_UNDERLINE)->isChecked());
            BvnSaveWidgetPicture(d, "attrpanel");

            TypeInto(face, "My Own Face");
            TypeInto(size, "1.2em");
            QTest::mouseClick(FontControl<QCheckBox>(d, CDlgSelectFont::IDC_SELFONT_BOLD), Qt::LeftButton);
            QTest::mouseClick(FontControl<QCheckBox>(d, CDlgSelectFont::IDC_SELFONT_ITALIC), Qt::LeftButton);
            // This click closes the dialog, so it has to come after all edits.
            QTest::mouseClick(FontControl<QPushButton>(d, c.button), Qt::LeftButton);
        });
        EXPECT_EQ(dialog.DoModal(), c.answer) << c.name;
        EXPECT_EQ(FontDataOf(dialog), c.expected) << c.name;
    }
}

TEST(DlgSelectFont, SizeKeywordsAndNonzeroFlagsComeBackAsSet)
{
    CDlgSelectFont dialog;
    // The extra parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ(FontDataOf(dialog), (SFontData{"", "", 0, 0, 0})) << "every value is filled before any is set";
    // Flags of 4 and -1 count as set and come back as 1, so a caller cannot rely on getting its
    // own nonzero value again.
    dialog.SetFontData("Verdana", "x-small", 4, 0, -1);
    BvnTestPrompts().QueueDialog(
        [](QDialog* d) { QTest::mouseClick(FontControl<QPushButton>(d, IDOK), Qt::LeftButton); });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(FontDataOf(dialog), (SFontData{"Verdana", "x-small", 1, 0, 1}));
}
