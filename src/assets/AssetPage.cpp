/*
 * Shows one asset in an editor page and saves it, as a new item or as a change to a stored one.
 * prepare() comes first: it fills the boxes and remembers the figures, holding and date as loaded.
 * DataValid() then checks the entries and reads the picture's bytes, and store() writes both
 * through Catalogue, using the remembered values to tell what the clerk edited. m_new, set in
 * prepare(), decides the branch in most of these steps. Lending, purchases, repairs and the like
 * run in windows of their own, after which the page asks to be loaded again.
 */
#include "AssetPage.h"

#include "frmAssetsBorrow.h"

#include "AssetRules.h"
#include "NodeChanges.h"
#include "dialogs/PendingPicture.h"
#include "frmAssetsBorrow.h"
#include "frmBad.h"
#include "frmError.h"
#include "frmMaintain.h"
#include "frmProcure.h"

#include "common/Rights.h"
#include "common/TypedAmount.h"
#include "common/UiSeam.h"
#include "common/mdlDbConn.h"
#include "common/mdlFunction.h"
#include "common/mdlProcess.h"
#include "common/mdlVariable.h"
#include "mainwindow/NavTree.h"
#include "mainwindow/frmMain.h"
#include "widgets/Controls.h"
#include "widgets/NumberKeys.h"
#include "widgets/TabOrder.h"
#include "widgets/WidgetHelpers.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

