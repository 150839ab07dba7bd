#include "RegisterEditWindow.h"
#include "RegisterErrors.h"

#include "EditFieldControls.h"
#include "PendingPicture.h"
#include "frmScan.h"

#include "common/RegisterStore.h"
#include "common/Rights.h"
#include "common/Twips.h"
#include "common/UiSeam.h"
#include "common/mdlDbConn.h"
#include "widgets/Controls.h"
#include "widgets/TabOrder.h"
#include "widgets/WindowSize.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// the designed window: the tab control's left and top, what it leaves of the
// inner height, the button bar's height (twips)
constexpr int kDesignedTabLeft = 120;
constexpr int kDesignedTabLess = 720;
constexpr int kDesignedBarHeight = 495;

// Tab visits the named controls first, in the given order, a field's box
// with the controls of its line beside it; the rest follow in the rows' order
// (the tab bar, walked before its page's boxes, last). A read-only box that
// the order names is visited too (the amount shown), so its text can be
// selected and copied; the others stay out of the walk.
void orderTabs(QWidget* window, const QWidget* page, const QStringList& names)
{
    if (names.isEmpty())
        return;
    QList<QWidget*> walk = TabOrderOf(window);
    const auto first = std::find_if(walk.begin(), walk.end(), [&](const QWidget* w) { return names.contains(w->objectName()); });
    std::rotate(walk.begin(), first, walk.end());
    QList<QWidget*> order;
    for (const QString& name : names) {
        auto* shown = window->findChild<QLineEdit*>(name);
        if (shown && shown->isReadOnly() && !walk.contains(shown)) {
            order << shown;
            continue;
        }
        for (QWidget* w : walk) {
            if (w->objectName() != name || order.contains(w))
                continue;
            const QWidget* line = w->parentWidget();
            if (!line || line->parentWidget() != page) {
                order << w;
                continue;
            }
            for (QWidget* beside : walk)
                if (beside->parentWidget() == line && (beside == w || !names.contains(beside->objectName())) &&
                    !order.contains(beside))
                    order << beside;
        }
    }
    for (QWidget* w : walk)
        if (!order.contains(w))
            order << w;
    SetTabChain(order);
}

} // namespace

