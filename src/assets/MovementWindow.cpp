/*
 * Shows the entry and history pages of one kind of movement and turns a confirmed entry into a
 * saved one. RunMovementWindow fills the public members, calls Form_Load and runs the window
 * modally. Changes to quantity or price pass through amount() into the money box, and cmdOk_Click
 * takes all boxes as one Entry through Check, CheckItem, the question and Save. blnChange becomes
 * true only after Save has returned, and the opener gets it as the result. The description is held
 * by reference and must outlive the window.
 */
#include "MovementWindow.h"

#include "AssetRules.h"

#include "common/GridModel.h"
#include "common/Twips.h"
#include "common/UiSeam.h"
#include "common/mdlDbConn.h"
#include "widgets/Controls.h"
#include "widgets/GridView.h"
#include "widgets/NumberKeys.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

namespace {

constexpr int kMemoLimit = 255;

QRect twips(int left, int top, int width, int height)
{
    return {TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height)};
}

// Returns the widget with its own type, so creating, naming and placing fit in one expression.
// Ownership stays with the parent given at construction.
template <typename W>
W* placed(W* w, const QString& name, const QRect& at)
{
    w->setObjectName(name);
    w->setGeometry(at);
    return w;
}

// read-only with the button face behind it
void lockBox(QWidget* box)
{
    // The two editors have no common base with setReadOnly, hence the casts; any other widget
    // would only change colour. Read-only text can still be selected and copied.
    if (auto* e = qobject_cast<QLineEdit*>(box))
        e->setReadOnly(true);
    else if (auto* t = qobject_cast<QPlainTextEdit*>(box))
        t->setReadOnly(true);
    QPalette p = box->palette();
    p.setColor(QPalette::Base, p.color(QPalette::Button));
    box->setPalette(p);
}

// several lines with a vertical scroll bar, at most 255 characters
QPlainTextEdit* memoBox(const QString& name, const QRect& at, QWidget* parent)
{
    auto* e = placed(new QPlainTextEdit(parent), name, at);
    e->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // QPlainTextEdit has no maximum length of its own, unlike QLineEdit.
    LimitTyping(e, kMemoLimit);
    return e;
}

} // namespace

