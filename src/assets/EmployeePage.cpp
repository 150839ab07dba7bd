/*
 * Edits one employee. The boxes are made from the table EmployeeColumns and kept under their
 * column names, and the same names carry the texts on loading, checking and saving. prepare must
 * run first, as it sets the members, level, departure flag and picture that the handlers read.
 * DataValid then checks the texts and keeps the picture's bytes for store, which writes all of it
 * and returns the tree step. Leaving the identity number box fills birthday, sex and native place
 * from the number.
 */
#include "EmployeePage.h"

#include "DepartmentData.h"
#include "EmployeeArchive.h"
#include "dialogs/PendingPicture.h"
#include "EditorLogText.h"
#include "mdlIdNumber.h"

#include "mainwindow/WindowTable.h"
#include "common/Folks.h"
#include "common/Rights.h"
#include "common/UiSeam.h"
#include "common/mdlDbConn.h"
#include "common/mdlFunction.h"
#include "common/mdlProcess.h"
#include "common/mdlVariable.h"
#include "dialogs/ReportSheetView.h"
#include "dialogs/frmQuery.h"
#include "dialogs/frmReport2.h"
#include "mainwindow/WindowTable.h"
#include "widgets/Controls.h"
#include "widgets/WidgetHelpers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <memory>

namespace {

// the columns in the order the page shows them, two to a row
const char* const kPageOrder[] = {
    "Name", "GID", "Number", "Birthday", "Sex", "Marriage", "Folk", "Native", "Tel", "Email", "Handset",
    "Branch", "School", "Speciality", "Kultur", "Duty", "Excellence", "Excellence1", "Fund", "Fund1", "Bank1",
    "Bank", "Duty1", "Worktype", "PactStartDate", "PactEndDate", "Jobtime", "Workyear", "TempWorktime",
    "TempPay", "Worktime", "Pay", "Address"};

// A caption's place here is the section index that cmdEother_Click hands to the sections window,
// so the order matters. The constructor's two loops count to 11, the length of this list, and must
// change with it.
const char* const kSections[] = {"工作简历", "教育简历", "家庭成员", "备用联系", "卡证信息", "证件扫描",
                                 "奖罚记录", "培训记录", "任职记录", "调薪记录", "其他备注"};

// the stored-values lists, refilled on every load
const char* const kStoredLists[][2] = {
    {"cmbDuty", "Duty"}, {"cmbDuty1", "Duty1"}, {"cmbBank1", "Bank1"}, {"cmbKultur", "Kultur"},
    {"cmbWorktype", "Worktype"}};

const QString kDateTip = QStringLiteral("请输入时间格式,例如:2008-12-10");

// Every text other than 男, an empty one included, gets the second image.
int imageOfSex(const QString& sex) { return sex == QStringLiteral("男") ? 1 : 49; }

// The letter sets employee nodes apart from department nodes, which store addresses with "E":
// employee 12 is "12F", department 12 is "12E".
QString employeeNodeKey(qint64 id) { return QString::number(id) + QLatin1Char('F'); }

} // namespace

