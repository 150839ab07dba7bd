// The controls of one field of a register's edit window, made from the
// field's kind: its box, named as the field's control, and what stands beside
// it (the check box of a date or a time, the time picker, the employee
// picker, the calendar button, the attachment's buttons, a register's own
// button). Each owns its field's text: how it shows a stored or typed text,
// what it gives back, what it holds when the window loads, and a signal when
// it changes.
#pragma once
#include "common/Register.h"

#include <QObject>
#include <QString>

class QComboBox;
class QHBoxLayout;
class QWidget;

class EditFieldControl : public QObject {
    Q_OBJECT
public:
    // the controls of the description's field of this index, on the page
    static EditFieldControl* make(const Register::Description& d, int index, QWidget* page);

    const Register::EditField& field() const { return m_field; }
    // the field's own control: focus, required refusals and its object name
    QWidget* box() const { return m_box; }
    // what the layout places: the box, or the line that holds it with the
    // controls beside it
    QWidget* row() const { return m_row ? m_row : m_box; }

    // the text as the field holds it ("" for no date); a text that a date or
    // a time cannot read leaves it as it is
    virtual QString text() const = 0;
    virtual void setText(const QString& text) = 0;
    // when the window loads: a date or time picker of a new record at the
    // present time, a list filled, a new record's first text, a calendar at
    // today
    virtual void load(bool adding);

signals:
    // the text changed, typed, chosen or set
    void changed();

protected:
    EditFieldControl(const Register::Description& d, int index, QWidget* box);
    // the line beside the box, made the first time it is asked for
    QHBoxLayout* line();

    const Register::Description& m_d;
    const Register::EditField& m_field;
    QWidget* m_box;

private:
    QWidget* m_row = nullptr;
};

// fills a combo with the values of a source and the fixed items after them:
// with fixed items, the first chosen (a drop-down list) or none (the text
// emptied)
void FillValues(QComboBox* box, const Register::Description& d, Register::Values source, const QString& column,
                const QStringList& items, bool firstChosen);
