// A panel that holds every program control in each of its states, written as
// a picture; the states drawn are checked where their colours tell them apart.
#include <QApplication>
#include <QEnterEvent>
#include <QGridLayout>
#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "ColorButton.h"
#include "ColorRef.h"
#include "HTMLStaticEx2.h"
#include "QletButton.h"
#include "QletGroupBox.h"
#include "QletHyperLink.h"
#include "RecordingPrompts.h"
#include "StaticSeparator.h"
#include "WidgetPictures.h"
#include "XCheckBox.h"
#include "XComboBox.h"
#include "XDialog.h"
#include "XEdit.h"
#include "XListBox.h"
#include "XListControl.h"
#include "XPictureCtrl.h"
#include "testsettings.h"

namespace {
// Builds one modal panel, puts its edits, combo boxes and check boxes into four states, then
// compares border pixels of the edits and combo boxes with the expected colours and saves the
// picture. Control runs from the test through DoModal into the queued callback, which sizes the
// panel, applies the states, grabs the image and rejects the dialog so that DoModal returns. The
// states, their names, the control lists and the expected colours are matched by column index
// alone, so a change in the order of one needs the same change in the others.
enum class EPanelState { Normal, Hover, Focus, Disabled };

// Puts control into state as the user would see it. One control of a window
// can hold the focus: the others are told they have it.
void ShowPanelState(QWidget* control, CUIColorHandler& handler, EPanelState state)
{
    switch (state) {
    case EPanelState::Normal: {
        // Wherever the pointer was left.
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(control, &leave);
        break;
    }
    case EPanelState::Hover: {
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QApplication::sendEvent(control, &enter);
        break;
    }
    case EPanelState::Focus:
        // The handler is called directly and the real keyboard focus does not move, so this
        // control draws as focused while hasFocus() on it can still be false.
        handler.OnSetFocus();
        break;
    case EPanelState::Disabled:
        control->setEnabled(false);
        break;
    }
}

// Indexed in step with kPanelStates: entry 2 is "focus" and EPanelState::Focus. The names serve as
// column headings and as the text of a failed colour check.
const char* const kPanelStateNames[] = {"normal", "hover", "focus", "disabled"};
constexpr EPanelState kPanelStates[] = {EPanelState::Normal, EPanelState::Hover, EPanelState::Focus,
                                        EPanelState::Disabled};

// OnInitDialog fills the lists and ApplyStates indexes them without a check, so ApplyStates may
// run only once the controls exist. The lists hold plain pointers; the controls are children of
// the panel, which deletes them.
class CControlPanel : public CXDialog
{
public:
    CControlPanel() : CXDialog(2908) {}