EmployeePage::EmployeePage(QWidget* parent) : EditorPage(parent)
{
    setObjectName(QStringLiteral("EmployeePage"));
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1_5"));

    auto makeLine = [this](const QString& name) {
        auto* e = new QLineEdit(Frame1);
        e->setObjectName(name);
        e->setMaxLength(50);
        return e;
    };
    // the text boxes take 50 characters; the lists take what is typed
    auto makeCombo = [this](const QString& name, bool editable) {
        auto* c = new QComboBox(Frame1);
        c->setObjectName(name);
        SetComboEditable(c, editable);
        return c;
    };

    // Each column gets a label and a box, and the prefix of the control's name picks the type:
    // "cmb" makes a combo box, anything else a line edit. Only cmbSex is not editable, so its text
    // is always one of its items.
    for (const EmployeeColumn& c : EmployeeColumns()) {
        auto* l = new QLabel(c.caption, Frame1);
        l->setObjectName(c.label);
        m_labels.insert(c.column, l);
        QWidget* w = nullptr;
        if (c.control.startsWith(QLatin1String("cmb")))
            w = makeCombo(c.control, c.control != QLatin1String("cmbSex"));
        else
            w = makeLine(c.control);
        m_controls.insert(c.column, w);
        if (c.kind == EmployeeKind::Date)
            w->setToolTip(kDateTip);
    }
    // The casts of line and combo are unchecked. They rely on the prefix rule of the loop above,
    // so a control renamed from "txt" to "cmb" in the table must also change its accessor here. A
    // column that is not in the table gives a null pointer.
    auto line = [this](const char* column) { return static_cast<QLineEdit*>(m_controls.value(QLatin1String(column))); };
    auto combo = [this](const char* column) { return static_cast<QComboBox*>(m_controls.value(QLatin1String(column))); };
    txtName = line("Name");
    txtGid = line("GID");
    txtRnumber = line("Number");
    txtBirthday = line("Birthday");
    txtNative = line("Native");
    txtTel = line("Tel");
    txtEmail = line("Email");
    txtHandset = line("Handset");
    txtBid = line("Branch");
    txtSchool = line("School");
    txtSpeciality = line("Speciality");
    txtExcellence = line("Excellence");
    txtExcellence1 = line("Excellence1");
    txtFund = line("Fund");
    txtFund1 = line("Fund1");
    txtBank = line("Bank");
    txtPactStartDate = line("PactStartDate");
    txtPactEndDate = line("PactEndDate");
    txtJobtime = line("Jobtime");
    txtWorkyear = line("Workyear");
    txtTempWorktime = line("TempWorktime");
    txtTempPay = line("TempPay");
    txtWorktime = line("Worktime");
    txtPay = line("Pay");
    txtAddress = line("Address");
    cmbSex = combo("Sex");
    cmbMarriage = combo("Marriage");
    cmbFolk = combo("Folk");
    cmbKultur = combo("Kultur");
    cmbDuty = combo("Duty");
    cmbBank1 = combo("Bank1");
    cmbDuty1 = combo("Duty1");
    cmbWorktype = combo("Worktype");
    // 男 must stay at index 0 and 女 at 1, because setText, prepare and txtRnumber_LostFocus select
    // the sex by index.
    cmbSex->addItems({QStringLiteral("男"), QStringLiteral("女")});
    cmbMarriage->addItems({QStringLiteral("是"), QStringLiteral("否")});
    cmbFolk->addItems(FolkNames());
    txtWorkyear->setToolTip(QStringLiteral("本公司工龄 = 当前时间 - 试用时间"));
    // The hidden box holds the department's number, which is what gets saved; txtBname beside the
    // picker only shows the name that belongs to it.
    txtBid->hide();
    txtBname = makeLine(QStringLiteral("txtBname"));
    txtBname->setStyleSheet(QStringLiteral("QLineEdit { background: palette(button); color: red; }"));

    cmdTest = CommandButton(QStringLiteral("验证"), QStringLiteral("cmdTest"), Frame1);
    // the department picker: a small picture button beside the name
    cmdQuery = CommandButton(QString(), QStringLiteral("cmdQuery"), Frame1);
    PickerLook(cmdQuery);
    cmdWorkyearTest = CommandButton(QStringLiteral("工龄更新"), QStringLiteral("cmdWorkyearTest"), Frame1);
    cmdWorkyearTest->setToolTip(QStringLiteral("本公司工龄 = 当前时间 - 试用时间"));
    cmdEother1 = CommandButton(QStringLiteral("员工其他信息字段定义"), QStringLiteral("cmdEother1"), Frame1);
    cmdOut = CommandButton(QStringLiteral("档案报表"), QStringLiteral("cmdOut"), Frame1);
    for (int i = 0; i < 11; ++i) {
        auto* b = CommandButton(QString::fromUtf8(kSections[i]), QStringLiteral("cmdEother_%1").arg(i), Frame1);
        // The index is captured by value, so each button keeps its own section after the loop has
        // moved on.
        connect(b, &QPushButton::clicked, this, [this, i] { cmdEother_Click(i); });
        cmdEother << b;
    }
    picture = new PendingPicture(PendingPicture::kEmployee, Frame1);
    // an 18-digit identity number beside 验证, a bank's full name, a
    // 19-digit account
    WidenFor(txtRnumber, QStringLiteral("44030619900101123X"));
    WidenFor(cmbBank1, QStringLiteral("中国工商银行深圳分行"));
    WidenFor(txtBank, QStringLiteral("6222020200112233445"));

    lblDimissionDate = new QLabel(QStringLiteral("离职日期"), Frame1);
    lblDimissionType = new QLabel(QStringLiteral("离职种类"), Frame1);
    lblDimissionWhys = new QLabel(QStringLiteral("离职原因"), Frame1);
    DTP5 = new QDateEdit(Frame1);
    DTP5->setObjectName(QStringLiteral("DTP5"));
    DTP5->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    // A date box cannot be empty, so its minimum date stands for "no date": Qt shows this special
    // text, a blank, in its place. prepare sets the minimum when the stored departure date cannot
    // be read.
    DTP5->setSpecialValueText(QStringLiteral(" "));
    DTP5->setMinimumDate(QDate(1753, 1, 1));
    DTP5->setEnabled(false);
    cmbDimissionType = makeCombo(QStringLiteral("cmbDimissionType"), true);
    cmbDimissionType->addItems({QStringLiteral("主动离职"), QStringLiteral("公司辞退")});
    txtDimissionWhys = makeLine(QStringLiteral("txtDimissionWhys"));

    // the fields in two columns of label and box, the tools to the right
    auto* grid = new QGridLayout;
    int i = 0;
    for (const char* column : kPageOrder) {
        const QString c = QLatin1String(column);
        // Two fields share a row, each taking a label column and a box column. Marriage, at index
        // 5, gets row 2 and column 2, with its box in column 3.
        const int row = i / 2, col = (i % 2) * 2;
        grid->addWidget(m_labels.value(c), row, col);
        QWidget* box = m_controls.value(c);
        // The number's own box is left out of the grid; the name and the picker button take its
        // place.
        if (c == QLatin1String("Branch")) {
            auto* h = new QHBoxLayout;
            h->addWidget(txtBname, 1);
            h->addWidget(cmdQuery);
            grid->addLayout(h, row, col + 1);
        } else if (c == QLatin1String("Number")) {
            auto* h = new QHBoxLayout;
            h->addWidget(box, 1);
            h->addWidget(cmdTest);
            grid->addLayout(h, row, col + 1);
        } else if (c == QLatin1String("Workyear")) {
            auto* h = new QHBoxLayout;
            h->addWidget(box, 1);
            h->addWidget(cmdWorkyearTest);
            grid->addLayout(h, row, col + 1);
        } else if (c == QLatin1String("Name")) {
            // the one required field, marked
            auto* h = new QHBoxLayout;
            h->addWidget(box, 1);
            h->addWidget(RequiredStar(Frame1));
            grid->addLayout(h, row, col + 1);
        } else if (c == QLatin1String("Address")) {
            // The address runs over the three columns beside its label. That fits only at an even
            // index, where the label is in column 0: it is at index 32, so row 16.
            grid->addWidget(box, row, col + 1, 1, 3);
        } else {
            grid->addWidget(box, row, col + 1);
        }
        ++i;
    }
    // Rounding up keeps the departure fields below a last row that is only half filled: with 33
    // fields it gives (33 + 1) / 2 = 17, the row after the address.
    const int departureRow = (i + 1) / 2;
    grid->addWidget(lblDimissionDate, departureRow, 0);
    grid->addWidget(DTP5, departureRow, 1);
    grid->addWidget(lblDimissionType, departureRow, 2);
    grid->addWidget(cmbDimissionType, departureRow, 3);
    grid->addWidget(lblDimissionWhys, departureRow + 1, 0);
    grid->addWidget(txtDimissionWhys, departureRow + 1, 1, 1, 3);

    auto* tools = new QGridLayout;
    tools->addWidget(picture, 0, 0, 1, 2);
    for (int k = 0; k < 11; ++k)
        tools->addWidget(cmdEother[k], 1 + k / 2, k % 2);
    // The 11 section buttons, two to a row from row 1, end in row 6 (1 + 10 / 2), so row 7 is the
    // first free one.
    tools->addWidget(cmdOut, 7, 0);
    tools->addWidget(cmdEother1, 8, 0, 1, 2);
    tools->setRowStretch(9, 1);

    auto* frameLayout = new QHBoxLayout(Frame1);
    frameLayout->addLayout(grid, 3);
    frameLayout->addLayout(tools, 1);
    PlaceFrame(this, Frame1);

    // The filter is used rather than editingFinished, which also comes on Enter and does not tell
    // why the focus left; eventFilter needs that reason.
    txtRnumber->installEventFilter(this);
    connect(cmdTest, &QPushButton::clicked, this, &EmployeePage::cmdTest_Click);
    connect(cmdQuery, &QPushButton::clicked, this, &EmployeePage::cmdQuery_Click);
    connect(cmdWorkyearTest, &QPushButton::clicked, this, &EmployeePage::cmdWorkyearTest_Click);
    // textChanged also comes when the program sets the text, so loading a record runs this handler
    // as well as typing does.
    connect(txtTempWorktime, &QLineEdit::textChanged, this, &EmployeePage::txtTempWorktime_Change);
    connect(txtTempWorktime, &QLineEdit::editingFinished, this, &EmployeePage::txtTempWorktime_Change);
    connect(cmdEother1, &QPushButton::clicked, this, &EmployeePage::cmdEother1_Click);
    connect(cmdOut, &QPushButton::clicked, this, &EmployeePage::cmdOut_Click);
    showDeparture(false);
}

