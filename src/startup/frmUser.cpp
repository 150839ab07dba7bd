/*
 * Edits the users and their rights in one child window. buildPages makes a check box for each
 * right code and keeps it in m_boxes by column and code; M_DateRefresh loads the classes and
 * users, and showCurrentUser turns the current row's right strings into ticks through SetPopedom.
 * Saving goes the other way: GetPopedom collects the ticks, SaveUser stores them, and the grid is
 * loaded again. blnAdding switches the same boxes between a new user and the current row. The
 * order of UserRightColumns links grid columns, loaded rights and saved rights, so all of them
 * must follow it.
 */
#include "frmUser.h"

#include "common/LogMemo.h"
#include "UserRights.h"
#include "widgets/CloseChildWindow.h"
#include "widgets/Controls.h"
#include "common/GridModel.h"
#include "common/Rights.h"
#include "common/UiSeam.h"
#include "common/mdlDbConn.h"
#include "common/mdlFunction.h"
#include "common/mdlVariable.h"
#include "common/Twips.h"
#include "widgets/GridView.h"
#include "widgets/WidgetHelpers.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

namespace {

// Column numbers as m_model->text takes them. A row is loaded as id, name, then the rights, and
// the id is read back as column 1, so the right string number i, counted from 0, is at
// kColFirstRight + i.
constexpr int kColId = 1;
constexpr int kColName = 2;
constexpr int kColFirstRight = 3;
constexpr int kBoxesPerColumn = 8;

// in twips: the margin around the tab behind the frame, the bar's height,
// the users grid's height with the boxes beside it, the gap below them
constexpr int kMargin = 120;
constexpr int kBarHeight = 600;
constexpr int kTopHeight = 2280;
constexpr int kGap = 120;

// This column holds keys of the classes ticked in L, not codes with check boxes, so GetPopedom and
// SetPopedom treat it apart.
const QString kClassListColumn = QStringLiteral("AssetsPopedom1");
const QString kMissingUser = QStringLiteral("该用户已经不存在");

} // namespace