MovementWindow::MovementWindow(const Movement::Description& d, QWidget* parent) : EntryDialog(parent), m_d(d)
{
    setObjectName(d.window);
    setWindowTitle(d.caption);
    setFixedSize(TwipsToPixels(8415), TwipsToPixels(5520));

    SSTab1 = placed(new QTabWidget(this), QStringLiteral("SSTab1"), twips(120, 120, 8175, 4815));
    // The pages are created without a parent; addTab hands them to the tab widget, which then
    // deletes them.
    auto* page0 = new QWidget;
    page0->setObjectName(QStringLiteral("SSTab1_0"));
    auto* page1 = new QWidget;
    page1->setObjectName(QStringLiteral("SSTab1_1"));
    SSTab1->addTab(page0, d.entryTab());
    SSTab1->addTab(page1, d.historyTab());

    Frame1 = placed(new QGroupBox(page0), QStringLiteral("Frame1"), twips(120, 0, 7815, 4215));
    QWidget* f = Frame1;
    // The label sits 45 twips below the given top, so it takes the same top as its box: 360 puts
    // the label at 405.
    auto label = [f](int n, const QString& caption, int left, int top) {
        return placed(new QLabel(caption, f), QStringLiteral("Label%1").arg(n), twips(left, top + 45, 960, 255));
    };
    auto line = [f](const QString& name, int maxLength, const QRect& at) {
        auto* e = placed(new QLineEdit(f), name, at);
        e->setMaxLength(maxLength);
        return e;
    };
    Label1 = label(1, QStringLiteral("资产编号"), 600, 360);
    Label2 = label(2, QStringLiteral("资产名称"), 600, 720);
    Label3 = label(3, QStringLiteral("资产配置"), 600, 1080);
    Label4 = label(4, d.dateCaption, 600, 2040);
    Label5 = label(5, d.numberCaption(), 4080, 2040);
    Label6 = label(6, d.priceCaption(), 600, 2400);
    Label7 = label(7, d.moneyCaption(), 4080, 2400);
    Label8 = label(8, QStringLiteral("备    注"), 600, 2760);
    for (QLabel* l : {Label5, Label6})
        MarkRequired(l);

    txtAid = line(QStringLiteral("txtAid"), 50, twips(1560, 360, 6015, 315));
    txtAname = line(QStringLiteral("txtAname"), 50, twips(1560, 720, 6015, 315));
    txtAconfig = memoBox(QStringLiteral("txtAconfig"), twips(1560, 1080, 6015, 855), f);
    dtpBuyDate = placed(new QDateEdit(f), QStringLiteral("dtpBuyDate"), twips(1560, 2040, 2295, 315));
    dtpBuyDate->setCalendarPopup(true);
    dtpBuyDate->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    // Five characters, so with digits alone 99999 is the highest quantity.
    txtBuyNumber = line(QStringLiteral("txtBuyNumber"), 5, twips(5040, 2040, 2295, 315));
    txtBuyPrice = line(QStringLiteral("txtBuyPrice"), 12, twips(1560, 2400, 2295, 315));
    // QLineEdit cuts a text longer than its limit, and a cut amount would no longer match the
    // product that Check compares it with.
    txtBuyMoney = line(QStringLiteral("txtBuyMoney"), 30, twips(5040, 2400, 2295, 315));
    txtMemo = memoBox(QStringLiteral("txtMemo"), twips(1560, 2760, 6015, 855), f);
    Label22 = placed(RequiredStar(f), QStringLiteral("Label22"), twips(7380, 2085, 195, 255));
    Label23 = placed(RequiredStar(f), QStringLiteral("Label23"), twips(3900, 2445, 195, 255));

    // digits only in the quantity; digits and one point in the price; no sign
    AcceptNumberTextOnly(txtBuyNumber, NumberKeys::Whole);
    AcceptNumberTextOnly(txtBuyPrice, NumberKeys::Decimals);
    // The amount is locked too: it comes from amount() and has to stay equal to the product.
    for (QWidget* box : {static_cast<QWidget*>(txtAid), static_cast<QWidget*>(txtAname),
                         static_cast<QWidget*>(txtAconfig), static_cast<QWidget*>(txtBuyMoney)})
        lockBox(box);
    if (d.price == Movement::PriceBox::Given)
        lockBox(txtBuyPrice);
    for (QLineEdit* factor : {txtBuyNumber, txtBuyPrice})
        OnTextChange(factor, this, TextChangedBy::Anyone, [this] { amount(); });

    M = placed(new QTableView(page1), QStringLiteral("M"), twips(120, 120, 7815, 4095));
    M->setFont(QFont(QStringLiteral("宋体"), 9));
    m_model = new GridModel(this);
    m_model->setColumns(Movement::HistoryColumns(d), GridModel::RunningNumber | GridModel::BlankRowWhenEmpty);
    SetupGridView(M, m_model);

    cmdOk = placed(CommandButton(QStringLiteral("确定"), QStringLiteral("cmdOk"), this), QStringLiteral("cmdOk"),
                   twips(5160, 5040, 1215, 375));
    cmdCancel = placed(CommandButton(QStringLiteral("退出"), QStringLiteral("cmdCancel"), this),
                       QStringLiteral("cmdCancel"), twips(6600, 5040, 1215, 375));
    connect(cmdOk, &QPushButton::clicked, this, &MovementWindow::cmdOk_Click);
    // Leaves blnChange false, so the opener sees that nothing was saved.
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Page 0 is current before this connection is made, and the button starts enabled, so both
    // agree from the beginning.
    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int page) { cmdOk->setEnabled(page == 0); });
}