void EmployeePage::setFrameCaption(const QString& caption) { Frame1->setTitle(caption); }

QWidget* EmployeePage::firstField() const { return txtName; }

bool EmployeePage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != txtRnumber || event->type() != QEvent::FocusOut)
        return EditorPage::eventFilter(watched, event);
    // the box is left when the focus goes to another control, not while a
    // message box, a menu or another program is in front of the window
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
        return EditorPage::eventFilter(watched, event);
    // a click on a button (验证, 保存) takes the focus from the box: the box's
    // message takes the mouse's release, so the click is finished once the
    // press has reached the button, and the button runs after the box's own
    // handler
    auto* button = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
    // The focused button was looked up before this call, because a message box opened in the call
    // takes the focus away from it.
    txtRnumber_LostFocus();
    // The zero timer lets the press reach the button first. With the button as its context, the
    // timer is dropped if the button is destroyed before it fires.
    if (button && reason == Qt::MouseFocusReason)
        QTimer::singleShot(0, button, [button] {
            // Down while no mouse button is held means the release went to the message box. A
            // button that did get its release is no longer down and has already clicked, so it
            // does not run twice.
            if (button->isDown() && QGuiApplication::mouseButtons() == Qt::NoButton) {
                button->setDown(false);
                button->click();
            }
        });
    // The event is passed on rather than swallowed, so the line edit still does its own work on
    // losing the focus.
    return EditorPage::eventFilter(watched, event);
}

