/*
 * Works out the order in which Tab visits a window's controls and sets it. Walk collects the
 * controls from the layouts, TabOrderOf drops the read-only boxes that are not marked as kept, and
 * ArrangeTabOrder adjusts focus policies and chains the result. SetTabChain skips the walk and
 * chains the caller's own list. The mark is a dynamic property on the box, shared by the walk's
 * filter, KeepTabStop and SetBoxLocked.
 */
#include "TabOrder.h"

#include <QAbstractSpinBox>
#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <algorithm>

namespace {

// a box a clerk types into or reads a value from
bool isBox(const QWidget* w)
{
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
           qobject_cast<const QTextEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w);
}

bool isReadOnlyBox(const QWidget* w)
{
    if (const auto* e = qobject_cast<const QLineEdit*>(w))
        return e->isReadOnly();
    if (const auto* e = qobject_cast<const QPlainTextEdit*>(w))
        return e->isReadOnly();
    if (const auto* e = qobject_cast<const QTextEdit*>(w))
        return e->isReadOnly();
    if (const auto* e = qobject_cast<const QAbstractSpinBox*>(w))
        return e->isReadOnly();
    // Combos and buttons end here, so leftOut never drops them.
    return false;
}

const char* const kKeepsTabStop = "keepsTabStop";

bool keepsTabStop(const QWidget* w) { return w->property(kKeepsTabStop).toBool(); }

// a read-only box that Tab passes by
bool leftOut(const QWidget* w) { return isReadOnlyBox(w) && !keepsTabStop(w); }

void chain(QList<QWidget*> order)
{
    // a tab control takes its place in the chain by its tab bar: the control
    // itself holds its pages' boxes, and ordering an ancestor before its own
    // boxes would close the chain on them
    for (QWidget*& w : order)
        if (auto* tabs = qobject_cast<QTabWidget*>(w))
            w = tabs->tabBar();
    // Runs front to back, because each call places the second control right after the first.
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

// the box a clerk types into or chooses from; the line box inside a combo or
// a date box stands for its owner
QWidget* inputBoxOf(QWidget* w)
{
    if (!w)
        return nullptr;
    if (QWidget* owner = w->parentWidget();
        owner && (qobject_cast<QComboBox*>(owner) || qobject_cast<QAbstractSpinBox*>(owner)))
        w = owner;
    return (isBox(w) || qobject_cast<QComboBox*>(w)) && !leftOut(w) ? w : nullptr;
}

// Depth-first collector: widget() decides whether a control is a stop or a holder, container()
// goes through a holder's layout and then its remaining children, and layout() hands its items
// back to widget() in reading order. m_seen spans the walk, so a control that container() meets
// again among the children is not listed twice.
class Walk {
public:
    explicit Walk(QWidget* window) : m_window(window) {}

    QList<QWidget*> run()
    {
        m_seen.insert(m_window);
        container(m_window);
        return m_out;
    }

private:
    void widget(QWidget* w)
    {
        if (!w || m_seen.contains(w) || w->isWindow())
            return;
        m_seen.insert(w);
        // Tab controls and scroll areas accept Tab focus themselves, so both tests must come
        // before the focus test, which would list them and never reach the boxes inside.
        if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
            m_out << tabs;
            for (int i = 0; i < tabs->count(); ++i)
                widget(tabs->widget(i));
            return;
        }
        if (auto* scroll = qobject_cast<QScrollArea*>(w)) {
            widget(scroll->widget());
            return;
        }
        // A stop is not entered, which keeps the line box inside a combo or date box out of the
        // list. A control without Tab focus, such as a plain panel, is searched for stops instead.
        if (w->focusPolicy() & Qt::TabFocus) {
            m_out << w;
            return;
        }
        container(w);
    }

    void container(QWidget* c)
    {
        if (c->layout())
            layout(c->layout());
        // controls placed without a layout, by their position
        QList<QWidget*> rest;
        for (QWidget* child : c->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!m_seen.contains(child) && !child->isWindow())
                rest << child;
        std::stable_sort(rest.begin(), rest.end(), [](const QWidget* a, const QWidget* b) {
            // Rows go by exact y: a control at (200, 10) comes before one at (20, 12).
            return a->y() != b->y() ? a->y() < b->y() : a->x() < b->x();
        });
        for (QWidget* child : rest)
            widget(child);
    }

    void layout(QLayout* l)
    {
        // Indexes are sorted, not the layout, since itemAt() counts in the order items were added.
        // A grid item added last at row 0, column 1 still comes before one at row 1, column 0.
        QList<int> items;
        for (int i = 0; i < l->count(); ++i)
            items << i;
        if (auto* grid = qobject_cast<QGridLayout*>(l)) {
            auto cell = [grid](int i) {
                int row = 0, col = 0, rows = 0, cols = 0;
                grid->getItemPosition(i, &row, &col, &rows, &cols);
                return std::pair(row, col);
            };
            std::stable_sort(items.begin(), items.end(), [&](int a, int b) { return cell(a) < cell(b); });
        } else if (auto* form = qobject_cast<QFormLayout*>(l)) {
            auto cell = [form](int i) {
                int row = 0;
                QFormLayout::ItemRole role = QFormLayout::LabelRole;
                form->getItemPosition(i, &row, &role);
                return std::pair(row, int(role));
            };
            std::stable_sort(items.begin(), items.end(), [&](int a, int b) { return cell(a) < cell(b); });
        } else if (auto* box = qobject_cast<QBoxLayout*>(l)) {
            // These directions place the first item at the right or the bottom, so reversing gives
            // left to right and top to bottom.
            if (box->direction() == QBoxLayout::RightToLeft || box->direction() == QBoxLayout::BottomToTop)
                std::reverse(items.begin(), items.end());
        }
        for (int i : items) {
            QLayoutItem* item = l->itemAt(i);
            if (item->widget())
                widget(item->widget());
            else if (item->layout())
                layout(item->layout());
        }
    }

    QWidget* m_window;
    QSet<QWidget*> m_seen;
    QList<QWidget*> m_out;
};

} // namespace

