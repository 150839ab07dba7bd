/*
 * Runs a caller's query, lists its rows in a fixed-size window and passes the first cell of the
 * chosen row back through the shared PickStr, which also brings the caller's text in. Construction
 * builds the widgets, loads the rows, sizes the columns and from them the window, then centres it.
 * Sizes are worked out in twips of the outer window by free functions and turned into pixels when
 * applied. Enter, a double click and the button all confirm through cmdOK_Click.
 */
#include "frmQuery.h"

#include "widgets/Controls.h"
#include "widgets/WindowSize.h"
#include "common/Twips.h"
#include "common/UiSeam.h"
#include "common/mdlDbConn.h"
#include "common/mdlFunction.h"
#include "common/mdlVariable.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableView>
#include <algorithm>

namespace {
// the window's border and title bar, which the outer size includes
constexpr int kFrameWidth = 90;
constexpr int kFrameHeight = 420;
constexpr int kButtonWidth = 1400;
constexpr int kButtonHeight = 360;
}

std::optional<QString> RunPicker(const QString& current, const std::function<std::unique_ptr<QDialog>()>& make)
{
    // Set before make(), because the picker looks for this text while it is being constructed. If
    // make() returns null nothing is shown, and the current text comes back unless it is blank.
    PickStr = current;
    if (const std::unique_ptr<QDialog> picker = make())
        picker->exec();
    if (PickStr.trimmed().isEmpty())
        return std::nullopt;
    return PickStr;
}

int QueryColumnWidth(const QString& name, int size)
{
    if (name.startsWith(QLatin1Char('*')))
        return 880;
    // A 4-character name over values of up to 10 characters gives 110 * 10 = 1100 twips.
    return 110 * std::max<int>(size, int(name.size()));
}

// A sum of 5000 gives 5440; from 5500 on the window stays at 6800 and wider columns have to be
// scrolled to.
int QueryWindowWidth(int sumOfColumns) { return sumOfColumns < 5500 ? sumOfColumns + 440 : 6800; }

QueryPickerGeometry QueryPickerLayout(int width, int height)
{
    // The buttons are placed from the right edge, each 180 twips from the next. For 6800 by 4725:
    // the grid is 3633 high, the buttons start at 3813 down and at 2060, 3640 and 5220 across, and
    // the last ends at 6620. At the raised width of 3500 addLeft is -1240 but okLeft is 340, so
    // the two working buttons stay inside.
    QueryPickerGeometry g;
    g.width = width < 3000 ? 3500 : width;
    g.height = height < 2500 ? 3000 : height;
    g.gridHeight = g.height - 1092;
    g.addLeft = g.width - 3 * kButtonWidth - 540;
    g.buttonTop = g.gridHeight + 180;
    g.okLeft = g.addLeft + kButtonWidth + 180;
    g.cancelLeft = g.okLeft + kButtonWidth + 180;
    return g;
}

frmQuery::frmQuery(const QString& sql, const QVariantList& values, QWidget* parent)
    : frmQuery(sql, values, Sizing::FitColumns, parent)
{
}

frmQuery::frmQuery(const QString& sql, const QVariantList& values, Sizing sizing, QWidget* parent)
    : QDialog(parent), SqlStr(sql), SqlValues(values), m_sizing(sizing), m_model(new PickerModel(this))
{
    // The order matters: the load fills widgets that build() creates, and centring needs the width
    // that the load sets. The sizing mode is a constructor argument because the load already runs
    // here.
    build();
    Form_Load();
    CentreOnScreen(this);
}

frmQuery3::frmQuery3(const QString& sql, const QVariantList& values, QWidget* parent)
    : frmQuery(sql, values, Sizing::ThreeFixedColumns, parent)
{
    // Set after the base constructor, whose build() has named the window frmQuery.
    setObjectName(QStringLiteral("frmQuery3"));
}