EmployeeTexts EmployeePage::texts() const
{
    EmployeeTexts t;
    // The hidden txtBid supplies the department's number under "Branch". txtBname and the
    // departure fields are not in m_controls and so are not part of these texts.
    for (auto it = m_controls.cbegin(); it != m_controls.cend(); ++it) {
        if (auto* e = qobject_cast<QLineEdit*>(it.value()))
            t.insert(it.key(), e->text());
        else if (auto* c = qobject_cast<QComboBox*>(it.value()))
            t.insert(it.key(), c->currentText());
    }
    return t;
}

void EmployeePage::setText(const QString& column, const QString& text)
{
    // A column without a control gives null here; both casts then fail and the text is dropped.
    QWidget* w = m_controls.value(column);
    // a stored text is shown whole, whatever the boxes' typing limit
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        ShowWhole(e, text);
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
        // Everything but 男 selects 女, even an empty text. Clearing the page therefore leaves 女
        // selected, and prepare sets 男 again when adding.
        if (c == cmbSex)
            c->setCurrentIndex(text == QStringLiteral("男") ? 0 : 1);
        else
            ShowComboText(c, text);
    }
}

void EmployeePage::loadLists()
{
    for (const auto& l : kStoredLists) {
        const QString column = QLatin1String(l[1]);
        // A column name cannot be bound as a parameter, so it is put into the statement from the
        // fixed list above; arg replaces both places, as in "Select Duty From Employee Group By
        // Duty". Grouping yields each stored value once. The combo box is found by its object
        // name, which must match the one in EmployeeColumns.
        LoadComboBox(QStringLiteral("Select %1 From Employee Group By %1").arg(column), {},
                     findChild<QComboBox*>(QLatin1String(l[0])), column);
    }
}

