#include "EditorPage.h"

#include "common/Twips.h"
#include "widgets/WindowSize.h"

#include <QGridLayout>
#include <QLayout>
#include <QTabWidget>
#include <QWidget>
#include <QWidgetItem>
#include <utility>

namespace {

// the tab control the page is shown in; nullptr for a page made alone
const QTabWidget* tabsOf(const QWidget* page)
{
    for (const QWidget* p = page->parentWidget(); p; p = p->parentWidget())
        if (const auto* tabs = qobject_cast<const QTabWidget*>(p))
            return tabs;
    return nullptr;
}

// the page's one frame: the tab control less 510 twips wide and 960 high,
// centred on the page; never smaller than what the frame holds needs, the
// page's whole room if that is less. Asking, the page asks for the frame's
// own size and the rule's room around it, so the frame gets at least its own.
class FrameOnPage : public QLayout {
public:
    FrameOnPage(QWidget* page, QWidget* frame) : QLayout(page), m_frame(new QWidgetItem(frame))
    {
        setContentsMargins(0, 0, 0, 0);
    }
    ~FrameOnPage() override { delete m_frame; }

    void addItem(QLayoutItem* item) override { delete item; }
    int count() const override { return m_frame ? 1 : 0; }
    QLayoutItem* itemAt(int index) const override { return index == 0 ? m_frame : nullptr; }
    QLayoutItem* takeAt(int index) override
    {
        if (index != 0)
            return nullptr;
        return std::exchange(m_frame, nullptr);
    }
    QSize sizeHint() const override
    {
        return m_frame ? m_frame->sizeHint() + QSize(kLess.width() / kTwipsPerPixel, kLess.height() / kTwipsPerPixel)
                       : QSize();
    }
    QSize minimumSize() const override { return m_frame ? m_frame->minimumSize() : QSize(); }
    void setGeometry(const QRect& rect) override
    {
        QLayout::setGeometry(rect);
        if (!m_frame)
            return;
        const QTabWidget* tabs = tabsOf(parentWidget());
        QSize size = tabs ? LessTwips(tabs->size(), kLess.width(), kLess.height()) : rect.size();
        size = size.expandedTo(m_frame->minimumSize()).boundedTo(rect.size());
        const QPoint offset((rect.width() - size.width()) / 2, (rect.height() - size.height()) / 2);
        m_frame->setGeometry(QRect(rect.topLeft() + offset, size));
    }

private:
    static constexpr QSize kLess{510, 960};
    QLayoutItem* m_frame;
};

// a list that its frame sizes: the frame less the twips given, from the top
// of its cell and centred across the frame
class ListInFrame : public QWidgetItem {
public:
    ListInFrame(QWidget* list, QSize lessTwips) : QWidgetItem(list), m_less(lessTwips) {}
    void setGeometry(const QRect& rect) override
    {
        const QWidget* frame = widget()->parentWidget();
        const QSize size = LessTwips(frame->size(), m_less.width(), m_less.height()).expandedTo(minimumSize());
        QWidgetItem::setGeometry(QRect((frame->width() - size.width()) / 2, rect.top(), size.width(), size.height()));
    }

private:
    QSize m_less;
};

} // namespace

void PlaceFrame(QWidget* page, QWidget* frame) { new FrameOnPage(page, frame); }

void AddFrameList(QGridLayout* grid, QWidget* list, int row, int columns, int lessHeightTwips)
{
    grid->addItem(new ListInFrame(list, QSize(480, lessHeightTwips)), row, 0, 1, columns);
}