namespace {

const QString kModule = QStringLiteral("资产管理");
// Longest text accepted by the boxes of several lines and by 借用人.
constexpr int kTextLimit = 255;

QLineEdit* lineEdit(const QString& name, int maxLength, QWidget* parent)
{
    auto* e = Named(new QLineEdit(parent), name);
    e->setMaxLength(maxLength);
    return e;
}

// several lines, a vertical scroll bar, at most 255 characters
QPlainTextEdit* textBox(const QString& name, QWidget* parent)
{
    auto* e = Named(new QPlainTextEdit(parent), name);
    e->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    e->setFixedHeight(60);
    LimitTyping(e, kTextLimit);
    return e;
}

QComboBox* comboBox(const QString& name, bool editable, QWidget* parent)
{
    auto* c = Named(new QComboBox(parent), name);
    SetComboEditable(c, editable);
    // Enter in an editable box would otherwise add the typed text to the list; with NoInsert the
    // list holds only what the program put there.
    c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

// a locked box has the button face behind it, an open one the window colour
void lock(QLineEdit* e, bool locked)
{
    SetBoxLocked(e, locked);
    e->setBackgroundRole(locked ? QPalette::Button : QPalette::Base);
    QPalette p = e->palette();
    // The colour is taken from the parent because the box's own Base is overwritten here: after
    // one lock it would already be the button face, and unlocking could not bring the window
    // colour back.
    p.setColor(QPalette::Base, e->parentWidget()->palette().color(locked ? QPalette::Button : QPalette::Base));
    e->setPalette(p);
}

// the texts of 购买数量, 购买单价 and 购买金额 for an item's figures
QStringList figureTexts(const Catalogue::Figures& f)
{
    // logPairs() picks these texts by position, and store() compares the whole list with
    // figureBoxTexts(), so the order must stay the same in all three.
    return {QString::number(f.BuyNumber), MoneyText(f.BuyPrice), MoneyText(f.BuyMoney)};
}

// the texts of 库存数量, 借用状态, 借出数量 and 报废数量 of what an item holds
QStringList quantityTexts(const Catalogue::Held& h)
{
    // Order matters here too: logPairs() reads 0 as the stock, 1 as the state, 2 as what is out
    // and 3 as what is scrapped.
    return {QString::number(h.stock.stock), AssetStateText(h.holding.Borrow), QString::number(h.stock.out),
            QString::number(h.stock.scrapped)};
}

// an item node's text: "[" number "]" name while 资产编号显示 is checked
QString itemNodeText(const QString& number, const QString& name)
{
    // With the option checked, number A01 and name Desk give [A01]Desk. Without a main tree the
    // name stands alone.
    const NavTree* t = MainTree();
    return t && t->showAssetNumbers ? QLatin1Char('[') + number + QLatin1Char(']') + name : name;
}

} // namespace

// Creates, lays out and connects the widgets once; they show no item until prepare() runs. The
// fields and buttons are children of Frame1, so Qt deletes them together with the page.
AssetPage::AssetPage(QWidget* parent) : EditorPage(parent)
{
    Frame1 = Named(new QGroupBox(this), QStringLiteral("Frame1_2"));
    PlaceFrame(this, Frame1);
    QWidget* f = Frame1;
    auto label = [f](int n, const QString& caption) {
        return Named(new QLabel(caption, f), QStringLiteral("Label%1").arg(n));
    };
    Label100 = label(100, QStringLiteral("资产编号"));
    Label101 = label(101, QStringLiteral("资产名称"));
    Label102 = label(102, QStringLiteral("资产配置"));
    Label103 = label(103, QStringLiteral("资产类型"));
    Label104 = label(104, QStringLiteral("资产用途"));
    Label105 = label(105, QStringLiteral("序 列 号"));
    Label106 = label(106, QStringLiteral("供 应 商"));
    Label107 = label(107, QStringLiteral("存放位置"));
    Label108 = label(108, QStringLiteral("计量单位"));
    Label109 = label(109, QStringLiteral("购买日期"));
    Label110 = label(110, QStringLiteral("购买数量"));
    Label111 = label(111, QStringLiteral("购买单价"));
    Label112 = label(112, QStringLiteral("购买金额"));
    Label113 = label(113, QStringLiteral("库存数量"));
    Label114 = label(114, QStringLiteral("借用状态"));
    Label115 = label(115, QStringLiteral("借出数量"));
    Label116 = label(116, QStringLiteral("报废数量"));
    Label117 = label(117, QStringLiteral("备    注"));
    Label118 = label(118, QStringLiteral("借 用 人"));

    txtAid = lineEdit(QStringLiteral("txtAid"), 50, f);
    txtAname = lineEdit(QStringLiteral("txtAname"), 50, f);
    txtAconfig = textBox(QStringLiteral("txtAconfig"), f);
    cmbAtype = comboBox(QStringLiteral("cmbAtype"), false, f);
    cmbAtype->addItems(AssetTypeTexts());
    cmbPurpose = comboBox(QStringLiteral("cmbPurpose"), true, f);
    txtSerialNumber = lineEdit(QStringLiteral("txtSerialNumber"), 50, f);
    cmbPurvey = comboBox(QStringLiteral("cmbPurvey"), true, f);
    cmbRoom = comboBox(QStringLiteral("cmbRoom"), true, f);
    cmbUnit = comboBox(QStringLiteral("cmbUnit"), true, f);
    dtpBuyDate = Named(new QDateEdit(f), QStringLiteral("dtpBuyDate"));
    dtpBuyDate->setCalendarPopup(true);
    dtpBuyDate->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    // whole quantities only; a price with one decimal point
    txtBuyNumber = lineEdit(QStringLiteral("txtBuyNumber"), 5, f);
    AcceptNumberTextOnly(txtBuyNumber, NumberKeys::Whole);
    txtBuyPrice = lineEdit(QStringLiteral("txtBuyPrice"), 12, f);
    AcceptNumberTextOnly(txtBuyPrice, NumberKeys::Decimals);
    // 32767 is the length QLineEdit allows by default, so boxes whose text the program computes
    // have no tighter limit of their own.
    txtBuyMoney = lineEdit(QStringLiteral("txtBuyMoney"), 32767, f);
    txtNumber = lineEdit(QStringLiteral("txtNumber"), 32767, f);
    cmbBorrow = comboBox(QStringLiteral("cmbBorrow"), false, f);
    cmbBorrow->addItems(AssetStateTexts());
    // The clerk sees the state but cannot pick it; it changes only when the program sets the
    // index.
    cmbBorrow->setEnabled(false);
    txtBorrow = lineEdit(QStringLiteral("txtBorrow"), 32767, f);
    txtBad = lineEdit(QStringLiteral("txtBad"), 32767, f);
    txtMan = lineEdit(QStringLiteral("txtMan"), kTextLimit, f);
    txtMemo = textBox(QStringLiteral("txtMemo"), f);
    for (QLineEdit* e : {txtBuyMoney, txtNumber, txtBorrow, txtBad})
        lock(e, true);

    cmdGetID = CommandButton(QStringLiteral("获取最新编号"), QStringLiteral("cmdGetID"), f);
    // These are plain char literals, decoded with fromUtf8() below, so they have to reach the
    // program as UTF-8. Captions and tips are matched by index.
    const char* useCaptions[] = {"借出", "归还", "领用"};
    const char* useTips[] = {"借出资产、借出固定资产", "归还资产、归还固定资产", "领用资产、领用消耗品"};
    for (int i = 0; i < 3; ++i) {
        cmdUse[i] = CommandButton(QString::fromUtf8(useCaptions[i]), QStringLiteral("cmdUse_%1").arg(i), f);
        cmdUse[i]->setToolTip(QString::fromUtf8(useTips[i]));
        // The index is captured by value, so each button keeps its own: 0 lends, 1 gives back and
        // 2 issues. The same number later selects the right that is checked.
        connect(cmdUse[i], &QPushButton::clicked, this, [this, i] { cmdUse_Click(i); });
    }
    auto button = [this, f](const QString& caption, const QString& name, const QString& tip) {
        QPushButton* b = CommandButton(caption, name, f);
        b->setToolTip(tip);
        return b;
    };
    cmdProcure = button(QStringLiteral("采购登记"), QStringLiteral("cmdProcure"), QStringLiteral("采购资产、入库资产、增加资产"));
    cmdBad = button(QStringLiteral("报废登记"), QStringLiteral("cmdBad"), QStringLiteral("报废资产"));
    cmdMaintain = button(QStringLiteral("维修登记"), QStringLiteral("cmdMaintain"), QStringLiteral("维修资产"));
    cmdError = button(QStringLiteral("冲正登记"), QStringLiteral("cmdError"), QStringLiteral("资产采购数量冲正、纠正"));
    cmdCopy = button(QStringLiteral("复制数据"), QStringLiteral("cmdCopy"), QStringLiteral("复制资产资料数据"));
    cmdPaste = button(QStringLiteral("粘贴数据"), QStringLiteral("cmdPaste"), QStringLiteral("粘贴资产资料数据"));
    picture = new PendingPicture(PendingPicture::kAsset, f);

    auto* explain = Named(new QLabel(f), QStringLiteral("lblExplain"));
    explain->setText(QStringLiteral("固定资产：属于具有一定价值的资产，例如：电脑、电器、通讯产品、生产设备。\n"
                                    "消耗品：属于低值易耗品或者办公用品的资产，例如：笔、纸、笔记本、文件夹。\n"
                                    "借用：只有固定资产才能借用，借用的资产必须归还。\n"
                                    "领用：只有消耗品才能领用，领用的资产可以不用归还。\n"
                                    "归还：固定资产借用后，必须归还。"));
    explain->setWordWrap(true);

    auto* g = new QGridLayout;
    // One logical column is two grid columns, the caption and then its field: col 1 puts the
    // caption in grid column 2 and the field in 3. A span of 3 from col 0 lets the field run over
    // grid columns 1 to 3, the full width.
    auto pair = [g](int row, int col, QLabel* l, QWidget* w, int span = 1) {
        g->addWidget(l, row, col * 2);
        g->addWidget(w, row, col * 2 + 1, 1, span);
    };
    // The number shares its cell with the button that proposes one, so this row is placed by hand
    // instead of through pair().
    auto* aidRow = new QHBoxLayout;
    aidRow->addWidget(txtAid, 1);
    aidRow->addWidget(cmdGetID);
    g->addWidget(Label100, 0, 0);
    g->addLayout(aidRow, 0, 1);
    pair(0, 1, Label101, txtAname);
    pair(1, 0, Label103, cmbAtype);
    pair(1, 1, Label104, cmbPurpose);
    pair(2, 0, Label105, txtSerialNumber);
    pair(2, 1, Label106, cmbPurvey);
    pair(3, 0, Label107, cmbRoom);
    pair(3, 1, Label108, cmbUnit);
    pair(4, 0, Label109, dtpBuyDate);
    pair(4, 1, Label110, txtBuyNumber);
    pair(5, 0, Label111, txtBuyPrice);
    pair(5, 1, Label112, txtBuyMoney);
    pair(6, 0, Label113, txtNumber);
    pair(6, 1, Label114, cmbBorrow);
    pair(7, 0, Label115, txtBorrow);
    pair(7, 1, Label116, txtBad);
    pair(8, 0, Label118, txtMan, 3);
    pair(9, 0, Label102, txtAconfig, 3);
    pair(10, 0, Label117, txtMemo, 3);
    // Only the two field columns take spare width; the captions keep their natural size.
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);

