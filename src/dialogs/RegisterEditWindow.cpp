#include "RegisterEditWindow.h"

#include "common/RegisterStore.h"
#include "common/Rights.h"
#include "common/UiSeam.h"
#include "common/mdlDbConn.h"
#include "widgets/Controls.h"
#include "widgets/WidgetHelpers.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using Register::EditField;

namespace {

QWidget* makeControl(const EditField& f, QWidget* parent)
{
    QWidget* w = nullptr;
    switch (f.type) {
    case EditField::Control::Line: {
        auto* box = new QLineEdit(parent);
        if (f.maxLength > 0)
            box->setMaxLength(f.maxLength);
        w = box;
        break;
    }
    case EditField::Control::Combo: {
        auto* box = new QComboBox(parent);
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        w = box;
        break;
    }
    case EditField::Control::Memo: {
        auto* box = new QPlainTextEdit(parent);
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        box->setTabChangesFocus(true);
        w = box;
        break;
    }
    }
    w->setObjectName(f.control);
    return w;
}

QLabel* redStar(QWidget* parent)
{
    auto* star = new QLabel(QStringLiteral("*"), parent);
    star->setStyleSheet(QStringLiteral("color: red"));
    return star;
}

} // namespace

RegisterEditWindow::RegisterEditWindow(const Register::Description& description, QWidget* parent)
    : QDialog(parent), m_d(description)
{
    setWindowTitle(m_d.caption);
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    auto* page = new QWidget;
    SSTab1->addTab(page, m_d.editTab);

    // label, box and the red star of a required field; two fields a row, a
    // wide one across both
    auto* grid = new QGridLayout(page);
    int row = 0;
    int column = 0;
    for (const EditField& f : m_d.fields) {
        if (f.wide && column > 0) {
            ++row;
            column = 0;
        }
        QWidget* box = makeControl(f, page);
        m_controls << box;
        grid->addWidget(new QLabel(f.label, page), row, column, f.type == EditField::Control::Memo ? Qt::AlignTop : Qt::Alignment());
        grid->addWidget(box, row, column + 1, 1, f.wide ? 4 : 1);
        if (!f.requiredMessage.isEmpty())
            grid->addWidget(redStar(page), row, f.wide ? 5 : column + 2);
        if (f.wide || column > 0) {
            ++row;
            column = 0;
        } else {
            column = 3;
        }
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(4, 1);

    cmdSave = CommandButton(QStringLiteral("保存"), QStringLiteral("cmdSave"), this);
    cmdCancel = CommandButton(QStringLiteral("退出"), QStringLiteral("cmdCancel"), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SSTab1, 1);
    buttonRow = ButtonRow({cmdSave, cmdCancel});
    layout->addLayout(buttonRow);
    connect(cmdSave, &QPushButton::clicked, this, &RegisterEditWindow::cmdSave_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool RegisterEditWindow::Form_Load()
{
    if (Level < 2)
        cmdSave->hide();
    for (int i = 0; i < m_d.fields.size(); ++i) {
        const EditField& f = m_d.fields[i];
        auto* combo = qobject_cast<QComboBox*>(m_controls[i]);
        if (!combo)
            continue;
        switch (f.list) {
        case EditField::List::Fixed:
            combo->addItems(f.items);
            combo->setCurrentIndex(-1);
            combo->setEditText(QString());
            break;
        case EditField::List::Grouped:
            LoadComboBox(QStringLiteral("SELECT %1 FROM %2 GROUP BY %1").arg(f.column, m_d.table), {}, combo, f.column);
            break;
        case EditField::List::Sorted:
            LoadComboBox(QStringLiteral("SELECT DISTINCT %1 FROM %2 ORDER BY %1").arg(f.column, m_d.table), {}, combo,
                         f.column);
            break;
        case EditField::List::None: break;
        }
    }
    m_loaded = true;
    if (bAddMode)
        return true;
    try {
        const std::optional<QStringList> record = Register::LoadRecord(m_d, ID);
        if (!record)
            throw DbError(Register::kRecordGone);
        for (int i = 0; i < record->size(); ++i)
            setText(i, record->at(i));
    } catch (const std::exception& e) {
        m_loaded = false;
        cmdSave->hide();
        Ui::errorMsg(QStringLiteral("Form_Load"), e, this);
    }
    return m_loaded;
}

QString RegisterEditWindow::text(int field) const
{
    QWidget* w = m_controls.value(field);
    if (auto* box = qobject_cast<QLineEdit*>(w))
        return box->text();
    if (auto* box = qobject_cast<QComboBox*>(w))
        return box->currentText();
    if (auto* box = qobject_cast<QPlainTextEdit*>(w))
        return box->toPlainText();
    return {};
}

void RegisterEditWindow::setText(int field, const QString& text)
{
    QWidget* w = m_controls.value(field);
    if (auto* box = qobject_cast<QLineEdit*>(w))
        box->setText(text);
    else if (auto* box = qobject_cast<QComboBox*>(w))
        box->setEditText(text);
    else if (auto* box = qobject_cast<QPlainTextEdit*>(w))
        box->setPlainText(text);
}

QStringList RegisterEditWindow::values() const
{
    QStringList out;
    for (int i = 0; i < m_controls.size(); ++i)
        out << text(i);
    return out;
}

bool RegisterEditWindow::DataValid()
{
    const std::optional<Register::InputProblem> problem = Register::CheckInput(m_d, values());
    if (!problem)
        return true;
    if (problem->required)
        Ui::msg(problem->message, Ui::Icon::Exclamation, Ui::Buttons::Ok, QStringLiteral("提示"), this);
    else
        Ui::errorMsg(QStringLiteral("cmdSave_Click"), problem->message, this);
    if (QWidget* w = control(problem->field))
        w->setFocus();
    return false;
}

void RegisterEditWindow::cmdSave_Click()
{
    // a read-only user never saves, even through a button that is reachable
    if (Level < 2) {
        NoRight(this);
        return;
    }
    if (!m_loaded || !DataValid())
        return;
    try {
        if (Register::SaveRecord(m_d, bAddMode, ID, values()) == Register::WriteResult::Missing) {
            Ui::errorMsg(QStringLiteral("cmdSave_Click"), Register::kRecordGone, this);
            return;
        }
    } catch (const std::exception& e) {
        Ui::errorMsg(QStringLiteral("cmdSave_Click"), e, this);
        return;
    }
    blnChange = true;
    if (!m_d.savedMessage.isEmpty())
        Ui::msg(m_d.savedMessage, Ui::Icon::Information, Ui::Buttons::Ok, QStringLiteral("提示"), this);
    accept();
}