RegisterEditWindow::RegisterEditWindow(const Register::Description& description, QWidget* parent)
    : EntryDialog(parent), m_d(description)
{
    setWindowTitle(m_d.editCaption.isEmpty() ? m_d.caption : m_d.editCaption);
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    auto* page = new QWidget;
    SSTab1->addTab(page, m_d.editTab);
    // the fields on the page, or in its frame Frame1
    m_fieldsPage = page;
    if (m_d.framed) {
        auto* Frame1 = Named(new QGroupBox(page), QStringLiteral("Frame1"));
        (new QVBoxLayout(page))->addWidget(Frame1);
        m_fieldsPage = Frame1;
    }
    m_form = new EditFieldForm(m_d, m_fieldsPage);
    auto* grid = new QGridLayout(m_fieldsPage);
    addPictures(grid, m_form->layOut(grid), m_fieldsPage);

    // at the register's size for them, else as the style draws them
    const auto button = [this](const QString& caption, const QString& name) {
        return m_d.editButtons.isEmpty() ? CommandButton(caption, name, this)
                                         : CommandButton(caption, name, this, m_d.editButtons);
    };
    cmdSave = button(QStringLiteral("保存"), QStringLiteral("cmdSave"));
    cmdCancel = button(QStringLiteral("退出"), QStringLiteral("cmdCancel"));
    buttonRow = ButtonRow({cmdSave, cmdCancel});
    connect(cmdSave, &QPushButton::clicked, this, &RegisterEditWindow::cmdSave_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    if (!m_d.editSize.isEmpty()) {
        // a window of a designed inner area W × H: the tab control at 120,
        // 120 and (W − 240) × (H − 720), over the button bar 495 high along
        // the bottom edge with 保存 and 退出 at its right end
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        auto* tabArea = new QVBoxLayout;
        tabArea->setContentsMargins(TwipsToPixels(kDesignedTabLeft), TwipsToPixels(kDesignedTabLeft),
                                    TwipsToPixels(kDesignedTabLeft),
                                    TwipsToPixels(kDesignedTabLess) - TwipsToPixels(kDesignedTabLeft) -
                                        TwipsToPixels(kDesignedBarHeight));
        tabArea->addWidget(SSTab1);
        layout->addLayout(tabArea, 1);
        auto* Picture1 = Named(new QWidget(this), QStringLiteral("Picture1"));
        Picture1->setFixedHeight(TwipsToPixels(kDesignedBarHeight));
        buttonRow->setContentsMargins(0, 0, TwipsToPixels(kDesignedTabLeft), 0);
        Picture1->setLayout(buttonRow);
        layout->addWidget(Picture1);
        resize(TwipsToPixels(m_d.editSize.width()), TwipsToPixels(m_d.editSize.height()));
    } else {
        layout->addWidget(SSTab1, 1);
        layout->insertLayout(m_d.buttonsAbove ? 0 : 1, buttonRow);
        // at least as wide as the register windows' frame, its two columns
        // sharing the room, and wider where its widest page needs more
        const QMargins margins = layout->contentsMargins();
        layout->addStrut(TwipsToPixels(10815) - margins.left() - margins.right());
    }
    if (m_d.fixedEditWindow)
        FixedDialog(this);
}

void RegisterEditWindow::addPictures(QGridLayout* grid, int row, QWidget* page)
{
    // the pictures: on a page of their own, a tab of SSTab2 each with the
    // buttons under them, or in a row below the fields with the buttons
    // beside the box; the buttons act on the picture shown
    if (m_d.pictures.isEmpty())
        return;
    QString select, save;
    for (const Register::PictureButton& b : m_d.pictureButtons) {
        if (b.act == Register::PictureButton::Select)
            select = b.name;
        else if (b.act == Register::PictureButton::Save)
            save = b.name;
    }
    const auto picture = [&](const Register::PictureField& p, QWidget* parent) {
        auto* field = new PendingPicture({p.box, select, {}, {}, save, {}, false}, parent, PendingPicture::Buttons::Elsewhere);
        m_pictures << field;
        return field;
    };
    if (!m_d.picturesTab.isEmpty()) {
        auto* pictures = new QWidget;
        SSTab1->addTab(pictures, m_d.picturesTab);
        SSTab2 = new QTabWidget(pictures);
        SSTab2->setObjectName(QStringLiteral("SSTab2"));
        for (const Register::PictureField& p : m_d.pictures)
            SSTab2->addTab(picture(p, nullptr), p.caption);
        auto* v = new QVBoxLayout(pictures);
        v->addWidget(SSTab2, 1);
        QHBoxLayout* buttons = ButtonRow({});
        for (QPushButton* b : pictureButtons(pictures))
            buttons->addWidget(b);
        v->addLayout(buttons);
        return;
    }
    for (const Register::PictureField& p : m_d.pictures) {
        auto* area = new QWidget(page);
        auto* line = new QHBoxLayout(area);
        line->setContentsMargins(0, 0, 0, 0);
        line->addWidget(picture(p, area), 1);
        if (m_pictures.size() == 1) {
            auto* buttons = new QVBoxLayout;
            for (QPushButton* b : pictureButtons(area))
                buttons->addWidget(b);
            buttons->addStretch(1);
            line->addLayout(buttons);
        }
        grid->addWidget(new QLabel(p.caption, page), row, 0, Qt::AlignTop);
        grid->addWidget(area, row, 1, 1, 4);
        grid->setRowStretch(row, 1);
        ++row;
    }
}

bool RegisterEditWindow::Form_Load()
{
    if (Level < 2)
        cmdSave->hide();
    // the lists, a new record's first texts (its dates at the present
    // time); a stored record shows its own, no date where it holds none
    m_form->load(bAddMode);
    m_offeredKeys = offeredKeys();
    m_loaded = true;
    // at the size its lists gave it (a record's texts change none)
    if (m_d.fixedEditWindow) {
        adjustSize();
        CentreOnScreen(this);
    }
    // Tab walks the rows as laid out (a register's own buttons included), and
    // the window opens in its first box
    ArrangeTabOrder(this);
    orderTabs(this, m_fieldsPage, m_d.tabOrder);
    FocusFirstBox(this);
    if (bAddMode)
        return true;
    // the pickers at today's date, kept where the record does not load
    m_form->preset();
    try {
        const std::optional<QStringList> record = Register::LoadRecord(m_d, ID);
        if (!record)
            throw DbError(Register::kRecordGone);
        for (int i = 0; i < record->size(); ++i)
            setText(i, record->at(i));
        if (!m_pictures.isEmpty()) {
            const std::optional<QList<QByteArray>> stored = Register::LoadPictures(m_d, ID);
            if (!stored)
                throw DbError(Register::kRecordGone);
            for (int i = 0; i < m_pictures.size(); ++i)
                m_pictures[i]->reset(stored->value(i));
        }
    } catch (const std::exception& e) {
        m_loaded = false;
        cmdSave->hide();
        RegisterUi::errorMsg(m_d, QStringLiteral("Form_Load"), e, this);
    }
    return m_loaded;
}

int RegisterEditWindow::field(const QString& name) const { return m_form->field(name); }

QString RegisterEditWindow::text(int field) const { return m_form->text(field); }

void RegisterEditWindow::setText(int field, const QString& text) { m_form->setText(field, text); }

QWidget* RegisterEditWindow::control(int field) const { return m_form->control(field); }

QStringList RegisterEditWindow::values() const { return m_form->values(); }

bool RegisterEditWindow::DataValid()
{
    const std::optional<Register::InputProblem> problem = Register::CheckInput(m_d, values());
    if (!problem)
        return true;
    using Told = Register::InputProblem::Told;
    switch (problem->told) {
    case Told::Required:
        Ui::msg(problem->message, Ui::Icon::Exclamation, Ui::Buttons::Ok, QStringLiteral("提示"), this);
        break;
    case Told::NotAnItem: Ui::msg(problem->message, Ui::Icon::Exclamation); break;
    case Told::Plain: Ui::msg(problem->message, Ui::Icon::Critical, Ui::Buttons::Ok, QStringLiteral("提示"), this); break;
    case Told::Failure: RegisterUi::errorMsg(m_d, QStringLiteral("cmdSave_Click"), problem->message, this); break;
    }
    if (QWidget* w = control(problem->field))
        w->setFocus();
    return false;
}

bool RegisterEditWindow::cmdSave_Click()
{
    // a read-only user never saves, even through a button that is reachable
    if (Level < 2) {
        NoRight(this);
        return false;
    }
    if (!m_loaded || !DataValid())
        return false;
    const std::optional<Register::SaveExtras> extras = SaveExtras();
    if (!extras)
        return false;
    try {
        qint64 saved = 0;
        if (Register::SaveRecord(m_d, bAddMode, ID, values(), *extras, &saved) == Register::WriteResult::Missing) {
            RegisterUi::errorMsg(m_d, QStringLiteral("cmdSave_Click"), Register::kRecordGone, this);
            return false;
        }
        // the list makes the record just saved its current row
        ID = saved;
    } catch (const std::exception& e) {
        RegisterUi::errorMsg(m_d, QStringLiteral("cmdSave_Click"), e, this);
        return false;
    }
    Saved();
    blnChange = true;
    accept();
    return true;
}

std::optional<Register::SaveExtras> RegisterEditWindow::SaveExtras()
{
    Register::SaveExtras extras;
    extras.offeredKeys = m_offeredKeys;
    for (int i = 0; i < m_pictures.size(); ++i) {
        try {
            if (const std::optional<QByteArray> bytes = m_pictures[i]->bytesToStore())
                extras.columns.append({m_d.pictures[i].column, *bytes});
        } catch (const std::exception& e) {
            RegisterUi::errorMsg(m_d, QStringLiteral("cmdSave_Click"), e, this);
            return std::nullopt;
        }
    }
    return extras;
}

QStringList RegisterEditWindow::offeredKeys() const
{
    if (m_d.form != Register::ListForm::KeyList)
        return {};
    const int key = Register::FieldIndex(m_d, m_d.keyList.field);
    const auto* spec = key < 0 ? nullptr : m_d.fields[key].as<Register::EditField::Combo>();
    const auto* box = qobject_cast<const QComboBox*>(control(key));
    if (!spec || spec->list != Register::Values::Keys || !box)
        return {};
    // the values read come before the field's fixed items
    QStringList out;
    for (qsizetype i = 0; i < box->count() - spec->items.size(); ++i)
        out << box->itemText(i);
    return out;
}

void RegisterEditWindow::Saved()
{
    for (PendingPicture* p : m_pictures)
        p->committed();
}

PendingPicture* RegisterEditWindow::currentPicture() const
{
    return m_pictures.value(SSTab2 ? SSTab2->currentIndex() : 0);
}

QList<QPushButton*> RegisterEditWindow::pictureButtons(QWidget* parent)
{
    using B = Register::PictureButton;
    static const char* const captions[] = {"上传图片", "图片另存", "原始显示", "扫描图片"};
    QList<QPushButton*> out;
    for (const B& b : m_d.pictureButtons) {
        out << CommandButton(QString::fromUtf8(captions[b.act]), b.name, parent);
        connect(out.last(), &QPushButton::clicked, this, [this, act = b.act] {
            switch (act) {
            case B::Select: currentPicture()->selectPicture(); break;
            case B::Save: currentPicture()->savePicture(); break;
            case B::See: currentPicture()->seePicture(); break;
            case B::Scan: {
                // the scanner window hands nothing back: a scan saved there
                // as a file reaches the record through 上传图片
                frmScan scan(this);
                scan.exec();
                break;
            }
            }
        });
    }
    return out;
}