    // the picture with its buttons, and the copy buffer's two below them,
    // right of the fields; the movements in a row below: the page fits a
    // small screen's room across
    auto* tools = new QGridLayout;
    tools->addWidget(picture, 0, 0, 1, 2);
    tools->addWidget(cmdCopy, 1, 0);
    tools->addWidget(cmdPaste, 1, 1);
    // The empty row 2 takes the spare height, which keeps the picture and the two buttons at the
    // top.
    tools->setRowStretch(2, 1);
    auto* top = new QHBoxLayout;
    top->addLayout(g, 1);
    top->addLayout(tools);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmdUse[0], cmdUse[1], cmdUse[2], cmdProcure, cmdBad, cmdMaintain, cmdError})
        buttons->addWidget(b);
    buttons->addStretch();
    auto* v = new QVBoxLayout(Frame1);
    v->addLayout(top);
    v->addLayout(buttons);
    v->addWidget(explain);
    v->addStretch();

    connect(cmdGetID, &QPushButton::clicked, this, &AssetPage::cmdGetID_Click);
    // activated fires for a choice by the clerk, not for setCurrentIndex(). Code that sets the
    // type itself therefore has to call cmbAtype_Click() afterwards, as both prepare methods and
    // the paste do.
    connect(cmbAtype, &QComboBox::activated, this, &AssetPage::cmbAtype_Click);
    // the amount follows what the clerk changes in either box, not a key
    // that changes neither text nor a text put there by the program: a
    // stored amount stays as it was until the clerk edits one of them
    for (QLineEdit* factor : {txtBuyNumber, txtBuyPrice})
        OnTextChange(factor, this, TextChangedBy::Clerk, [this] { amount(); });
    // The flag tells movement() whether the item's image in the tree is set again afterwards; a
    // repair is the one case that leaves it alone.
    connect(cmdProcure, &QPushButton::clicked, this, [this] { movement(QStringLiteral("frmProcure"), true); });
    connect(cmdBad, &QPushButton::clicked, this, [this] { movement(QStringLiteral("frmBad"), true); });
    connect(cmdMaintain, &QPushButton::clicked, this, [this] { movement(QStringLiteral("frmMaintain"), false); });
    connect(cmdError, &QPushButton::clicked, this, [this] { movement(QStringLiteral("frmError"), true); });
    connect(cmdCopy, &QPushButton::clicked, this, &AssetPage::cmdCopy_Click);
    connect(cmdPaste, &QPushButton::clicked, this, &AssetPage::cmdPaste_Click);
}