void EmployeePage::showDeparture(bool departed)
{
    for (QWidget* w : std::initializer_list<QWidget*>{lblDimissionDate, lblDimissionType, lblDimissionWhys, DTP5,
                                                      cmbDimissionType, txtDimissionWhys})
        w->setVisible(departed);
}

void EmployeePage::prepare(const EditorMembers& m, int level)
{
    // The members are kept because the section buttons and the archive report need the employee's
    // number later, outside the editor's calls.
    m_members = m;
    m_level = level;
    m_departed = false;
    m_pictureBytes.reset();
    picture->reset();
    cmdWorkyearTest->setVisible(level >= 2);
    // Only "F" opens a stored employee; any other key adds one.
    const bool adding = m.Key != QLatin1String("F");
    setFrameCaption(adding ? QStringLiteral("增加状态") : QStringLiteral("修改状态"));
    // The sections and the archive belong to a stored employee number, which a new record does not
    // have yet.
    for (QPushButton* b : cmdEother)
        b->setEnabled(!adding);
    cmdOut->setEnabled(!adding);
    // Everything is emptied before the load, so a load that fails does not leave the previous
    // employee's values on the page.
    for (const EmployeeColumn& c : EmployeeColumns())
        setText(c.column, {});
    txtBname->clear();
    showDeparture(false);
    // The lists are refilled before the record's texts are set, so a refill cannot disturb a text
    // already shown.
    loadLists();

    if (adding) {
        // When adding, ID1 is the number of the department the employee goes under; in a change it
        // is the employee's own number.
        txtBid->setText(m.ID1);
        cmbSex->setCurrentIndex(0);
    } else {
        // a record that cannot be loaded offers no 保存
        m_departed = true;
        const auto record = LoadEmployee(KeyNumber(m.ID1));
        if (!record)
            throw DbError(QStringLiteral("该员工已经不存在"));
        for (const EmployeeColumn& c : EmployeeColumns())
            setText(c.column, record->texts.value(c.column));
        // The name from the members replaces the stored one that the loop has just shown.
        ShowWhole(txtName, m.sName);
        picture->reset(record->pic);
        // This releases the block set before the load. Status 0 is a departed employee: the flag
        // stays true, the departure fields appear, and both DataValid and store refuse the record.
        m_departed = record->status == 0;
        if (m_departed) {
            const QDate d = ParseDate(record->dimissionDate);
            DTP5->setDate(d.isValid() ? d : DTP5->minimumDate());
            ShowComboText(cmbDimissionType, record->dimissionType);
            ShowWhole(txtDimissionWhys, record->dimissionWhys);
            showDeparture(true);
        }
    }
    // This runs in both modes, since either branch has set the department's number and its name
    // still has to be looked up.
    txtBid_Validate();
    txtName->setFocus();
}

bool EmployeePage::DataValid(const EditorMembers&)
{
    if (m_departed)
        return false;
    if (TrimBlanks(txtName->text()).isEmpty()) {
        Ui::msg(QStringLiteral("姓名不能为空"), Ui::Icon::Exclamation, Ui::Buttons::Ok, QStringLiteral("提示"), this);
        txtName->setFocus();
        return false;
    }
    // The fault carries the column it was found in, which leads back to the box that should take
    // the focus.
    if (const auto fault = CheckEmployeeTexts(texts())) {
        Ui::errorMsg(QStringLiteral("cmdOk_Click"), fault->description, this);
        if (QWidget* w = m_controls.value(fault->column))
            w->setFocus();
        return false;
    }
    try {
        // The picture file is read here, before the transaction opens, so an unreadable file stops
        // the save before anything is written. store uses the bytes kept in m_pictureBytes.
        m_pictureBytes = picture->bytesToStore();
    } catch (const std::exception& e) {
        Ui::errorMsg(QStringLiteral("cmdOk_Click"), e, this);
        return false;
    }
    return true;
}