QList<QWidget*> TabOrderOf(QWidget* window)
{
    QList<QWidget*> order = Walk(window).run();
    order.removeIf(leftOut);
    return order;
}

void ArrangeTabOrder(QWidget* window)
{
    // Unfiltered, because the read-only boxes are the ones that need their policy changed.
    const QList<QWidget*> all = Walk(window).run();
    for (QWidget* w : all) {
        if (auto* e = qobject_cast<QPlainTextEdit*>(w))
            e->setTabChangesFocus(true);
        if (auto* e = qobject_cast<QTextEdit*>(w))
            e->setTabChangesFocus(true);
        if (leftOut(w))
            w->setFocusPolicy(Qt::ClickFocus);
    }
    chain(TabOrderOf(window));
}

void SetTabChain(QList<QWidget*> order)
{
    for (QWidget* w : order)
        if (isBox(w))
            KeepTabStop(w);
    chain(order);
}

void KeepTabStop(QWidget* box)
{
    box->setProperty(kKeepsTabStop, true);
    // Gives the stop back to a box that ArrangeTabOrder or SetBoxLocked had set to click focus;
    // its place in the chain is not touched.
    if (!(box->focusPolicy() & Qt::TabFocus))
        box->setFocusPolicy(Qt::StrongFocus);
}

void SetBoxLocked(QLineEdit* box, bool locked)
{
    box->setReadOnly(locked);
    // Only the policy changes, not the chain, so a box locked and unlocked later returns to the
    // same place.
    box->setFocusPolicy(locked && !keepsTabStop(box) ? Qt::ClickFocus : Qt::StrongFocus);
}

QWidget* FirstInputBox(QWidget* window)
{
    // isVisibleTo() also holds before the window itself is shown, and it rules out boxes on a tab
    // page that is not the current one.
    for (QWidget* w : TabOrderOf(window))
        if (QWidget* box = inputBoxOf(w); box && box->isEnabled() && box->isVisibleTo(window))
            return box;
    return nullptr;
}

void FocusFirstBox(QWidget* window)
{
    if (QWidget* box = FirstInputBox(window))
        box->setFocus(Qt::OtherFocusReason);
}