QWidget* AssetPage::firstField() const { return txtAid; }
void AssetPage::setFrameCaption(const QString& caption) { Frame1->setTitle(caption); }

// Loads the page for a new item under ID1 or for the stored item ID3. m_new has to be set before
// either fill method runs, since cmbAtype_Click() reads it. The proposed number, the press count
// and the picture of the previous item are dropped first, so that none of them can slip into the
// next save.
void AssetPage::prepare(const EditorMembers& m, int level)
{
    m_members = m;
    m_level = level;
    m_new = m.Key == QLatin1String("B");
    m_proposal.reset();
    m_getCount = 0;
    m_pictureBytes.reset();
    picture->reset();
    cmdGetID->setEnabled(m_new);
    if (m_new)
        prepareNew();
    else
        prepareExisting(m.ID3);
}

// Refills the four suggestion lists from the database. prepareExisting() shows the item's own
// texts only after this call, so they do not depend on what a refill leaves in the boxes.
void AssetPage::fillLists()
{
    LoadComboBox(QStringLiteral("Select Room From Dictionary Group By Room"), {}, cmbRoom, QStringLiteral("Room"));
    LoadComboBox(QStringLiteral("Select Unit From Dictionary Group By Unit"), {}, cmbUnit, QStringLiteral("Unit"));
    LoadComboBox(QStringLiteral("Select Inc From Purvey"), {}, cmbPurvey, QStringLiteral("Inc"));
    LoadComboBox(QStringLiteral("Select Purpose From Dictionary Group By Purpose"), {}, cmbPurpose,
                 QStringLiteral("Purpose"));
}

// For a stored item the number, quantity and type are fixed and the movement buttons appear; for a
// new one it is the reverse. The price stays open in both cases. Copying is offered from a stored
// item, pasting only into a new one.
void AssetPage::setLocked(bool existing)
{
    lock(txtAid, existing);
    lock(txtBuyNumber, existing);
    lock(txtBuyPrice, false);
    cmbAtype->setEnabled(!existing);
    for (QPushButton* b : {cmdUse[0], cmdUse[1], cmdUse[2], cmdProcure, cmdBad, cmdMaintain, cmdError})
        b->setVisible(existing);
    cmdCopy->setEnabled(existing);
    cmdPaste->setEnabled(!existing);
}