void frmQuery::build()
{
    setObjectName(QStringLiteral("frmQuery"));
    setWindowTitle(QStringLiteral("查询"));
    // a fixed border at the designed inner size; the load sets the width
    FixedDialog(this, QSize(TwipsToPixels(7455), TwipsToPixels(4305)));

    dgrQuery = new QTableView(this);
    dgrQuery->setObjectName(QStringLiteral("dgrQuery"));
    dgrQuery->setModel(m_model);
    dgrQuery->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dgrQuery->setSelectionBehavior(QAbstractItemView::SelectRows);
    dgrQuery->setSelectionMode(QAbstractItemView::SingleSelection);
    dgrQuery->verticalHeader()->hide();
    dgrQuery->installEventFilter(this);

    cmdAdd = CommandButton(QStringLiteral("增加"), QStringLiteral("cmdAdd"), this);
    cmdOK = CommandButton(QStringLiteral("确定"), QStringLiteral("cmdOK"), this);
    cmdCancel = CommandButton(QStringLiteral("退出"), QStringLiteral("cmdCancel"), this);
    // 增加 has no function: the load hides it as its last step, and the
    // button row keeps its place empty

    connect(cmdOK, &QPushButton::clicked, this, &frmQuery::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(dgrQuery, &QTableView::doubleClicked, this, [this] {
        cmdOK->setFocus();
        cmdOK->click();
    });
    // Places the grid and all three buttons, so it has to come after they are created.
    Resize();
}

// the current row is the selected one: the grid may put its cursor on a row
// when it takes the focus, which chooses nothing
int frmQuery::CurrentRow() const
{
    const QModelIndexList rows = dgrQuery->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void frmQuery::SetCurrentRow(int row)
{
    // A row out of range, such as -1 from an empty result or a failed search, leaves nothing
    // selected; CurrentRow() is then -1 and confirming keeps PickStr.
    if (row < 0 || row >= m_model->rowCount()) {
        dgrQuery->selectionModel()->clear();
        return;
    }
    const QModelIndex i = m_model->index(row, 0);
    dgrQuery->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    dgrQuery->scrollTo(i);
}

int frmQuery::WindowWidth() const
{
    // the width last given in twips, while the window still has it: pixels
    // measure it only to 15 twips
    if (m_widthTwips > 0 && width() == TwipsToPixels(m_widthTwips - kFrameWidth))
        return m_widthTwips;
    return PixelsToTwips(width()) + kFrameWidth;
}

int frmQuery::WindowHeight() const { return PixelsToTwips(height()) + kFrameHeight; }

void frmQuery::SetWindowWidth(int twips)
{
    // Stored before the resize, since a resize event can run Resize(), which reads the width
    // through WindowWidth().
    m_widthTwips = twips;
    setFixedSize(TwipsToPixels(twips - kFrameWidth), height());
    // Called directly because an unchanged size sends no resize event and a hidden window gets its
    // event only when shown.
    Resize();
}

void frmQuery::SetLeastColumnWidth(int column, int twips)
{
    // Remembered so that a later Form_Load() applies it again, also for a column that does not
    // exist yet. The existing column is widened at once but never narrowed, and the window width
    // is left as it is.
    m_leastTwips[column] = twips;
    QHeaderView* header = dgrQuery->horizontalHeader();
    if (column < header->count())
        header->resizeSection(column, std::max(header->sectionSize(column), TwipsToPixels(twips)));
}

void frmQuery::Form_Load()
{
    try {
        QueryTexts result;
        try {
            result = ReadQueryTexts(SqlStr, SqlValues);
        } catch (...) {
            // A failed query leaves no headings from an earlier load; the error goes on to the
            // outer handler, which shows it.
            m_model->setHeadings({});
            throw;
        }
        m_model->setHeadings(result.columns);
        m_model->setRows(result.rows);
        // The last row is the default choice when PickStr is blank; otherwise the search below
        // replaces it.
        SetCurrentRow(m_model->rowCount() - 1);
        sizeColumns(result);
        const QString wanted = TrimBlanks(PickStr);
        if (!wanted.isEmpty()) {
            // The first exact match in column 0 wins. Without a match found stays -1, which clears
            // the default choice, so confirming cannot swap the caller's text for an unrelated
            // row.
            int found = -1;
            for (int r = 0; r < m_model->rowCount() && found < 0; ++r)
                if (m_model->text(r, 0) == wanted)
                    found = r;
            SetCurrentRow(found);
        }
        cmdAdd->hide();
    } catch (const DbError& e) {
        Ui::msg(QStringLiteral("frmQuery 中 Form_Load() 的错误为:") + e.text, Ui::Icon::Critical, Ui::Buttons::Ok,
                ProgramTitle(), this);
    }
}

void frmQuery::sizeColumns(const QueryTexts& result)
{
    QHeaderView* header = dgrQuery->horizontalHeader();
    QList<int> minimum;
    if (m_sizing == Sizing::ThreeFixedColumns) {
        if (result.columns.size() < 3)
            throw DbError(QStringLiteral("查询结果少于三列"));
        for (int w : {440, 2750, 2750})
            minimum << TwipsToPixels(w);
    } else {
        // at least 110 twips a character of the longest value or the name
        for (int c = 0; c < result.columns.size(); ++c) {
            int size = 0;
            // Each row must have a cell for every column, as row[c] is not checked here.
            for (const QStringList& row : result.rows)
                size = std::max<int>(size, int(row[c].size()));
            minimum << TwipsToPixels(QueryColumnWidth(result.columns[c], size));
        }
    }
    // a column shows its name and its widest value whole; a "*" column
    // (a remark) keeps its width for the values and shows them as a tip
    for (int c = 0; c < m_model->columnCount(); ++c) {
        const bool fixed = m_sizing == Sizing::FitColumns && result.columns[c].startsWith(QLatin1Char('*'));
        const int fitting = fixed ? header->sectionSizeHint(c) : FittingColumnWidth(dgrQuery, header, m_model, c);
        // value() yields 0 for a column without an entry, so a fourth column in the three-column
        // mode, or one without a caller's width, is sized by the other limits.
        header->resizeSection(c, std::max({minimum.value(c), fitting, TwipsToPixels(m_leastTwips.value(c))}));
    }
    if (m_sizing == Sizing::ThreeFixedColumns) {
        SetWindowWidth(6800);
        return;
    }
    // Summed from the widths actually applied, after all widening. A sum of 3080 gives a window of
    // 3520; a sum of 2000 gives 2440, which Resize() raises to 3500.
    int sum = 0;
    for (int c = 0; c < m_model->columnCount(); ++c)
        sum += PixelsToTwips(header->sectionSize(c));
    SetWindowWidth(QueryWindowWidth(sum));
}

void frmQuery::Resize()
{
    // Setting the size below can send a resize event that calls this method again; the flag stops
    // that inner call.
    if (m_inResize)
        return;
    m_inResize = true;
    const QueryPickerGeometry g = QueryPickerLayout(WindowWidth(), WindowHeight());
    if (g.width != WindowWidth() || g.height != WindowHeight()) {
        m_widthTwips = g.width;
        setFixedSize(TwipsToPixels(g.width - kFrameWidth), TwipsToPixels(g.height - kFrameHeight));
    }
    dgrQuery->setGeometry(0, 0, width(), TwipsToPixels(g.gridHeight));
    const int top = TwipsToPixels(g.buttonTop);
    const int w = TwipsToPixels(kButtonWidth);
    const int h = TwipsToPixels(kButtonHeight);
    cmdAdd->setGeometry(TwipsToPixels(g.addLeft), top, w, h);
    cmdOK->setGeometry(TwipsToPixels(g.okLeft), top, w, h);
    cmdCancel->setGeometry(TwipsToPixels(g.cancelLeft), top, w, h);
    m_inResize = false;
}

void frmQuery::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    Resize();
}

bool frmQuery::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == dgrQuery && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            cmdOK->setFocus();
            cmdOK->click();
            // Consumes the key, so the grid and the dialog do not act on the same press again.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmQuery::cmdOK_Click()
{
    const int row = CurrentRow();
    if (row >= 0)
        PickStr = m_model->text(row, 0);
    // Accepts without a selected row too; PickStr then still holds the caller's text.
    accept();
}