frmUser::frmUser(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmUser"));
    setWindowTitle(QStringLiteral("用户权限"));

    // the tab behind the frame, the frame with the users on top and the
    // rights pages below them, and the button bar: placed by Form_Resize
    SSTab2 = new QTabWidget(this);
    SSTab2->setObjectName(QStringLiteral("SSTab2"));
    SSTab2->addTab(new QWidget, QStringLiteral("用户权限信息"));
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    m_top = new QWidget(Frame1);

    // the users
    m_model = new GridModel(this);
    QList<GridModel::Column> columns{{QStringLiteral("编号"), 0}, {QStringLiteral("用户名称"), 2000}};
    for (int i = 0; i < UserRightColumns().size(); ++i)
        columns.append({QString(), 0});
    m_model->setColumns(columns, GridModel::RunningNumber);
    M = new QTableView(m_top);
    M->setObjectName(QStringLiteral("M"));
    SetupGridView(M, m_model, FixedColumn::None);
    M->setFixedWidth(TwipsToPixels(500) + TwipsToPixels(2000) + TwipsToPixels(600));

    // name, password and the short cuts
    txtUser = new QLineEdit(m_top);
    txtUser->setObjectName(QStringLiteral("txtUser"));
    txtUser->setMaxLength(50);
    txtPassWord = new QLineEdit(m_top);
    txtPassWord->setObjectName(QStringLiteral("txtPassWord"));
    txtPassWord->setMaxLength(50);
    txtPassWord->setEchoMode(QLineEdit::Password);
    auto* Frame2 = new QGroupBox(m_top);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto* optionRow = new QHBoxLayout(Frame2);
    QRadioButton* options[2];
    const QString optionCaptions[2] = {QStringLiteral("全部取消"), QStringLiteral("全部选择")};
    // The select-all option is built first and so comes first in the row, but index keeps its
    // meaning: 1 ticks, 0 clears. Unlike toggled, clicked also comes for the option already
    // chosen, so a short cut can be repeated after single boxes were changed.
    for (int index : {1, 0}) {
        options[index] = new QRadioButton(optionCaptions[index], Frame2);
        options[index]->setObjectName(QStringLiteral("Option1_%1").arg(index));
        optionRow->addWidget(options[index]);
        connect(options[index], &QRadioButton::clicked, this, [this, index] { Option1_Click(index); });
    }
    auto* fields = new QGridLayout;
    fields->addWidget(NamedLabel(QStringLiteral("用户名称"), QStringLiteral("Label1"), m_top), 0, 0);
    fields->addWidget(txtUser, 0, 1);
    fields->addWidget(RequiredStar(m_top, QStringLiteral("Label_0")), 0, 2);
    fields->addWidget(NamedLabel(QStringLiteral("用户密码"), QStringLiteral("Label2"), m_top), 1, 0);
    fields->addWidget(txtPassWord, 1, 1);
    fields->addWidget(RequiredStar(m_top, QStringLiteral("Label_1")), 1, 2);
    fields->addWidget(NamedLabel(QStringLiteral("快捷方式"), QStringLiteral("Label4"), m_top), 2, 0);
    fields->addWidget(Frame2, 2, 1);
    fields->setColumnStretch(3, 1);
    auto* top = new QHBoxLayout(m_top);
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(TwipsToPixels(kGap));
    top->addWidget(M);
    top->addLayout(fields, 1);
    fields->setAlignment(Qt::AlignTop);

    SSTab1 = new QTabWidget(Frame1);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    buildPages();

    // the button bar: 增加, 删除 and 保存 from the left edge, 退出 at the right
    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    cmdAdd = CommandButton(QStringLiteral("增加"), QStringLiteral("cmdAdd"), Picture1);
    cmdDel = CommandButton(QStringLiteral("删除"), QStringLiteral("cmdDel"), Picture1);
    cmdSave = CommandButton(QStringLiteral("保存"), QStringLiteral("cmdSave"), Picture1);
    // Left out of the bar's layout on purpose of placement by hand: Form_Resize moves it to the
    // right end.
    cmdCancel = CommandButton(QStringLiteral("退出"), QStringLiteral("cmdCancel"), Picture1);
    auto* bar = new QHBoxLayout(Picture1);
    bar->setContentsMargins(TwipsToPixels(kMargin), 0, 0, 0);
    bar->addWidget(cmdAdd);
    bar->addWidget(cmdDel);
    bar->addWidget(cmdSave);
    bar->addStretch();

    // its designed size; a child window takes no more than the room the main
    // window's area gives it, and its controls follow the size it gets
    resize(TwipsToPixels(12000), TwipsToPixels(9300));

    connect(cmdAdd, &QPushButton::clicked, this, &frmUser::cmdAdd_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmUser::cmdSave_Click);
    connect(cmdDel, &QPushButton::clicked, this, &frmUser::cmdDel_Click);
    connect(cmdCancel, &QPushButton::clicked, this, [this] { CloseChildWindow(this); });
    // a click on a row (the current one too) shows its user, and so does a
    // move of the current row
    OnItemChosen(M, [this](const QModelIndex&) { showCurrentUser(); }, ChosenBy::CurrentRow);

    // load
    SSTab1->setCurrentIndex(0);
    // Needs the boxes from buildPages, and replaces the page chosen above when the edition does
    // not offer it.
    SetEditionPages();
    M_DateRefresh();
}

void frmUser::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

void frmUser::Form_Resize()
{
    // W and H: the window's inner width and height
    const int W = width();
    const int H = height();
    const auto tw = [](int twips) { return TwipsToPixels(twips); };
    Picture1->setGeometry(0, H - tw(kBarHeight), W, tw(kBarHeight));
    cmdCancel->move(W - tw(1920), (tw(kBarHeight) - cmdCancel->sizeHint().height()) / 2);
    cmdCancel->resize(cmdCancel->sizeHint());
    // Taking H in twips, the tab ends at 120 + H - 720 = H - 600, just where the bar begins; a new
    // kBarHeight or kMargin needs a new 720.
    SSTab2->setGeometry(tw(kMargin), tw(kMargin), W - tw(240), H - tw(720));
    Frame1->setGeometry(tw(360), tw(840), W - tw(720), H - tw(1680));
    // The frame and the tab are overlapping siblings, so the frame must be on top or the tab's
    // empty page would cover it.
    Frame1->raise();
    m_top->setGeometry(tw(240), tw(240), Frame1->width() - tw(480), tw(kTopHeight));
    // In twips, the pages start at 240 + 2280 + 120 = 2640 inside a frame H - 1680 high. With a
    // height of H - 4560 they leave 240 below, as at the sides, where W - 1200 is the frame's W -
    // 720 less twice 240.
    SSTab1->setGeometry(tw(240), tw(240 + kTopHeight + kGap), W - tw(1200), H - tw(4560));
}