void AssetPage::prepareNew()
{
    for (QLineEdit* e : {txtAid, txtAname, txtSerialNumber, txtMan})
        e->clear();
    txtAconfig->clear();
    txtMemo->clear();
    txtBuyNumber->setText(QStringLiteral("0"));
    txtBuyPrice->setText(QStringLiteral("0.00"));
    txtBuyMoney->setText(QStringLiteral("0.00"));
    dtpBuyDate->setDate(Today());
    for (QLineEdit* e : {txtNumber, txtBorrow, txtBad})
        e->setText(QStringLiteral("0"));
    cmbBorrow->setCurrentIndex(0);
    cmbAtype->setCurrentIndex(0);
    // Comes after the type and quantities are set, because it works out the buttons from them; for
    // a new item it also replaces the state chosen above.
    cmbAtype_Click();
    fillLists();
    setLocked(false);
    // There is nothing stored to compare a new item with, so the loaded values are blank. Marking
    // the date as stored makes buyDateSaved() true even if the clerk keeps today's date.
    m_loadedFigures = {};
    m_loadedHolding = {};
    m_loadedDate = dtpBuyDate->date();
    m_dateStored = true;
}

// Throws DbError when the item is gone or a read fails, so the caller has to catch it; the boxes
// may then be only partly filled.
void AssetPage::prepareExisting(const QString& id3)
{
    setLocked(true);
    fillLists();
    const auto item = Catalogue::ReadItem(id3);
    if (!item)
        throw DbError(QStringLiteral("该资产已经不存在"));
    ShowWhole(txtAid, item->ID);
    ShowWhole(txtAname, item->Name);
    ShowWhole(txtAconfig, item->Config);
    ShowWhole(txtSerialNumber, item->SerialNumber);
    // Remembered so that store() can tell an edit from an untouched box. Both the boxes and that
    // comparison get their texts from figureTexts(), so formatting alone never looks like an edit.
    m_loadedFigures = Catalogue::FiguresOf(*item);
    m_loadedHolding = Catalogue::HoldingOf(*item);
    const QStringList figures = figureTexts(m_loadedFigures);
    ShowWhole(txtBuyNumber, figures.at(0));
    ShowWhole(txtBuyPrice, figures.at(1));
    txtBuyMoney->setText(figures.at(2));
    ShowWhole(txtMemo, item->Memo);
    ShowWhole(txtMan, item->Man);
    dtpBuyDate->setDate(item->BuyDate.isValid() ? item->BuyDate : Today());
    picture->reset(item->Pic);
    // Stock, scrapped and out come from ItemStock() for this number and purchased quantity; they
    // are not fields read from the item record here.
    const Catalogue::Stock s = Catalogue::ItemStock(item->ID, item->BuyNumber);
    txtNumber->setText(QString::number(s.stock));
    txtBad->setText(QString::number(s.scrapped));
    txtBorrow->setText(QString::number(s.out));
    // Any type other than 0 selects the second entry.
    cmbAtype->setCurrentIndex(item->Type == 0 ? 0 : 1);
    // A stored state outside the list shows no selection (-1) instead of a wrong entry.
    cmbBorrow->setCurrentIndex(item->Borrow >= 0 && item->Borrow < cmbBorrow->count() ? item->Borrow : -1);
    // Needs the quantities and the type filled in above. As m_new is false here, it leaves the
    // state just shown untouched.
    cmbAtype_Click();
    ShowComboText(cmbRoom, item->Room);
    ShowComboText(cmbUnit, item->Unit);
    ShowComboText(cmbPurvey, item->BuyMan);
    ShowComboText(cmbPurpose, item->Purpose);
    // an item without a purchase date shows today until the clerk sets one
    m_loadedDate = dtpBuyDate->date();
    m_dateStored = item->BuyDate.isValid();
}

// Works out which of the three use buttons are enabled from the type, the purchased, scrapped and
// stock quantities, and renames the label of the quantity that is out. It serves both the clerk's
// choice and the program's own filling of the page.
void AssetPage::cmbAtype_Click()
{
    // No selection (-1) counts as type 0.
    const int type = cmbAtype->currentIndex() == 1 ? 1 : 0;
    const UseButtons b = TypeRules(type, Val(txtBuyNumber->text()), Val(txtBad->text()), Val(txtNumber->text()));
    cmdUse[0]->setEnabled(b.lend);
    cmdUse[1]->setEnabled(b.giveBack);
    cmdUse[2]->setEnabled(b.issue);
    Label115->setText(OutLabel(type));
    // Only a new item takes its state from the type; a stored one keeps the state it was loaded
    // with.
    if (m_new)
        cmbBorrow->setCurrentIndex(NewItemState(type));
}

