// The query picker: lists the rows of a query handed over by the caller
// (SQL text plus its bound values) and returns the first column of the
// chosen row in PickStr.
//
// Use: put the box's text in PickStr, construct the picker with the query
// (the load steps run at once, so the caller may adjust the grid), exec(),
// then take a PickStr that is not blank after trimming as the new value.
// 退出 leaves PickStr as the caller set it.
#pragma once
#include <QDialog>
#include <QMap>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>

#include "PickerModel.h"

class QPushButton;
class QTableView;

// The picker protocol for one box (frmQuery, frmQuery1, frmQuery3, frmQuery4):
// PickStr takes the box's current text, make() builds the picker (after
// that, since the query picker reads PickStr as it loads), the picker is shown
// modally, and a PickStr that is not blank after trimming comes back as it
// stands, for the caller to write into its box and validate. After 退出 that
// is the caller's own text again; a blank result is nullopt.
std::optional<QString> RunPicker(const QString& current, const std::function<std::unique_ptr<QDialog>()>& make);

// the least width in twips of a grid column: 880 for a name beginning with
// "*", otherwise 110 per character of the larger of its size and its name;
// the picker widens a column further where the font needs more for its
// name or its widest value
int QueryColumnWidth(const QString& name, int size);
// the window width in twips for columns adding up to sum twips
int QueryWindowWidth(int sumOfColumns);

// the layout of the picker window in twips (outer width and height)
struct QueryPickerGeometry {
    int width = 0;
    int height = 0;
    int gridHeight = 0;
    int addLeft = 0;
    int okLeft = 0;
    int cancelLeft = 0;
    int buttonTop = 0;
};
QueryPickerGeometry QueryPickerLayout(int width, int height);

class frmQuery : public QDialog {
    Q_OBJECT
public:
    explicit frmQuery(const QString& sql, const QVariantList& values = {}, QWidget* parent = nullptr);

    QString SqlStr;            // the SELECT; its first column is the value returned
    QVariantList SqlValues;    // the values bound to its placeholders

    QTableView* dgrQuery;
    QPushButton* cmdAdd;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    PickerModel* Model() const { return m_model; }

    // the current row of the grid, -1 when there is none
    int CurrentRow() const;
    void SetCurrentRow(int row);
    // the outer window size in twips
    int WindowWidth() const;
    int WindowHeight() const;
    void SetWindowWidth(int twips);
    // a column at least `twips` wide (the caller's width for it): it still
    // widens for its heading and its widest value, so every value shows whole
    void SetLeastColumnWidth(int column, int twips);

    // runs the load steps again on SqlStr and SqlValues
    void Form_Load();
    // lays the window out
    void Resize();

public slots:
    void cmdOK_Click();

protected:
    enum class Sizing { FitColumns, ThreeFixedColumns };
    frmQuery(const QString& sql, const QVariantList& values, Sizing sizing, QWidget* parent);
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void sizeColumns(const QueryTexts& result);

    Sizing m_sizing;
    PickerModel* m_model;
    bool m_inResize = false;
    int m_widthTwips = 0;   // the outer width last given, in twips
    QMap<int, int> m_leastTwips;   // the caller's least column widths
};

// the same picker with columns of at least 440, 2750 and 2750 twips in a
// 6800-twip window; it lists the current borrowers of an asset
class frmQuery3 : public frmQuery {
    Q_OBJECT
public:
    explicit frmQuery3(const QString& sql, const QVariantList& values = {}, QWidget* parent = nullptr);
};
