/*
 * Implements a dialog that stands in for the wizard's main window: it places a title, a page area
 * and four buttons, and passes clicks to the sheet handler. The handler calls back through the UI
 * interface to enable buttons and set titles, and the host logs what it receives for tests to
 * read. Pages are added first, then Start shows the window and creates them.
 */
#include "PageTestHost.h"

#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {
constexpr int kButtonWidth = 88;
constexpr int kButtonHeight = 26;
} // namespace

CPageTestHost::CPageTestHost(CAbstractDataStore* document) : m_handler(this, document)
{
    setWindowTitle("Pages");
    m_pTitle = new QLabel(this);
    QFont bold = m_pTitle->font();
    bold.setBold(true);
    m_pTitle->setFont(bold);

    m_pBack = AddButton("< &Back", ButtonBack);
    m_pNext = AddButton("&Next >", ButtonNext);
    m_pFinish = AddButton("&Finish", ButtonFinish);
    m_pCancel = AddButton("Cancel", ButtonCancel);
    m_pNext->setDefault(true);
    // AddButton has already connected the recording of the press, and Qt runs slots in the order
    // they were connected. A press is therefore logged before the handler acts on it.
    connect(m_pBack, &QPushButton::clicked, this, [this] { m_handler.OnBack(); });
    connect(m_pNext, &QPushButton::clicked, this, [this] { m_handler.OnNext(); });
    // The dialog is accepted only if the handler agrees to finish; a refused press is still in the
    // log.
    connect(m_pFinish, &QPushButton::clicked, this, [this] {
        if (m_handler.OnFinish())
            accept();
    });
    connect(m_pCancel, &QPushButton::clicked, this, &QDialog::reject);
    LayOut();
}

void CPageTestHost::LayOut()
{
    // With the default 560x320 page area this gives 12 * 2 + 560 = 584 by 44 + 320 + 12 + 26 + 12
    // = 414.
    const int width = kPageLeft * 2 + m_pageSize.width();
    const int height = kPageTop + m_pageSize.height() + 12 + kButtonHeight + 12;
    setFixedSize(width, height);
    m_pTitle->setGeometry(kPageLeft, 10, m_pageSize.width(), 24);
    // Right-aligns the row with the page area. At width 584 the buttons start at 196, 292, 388 and
    // 484, and the last ends at 572, which is 12 + 560.
    int left = width - 4 * (kButtonWidth + 8) - 4;
    for (QPushButton* button : {m_pBack, m_pNext, m_pFinish, m_pCancel}) {
        button->setGeometry(left, height - 12 - kButtonHeight, kButtonWidth, kButtonHeight);
        left += kButtonWidth + 8;
    }
}

void CPageTestHost::SetPageSize(int width, int height)
{
    // Stored first, because both LayOut and GetPageArea work from it.
    m_pageSize = QSize(width, height);
    LayOut();
    m_handler.ResizePages(GetPageArea());
}

CPageTestHost::~CPageTestHost()
{
    // The pages belong to the test: the ones still alive are given back
    // before the host goes.
    const QObjectList children = this->children();
    // Walks a copy of the child list, as setParent(nullptr) changes the real one. Pages left in
    // place would be deleted with the host although the test owns them. Pages already destroyed
    // are no longer children, so the handler's pointers are merely compared here.
    for (QObject* child : children) {
        auto* page = dynamic_cast<CAbstractPage*>(child);
        for (int i = 0; page && i < m_handler.GetPageCount(); ++i) {
            if (m_handler.GetPage(i) == page) {
                if (auto* widget = qobject_cast<QWidget*>(child))
                    widget->setParent(nullptr);
                break;
            }
        }
    }
}

QPushButton* CPageTestHost::AddButton(const QString& text, EButtonType type)
{
    auto* button = new QPushButton(text, this);
    connect(button, &QPushButton::clicked, this, [this, type] { m_pressed << type; });
    return button;
}

void CPageTestHost::AddPage(CAbstractPage* page)
{
    m_handler.AddPage(page);
}

bool CPageTestHost::Start()
{
    show();
    // Focus moves only in the active window: pages that set it are checked.
    activateWindow();
    // The result is not checked: if the window never becomes active, Start goes on after the
    // timeout.
    QTest::qWaitForWindowActive(this);
    if (!m_handler.CreatePages())
        return false;
    // The sink is set once the pages exist, and not at all if creating them failed.
    for (int i = 0; i < m_handler.GetPageCount(); ++i)
        m_handler.GetPage(i)->SetPageEventSink(this);
    return true;
}

CRect CPageTestHost::GetPageArea() const
{
    return CRect(kPageLeft, kPageTop, kPageLeft + m_pageSize.width(), kPageTop + m_pageSize.height());
}

bool CPageTestHost::IsNextEnabled() const
{
    return m_pNext->isEnabled();
}

bool CPageTestHost::IsBackEnabled() const
{
    return m_pBack->isEnabled();
}

QWidget* CPageTestHost::GetUIHandle()
{
    return this;
}

void CPageTestHost::GetTopPosForPages(int* x, int* y)
{
    *x = kPageLeft;
    *y = kPageTop;
}

void CPageTestHost::DisableNextButton()
{
    m_pNext->setEnabled(false);
}

void CPageTestHost::DisableBackButton()
{
    m_pBack->setEnabled(false);
}

void CPageTestHost::EnableBackButton()
{
    m_pBack->setEnabled(true);
}

void CPageTestHost::EnableNextButton()
{
    m_pNext->setEnabled(true);
}

QPushButton* CPageTestHost::GetButton(EButtonType type)
{
    switch (type) {
    case ButtonNext:
        return m_pNext;
    case ButtonBack:
        return m_pBack;
    case ButtonFinish:
        return m_pFinish;
    case ButtonCancel:
        return m_pCancel;
    }
    // Reached for a value outside the four kinds, so callers can get null.
    return nullptr;
}

void CPageTestHost::UpdateTitle(unsigned iconBitmapId, const QString& title)
{
    // Repeated titles are logged again, not merged. The icon is recorded but not drawn.
    m_titles.append({iconBitmapId, title});
    m_pTitle->setText(title);
}

void CPageTestHost::OnPageSequenceChange()
{
    m_sequenceChanges << m_handler.GetPageEnabledStates();
}