// Shows the product even when it is too large to store. DataValid() asks the same function again
// and refuses the save when its amount is empty.
void AssetPage::amount()
{
    txtBuyMoney->setText(ItemAmount(txtBuyNumber->text(), txtBuyPrice->text()).shown);
}

void AssetPage::cmdGetID_Click()
{
    // Counts every press, including one that fails, until prepare() sets it back to 0; the
    // proposal gets the count along with the parent's key.
    ++m_getCount;
    try {
        // The proposal is kept as well as shown because AddItem() receives it beside the number in
        // the box. If this call throws, the earlier proposal and text stay.
        m_proposal = Catalogue::ProposeAssetNumber(m_members.ID1, m_getCount);
        txtAid->setText(m_proposal->number);
    } catch (const std::exception& e) {
        Ui::errorMsg(QStringLiteral("cmdGetID_Click"), e, this);
    }
}

void AssetPage::cmdUse_Click(int index)
{
    // The three rights are consecutive: buttons 0, 1 and 2 ask for 16, 17 and 18. Without the
    // right no window is created.
    if (!HasRight(AssetsPopedom, 16 + index)) {
        NoRight(this);
        return;
    }
    frmAssetsBorrow w(this);
    w.AID = txtAid->text();
    NavNode* node = GetNodeIndex(m_members.ID3);
    // The tree node's text is preferred, which may carry the number in brackets; the name box
    // serves when no node is found.
    w.Aname = node ? node->text(0) : txtAname->text();
    w.Number = txtNumber->text();
    w.ID1 = m_members.ID1;
    w.Borrow = index == 1 ? 1 : index == 2 ? 2 : 0;
    w.Form_Load();
    w.exec();
    // Sent however the window was closed, unlike in movement(). It comes before
    // RefreshNodeImage(), which reads the state from cmbBorrow: in the other order the old state
    // would choose the image.
    emit reloadRequested();
    RefreshNodeImage();
}

// a purchase, scrapping, repair or correction: the page is prepared again
// only when the window committed one
void AssetPage::movement(const QString& window, bool nodeImage)
{
    // The name picks the window class, and any name other than the three tested opens frmError.
    // The window is destroyed when this method returns.
    std::unique_ptr<MovementWindow> w;
    if (window == QLatin1String("frmProcure"))
        w = std::make_unique<frmProcure>(this);
    else if (window == QLatin1String("frmBad"))
        w = std::make_unique<frmBad>(this);
    else if (window == QLatin1String("frmMaintain"))
        w = std::make_unique<frmMaintain>(this);
    else
        w = std::make_unique<frmError>(this);
    // The window gets the texts as they stand in the boxes, including edits not saved yet. When it
    // returns false the page is left as it is, so those edits survive.
    if (!RunMovementWindow(*w, txtAid->text(), txtAname->text(), txtAconfig->toPlainText(), txtBuyPrice->text(),
                           txtNumber->text(), m_level))
        return;
    emit reloadRequested();
    if (nodeImage)
        RefreshNodeImage();
}

// Finds the node again by its key instead of holding a pointer across a reload. Nothing happens
// without a tree, without the node, or when the state yields no image above 0.
void AssetPage::RefreshNodeImage()
{
    NavTree* t = MainTree();
    NavNode* node = t ? t->GetNodeIndex(m_members.ID3) : nullptr;
    const int image = AssetPageNodeImage(cmbBorrow->currentIndex());
    if (node && image > 0)
        t->setNodeImage(node, image);
}

// Fills the shared copy buffer from the boxes, so unsaved edits are copied too. The asset number,
// 借用人, the stock quantities and the picture are left out.
void AssetPage::cmdCopy_Click()
{
    AssetClip.Name = txtAname->text();
    AssetClip.Config = txtAconfig->toPlainText();
    AssetClip.Type = cmbAtype->currentIndex();
    AssetClip.Purpose = cmbPurpose->currentText();
    AssetClip.BuyMan = cmbPurvey->currentText();
    AssetClip.Room = cmbRoom->currentText();
    AssetClip.Unit = cmbUnit->currentText();
    // An item without a purchase date passes on an invalid date, which makes the paste leave its
    // date box alone; otherwise today's date, shown only as a substitute, would be copied as a
    // real one.
    AssetClip.BuyDate = buyDateSaved() ? dtpBuyDate->date() : QDate();
    AssetClip.BuyNumber = txtBuyNumber->text();
    AssetClip.BuyPrice = txtBuyPrice->text();
    AssetClip.BuyMoney = txtBuyMoney->text();
    AssetClip.SerialNumber = txtSerialNumber->text();
    AssetClip.Memo = txtMemo->toPlainText();
}