// Needs the public members to be set. It resets date, quantity, price and tab but leaves txtMemo
// alone.
void MovementWindow::Form_Load()
{
    cmdOk->setVisible(level >= 2);
    ShowWhole(txtAid, AID);
    ShowWhole(txtAname, Aname);
    ShowWhole(txtAconfig, AConfig);
    dtpBuyDate->setDate(Today());
    txtBuyNumber->setText(QStringLiteral("1"));
    ShowWhole(txtBuyPrice, m_d.price == Movement::PriceBox::Zero ? QStringLiteral("0") : APrice);
    // Setting a box to the text it already holds emits no change signal, so the amount is worked
    // out once more here.
    amount();
    SSTab1->setCurrentIndex(0);
    // Reads the item's number from txtAid, so it must follow the filling of that box.
    M_Show();
}

void MovementWindow::M_Show()
{
    try {
        // History runs before load is entered, so when it throws the grid keeps the rows it had.
        m_model->load(Movement::History(m_d, txtAid->text()));
    } catch (const std::exception& e) {
        Ui::errorMsg(QStringLiteral("M_Show"), e, this);
    }
}

void MovementWindow::amount()
{
    // Check and Save call ItemAmount again and compare with this text, so it must go into the box
    // unaltered.
    txtBuyMoney->setText(ItemAmount(txtBuyNumber->text(), txtBuyPrice->text()).shown);
}

Movement::Entry MovementWindow::entry() const
{
    return {txtAid->text(),          txtAname->text(),    txtAconfig->toPlainText(), dtpBuyDate->date(),
            txtBuyNumber->text(),    txtBuyPrice->text(), txtBuyMoney->text(),       txtMemo->toPlainText()};
}

// Returns true only when the movement was committed. After every refusal, error or declined
// question the window stays open with the entry as typed.
bool MovementWindow::cmdOk_Click()
{
    // the level is checked here too: 确定 is hidden, but never trusted to be
    if (level < 2 || SSTab1->currentIndex() != 0)
        return false;
    // One snapshot serves the checks and the save, so what is stored is what was checked.
    const Movement::Entry e = entry();
    auto refuse = [this](const QString& text, QWidget* field) {
        Ui::msg(text, Ui::Icon::Critical, Ui::Buttons::Ok, QStringLiteral("提示"), this);
        field->setFocus();
    };
    std::optional<Movement::Refusal> refusal;
    try {
        // Check goes first: it needs no database query, and CheckItem relies on the money text it
        // has approved.
        refusal = Movement::Check(m_d, e, ANumber);
        if (!refusal)
            refusal = Movement::CheckItem(m_d, e);
    } catch (const std::exception& x) {
        Ui::errorMsg(QStringLiteral("cmdOk_Click"), x, this);
        return false;
    }
    if (refusal) {
        refuse(refusal->text, refusal->field == Movement::Field::Price ? txtBuyPrice : txtBuyNumber);
        return false;
    }
    if (Ui::msg(m_d.question(), Ui::Icon::Question, Ui::Buttons::OkCancel, QStringLiteral("提示"), this) !=
        Ui::Answer::Ok)
        return false;
    try {
        Movement::Save(m_d, e);
    } catch (const Movement::StockShort& s) {
        // This handler must stand before the general one, since StockShort is itself a
        // std::exception. The number told is the one found during the save: if the page showed 5
        // and 2 are left, the message ends in 2.
        refuse(Movement::StockShortMessage(m_d, s.stock), txtBuyNumber);
        return false;
    } catch (const std::exception& x) {
        Ui::errorMsg(QStringLiteral("cmdOk_Click"), x, this);
        return false;
    }
    blnChange = true;
    accept();
    return true;
}

// The window belongs to the caller. The result is blnChange, not the return value of exec.
bool RunMovementWindow(MovementWindow& w, const QString& aid, const QString& name, const QString& config,
                       const QString& price, const QString& stock, int level)
{
    w.AID = aid;
    w.Aname = name;
    w.AConfig = config;
    w.APrice = price;
    w.ANumber = stock;
    w.level = level;
    w.Form_Load();
    w.exec();
    return w.blnChange;
}