std::function<void()> EmployeePage::store(const EditorMembers& m)
{
    // The flag is checked again because store can be called without DataValid; the exception makes
    // the caller roll back.
    if (m_departed)
        throw DbError(QStringLiteral("离职员工不能在这里修改"));
    const EmployeeTexts t = texts();
    const QString name = txtName->text();
    const int image = imageOfSex(cmbSex->currentText());
    const QString branch = txtBid->text().trimmed();
    // the department must stay while the employee is added or moved under it
    if (!branch.isEmpty() && !LockDepartment(KeyNumber(branch)))
        throw DbError(QStringLiteral("该部门已经不存在"));
    if (m.Key != QLatin1String("F")) {
        const qint64 id = AddEmployee(t, m_pictureBytes);
        // The log gets the department's name from txtBname, as the texts hold only its number.
        WriteLog(kPeopleLogModule, EditorLogText(true, EmployeeLogPairs(t, txtBname->text())));
        // The new node hangs under its department's key: with branch "5" the parent is "5E".
        return AddTreeNode(branch + QLatin1Char('E'), employeeNodeKey(id), name, image);
    }
    const qint64 id = KeyNumber(m.ID1);
    ChangeEmployee(id, t, m_pictureBytes);
    WriteLog(kPeopleLogModule, EditorLogText(false, EmployeeLogPairs(t, txtBname->text())));
    // in the same department the node takes the new name; its image follows
    // the sex only when the node is added anew
    if (branch == m.ID2.trimmed())
        return SetTreeNode(employeeNodeKey(id), name);
    // ID2 is the department the employee had when the page was opened. With ID2 "5" and "8" now in
    // txtBid, the node "12F" moves under "8E". Both sides are trimmed before the comparison, so
    // stray blanks do not count as a move.
    return MoveTreeNode(employeeNodeKey(id), branch + QLatin1Char('E'), name, image);
}

void EmployeePage::cmdTest_Click()
{
    // The check answers with one text whose beginning tells the kind of result, so the prefix
    // picks the icon; a result that matches none of the three keeps the critical one.
    const QString result = IdNumberCheck(txtRnumber->text());
    Ui::Icon icon = Ui::Icon::Critical;
    if (result.startsWith(IdCheck::Real))
        icon = Ui::Icon::Information;
    else if (result.startsWith(IdCheck::Empty) || result.startsWith(IdCheck::Minor))
        icon = Ui::Icon::Exclamation;
    Ui::msg(result, icon, Ui::Buttons::Ok, QStringLiteral("提示"), this);
}

void EmployeePage::txtRnumber_LostFocus()
{
    const QString number = txtRnumber->text();
    const QString result = IdNumberCheck(number);
    const bool minor = result.startsWith(IdCheck::Minor);
    // A minor's number is valid too, so it fills the same boxes and then shows its message; a
    // plain valid number fills them silently.
    if (result.startsWith(IdCheck::Real) || minor) {
        txtBirthday->setText(DateText(BirthdayOf(number)));
        cmbSex->setCurrentIndex(SexOf(number) == QStringLiteral("男") ? 0 : 1);
        // The first two digits name the province: a number starting with 440306 is looked up as
        // "44".
        txtNative->setText(ProvinceOf(number.left(2)));
        if (minor)
            Ui::msg(result, Ui::Icon::Exclamation, Ui::Buttons::Ok, QStringLiteral("提示"), this);
        return;
    }
    // Any other result, an empty number included, only shows its message and leaves birthday, sex
    // and native place as they were.
    Ui::msg(result, result.startsWith(IdCheck::Empty) ? Ui::Icon::Exclamation : Ui::Icon::Critical, Ui::Buttons::Ok,
            QStringLiteral("提示"), this);
}

void EmployeePage::cmdQuery_Click()
{
    try {
        const auto picked = RunPicker(txtBid->text(), [this] {
            return std::make_unique<frmQuery>(QStringLiteral("Select ID As 编号,Name As 名称 From Branch Order By ID"),
                                              QVariantList{}, this);
        });
        // Without a pick, number and name both stay as they were. With one, the name is looked up
        // at once so that the two boxes agree.
        if (picked) {
            ShowWhole(txtBid, *picked);
            txtBid_Validate();
        }
    } catch (const std::exception& e) {
        Ui::errorMsg(QStringLiteral("cmdQuery_Click"), e, this);
    }
}