void AssetPage::cmdPaste_Click()
{
    ShowWhole(txtAname, AssetClip.Name);
    ShowWhole(txtAconfig, AssetClip.Config);
    cmbAtype->setCurrentIndex(AssetClip.Type == 1 ? 1 : 0);
    cmbAtype_Click();
    ShowComboText(cmbPurpose, AssetClip.Purpose);
    ShowComboText(cmbPurvey, AssetClip.BuyMan);
    ShowComboText(cmbRoom, AssetClip.Room);
    ShowComboText(cmbUnit, AssetClip.Unit);
    if (AssetClip.BuyDate.isValid())
        dtpBuyDate->setDate(AssetClip.BuyDate);
    ShowWhole(txtBuyNumber, AssetClip.BuyNumber);
    ShowWhole(txtBuyPrice, AssetClip.BuyPrice);
    // The copied amount is kept as it was: the texts just set for quantity and price come from the
    // program, and only the clerk's edits trigger amount().
    txtBuyMoney->setText(AssetClip.BuyMoney);
    ShowWhole(txtSerialNumber, AssetClip.SerialNumber);
    ShowWhole(txtMemo, AssetClip.Memo);
}

// Returns false once the clerk has been told what is wrong. On true, m_pictureBytes is ready for
// store(), so the two have to run in this order.
bool AssetPage::DataValid(const EditorMembers&)
{
    auto refuse = [this](const QString& text, QWidget* field) {
        Ui::msg(text, Ui::Icon::Exclamation, Ui::Buttons::Ok, QStringLiteral("提示"), this);
        field->setFocus();
        return false;
    };
    // A stored item's number is locked, so only a new one is checked. A text of blanks counts as
    // empty.
    if (m_new && TrimBlanks(txtAid->text()).isEmpty())
        return refuse(QStringLiteral("资产编号不能为空"), txtAid);
    if (TrimBlanks(txtAname->text()).isEmpty())
        return refuse(QStringLiteral("资产名称不能为空"), txtAname);
    // the amount is the quantity times the price once either is typed, and
    // the box shows it whatever its size; the price is written too (with no
    // quantity, beside an amount of 0)
    if (m_new || txtBuyPrice->text() != figureTexts(m_loadedFigures).at(1)) {
        // An empty amount means the product is beyond what can be stored.
        if (!ItemAmount(txtBuyNumber->text(), txtBuyPrice->text()).amount)
            return refuse(BeyondText(QStringLiteral("购买金额")), txtBuyPrice);
        // The price needs its own check: with quantity 0 the product is 0 however large the price
        // is, so the check above would let it through.
        if (BeyondStored(LeadingNumberText(txtBuyPrice->text())))
            return refuse(BeyondText(QStringLiteral("购买单价")), txtBuyPrice);
    }
    try {
        // asked before the transaction, checked again inside it
        // a number already carried ends the save where it stands: the
        // focus stays where the clerk left it
        if (m_new)
            if (const auto d = Catalogue::FindAssetNumber(txtAid->text())) {
                Ui::msg(Catalogue::DuplicateMessage(*d), Ui::Icon::Exclamation, Ui::Buttons::Ok,
                        QStringLiteral("提示"), this);
                return false;
            }
        // Read before store() begins, so a failure here ends the save while nothing has been
        // written.
        m_pictureBytes = picture->bytesToStore();
    } catch (const std::exception& e) {
        Ui::errorMsg(QStringLiteral("cmdOk_Click"), e, this);
        return false;
    }
    return true;
}

// Collects the boxes into an item as they stand, without asking what changed; for a stored item,
// store() passes that separately as an ItemChange.
Catalogue::Item AssetPage::fields() const
{
    Catalogue::Item i;
    i.ID = txtAid->text();
    i.Name = txtAname->text();
    i.Config = txtAconfig->toPlainText();
    i.Type = cmbAtype->currentIndex() == 1 ? 1 : 0;
    i.Purpose = cmbPurpose->currentText();
    i.SerialNumber = txtSerialNumber->text();
    i.BuyMan = cmbPurvey->currentText();
    i.Room = cmbRoom->currentText();
    i.Unit = cmbUnit->currentText();
    // This may be today's date shown for an item that has none; buyDateSaved() is what tells the
    // two apart.
    i.BuyDate = dtpBuyDate->date();
    i.BuyNumber = RoundHalfEven(Val(txtBuyNumber->text()));
    i.BuyPrice = LeadingMoney(txtBuyPrice->text());
    i.BuyMoney = LeadingMoney(txtBuyMoney->text());
    i.Borrow = cmbBorrow->currentIndex();
    i.Man = txtMan->text();
    i.Memo = txtMemo->toPlainText();
    // The parent's key is filled in only for an addition; a change names its item by m.ID3
    // instead.
    i.ID2 = m_new ? m_members.ID1 : QString();
    return i;
}

