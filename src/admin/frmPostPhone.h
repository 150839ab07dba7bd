#pragma once
#include <QWidget>

class GridModel;
class QTableView;
class QTreeWidget;

// 电话区号邮政编码: the area codes and postcodes of the cities, by province
class frmPostPhone : public QWidget {
    Q_OBJECT
public:
    explicit frmPostPhone(QWidget* parent = nullptr);

    QTreeWidget* L;
    QTableView* M;
    const GridModel& grid() const { return *m_model; }

    void L_Show();
    // every row ("") or the rows of one province; a fill that fails is told
    // and leaves the grid with what it filled
    void M_Show(const QString& province);

    // its size when it is not maximised
    QSize sizeHint() const override;

protected:
    // the list and the grid follow the window's size
    void resizeEvent(QResizeEvent* event) override;

private:
    GridModel* m_model;
};

// the provinces of PostPhone, each once (an empty or Null one as ""); throws DbError
QStringList PostPhoneProvinces();
// the rows of PostPhone (all for "", else those of the province) into the
// grid, by province; throws DbError, the grid then holding the rows read
// before the failure, or what it held when the failure came before the first
void LoadPostPhone(const QString& province, GridModel& model);