void EmployeePage::txtBid_Validate()
{
    // Without a number there is nothing to look up, and txtBname is not touched; prepare has
    // already cleared it for a new record.
    if (txtBid->text().trimmed().isEmpty())
        return;
    try {
        const auto rows = Db::rows(QStringLiteral("Select Name From Branch Where ID=?"), {KeyNumber(txtBid->text())});
        if (rows.empty())
            throw DbError(QStringLiteral("该部门已经不存在"));
        txtBname->setText(Db::text(rows.front(), QStringLiteral("Name")));
    } catch (const std::exception& e) {
        // The failure is only shown and does not block the page. An unknown department is refused
        // later, when store tries to lock it.
        Ui::errorMsg(QStringLiteral("txt_ValIDate"), e, this);
    }
}

void EmployeePage::cmdWorkyearTest_Click()
{
    // The level is tested here as well, although prepare hides the button below level 2.
    if (m_level < 2)
        return;
    try {
        // This is a transaction of its own, apart from the editor's save: the update stands even
        // if the page is then left without saving.
        Db::Transaction tx;
        UpdateWorkyears(Today().year());
        tx.commit();
    } catch (const std::exception& e) {
        Ui::errorMsg(QStringLiteral("cmdWorkyearTest_Click"), e, this);
        return;
    }
    // The update changes the stored rows, not this page, so the shown years are worked out again
    // from the date in the box.
    txtTempWorktime_Change();
    Ui::msg(QStringLiteral("工龄更新完毕"), Ui::Icon::Information, Ui::Buttons::Ok, QStringLiteral("提示"), this);
}

void EmployeePage::txtTempWorktime_Change()
{
    // A text that yields no years, such as a date still being typed, leaves the previous figure in
    // the box.
    if (const auto years = WorkyearOf(txtTempWorktime->text(), Today().year()))
        txtWorkyear->setText(QString::number(*years));
}

bool EmployeePage::sectionRight()
{
    // Either of the two rights is enough; without both, the user is told and the caller stops.
    if (HasRight(ManPopedom, 11) || HasRight(ManPopedom, 14))
        return true;
    NoRight(this);
    return false;
}

void EmployeePage::cmdEother_Click(int index)
{
    if (!sectionRight())
        return;
    // the record sections window belongs to the personnel module: it is
    // reached by name, for the shown employee, at the page's own level
    const WindowEntry* e = FindWindow(QStringLiteral("frmEmployee1"));
    // A window that is not registered, or has no factory, makes the button do nothing.
    if (!e || !e->create)
        return;
    // The window also has this page as its parent, but the pointer deletes it on every way out, so
    // closed windows do not pile up until the page goes.
    std::unique_ptr<QWidget> w;
    try {
        w.reset(e->create(this, index));
    } catch (const std::exception& ex) {
        Ui::errorMsg(QStringLiteral("cmdEother_Click"), ex, this);
        return;
    }
    // The created widget must be both: the interface that takes the employee, and a dialog that
    // can be run modally.
    auto* sections = dynamic_cast<RecordSectionsWindow*>(w.get());
    auto* dialog = qobject_cast<QDialog*>(w.get());
    if (!sections || !dialog)
        return;
    // ID1 is the employee's number here, since the buttons are enabled only for a stored record.
    sections->showEmployee(KeyNumber(m_members.ID1), index, m_level);
    dialog->exec();
}

void EmployeePage::cmdEother1_Click()
{
    if (sectionRight())
        ShowTableDialog(QStringLiteral("frmManEnrol"), this);
}

void EmployeePage::cmdOut_Click()
{
    try {
        frmReport2 report(this);
        // The sheet is filled from the database, not from the boxes, so changes not yet saved do
        // not appear in it. If the employee is gone this throws before the window is shown.
        FillEmployeeArchive(report.F1Book2->sheet(), KeyNumber(m_members.ID1), UnitName);
        // The report window has two sheets with their own buttons; the archive uses the second, so
        // the first set is hidden.
        report.F1Book1->hide();
        report.cmdPrint->hide();
        report.cmdExcel->hide();
        report.F1Book2->show();
        report.cmdPrint1->show();
        report.cmdExcel1->show();
        report.setWindowTitle(QStringLiteral("员工档案资料 "));
        report.exec();
    } catch (const std::exception& e) {
        Ui::errorMsg(QStringLiteral("cmdOut_Click"), e, this);
    }
}

EditorPage* MakeEmployeePage(QWidget* parent) { return new EmployeePage(parent); }