// True for a new item, for one that had a date, and once the box differs from the date it was
// loaded with. An item without a date shows today: left alone it gives false, moved to yesterday
// it gives true.
bool AssetPage::buyDateSaved() const { return m_dateStored || dtpBuyDate->date() != m_loadedDate; }

QStringList AssetPage::figureBoxTexts() const { return {txtBuyNumber->text(), txtBuyPrice->text(), txtBuyMoney->text()}; }

// the purchase date as saved: empty while an item without one keeps it
LogPairs AssetPage::logPairs(const QStringList& figures, const QStringList& quantities) const
{
    // figures needs three texts and quantities four, in the order of figureTexts() and
    // quantityTexts(), because at() does not accept an index past the end. They are passed in
    // since the values to log can differ from what the boxes show.
    return {LogPairOf(Label100, txtAid),          LogPairOf(Label101, txtAname),     LogPairOf(Label102, txtAconfig),
            LogPairOf(Label103, cmbAtype),        LogPairOf(Label104, cmbPurpose),   LogPairOf(Label105, txtSerialNumber),
            LogPairOf(Label106, cmbPurvey),       LogPairOf(Label107, cmbRoom),      LogPairOf(Label108, cmbUnit),
            {Label109->text(), buyDateSaved() ? LogFieldText(dtpBuyDate) : QString()},
            {Label110->text(), figures.at(0)},    {Label111->text(), figures.at(1)}, {Label112->text(), figures.at(2)},
            {Label113->text(), quantities.at(0)}, {Label114->text(), quantities.at(1)},
            {Label115->text(), quantities.at(2)}, {Label116->text(), quantities.at(3)}, LogPairOf(Label117, txtMemo)};
}

// Writes the item, logs it and returns the tree update as a function instead of running it, so the
// tree changes only when the caller invokes it. An exception on the way leaves the caller without
// that function.
std::function<void()> AssetPage::store(const EditorMembers& m)
{
    const Catalogue::Item item = fields();
    std::function<void()> tree;
    // the quantity, price and money logged: as the boxes show them, or, when
    // the clerk edited none of them, as the item holds them (another clerk's
    // purchase may have moved them since the page was loaded); the stock, the
    // state and what is out or scrapped as the item holds them
    QStringList figures = figureBoxTexts();
    QStringList quantities{txtNumber->text(), cmbBorrow->currentText(), txtBorrow->text(), txtBad->text()};
    if (m_new) {
        const Catalogue::Added added = Catalogue::AddItem(item, m_pictureBytes, m_proposal);
        // Another clerk can take the number between the question in DataValid() and this addition.
        // The throw then skips both the tree update and the log entry.
        if (added.duplicate)
            throw SaveRefused(Catalogue::DuplicateMessage(*added.duplicate));
        // as typed after an addition
        tree = AddTreeNode(m.ID1, added.id3, itemNodeText(item.ID, item.Name), 2);
    } else {
        // Texts are compared, not values, so a price retyped in another form counts as an edit
        // even if it is worth the same. The loaded figures and holding go along with the flags.
        const Catalogue::ItemChange edited{figures != figureTexts(m_loadedFigures), txtMan->text() != m_loadedHolding.Man, buyDateSaved(),
                                           m_loadedFigures, m_loadedHolding};
        const Catalogue::Held held = Catalogue::ChangeItem(m.ID3, item, edited, m_pictureBytes);
        if (!edited.figures)
            figures = figureTexts(held.figures);
        quantities = quantityTexts(held);
        // trimmed after a change
        tree = SetTreeNode(m.ID3, itemNodeText(TrimBlanks(item.ID), TrimBlanks(item.Name)));
    }
    // Reached only when the write above did not throw, so a failed save is not logged as done.
    WriteLog(kModule, EditorLogText(m_new, logPairs(figures, quantities)));
    return tree;
}