// Returns the scroll area that goes into the tab and hands out, through grid, the layout of the
// page inside it; grid->parentWidget() is therefore the page, not the scroll area.
QWidget* frmUser::buildPage(int page, QGridLayout*& grid)
{
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("SSTab1_%1").arg(page));
    grid = new QGridLayout(w);
    grid->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    // the pages take the room the window's size leaves them: where that is
    // less than a page's boxes need, the page scrolls to them (the scroll
    // area only holds the page, so Tab passes it by)
    auto* room = new QScrollArea;
    room->setFocusPolicy(Qt::NoFocus);
    room->setFrameShape(QFrame::NoFrame);
    room->setWidgetResizable(true);
    room->setWidget(w);
    return room;
}

// Fills each grid column downwards with eight boxes and returns the next free column. Ten boxes
// from column 0: the last (i = 9) goes to row 1, column 1, and 0 + (10 + 7) / 8 = 2 is returned.
// Without codes firstColumn comes back unchanged.
int frmUser::addBoxes(QGridLayout* grid, int firstColumn, const RightColumn& column)
{
    auto& boxes = m_boxes[column.column];
    int i = 0;
    for (const RightCode& rc : column.codes) {
        auto* box = new QCheckBox(rc.caption);
        box->setObjectName(QStringLiteral("%1_%2").arg(column.control).arg(rc.code));
        grid->addWidget(box, i % kBoxesPerColumn, firstColumn + i / kBoxesPerColumn);
        boxes.insert(rc.code, box);
        ++i;
    }
    return firstColumn + (i + kBoxesPerColumn - 1) / kBoxesPerColumn;
}

void frmUser::buildPages()
{
    for (const RightPage& p : RightPages()) {
        QGridLayout* grid = nullptr;
        QWidget* page = buildPage(p.index, grid);
        int column = 0;
        for (const RightColumn& rc : RightColumns())
            if (rc.page == p.index)
                column = addBoxes(grid, column, rc);
        if (p.index == 0) {
            // the major classes this user may see
            QWidget* boxes = grid->parentWidget();
            L = new QListWidget(boxes);
            L->setObjectName(QStringLiteral("L"));
            grid->addWidget(L, 0, column, kBoxesPerColumn, 1);
            auto* note =
                NamedLabel(QStringLiteral("注意：新增加的资产大类，需要在此设置好资产权限。"), QStringLiteral("Label5"), boxes);
            note->setWordWrap(true);
            grid->addWidget(note, kBoxesPerColumn, 0, 1, column + 1);
        }
        // SetEditionPages uses p.index as the tab number, so RightPages must list the pages by
        // index from 0 without a gap.
        SSTab1->addTab(page, p.caption);
    }
}

void frmUser::SetEditionPages()
{
    for (const RightPage& p : RightPages()) {
        const bool away = RightPageTakenAway(p.index, Edition);
        // Pages are hidden, not removed, so the tab numbers still match p.index. Their boxes still
        // take part in SetPopedom and GetPopedom, so rights ticked there survive a save.
        SSTab1->setTabVisible(p.index, !away);
        SSTab1->setTabEnabled(p.index, !away);
    }
    for (const RightColumn& rc : RightColumns())
        for (const RightCode& code : rc.codes)
            m_boxes[rc.column][code.code]->setHidden(RightBoxHidden(code, Edition));
    // open on the first page offered
    for (int i = 0; i < SSTab1->count(); ++i)
        if (SSTab1->isTabVisible(i)) {
            SSTab1->setCurrentIndex(i);
            break;
        }
}

