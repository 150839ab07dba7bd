#include "WidgetHelpers.h"

#include "Controls.h"

#include "common/UiSeam.h"
#include "common/mdlDbConn.h"
#include "common/mdlFunction.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPersistentModelIndex>
#include <QSqlRecord>

namespace {
template <typename Add>
void loadColumn(const QString& procedure, const QString& sql, const QVariantList& params, const QString& field,
                Add add)
{
    try {
        QSqlQuery q = Db::exec(sql, params);
        int index = -1;
        while (Db::nextRow(q)) {
            if (index < 0) {
                index = q.record().indexOf(field);
                if (index < 0)
                    throw DbError(QStringLiteral("查询中没有字段 ") + field);
            }
            add(NullToEmpty(q.value(index)).toString());
        }
    } catch (const DbError& e) {
        Ui::errorMsg(procedure, e.text);
    }
}
}

namespace {
// the row chosen in a list: a click (on the row already chosen too), or the
// keys choosing a row. A press that chooses a row has shown it already; the
// click that ends the press (or a double click's second) shows it no second
// time.
class ItemChoice : public QObject {
public:
    ItemChoice(QAbstractItemView* list, const std::function<void(const QModelIndex&)>& chosen, ChosenBy by)
        : QObject(list), m_list(list), m_chosen(chosen)
    {
        list->viewport()->installEventFilter(this);
        if (by == ChosenBy::Selection)
            connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                    [this](const QItemSelection& selected) {
                        if (!selected.isEmpty())
                            choose(selected.indexes().constFirst());
                    });
        else
            connect(list->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &ItemChoice::choose);
        connect(list, &QAbstractItemView::clicked, this, &ItemChoice::choose);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress)
            m_shown = QPersistentModelIndex();
        return QObject::eventFilter(watched, event);
    }

private:
    void choose(const QModelIndex& index)
    {
        // a list filled with its signals blocked chooses nothing meanwhile
        if (m_list->signalsBlocked() || !index.isValid())
            return;
        const QModelIndex row = index.siblingAtColumn(0);
        if (row == m_shown)
            return;
        m_shown = row;
        m_chosen(row);
    }

    QAbstractItemView* m_list;
    std::function<void(const QModelIndex&)> m_chosen;
    QPersistentModelIndex m_shown;   // the row shown since the press began
};
} // namespace

void SetComboEditable(QComboBox* box, bool editable)
{
    box->setEditable(editable);
    // Qt gives a new line box a completer that completes inline and, when
    // the box is left, swaps the text for an item of another letter case
    if (QLineEdit* line = box->lineEdit())
        line->setCompleter(nullptr);
}

void OnItemChosen(QAbstractItemView* list, const std::function<void(const QModelIndex&)>& chosen, ChosenBy by)
{
    new ItemChoice(list, chosen, by);
}

void LoadListBox(const QString& sql, const QVariantList& params, QListWidget* box, const QString& field)
{
    box->clear();
    QStringList items;
    loadColumn(QStringLiteral("LoadListBox"), sql, params, field, [&](const QString& v) { items << v; });
    box->addItems(items);
}

void LoadComboBox(const QString& sql, const QVariantList& params, QComboBox* box, const QString& field)
{
    box->clear();
    QStringList items;
    loadColumn(QStringLiteral("LoadComboBox"), sql, params, field, [&](const QString& v) {
        if (!v.isEmpty())
            items << v;
    });
    box->addItems(items);
    // Qt makes the first item current when items join an empty box; none is
    // current, and an editable box shows no text
    box->setCurrentIndex(-1);
}

void ShowComboText(QComboBox* box, const QString& text)
{
    // the item that holds this very text (case and spaces alike) is current,
    // so Down and Up step on from it; a text that no item holds, or none,
    // leaves no item current
    box->setCurrentIndex(text.isEmpty() ? -1 : box->findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive));
    // a stored text whole, whatever the box's typing limit
    if (QLineEdit* line = box->lineEdit())
        ShowWhole(line, text);
    else
        box->setEditText(text);
}

void LoadCompareOps(QComboBox* box)
{
    box->clear();
    box->addItems({QString(), QStringLiteral("<"), QStringLiteral("<="), QStringLiteral("="), QStringLiteral(">"),
                   QStringLiteral(">=")});
    box->setCurrentIndex(0);
}

void LoadNumberCombo(QComboBox* box, qint64 first, qint64 last)
{
    box->clear();
    QStringList items;
    for (qint64 i = first; i <= last; ++i)
        items << QString::number(i);
    box->addItems(items);
    box->setCurrentIndex(0);
}

bool CheckComboText(QComboBox* box, const QString& caption)
{
    // an item as it stands (" 张三", a user of that name) or the text without
    // the blanks around it ("张三 " typed)
    const QString typed = box->currentText();
    // only the blanks (U+0020) at the ends go: a full-width blank or a tab
    // is part of the text, which then names no item
    const QString t = TrimBlanks(typed);
    if (t.isEmpty())
        return true;
    for (int i = 0; i < box->count(); ++i)
        if (box->itemText(i) == t || box->itemText(i) == typed)
            return true;
    box->setFocus();
    Ui::msg(caption + QStringLiteral("不存在,请重新选择输入"), Ui::Icon::Exclamation);
    return false;
}

bool FormIsLoaded(const QString& name)
{
    const auto tops = QApplication::topLevelWidgets();
    for (QWidget* w : tops) {
        if (!w || qobject_cast<QMainWindow*>(w))
            continue;
        if (w->objectName() == name)
            return true;
    }
    for (QWidget* w : tops) {
        auto* mw = qobject_cast<QMainWindow*>(w);
        if (!mw)
            continue;
        for (QMdiArea* area : mw->findChildren<QMdiArea*>())
            for (QMdiSubWindow* sub : area->subWindowList())
                if (sub->widget() && sub->widget()->objectName() == name)
                    return true;
    }
    return false;
}