    QList<CXEdit*> edits;
    QList<CXComboBox*> combos;

protected:
    bool OnInitDialog() override
    {
        setWindowTitle("Program controls");
        // Column 0 holds the row labels, so state column n sits in grid column n + 1.
        auto* grid = new QGridLayout(this);
        for (int column = 0; column < 4; ++column)
            grid->addWidget(new QLabel(kPanelStateNames[column], this), 0, column + 1);

        int row = 1;
        grid->addWidget(new QLabel("Edit", this), row, 0);
        for (int column = 0; column < 4; ++column) {
            auto* edit = new CXEdit(this);
            edit->setText("name@example.org");
            grid->addWidget(edit, row, column + 1);
            edits.append(edit);
        }
        ++row;
        grid->addWidget(new QLabel("Combo box", this), row, 0);
        for (int column = 0; column < 4; ++column) {
            auto* combo = new CXComboBox(this);
            combo->addItems({"Left Center", "Right Top"});
            grid->addWidget(combo, row, column + 1);
            combos.append(combo);
        }
        ++row;
        grid->addWidget(new QLabel("Check box", this), row, 0);
        for (int column = 0; column < 4; ++column) {
            // Columns 0 and 2 (normal, focus) are checked, columns 1 and 3 (hover, disabled) are
            // not. Both kinds of box thus appear without a second row.
            auto* check = new CXCheckBox(column % 2 ? "Unchecked" : "Checked", this);
            check->setChecked(column % 2 == 0);
            grid->addWidget(check, row, column + 1);
            checks.append(check);
        }
        ++row;
        grid->addWidget(new QLabel("Buttons", this), row, 0);
        // From this row on the columns no longer stand for the four states. Each control is given
        // its look here, and ApplyStates leaves it alone.
        auto* normal = new CQletButton("&Save", this);
        auto* pressed = new CQletButton("Pressed", this);
        pressed->setDown(true);
        auto* disabled = new CQletButton("Disabled", this);
        disabled->setEnabled(false);
        auto* byDefault = new CQletButton("Default", this);
        byDefault->setDefault(true);
        grid->addWidget(normal, row, 1);
        grid->addWidget(pressed, row, 2);
        grid->addWidget(disabled, row, 3);
        grid->addWidget(byDefault, row, 4);
        ++row;
        grid->addWidget(new QLabel("Tool, image, colour", this), row, 0);
        auto* tool = new CToolButton("Butt&on", this);
        // The tool button gets its hover at once, as it is in none of the lists that ApplyStates
        // walks.
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QApplication::sendEvent(tool, &enter);
        grid->addWidget(tool, row, 1);
        grid->addWidget(new CXImageButton("logo.png", this), row, 2);
        auto* colour = new CColorButton(this);
        colour->SetColor(0x3366CC);
        grid->addWidget(colour, row, 3);
        auto* picture = new CXPictureCtrl(this);
        picture->setMinimumSize(40, 30);
        picture->SetPicture("logo.png");
        grid->addWidget(picture, row, 4);
        ++row;
        grid->addWidget(new QLabel("Lists", this), row, 0);
        auto* list = new CXListBox(this);
        list->addItems({"Arial", "Verdana", "Tahoma"});
        list->setMaximumHeight(70);
        grid->addWidget(list, row, 1);
        auto* columns = new CXListControl(this);
        columns->setHeaderLabels({"Field", "Type"});
        columns->addTopLevelItem(new QTreeWidgetItem({"Name", "text"}));
        columns->addTopLevelItem(new QTreeWidgetItem({"Email", "email"}));
        columns->topLevelItem(1)->setSelected(true);
        columns->setMaximumHeight(70);
        grid->addWidget(columns, row, 2);
        auto* nice = new CNiceListBox(this);
        nice->addItems({"Name", "Email"});
        nice->setMaximumHeight(70);
        grid->addWidget(nice, row, 3);
        auto* multi = new CXMultiLineEdit(this);
        multi->SetMultiLineText("Dear visitor,\nthank you.");
        multi->setMaximumHeight(70);
        grid->addWidget(multi, row, 4);
        ++row;
        // The separator without text spans grid columns 0 and 1, the one with text columns 2 to 4,
        // so together they fill the row.
        grid->addWidget(new CStaticSeparator(QString(), this), row, 0, 1, 2);
        grid->addWidget(new CStaticSeparator("Form submission", this), row, 2, 1, 3);
        ++row;
        auto* link = new CQletHyperLink("https://maker.example.org/help", this);
        grid->addWidget(link, row, 0, 1, 2);
        auto* group = new CQletGroupBox("Mail format", this);
        auto* inner = new QGridLayout(group);
        inner->addWidget(new CXCheckBox("HTML mail", group), 0, 0);
        grid->addWidget(group, row, 2, 1, 3);
        ++row;
        auto* html = new CHTMLStaticEx2(this);
        html->setMinimumHeight(50);
        html->SetHtmlText(
            "<b>Note:</b> the form is sent to the address in the <a href='https://x.example'>"
            "settings</a>. <i>Line two</i> of the text.<br>Line three<br>Line four<br>Line five");
        grid->addWidget(html, row, 0, 1, 5);
        return true;
    }

private:
    QList<CXCheckBox*> checks;

public:
    void ApplyStates()
    {
        // The first edit took the focus when the panel was shown.
        edits[0]->clearFocus();
        // Each column of the three lists gets one state: column 1, for example, sends an enter
        // event to the second edit, combo box and check box.
        for (int column = 0; column < 4; ++column) {
            ShowPanelState(edits[column], edits[column]->GetColorHandler(), kPanelStates[column]);
            ShowPanelState(combos[column], combos[column]->GetColorHandler(), kPanelStates[column]);
            ShowPanelState(checks[column], checks[column]->GetColorHandler(), kPanelStates[column]);
        }
    }
};
} // namespace

TEST(ControlPictures, APanelOfEveryControlInEachState)
{
    // Declared before the panel, so the folder and its logo.png outlive the controls that name the
    // file; the destructor removes them.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QImage logo(64, 48, QImage::Format_ARGB32);
    logo.fill(QColor(0x33, 0x66, 0xCC));
    ASSERT_TRUE(logo.save(folder.filePath("logo.png"), "PNG"));
    // Set before the panel is built, because OnInitDialog names logo.png without a folder. Both
    // ASSERTs stand above this line, so a failed one cannot leave the setting behind.
    BvnSetAppSettingValue("AppImagesLocation", folder.path());

    CControlPanel panel;
    // Queued before DoModal, which blocks until the dialog closes. The callback may hold panel by
    // reference because it runs inside that call.
    BvnTestPrompts().QueueDialog([&panel](QDialog* shown) {
        shown->resize(760, 520);
        // Lets the layout settle after the resize. The states come after it, so that pending
        // events do not alter them before the grab.
        QApplication::processEvents();
        panel.ApplyStates();
        const QImage picture = shown->grab().toImage();
        // One border colour for each column: 0xBB8080 normal, 0x800000 hover, 0x000080 focus,
        // 0x999999 disabled. All four differ, so a control drawn in another column's state fails.
        const quint32 borders[] = {0xBB8080, 0x800000, 0x000080, 0x999999};
        for (int column = 0; column < 4; ++column) {
            const QRect edit = panel.edits[column]->geometry();
            // Samples the middle of the edit's top edge. geometry() is relative to the panel and
            // the grab is of the panel, so the coordinates need no mapping.
            EXPECT_EQ(picture.pixelColor(edit.center().x(), edit.top()), BvnColorFromRef(borders[column]))
                << kPanelStateNames[column];
            const QRect combo = panel.combos[column]->geometry();
            // Samples the combo box's lower edge, 5 pixels in to keep off the corner.
            // QRect::bottom() is the last row inside: top 40 and height 22 give 61.
            EXPECT_EQ(picture.pixelColor(combo.left() + 5, combo.bottom()), BvnColorFromRef(borders[column]))
                << kPanelStateNames[column];
        }
        EXPECT_FALSE(BvnSaveWidgetPicture(shown, "widgetry").isEmpty());
        shown->reject();
    });
    panel.DoModal();
    BvnRemoveAppSettingValue("AppImagesLocation");
}