// Reloads classes and users, then selects the user keepId, or with 0 the one selected now. The id
// and the row are taken from the grid first, because the load replaces its rows.
void frmUser::M_DateRefresh(qint64 keepId)
{
    if (keepId == 0)
        keepId = currentId();
    // when that user is gone (deleted), the one that took its row
    const int placeRow = std::max(0, M->currentIndex().row());
    // Both lists are fetched before any widget is touched, so a failed read leaves the window's
    // contents as they were.
    std::vector<MajorClass> classes;
    std::vector<UserRecord> users;
    try {
        classes = LoadMajorClasses();
        users = LoadUsers();
    } catch (const std::exception& e) {
        Ui::errorMsg(QStringLiteral("M_DateRefresh"), e, this);
        return;
    }

    // L is rebuilt before a user is shown, because showCurrentUser ticks the classes in it.
    L->clear();
    for (const MajorClass& c : classes) {
        auto* item = new QListWidgetItem(c.name, L);
        item->setData(Qt::UserRole, c.key);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    ClassCount = static_cast<qint64>(classes.size());

    QList<GridModel::Row> rows;
    rows.reserve(static_cast<qsizetype>(users.size()));
    // With the last of five users (row 4) deleted, min(4, 3) selects row 3; with row 1 deleted,
    // row 1 now holds the next user. With no users this is -1, but the function returns before
    // using it.
    int keepRow = std::min(placeRow, static_cast<int>(users.size()) - 1);
    for (const UserRecord& u : users) {
        if (u.id == keepId)
            keepRow = static_cast<int>(rows.size());
        rows.append({QStringList{QString::number(u.id), u.name} + u.rights, QString()});
    }
    m_model->load(std::move(rows));

    cmdAdd->setEnabled(true);
    if (users.empty()) {
        cmdDel->setEnabled(false);
        cmdSave->setEnabled(false);
        return;
    }
    cmdDel->setEnabled(true);
    cmdSave->setEnabled(true);
    M->setCurrentIndex(m_model->index(keepRow, kColName));
    // Called directly so that the boxes are filled even if setting the index reports no change of
    // row.
    showCurrentUser();
}

// Returns 0 when no row is current; M_DateRefresh, cmdSave_Click and cmdDel_Click test for that
// value, so no user may have it as id.
qint64 frmUser::currentId() const
{
    const int row = M->currentIndex().row();
    return row < 0 ? 0 : m_model->text(row, kColId).toLongLong();
}

QString frmUser::currentName() const
{
    const int row = M->currentIndex().row();
    return row < 0 ? QString() : m_model->text(row, kColName);
}

void frmUser::showCurrentUser()
{
    const int row = M->currentIndex().row();
    // While adding, the boxes hold an entry not yet saved that a grid event must not overwrite. A
    // refresh meant to show a user therefore needs blnAdding cleared first.
    if (row < 0 || blnAdding)
        return;
    ShowWhole(txtUser, m_model->text(row, kColName));
    txtPassWord->clear();
    for (int i = 0; i < UserRightColumns().size(); ++i)
        SetPopedom(UserRightColumns().at(i), m_model->text(row, kColFirstRight + i));
}

// Builds the text to store from the ticks, the reverse of SetPopedom. Only codes with a box and
// classes listed in L can be part of it.
QString frmUser::GetPopedom(const QString& column) const
{
    if (column == kClassListColumn) {
        QStringList keys;
        for (int i = 0; i < L->count(); ++i)
            if (L->item(i)->checkState() == Qt::Checked)
                keys << L->item(i)->data(Qt::UserRole).toString();
        return MakeClassList(keys);
    }
    QList<int> codes;
    const auto& boxes = m_boxes[column];
    for (auto it = boxes.cbegin(); it != boxes.cend(); ++it)
        if (it.value()->isChecked())
            codes << it.key();
    return MakeRightString(codes);
}

// Sets every box or class of the column, unticking those not in text, so no tick of the user shown
// before remains.
void frmUser::SetPopedom(const QString& column, const QString& text)
{
    if (column == kClassListColumn) {
        const QStringList keys = ParseClassList(text);
        for (int i = 0; i < L->count(); ++i)
            L->item(i)->setCheckState(keys.contains(L->item(i)->data(Qt::UserRole).toString()) ? Qt::Checked
                                                                                              : Qt::Unchecked);
        return;
    }
    // pieces that are no number or have no box tick nothing
    const QList<int> codes = ParseRightString(text);
    const auto& boxes = m_boxes[column];
    for (auto it = boxes.cbegin(); it != boxes.cend(); ++it)
        it.value()->setChecked(codes.contains(it.key()));
}

void frmUser::Option1_Click(int index)
{
    // every box and class, those of taken-away pages and hidden boxes included
    for (const auto& boxes : std::as_const(m_boxes))
        for (QCheckBox* box : boxes)
            box->setChecked(index == 1);
    for (int i = 0; i < L->count(); ++i)
        L->item(i)->setCheckState(index == 1 ? Qt::Checked : Qt::Unchecked);
}

bool frmUser::DataValid()
{
    if (TrimBlanks(txtUser->text()).isEmpty()) {
        Ui::msg(QStringLiteral("用户名称不能为空"), Ui::Icon::Exclamation, Ui::Buttons::Ok, QStringLiteral("提示"), this);
        txtUser->setFocus();
        return false;
    }
    return true;
}

// A delete logs the name from the grid, since the box may hold an edit that was not saved; a save
// logs the name as typed.
QString frmUser::LogText(bool saving) const
{
    if (!saving)
        return UserLogText(kLogDelete, currentName());
    return UserLogText(blnAdding ? kLogAdd : kLogChange, txtUser->text());
}

// The grid is locked while adding, so the current row stays where it was and a cancel can return
// to it.
void frmUser::setAdding(bool adding)
{
    blnAdding = adding;
    cmdAdd->setText(adding ? QStringLiteral("取消增加") : QStringLiteral("增加"));
    cmdDel->setEnabled(!adding);
    M->setEnabled(!adding);
}

void frmUser::cmdAdd_Click()
{
    if (blnAdding) {
        // A second click cancels. Adding ends before the refresh because showCurrentUser does
        // nothing while blnAdding is set, and because the refresh must have the last word on
        // cmdDel when there are no users.
        setAdding(false);
        M_DateRefresh();
        return;
    }
    setAdding(true);
    // With no users the refresh has disabled saving, and the first user must still be storable.
    cmdSave->setEnabled(true);
    txtUser->clear();
    txtUser->setFocus();
    txtPassWord->clear();
    Option1_Click(0);
}

bool frmUser::cmdSave_Click()
{
    if (!DataValid())
        return false;
    if (!blnAdding && currentId() == 0)
        return false;
    UserSave save;
    save.adding = blnAdding;
    // While adding, this is the id of the row still selected, or 0, and does not belong to the new
    // user.
    save.id = currentId();
    save.name = txtUser->text();
    save.password = txtPassWord->text();
    for (const QString& column : UserRightColumns())
        save.rights << GetPopedom(column);
    // Made before setAdding(false), since LogText tells an added user from a changed one by
    // blnAdding.
    save.logMemo = LogText(true);

    qint64 savedId = 0;
    UserSaveResult result;
    try {
        result = SaveUser(save, &savedId);
    } catch (const std::exception& e) {
        Ui::errorMsg(QStringLiteral("cmdSave_Click"), e, this);
        return false;
    }
    switch (result) {
    case UserSaveResult::NameTaken:
        Ui::msg(QStringLiteral("该用户已经存在"), Ui::Icon::Critical, Ui::Buttons::Ok, QStringLiteral("提示"), this);
        txtUser->setFocus();
        return false;
    case UserSaveResult::Missing:
        // deleted by someone else since the grid was filled; the boxes stay
        Ui::errorMsg(QStringLiteral("cmdSave_Click"), kMissingUser, this);
        return false;
    case UserSaveResult::Saved:
        break;
    }
    setAdding(false);
    Ui::msg(QStringLiteral("保存完毕,重启生效"), Ui::Icon::Information, Ui::Buttons::Ok, QStringLiteral("提示"), this);
    // Passing the saved id lets the refresh select a user just added, whose row was not in the
    // grid before.
    M_DateRefresh(savedId);
    return true;
}

void frmUser::cmdDel_Click()
{
    const qint64 id = currentId();
    if (id == 0)
        return;
    // The administrator is known by id 1, not by name, so the rule holds after a rename too.
    if (id == 1) {
        Ui::msg(QStringLiteral("不能删除管理员"), Ui::Icon::Exclamation, Ui::Buttons::Ok, QStringLiteral("提示"), this);
        return;
    }
    if (Ui::msg(QStringLiteral("是否删除这个用户"), Ui::Icon::Question, Ui::Buttons::OkCancel, QStringLiteral("提示"),
                this) != Ui::Answer::Ok)
        return;
    UserDeleteResult result;
    try {
        result = DeleteUser(id, LogText(false));
    } catch (const std::exception& e) {
        Ui::errorMsg(QStringLiteral("cmdDel_Click"), e, this);
        return;
    }
    // A user already gone is reported, and the refresh follows either way, so the stale row
    // disappears and the user that took its place is selected.
    if (result == UserDeleteResult::Missing)
        Ui::errorMsg(QStringLiteral("cmdDel_Click"), kMissingUser, this);
    M_DateRefresh();
}
