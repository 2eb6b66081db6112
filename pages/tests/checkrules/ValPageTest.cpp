/*
 * Checks what the base page class gives its derived pages: placement at a placeholder's corner,
 * staying hidden until ShowPage, and reporting changes to a sink except while loading. A small
 * page with one edit stands in for a real one; its edit calls ReportChange on every text change.
 */
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "ValPage.h"
#include "ValPageTestSupport.h"

namespace {
// A page with one edit that reports typing, loaded with a text.
class CEditValPage : public CValPage
{
public:
    CEditValPage() : CValPage(4242) {}
    void Load(const QString& text)
    {
        // setText fires textChanged just as typing does. The scope marks the page as loading until
        // Load returns, so it has to come before setText to hold the report back.
        const CValPageLoadingScope loading(m_bLoading);
        m_pEdit->setText(text);
    }
    // Null until Create has had the controls made, so Load may be called only after Create.
    QLineEdit* m_pEdit = nullptr;

protected:
    void CreateControls() override
    {
        m_pEdit = new QLineEdit(this);
        m_pEdit->setObjectName(QStringLiteral("4243"));
        (new QVBoxLayout(this))->addWidget(m_pEdit);
        connect(m_pEdit, &QLineEdit::textChanged, this, [this] { ReportChange(); });
    }
};
} // namespace

TEST(ValPage, CreateTakesThePlaceholdersCornerAndLeavesBothHidden)
{
    QWidget parent;
    parent.resize(400, 300);
    auto* placeholder = new QWidget(&parent);
    placeholder->setGeometry(30, 40, 10, 10);
    parent.show();
    CEditValPage page;
    CCountingValSink sink;
    EXPECT_EQ(page.Create(&parent, placeholder, &sink), 1);
    EXPECT_EQ(page.parentWidget(), &parent);
    EXPECT_EQ(page.pos(), QPoint(30, 40));
    // Only the corner is taken from the placeholder; its width of 10 is not.
    EXPECT_GT(page.width(), 10);
    EXPECT_FALSE(page.isVisible());
    EXPECT_FALSE(placeholder->isVisible());
    page.ShowPage();
    EXPECT_TRUE(page.isVisible());
    EXPECT_EQ(page.objectName(), "4242");
    // The page's base operations do nothing and succeed.
    EXPECT_EQ(page.LoadElement(nullptr), 1);
    EXPECT_EQ(page.SaveElement(nullptr), 1);
    page.setParent(nullptr);
}

TEST(ValPage, OnlyTheUsersChangesReachTheSink)
{
    QWidget parent;
    CEditValPage page;
    CCountingValSink sink;
    page.Create(&parent, nullptr, &sink);
    page.Load(QStringLiteral("loaded"));
    EXPECT_EQ(sink.m_nUpdates, 0);
    EXPECT_FALSE(page.IsLoading());
    QTest::keyClicks(page.m_pEdit, "ab");
    // Each key changes the text once, so "ab" makes two reports.
    EXPECT_EQ(sink.m_nUpdates, 2);
    // Without a sink nothing is reported and nothing fails.
    page.Create(&parent, nullptr, nullptr);
    QTest::keyClicks(page.m_pEdit, "c");
    EXPECT_EQ(sink.m_nUpdates, 2);
    page.setParent(nullptr);
}
