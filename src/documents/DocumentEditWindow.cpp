/*
 * Proposes a document number on request and settles it when the record is saved. A click builds
 * the number from the stored counter and keeps its serial and text; SaveExtras compares the box
 * with that text and extends the base window's hook, so that the counter is raised only in a save
 * that follows a proposal.
 */
#include "DocumentEditWindow.h"

#include "common/UiSeam.h"
#include "dialogs/PendingPicture.h"

#include <QPushButton>

DocumentEditWindow::DocumentEditWindow(const Register::Description& d, DocumentNumber number, QWidget* parent)
    : RegisterEditWindow(d, parent), m_number(std::move(number))
{
    // The field is found by its command, since the registers spell the number column both Fno and
    // FNo.
    for (int i = 0; i < d.fields.size(); ++i)
        if (const auto* line = d.fields[i].as<Register::EditField::Line>(); line && line->command == QStringLiteral("cmdGetID"))
            m_numberField = i;
    // a company file's picture fills its box, whatever its proportions
    for (int i = 0; picture(i); ++i)
        picture(i)->setStretched(true);
    cmdGetID = findChild<QPushButton*>(QStringLiteral("cmdGetID"));
    if (cmdGetID)
        connect(cmdGetID, &QPushButton::clicked, this, &DocumentEditWindow::cmdGetID_Click);
}

void DocumentEditWindow::cmdGetID_Click()
{
    try {
        // With 6 stored, the first click proposes 7 and the second 8; a failed read throws before
        // the click is counted.
        const qint64 serial = ProposedSerial(m_number, GetCount + 1);
        ++GetCount;
        NewNo = serial;
        blnGetID = true;
        m_proposal = DocumentNumberText(m_number.prefix, Now().date(), serial);
        setText(m_numberField, m_proposal);
    } catch (const std::exception& e) {
        Ui::errorMsg(QStringLiteral("cmdGetID_Click"), e, this);
    }
}

std::optional<Register::SaveExtras> DocumentEditWindow::SaveExtras()
{
    std::optional<Register::SaveExtras> extras = RegisterEditWindow::SaveExtras();
    if (!extras || !blnGetID)
        return extras;
    const Register::SaveHook before = extras->hook;
    // a number typed over the proposal is the clerk's own: it is not checked
    const bool kept = text(m_numberField) == m_proposal;
    // Values are captured, not the window's members; a refusal by the earlier hook leaves the
    // counter untouched.
    extras->hook = [before, number = m_number, serial = NewNo, kept](const Register::SavedRow& row) {
        if (before && !before(row))
            return false;
        TakeSerial(number, serial, kept);
        return true;
    };
    return extras;
}
