#pragma once
#include "Reminder.h"

#include <QWidget>
#include <array>

class GridModel;
class QTabWidget;
class QTableView;

// 提醒预警: what falls due, one tab a list; the edition chooses the tabs.
// The lists are read when the window loads; a work plan or a contract opened
// from its row is read again after its window closed.
class frmRemind : public QWidget {
    Q_OBJECT
public:
    explicit frmRemind(QWidget* parent = nullptr);

    QTabWidget* SSTab1;
    std::array<QTableView*, 4> grids{};   // M, M1, M2, M3
    const GridModel& grid(Reminder::List list) const { return *m_models[list]; }

    // fills a list and sets its tab's caption; a failure is told and the
    // caption stays
    void Show(Reminder::List list);
    // the row action of M and M1: the right, then the edit window on the
    // row's record, then the list again
    void RowAction(Reminder::List list, int row);

    // wide enough for every column of its lists
    QSize sizeHint() const override;

protected:
    // the tab control and the grids follow the window's size
    void resizeEvent(QResizeEvent* event) override;

private:
    std::array<GridModel*, 4> m_models;
};
